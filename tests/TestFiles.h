#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

/// Writes `bytes` as the whole of the file at `path`, failing the test when it cannot.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
