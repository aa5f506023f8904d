/*
 * Tests the settings store, the window's opening placement and what a change of decimal places
 * does to the log and the timing panel. Before each case, init points native user-scope QSettings
 * at a fresh temporary folder, so SettingsStore::read and write start from an empty store. Read
 * cases seed raw keys through rawStore, which opens the store with the program's own names, then
 * compare read() with the expected settings and unreadable keys. Write cases check that written
 * values read back, and what the raw store holds afterwards. Placement cases give
 * WindowPlacement::openingGeometry made-up screen rectangles.
 */
#include "LogEditing.h"
#include "PlacementToString.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/Errors.h"
#include "core/LogDocument.h"
#include "core/PreferencesChange.h"
#include "core/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Lets StoredSettings be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(StoredSettings)

namespace {

// The 8 little-endian bytes of `value`, the form the store keeps the hourly rate in, as
// writtenSettingsReadBack checks; read cases use it to seed a rate.
QByteArray doubleBytes(double value) {
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Default settings with only what `change` sets altered, so each row states just where it differs
// from a first start.
StoredSettings settingsWith(std::function<void(StoredSettings&)> change) {
    StoredSettings settings;
    change(settings);
    return settings;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> configHome;

    // The store exactly as the program opens it.
    static QSettings rawStore() {
        // Uses the organisation and application names SettingsStore uses, so this reaches the same
        // store under whatever path useConfigHome set last.
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::organisation,
                         SettingsStore::application);
    }
    // Changes where QSettings objects opened afterwards look, so every case opens its stores only
    // after calling this.
    void useConfigHome(const QString& path) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    }

private slots:
    // Reassigning the pointer destroys the previous QTemporaryDir, which removes the previous
    // case's folder with it.
    void init() {
        // Every case starts from a first start, in a folder of its own.
        configHome = std::make_unique<QTemporaryDir>();
        QVERIFY(configHome->isValid());
        useConfigHome(configHome->path());
    }

    // Each row seeds raw keys, then gives the settings read() should return and the keys it should
    // report; a bad value keeps its default and the remaining keys are still read.
    void readTakesEachValueOnItsOwn_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<StoredSettings>("expected");
        QTest::addColumn<QStringList>("unreadable");

