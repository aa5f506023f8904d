/*
 * Turns a failed command's exception into the text the error report shows.
 */
#include "core/Errors.h"

#include "core/StringTable.h"

QString withFullStop(const QString& text) {
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + u'.';
    return text;
}

std::optional<QString> currentExceptionMessage() {
    try {
        // Rethrowing the handled exception lets these clauses, tried in order, tell its type.
        throw;
    } catch (const SilentAbort&) {
        return std::nullopt;
    } catch (const TarnbyError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return StringTable::unexpectedError();
    }
}
