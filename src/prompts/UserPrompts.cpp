#include "prompts/UserPrompts.h"

#include "core/StringTable.h"

#include <QFileInfo>

bool UserPrompts::mayOverwrite(const QString& name) {
    return !QFileInfo::exists(name) ||
           askYesNoCancel(Icon::Question, StringTable::overwriteQuestion().arg(name)) ==
               Answer::Yes;
}
