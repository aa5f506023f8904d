/*
 * Lets QtTest carry WindowPlacement values as test data and, when a comparison fails, print them
 * as top, left and width by height.
 */
#pragma once

#include "core/WindowPlacement.h"

#include <QTest>

Q_DECLARE_METATYPE(WindowPlacement)

/// A window placement as a failed comparison shows it.
inline char* toString(const WindowPlacement& placement) {
    // A placement with no top prints the word none in its place.
    const QByteArray top = placement.top ? QByteArray::number(*placement.top) : "none";
    return QTest::toString("top " + top + ", left " + QByteArray::number(placement.left) + ", " +
                           QByteArray::number(placement.width) + " x " +
                           QByteArray::number(placement.height));
}
