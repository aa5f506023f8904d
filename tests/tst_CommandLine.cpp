#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("outputStart");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no file") << QStringList{u"tarnby"_s} << QString() << QString() << 0;
        QTest::newRow("a file") << QStringList{u"tarnby"_s, u"/logs/week.dat"_s}
                                << u"/logs/week.dat"_s << QString() << 0;
        QTest::newRow("further arguments are ignored")
            << QStringList{u"tarnby"_s, u"week.dat"_s, u"ignored"_s} << u"week.dat"_s << QString()
            << 0;
        QTest::newRow("version") << QStringList{u"tarnby"_s, u"--version"_s} << QString()
                                 << u"Tarnby 1."_s << 0;
        QTest::newRow("help") << QStringList{u"tarnby"_s, u"--help"_s} << QString() << u"Usage: "_s
                              << 0;
        QTest::newRow("unknown option")
            << QStringList{u"tarnby"_s, u"--frobnicate"_s} << QString() << u"Unknown option"_s << 2;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, outputStart);
        QFETCH(int, exitCode);
        const CommandLine::Options options = CommandLine::parse(arguments);
        QCOMPARE(options.fileToOpen, file);
        QVERIFY2(options.output.startsWith(outputStart), qPrintable(options.output));
        QCOMPARE(options.output.isEmpty(), outputStart.isEmpty());
        QCOMPARE(options.exitCode, exitCode);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