        QTest::newRow("first start: the defaults")
            << QVariantMap() << StoredSettings() << QStringList();
        // Only Top is stored, so only window.top differs from the defaults; the other placement
        // values stay unset.
        QTest::newRow("Top without Left")
            << QVariantMap{{u"Top"_s, 50}}
            << settingsWith([](StoredSettings& s) { s.window.top = 50; }) << QStringList();
        // The rate seeded as the bytes of 12.5 comes back as Currency::fromRaw(125000), ten
        // thousand raw units to one unit, as with 123456789 for 12345.6789 below; ShowHints 0
        // reads as off.
        QTest::newRow("every value")
            << QVariantMap{{u"Top"_s, -20},         {u"Left"_s, -1200},
                           {u"Height"_s, 500},      {u"Width"_s, 700},
                           {u"ShowHints"_s, 0},     {u"YourName"_s, u"Zoë Smith, \"Plumbing\""_s},
                           {u"DecimalPlaces"_s, 3}, {u"DefaultHourlyRate"_s, doubleBytes(12.5)}}
            << settingsWith([](StoredSettings& s) {
                   s.window = {-20, -1200, 500, 700};
                   s.preferences = {u"Zoë Smith, \"Plumbing\""_s, Currency::fromRaw(125000), 3,
                                    false};
               })
            << QStringList();
        // 7 gives the defaults, whose hints are on, so any nonzero value reads as on, not only 1.
        QTest::newRow("any nonzero switches the hints on")
            << QVariantMap{{u"ShowHints"_s, 7}} << StoredSettings() << QStringList();
        // Only an outside edit stores such places; they are bounded as the dialog bounds them.
        QTest::newRow("places beyond the range are bounded")
            << QVariantMap{{u"DecimalPlaces"_s, 999999}}
            << settingsWith([](StoredSettings& s) { s.preferences.decimalPlaces = 4; })
            << QStringList();
        // -3 becomes 0 and 999999 above becomes 4, so places read are kept within 0 to 4.
        QTest::newRow("places below the range are bounded")
            << QVariantMap{{u"DecimalPlaces"_s, -3}}
            << settingsWith([](StoredSettings& s) { s.preferences.decimalPlaces = 0; })
            << QStringList();
        // Text where a number is wanted, "1.5" for a whole number, "4294967296" beyond an int,
        // "yes" for the switch, a list for the name and text for the rate bytes are each reported.
        // The expected list is compared in order and is not the map's alphabetical order, so it is
        // the order read() checks the keys in.
        QTest::newRow("wrong types are skipped and the rest read on")
            << QVariantMap{{u"Top"_s, u"abc"_s},
                           {u"Left"_s, 20},
                           {u"Height"_s, u"1.5"_s},
                           {u"Width"_s, u"4294967296"_s},
                           {u"ShowHints"_s, u"yes"_s},
                           {u"YourName"_s, QStringList{u"Zoë"_s, u"Smith"_s}},
                           {u"DecimalPlaces"_s, 3},
                           {u"DefaultHourlyRate"_s, u"12.5"_s}}
            << settingsWith([](StoredSettings& s) {
                   s.window.left = 20;
                   s.preferences.decimalPlaces = 3;
               })
            << QStringList{u"Top"_s,       u"Height"_s,   u"Width"_s,
                           u"ShowHints"_s, u"YourName"_s, u"DefaultHourlyRate"_s};
        // Values in range are taken as stored.
        QTest::newRow("the tray and time away") << QVariantMap{{u"ShowInTray"_s, 0},
                                                               {u"KeepRunningInTray"_s, 1},
                                                               {u"AwayAfterMinutes"_s, 25}}
                                                << settingsWith([](StoredSettings& s) {
                                                       s.preferences.showInTray = false;
                                                       s.preferences.keepRunningInTray = true;
                                                       s.preferences.awayAfterMinutes = 25;
                                                   })
                                                << QStringList();
        // Edited from outside: a day and a half, or less than none, is brought into the range.
        QTest::newRow("minutes away beyond the range")
            << QVariantMap{{u"AwayAfterMinutes"_s, 2000}}
            << settingsWith([](StoredSettings& s) { s.preferences.awayAfterMinutes = 720; })
            << QStringList();
        // -5 becomes 0 and 2000 above becomes 720, so minutes away are kept within 0 to 720.
        QTest::newRow("minutes away below none")
            << QVariantMap{{u"AwayAfterMinutes"_s, -5}}
            << settingsWith([](StoredSettings& s) { s.preferences.awayAfterMinutes = 0; })
            << QStringList();
        // RecentLog1, RecentLog2 and so on fill recentLogs in their number order.
        QTest::newRow("the logs used last and the last folder")
            << QVariantMap{{u"RecentLog1"_s, u"/logs/b.dat"_s},
                           {u"RecentLog2"_s, u"/logs/a.dat"_s},
                           {u"LastFolder"_s, u"/logs"_s}}
            << settingsWith([](StoredSettings& s) {
                   s.recentLogs = {u"/logs/b.dat"_s, u"/logs/a.dat"_s};
                   s.lastFolder = u"/logs"_s;
               })
            << QStringList();
        // The relative texts "a.dat" and "logs", the list and the text with a line break are
        // reported. RecentLog4 and RecentLog10 are neither kept nor reported, so only RecentLog3
        // is kept and lastFolder stays empty.
        QTest::newRow("texts that cannot be a path are left out")
            << QVariantMap{{u"RecentLog1"_s, u"a.dat"_s},
                           {u"RecentLog2"_s, QStringList{u"/logs/x.dat"_s, u"/logs/y.dat"_s}},
                           {u"RecentLog3"_s, u"/logs/a.dat"_s},
                           {u"RecentLog4"_s, u"/logs/./a.dat"_s},
                           {u"RecentLog5"_s, u"/logs/a\nb.dat"_s},
                           {u"RecentLog10"_s, u"/logs/tenth.dat"_s},
                           {u"LastFolder"_s, u"logs"_s}}
            << settingsWith([](StoredSettings& s) { s.recentLogs = {u"/logs/a.dat"_s}; })
            << QStringList{u"RecentLog1"_s, u"RecentLog2"_s, u"RecentLog5"_s, u"LastFolder"_s};
        // Half a double is refused and the default rate kept.
        QTest::newRow("a rate of other than 8 bytes")
            << QVariantMap{{u"DefaultHourlyRate"_s, doubleBytes(12.5).left(4)}} << StoredSettings()
            << QStringList{u"DefaultHourlyRate"_s};
        QTest::newRow("a rate that is not a number")
            << QVariantMap{{u"DefaultHourlyRate"_s, doubleBytes(std::nan(""))}} << StoredSettings()
            << QStringList{u"DefaultHourlyRate"_s};
        QTest::newRow("a rate beyond any money amount")
            << QVariantMap{{u"DefaultHourlyRate"_s, doubleBytes(1e300)}} << StoredSettings()
            << QStringList{u"DefaultHourlyRate"_s};
        // Written back, it would come back as another amount at every start.
        QTest::newRow("a rate the store cannot keep to the last decimal")
            << QVariantMap{{u"DefaultHourlyRate"_s, doubleBytes(562975824642054.6)}}
            << StoredSettings() << QStringList{u"DefaultHourlyRate"_s};
    }
    // The inner block ends the QSettings, whose destructor writes its values out, before read()
    // opens its own store on the same file.
    void readTakesEachValueOnItsOwn() {
        QFETCH(QVariantMap, stored);
        {
            QSettings store = rawStore();
            for (auto value = stored.cbegin(); value != stored.cend(); ++value)
                store.setValue(value.key(), value.value());
        }
        const SettingsStore::ReadResult read = SettingsStore::read();
        QTEST(read.settings, "expected");
        QTEST(read.unreadable, "unreadable");
    }

    void writtenSettingsReadBack_data() {
        QTest::addColumn<StoredSettings>("settings");
        // Only top is set, so the other placement keys must come back unset as well.
        QTest::newRow("defaults, placed")
            << settingsWith([](StoredSettings& s) { s.window.top = 130; });
        // Includes a negative rate, -5.00 as fromRaw(-50000), zero places and a name full of
        // punctuation, each of which must come back unchanged.
        QTest::newRow("every value changed") << settingsWith([](StoredSettings& s) {
            s.window = {-20, -1200, 500, 700};
            s.preferences = {u"@Zoë Smith, \"Plumbing\"; 100%"_s,
                             Currency::fromRaw(-50000),
                             0,
                             false,
                             false,
                             true,
                             45};
        });
        QTest::newRow("the logs used last and the last folder")
            << settingsWith([](StoredSettings& s) {
                   // A path with non-ASCII letters, an ampersand and a comma must survive as
                   // written.
                   s.recentLogs = {u"/home/zoë/R&D, 2026.dat"_s, u"/logs/a.dat"_s};
                   s.lastFolder = u"/home/zoë"_s;
               });
        // 12345.6789 needs all four places to come back exactly through the double the store
        // keeps.
        QTest::newRow("the rate's last decimal") << settingsWith([](StoredSettings& s) {
            s.window.top = 0;
            s.preferences.defaultHourlyRate = Currency::fromRaw(123456789); // 12345.6789
            s.preferences.decimalPlaces = 4;
        });
    }
    // A round trip must give back equal settings with no key reported unreadable.
    void writtenSettingsReadBack() {
        QFETCH(StoredSettings, settings);
        SettingsStore::write(settings);
        const SettingsStore::ReadResult read = SettingsStore::read();
        QCOMPARE(read.settings, settings);
        QVERIFY(read.unreadable.isEmpty());

        // The rate in the store is the 8 bytes of a little-endian double, the switch 1 or 0.
        const QSettings store = rawStore();
        QCOMPARE(store.value(u"DefaultHourlyRate"_s).toByteArray(),
                 doubleBytes(settings.preferences.defaultHourlyRate.toDouble()));
        QCOMPARE(store.value(u"ShowHints"_s).toString(),
                 settings.preferences.showHints ? u"1"_s : u"0"_s);
    }

    // The second write has no top, so it has to remove the Top key the first wrote; left behind,
    // read() would return 10 and the next start would not open centred.
    void writingWithoutAPlaceCentresTheNextStart() {
        SettingsStore::write(settingsWith([](StoredSettings& s) { s.window.top = 10; }));
        SettingsStore::write(StoredSettings());
        QCOMPARE(SettingsStore::read().settings.window.top, std::nullopt);
    }

    // Writing one log after three has to remove RecentLog2 and RecentLog3, and the empty
    // lastFolder has to remove the old LastFolder key.
    void aShorterListOfLogsLeavesNoneOfTheOldBehind() {
        SettingsStore::write(settingsWith([](StoredSettings& s) {
            s.recentLogs = {u"/a.dat"_s, u"/b.dat"_s, u"/c.dat"_s};
            s.lastFolder = u"/logs"_s;
        }));
        SettingsStore::write(settingsWith([](StoredSettings& s) { s.recentLogs = {u"/b.dat"_s}; }));
        QCOMPARE(SettingsStore::read().settings.recentLogs, QStringList{u"/b.dat"_s});
        QCOMPARE(SettingsStore::read().settings.lastFolder, QString());
        QVERIFY(!rawStore().contains(u"RecentLog2"_s));
    }

    // write() changes only its own keys; a key in another group is left as it was.
    void writingKeepsOtherSettings() {
        rawStore().setValue(u"PopupCalculator/FlatButtons"_s, 1);
        SettingsStore::write(StoredSettings());
        QCOMPARE(rawStore().value(u"PopupCalculator/FlatButtons"_s).toInt(), 1);
    }

    // Two ways to make the store impossible to write: a folder that cannot take new files, or a
    // file in the way of the store's folder.
    void aFailedWriteIsReported_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only config folder") << true;
        QTest::newRow("a file where the folder should be") << false;
    }
    void aFailedWriteIsReported() {
        QFETCH(bool, readOnlyFolder);
        const QString home = configHome->filePath(u"config"_s);
        QVERIFY(QDir().mkpath(home));
        if (readOnlyFolder) {
            // The superuser's writes ignore the folder's mode, so this row could not fail the
            // write.
            if (geteuid() == 0)
                QSKIP("file permissions do not bind the superuser");
            // Owner may read and enter but not write, so nothing can be created inside.
            QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            // A plain file named as the organisation stands where the store's folder would have to
            // be made.
            QFile blocker(home + u"/"_s + SettingsStore::organisation);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        useConfigHome(home);

        // write() must throw a TarnbyError whose message names the store's location; returning
        // normally fails the case.
        try {
            SettingsStore::write(StoredSettings());
            QFAIL("the write was reported as done");
        } catch (const TarnbyError& error) {
            QVERIFY2(error.message().contains(SettingsStore::location()),
                     qPrintable(error.message()));
        }
        // Gives the owner write permission back so the temporary folder and its contents can be
        // removed.
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Placements are given as top, left, height, width, while the expected QRect is x, y, width,
    // height.
    void openingGeometry_data() {
        QTest::addColumn<WindowPlacement>("placement");
        QTest::addColumn<QSize>("minimumSize");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");

        const QSize designMinimum(404, 384);
        const QRect primary(0, 0, 1920, 1040);
        const QRect right(1920, 0, 1280, 1024);
        const QList<QRect> one{primary};
        const QList<QRect> two{primary, right};
        // The default 384 high and 600 wide is the size a first start opens at.
        const auto at = [](int top, int left, int height = 384, int width = 600) {
            return WindowPlacement{top, left, height, width};
        };

        // Centred on 1920 by 1040: x = (1920 - 600) / 2 = 660, y = (1040 - 384) / 2 = 328.
        QTest::newRow("first start: centred")
            << WindowPlacement() << designMinimum << one << QRect(660, 328, 600, 384);
        QTest::newRow("Top stored, Left missing")
            << WindowPlacement{50} << designMinimum << one << QRect(214, 50, 600, 384);
        // The height 200 is raised to the minimum 384; position and width are kept.
        QTest::newRow("a height below the minimum")
            << at(50, 100, 200) << designMinimum << one << QRect(100, 50, 600, 384);
        // The width 300 is raised to 404; the height 400 is already above 384 and stays.
        QTest::newRow("a width below the minimum")
            << at(50, 100, 400, 300) << designMinimum << one << QRect(100, 50, 404, 400);
        QTest::newRow("the minimum of a larger font")
            << at(50, 100) << QSize(606, 576) << one << QRect(100, 50, 606, 576);
        // Left 2400 lies on the right screen, which spans x 1920 to 3200, so the placement is
        // kept.
        QTest::newRow("on the second screen")
            << at(100, 2400) << designMinimum << two << QRect(2400, 100, 600, 384);
        // The same placement with only the primary screen left falls back to the centred default.
        QTest::newRow("the second screen unplugged")
            << at(100, 2400) << designMinimum << one << QRect(660, 328, 600, 384);
        QTest::newRow("title bar above every screen")
            << at(-100, 100) << designMinimum << one << QRect(660, 328, 600, 384);
        // At left 1900 only 20 of the 600 pixels are on the screen, which gives the default; at
        // left -500 below, 100 pixels stay on it and the placement is kept.
        QTest::newRow("a sliver at the right edge")
            << at(100, 1900) << designMinimum << one << QRect(660, 328, 600, 384);
        QTest::newRow("partly off the left edge, in reach")
            << at(100, -500) << designMinimum << one << QRect(-500, 100, 600, 384);
        // A size the screens cannot hold, stored or damaged: the default placement.
        constexpr int largest = std::numeric_limits<int>::max();
        QTest::newRow("larger than the screen")
            << at(0, 0, 1400, 2400) << designMinimum << one << QRect(660, 328, 600, 384);
        // 3200 wide fits only across both screens together, and is kept there.
        QTest::newRow("as wide as both screens")
            << at(0, 0, 1000, 3200) << designMinimum << two << QRect(0, 0, 3200, 1000);
        // Extreme sizes and positions must give the default placement too.
        QTest::newRow("the largest size")
            << at(100, 100, largest, largest) << designMinimum << one << QRect(660, 328, 600, 384);
        QTest::newRow("the largest position")
            << at(largest, largest) << designMinimum << one << QRect(660, 328, 600, 384);
        QTest::newRow("the smallest position")
            << at(-largest - 1, -largest - 1) << designMinimum << one << QRect(660, 328, 600, 384);
        // A larger font's minimum may outgrow the screen: the title bar stays on it.
        QTest::newRow("a minimum larger than the screen")
            << WindowPlacement() << QSize(2400, 1400) << one << QRect(0, 0, 2400, 1400);
    }
    void openingGeometry() {
        QFETCH(WindowPlacement, placement);
        QFETCH(QSize, minimumSize);
        QFETCH(QList<QRect>, screens);
        // The first screen in the list is passed as the primary.
        QTEST(placement.openingGeometry(minimumSize, screens, screens.first()), "expected");
    }

    // The primary is not at the origin: x = 1920 + (1280 - 600) / 2 = 2260, y = (1000 - 384) / 2 =
    // 308.
    void centresOnThePrimaryScreenWhereverItIs() {
        const QRect primary(1920, 0, 1280, 1000);
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), primary};
        QCOMPARE(WindowPlacement().openingGeometry({404, 384}, screens, primary),
                 QRect(2260, 308, 600, 384));
    }

    void placesChangeReformatsTheRowsForGood_data() {
        QTest::addColumn<QList<int>>("places");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("cost");
        // Two hours from 09:00; rate 25.125 was timed and priced at two places.
        QTest::newRow("kept places leave the row") << QList<int>{2} << u"25.13"_s << u"50.25"_s;
        // At four places the cost follows the shown rate: 2 hours at 25.13 gives 50.26, shown as
        // 50.2600, not 50.25 padded.
        QTest::newRow("two to four") << QList<int>{4} << u"25.1300"_s << u"50.2600"_s;
        // Zero places turns the row into 25 and 50, so going back to four shows 25.0000 and
        // 50.0000: the digits lost stay lost.
        QTest::newRow("four, none, four") << QList<int>{4, 0, 4} << u"25.0000"_s << u"50.0000"_s;
    }
    void placesChangeReformatsTheRowsForGood() {
        QFETCH(QList<int>, places);
        LogDocument document(british());
        insertRows(document, 0,
                   {{u"12/03/2004"_s, u"09:00:00"_s, u"11:00:00"_s, u"02:00:00"_s, u"25.13"_s,
                     u"50.25"_s, u"Plans"_s}});
        for (int next : places)
            document.setDecimalPlaces(next);
        const EventRow& row = document.rows().at(0);
        QTEST(row.at(EventColumn::HourlyRate), "rate");
        QTEST(row.at(EventColumn::Cost), "cost");
        // Changing places must leave the text columns alone.
        QCOMPARE(row.at(EventColumn::Comments), u"Plans"_s);
    }

    void panelKeepsTheRateItShowsAndZeros_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("untouchedNewLog");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("rateBox");
        QTest::addColumn<QString>("cost");
        QTest::newRow("a rate typed, never zeroed")
            << u"45"_s << false << 2 << u"45.00"_s << u"£0.00"_s;
        QTest::newRow("at the new places") << u"12.5"_s << false << 3 << u"12.500"_s << u"£0.000"_s;
        QTest::newRow("not a number stays as typed")
            << u"$45"_s << false << 2 << u"$45"_s << u"£0.00"_s;
        // Only a new log nobody has touched takes the accepted default rate of 99 at the new
        // places.
        QTest::newRow("an untouched new log shows the new default")
            << u"0.00"_s << true << 2 << u"99.00"_s << u"£0.00"_s;
    }
    // Whatever the rate box shows, the panel's elapsed time and cost are reset to zero, at the
    // accepted number of places.
    void panelKeepsTheRateItShowsAndZeros() {
        QFETCH(QString, shown);
        QFETCH(bool, untouchedNewLog);
        QFETCH(int, places);
        Preferences accepted;
        accepted.decimalPlaces = places;
        accepted.defaultHourlyRate = Currency::fromDouble(99);
        const auto texts = PreferencesChange(Preferences(), accepted)
                               .panelTexts(shown, untouchedNewLog, british());
        QTEST(texts.rateBox, "rateBox");
        QCOMPARE(texts.elapsed, u"00:00:00"_s);
        QTEST(texts.cost, "cost");
    }
};

TARNBY_TEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
