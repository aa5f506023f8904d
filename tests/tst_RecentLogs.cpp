/*
 * Tests RecentLogs, a list of log paths kept most recent first and capped at RecentLogs::maximum.
 * Paths are compared after normalising, so "sub/.." and a link to the folder name the same log. A
 * stored list given to the constructor is filtered as add() would filter it. Tests also cover
 * taking out logs whose files are gone and the numbered menu texts. Real files are made in a
 * QTemporaryDir the test object owns.
 */
#include "TestRunner.h"
#include "core/FilePaths.h"
#include "core/RecentLogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/// The list of logs used last: each log once, most recent first, nine at most, and nothing from
/// the settings that cannot be a log's path.
class TestRecentLogs : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Makes an empty file and returns its path. If it cannot, qFatal stops the whole run.
    QString made(const QString& name) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot make %s", qPrintable(name));
        return path(name);
    }

private slots:
    // Adding twelve logs keeps log12 down to log4, the nine most recent.
    void eachLogOnceMostRecentFirstNineAtMost() {
        RecentLogs logs;
        for (int i = 1; i <= 12; ++i)
            logs.add(path(u"log%1.dat"_s.arg(i)));
        QCOMPARE(logs.paths().size(), RecentLogs::maximum);
        QCOMPARE(logs.paths().first(), path(u"log12.dat"_s));
        QCOMPARE(logs.paths().last(), path(u"log4.dat"_s));

        // The same log however its path is written, existing or not: it moves up, once.
        logs.add(dir.path() + u"/sub/../log8.dat"_s);
        // The duplicate is moved rather than added, so the count stays at nine.
        QCOMPARE(logs.paths().first(), path(u"log8.dat"_s));
        QCOMPARE(logs.paths().count(path(u"log8.dat"_s)), 1);
        QCOMPARE(logs.paths().size(), RecentLogs::maximum);

        // Through a link to its folder.
        const QString real = made(u"real.dat"_s);
        QVERIFY(QFile::link(dir.path(), path(u"linked"_s)));
        // Adding real.dat makes ten entries, and the oldest is dropped. The linked spelling then
        // replaces real.dat instead of adding a second entry, and that newest spelling is the one
        // kept.
        logs.add(real);
        logs.add(path(u"linked/real.dat"_s));
        QCOMPARE(logs.paths().count(), RecentLogs::maximum);
        QCOMPARE(logs.paths().at(0), path(u"linked/real.dat"_s));
        QVERIFY(!logs.paths().contains(real));
    }

    void theStoredListIsTakenAsAddWouldMakeIt_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("taken");
        const QString a = u"/logs/a.dat"_s, b = u"/logs/b.dat"_s;
        QTest::newRow("as written") << QStringList{a, b} << QStringList{a, b};
        // The later mention normalises to a.dat and is dropped, so the first, most recent one
        // stays.
        QTest::newRow("a second mention")
            << QStringList{a, b, u"/logs/x/../a.dat"_s} << QStringList{a, b};
        // The entries are empty, relative, "~"-based, with a line break and with a NUL. Each is
        // dropped, and only the absolute a.dat is kept.
        QTest::newRow("not a path") << QStringList{u""_s, u"a.dat"_s,          u"~/a.dat"_s,
                                                   a,     u"/logs/a\nb.dat"_s, QString(u"/x\0y"_s)}
                                    << QStringList{a};
        // One character over FilePaths::maximumLength, counting the leading slash, drops the
        // entry.
        QTest::newRow("too long") << QStringList{u"/"_s + QString(FilePaths::maximumLength, u'x'),
                                                 b}
                                  << QStringList{b};
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << u"/logs/%1.dat"_s.arg(i);
        QTest::newRow("more than nine") << twelve << twelve.first(RecentLogs::maximum);
    }
    void theStoredListIsTakenAsAddWouldMakeIt() {
        QFETCH(QStringList, stored);
        QTEST(RecentLogs(stored).paths(), "taken");
    }

    void aLogWhoseFileIsGoneCanBeTakenOut() {
        // A folder path counts as missing too, so removeMissing() leaves only kept.dat.
        RecentLogs logs({made(u"kept.dat"_s), path(u"gone.dat"_s), dir.path()});
        QVERIFY(!RecentLogs::isMissing(logs.paths().at(0)));
        QVERIFY(RecentLogs::isMissing(logs.paths().at(1)));
        QVERIFY(RecentLogs::isMissing(logs.paths().at(2))); // a folder is no log
        logs.removeMissing();
        QCOMPARE(logs.paths(), QStringList{path(u"kept.dat"_s)});
        // remove() normalises its argument, so "./kept.dat" matches the stored entry.
        logs.remove(path(u"./kept.dat"_s));
        QVERIFY(logs.isEmpty());
    }

    void menuText_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // Index 0 gives "&1", so entry N gets the mnemonic N+1.
        QTest::newRow("first") << 0 << u"/logs/week.dat"_s << u"&1 week.dat"_s;
        QTest::newRow("ninth") << 8 << u"/logs/week.dat"_s << u"&9 week.dat"_s;
        // A single & is doubled so that it shows as text and not as a mnemonic. "%1" stays as
        // typed.
        QTest::newRow("an ampersand is text") << 1 << u"/logs/R&D %1.dat"_s << u"&2 R&&D %1.dat"_s;
        const QString longName = QString(40, u'a') + QString(40, u'z') + u".dat"_s;
        // The 84-character name becomes 29 a's, an ellipsis, 25 z's and ".dat", which is 59
        // characters.
        QTest::newRow("a long name")
            << 0 << u"/logs/"_s + longName
            << u"&1 "_s + QString(29, u'a') + u"\u2026"_s + QString(25, u'z') + u".dat"_s;
    }
    void menuText() {
        QFETCH(int, index);
        QFETCH(QString, path);
        QTEST(RecentLogs::menuText(index, path), "text");
    }
};

// The GUI-less main fits here because RecentLogs needs no widgets.
TARNBY_TEST_GUILESS_MAIN(TestRecentLogs)
#include "tst_RecentLogs.moc"
