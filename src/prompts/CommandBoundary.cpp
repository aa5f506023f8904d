/*
 * Runs a command's work inside a try block, so that every exception ends here and becomes an error
 * report. It returns true only when the work returns normally.
 */
#include "prompts/CommandBoundary.h"

#include "core/Errors.h"
#include "core/StringTable.h"
#include "prompts/UserPrompts.h"

#include <QCoreApplication>

bool runReported(UserPrompts& prompts, const std::function<void()>& work, const QString& caption) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        // Nothing the command had not finished is lost; the message names the command.
        QString name = caption.isEmpty()
                           ? QCoreApplication::translate("CommandBoundary", "the command")
                           : caption;
        // Menu captions lose their ampersands and ellipsis, so "&Print..." is reported as "Print".
        name.remove(u'&').remove(QStringLiteral("..."));
        prompts.reportError(StringTable::notEnoughMemoryForCommand().arg(name));
    } catch (...) {
        // An exception with no message is dropped without a report, and the result is still false.
        if (const auto message = currentExceptionMessage())
            prompts.reportError(*message);
    }
    return false;
}
