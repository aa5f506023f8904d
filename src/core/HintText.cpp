/*
 * Splits a hint at its first bar: "Save|Saves the log" gives "Save" and "Saves the log".
 */
#include "core/HintText.h"

HintText HintText::split(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}
