#pragma once

#include "TestDoubles.h"

#include <QTest>

/// Fails the running test when its prompts went otherwise than scripted, unless it has failed
/// already (whatever it left unused then says nothing new). Usable where QVERIFY cannot return,
/// such as a fixture's destructor.
inline void verifyPromptsUsedAsScripted(const ScriptedPrompts& prompts) {
    if (QTest::currentTestFailed())
        return;
    const QStringList departures = prompts.departures();
    QTest::qVerify(departures.isEmpty(), "the prompts were used as scripted",
                   qPrintable(departures.join(QStringLiteral("; "))), __FILE__, __LINE__);
}
