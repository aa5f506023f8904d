#include "prompts/UserPrompts.h"

#include "core/SafeFileStream.h"
#include "core/StringTable.h"

#include <QFileInfo>

bool UserPrompts::mayOverwrite(const QString& name) {
    // A pipe or a device is refused before it is offered to be overwritten.
    SafeFileStream::refuseUnlessReplaceable(name);
    return !QFileInfo::exists(name) ||
           askYesNoCancel(Icon::Question, StringTable::overwriteQuestion().arg(name)) ==
               Answer::Yes;
}
