/*
 * Tests CalculatorSettingsStore directly against the raw native store. It covers the company and
 * product names with their trimming and fallback, reading when nothing is stored, and the stored
 * layout of each key. It also covers integers read from text, mapping function-button numbers by
 * their low eight bits, refusing values of the wrong type, and reporting a failed write. init
 * empties the store's group before every test.
 */
#include "TestRunner.h"
#include "core/CalculatorSettingsStore.h"
#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <cmath>

using Mode = CalculatorEngine::FunctionMode;

namespace {

// The same native user-scope location the store uses, opened without a group so tests can write
// raw values under any key.
QSettings rawStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veldmark"),
                     QStringLiteral("Tarnby"));
}

QByteArray littleEndian(double value) {
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

class TestCalculatorSettings : public QObject {
    Q_OBJECT
private slots:
    // Removing the store's own group means each test starts with nothing stored.
    void init() { rawStore().remove(CalculatorSettingsStore::group); }

    // Names are trimmed of spaces and control characters. A company name that trims to nothing
    // falls back to "Veldmark", while " X " becomes "X".
    void thisProgramsNamesAndTheirFallbacks() {
        const auto store = CalculatorSettingsStore::forThisProgram();
        QCOMPARE(store.companyName(), QStringLiteral("Veldmark"));
        QCOMPARE(store.productName(), QStringLiteral("Tarnby"));

        const CalculatorSettingsStore blank(QStringLiteral(" \t\x01"), QStringLiteral("Tarnby"));
        QCOMPARE(blank.companyName(), QStringLiteral("Veldmark"));
        const CalculatorSettingsStore padded(QStringLiteral("\t Acme \x02"), QStringLiteral(" X "));
        QCOMPARE(padded.companyName(), QStringLiteral("Acme"));
        QCOMPARE(padded.productName(), QStringLiteral("X"));
    }

    // With nothing stored, every field reads as absent rather than as a default value.
    void nothingStoredReadsAsAbsent() {
        const CalculatorSettings settings = CalculatorSettingsStore::forThisProgram().read();
        QVERIFY(!settings.functionButton);
        QVERIFY(!settings.flatButtons);
        QVERIFY(!settings.memory);
    }

    // A write then read round-trips all three fields. In the raw store, Memory is the
    // little-endian bytes of the double, and the other two keys are plain integers, with true
    // stored as 1.
    void writtenValuesReadBackAndMemoryIsALittleEndianDouble() {
        const auto store = CalculatorSettingsStore::forThisProgram();
        store.write({.functionButton = 8, .flatButtons = true, .memory = 12.5});

        const CalculatorSettings settings = store.read();
        QCOMPARE(settings.functionButton, 8);
        QCOMPARE(settings.flatButtons, true);
        QCOMPARE(settings.memory, 12.5);

        QSettings raw = rawStore();
        raw.beginGroup(QStringLiteral("PopupCalculator"));
        QCOMPARE(raw.value(QStringLiteral("Memory")).toByteArray(),
                 QByteArray::fromHex("0000000000002940"));
        QCOMPARE(raw.value(QStringLiteral("FunctionButton")).toInt(), 8);
        QCOMPARE(raw.value(QStringLiteral("FlatButtons")).toInt(), 1);
    }

    // Text values such as an INI file holds ("263", "0") still read as integers and as a boolean.
    void integersAsAnIniFileHoldsThem() {
        QSettings raw = rawStore();
        raw.beginGroup(QStringLiteral("PopupCalculator"));
        raw.setValue(QStringLiteral("FunctionButton"), QStringLiteral("263"));
        raw.setValue(QStringLiteral("FlatButtons"), QStringLiteral("0"));
        raw.sync();

        const CalculatorSettings settings = CalculatorSettingsStore::forThisProgram().read();
        QCOMPARE(settings.functionButton, 263);
        QCOMPARE(settings.flatButtons, false);
    }

    // Only the low byte of the stored number counts. 263 is 256 + 7, giving Plus/Minus, and -248
    // has low byte 8, giving Tax.
    void functionModeFromTheLowEightBits_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("4 Percent") << qint64(4) << int(Mode::Percent);
        QTest::newRow("5 Percent") << qint64(5) << int(Mode::Percent);
        QTest::newRow("7 Plus/Minus") << qint64(7) << int(Mode::PlusMinus);
        QTest::newRow("8 Tax") << qint64(8) << int(Mode::Tax);
        QTest::newRow("263 Plus/Minus") << qint64(263) << int(Mode::PlusMinus);
        QTest::newRow("-248 Tax") << qint64(-248) << int(Mode::Tax);
    }
    void functionModeFromTheLowEightBits() {
        QFETCH(qint64, stored);
        QFETCH(int, mode);
        QCOMPARE(int(CalculatorSettings::functionModeFor(stored)), mode);
    }

    // Each row plants one bad value and gives the exact message read must throw. A Memory longer
    // than a double gets a different message from one that is too short or not a number.
    void valuesOfTheWrongTypeAreRefused_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");
        const QString memory = QStringLiteral("Memory");
        const QString invalidMemory = QStringLiteral("Invalid data type for 'Memory'");
        QTest::newRow("memory as text")
            << memory << QVariant(QStringLiteral("12.5")) << invalidMemory;
        QTest::newRow("memory too short")
            << memory << QVariant(QByteArray(4, '\0')) << invalidMemory;
        QTest::newRow("memory too long") << memory << QVariant(QByteArray(9, '\0'))
                                         << QStringLiteral("Failed to get data for 'Memory'");
        QTest::newRow("memory not a number")
            << memory << QVariant(littleEndian(std::nan(""))) << invalidMemory;
        QTest::newRow("function button as bytes")
            << QStringLiteral("FunctionButton") << QVariant(QByteArray("\x08\0\0\0", 4))
            << QStringLiteral("Invalid data type for 'FunctionButton'");
        QTest::newRow("function button beyond 32 bits")
            << QStringLiteral("FunctionButton") << QVariant(QStringLiteral("4294967296"))
            << QStringLiteral("Invalid data type for 'FunctionButton'");
        QTest::newRow("flat buttons as a word")
            << QStringLiteral("FlatButtons") << QVariant(QStringLiteral("yes"))
            << QStringLiteral("Invalid data type for 'FlatButtons'");
    }
    // Each bad value is synced to the raw store before reading, so read sees it.
    void valuesOfTheWrongTypeAreRefused() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        QSettings raw = rawStore();
        raw.beginGroup(QStringLiteral("PopupCalculator"));
        raw.setValue(key, value);
        raw.sync();

        try {
            CalculatorSettingsStore::forThisProgram().read();
            QFAIL("the wrong type was read");
        } catch (const TarnbyError& e) {
            QCOMPARE(e.message(), error);
        }
    }

    void aStoreThatCannotBeWrittenIsReported() {
        // A file where the company's folder belongs: nothing can be written below it.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
        QDir().mkpath(config);
        QFile blocker(config + QStringLiteral("/Blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        try {
            // The write fails on FunctionButton, the first key it reports, so that name is in the
            // message.
            CalculatorSettingsStore(QStringLiteral("Blocked"), QStringLiteral("Tarnby"))
                .write({.functionButton = 4, .flatButtons = false, .memory = 0.0});
            QFAIL("the write was not reported");
        } catch (const TarnbyError& e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'FunctionButton'"));
        }
        QFile::remove(blocker.fileName());
    }
};

TARNBY_TEST_GUILESS_MAIN(TestCalculatorSettings)
#include "tst_CalculatorSettings.moc"
