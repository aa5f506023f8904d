/*
 * Checks what the main window does at start when an earlier run ended part-way through writing a
 * file in place. The fixture's leaveUnfinishedWrite leaves the target cut short and returns the
 * path of the copy of its old content. Each test queues answers in the fixture's prompts, shows
 * the window and waits for its questions or messages. It then checks the target and the copy, and
 * what a second MainWindow, built in the same test as the next start, still asks. The last test
 * also sends the start-up log through the journal's restore question after it is put back.
 */
#include "KeptCopies.h"
#include "MainWindowFixture.h"
#include "TestRunner.h"

#include <optional>

// The main window's start after a run was killed while it wrote a file in place: the user is
// told the file may be incomplete and offered its old content back, which goes only when the user
// says so twice.
class TestMainWindowInterruptedWrites : public MainWindowFixture {
    Q_OBJECT
private slots:
    // setUp runs before the cache folder is made, and cleanup drops the folder only after
    // tearDown, so copies kept during one test function never reach the next.
    void init() {
        setUp();
        m_cache.emplace();
    }
    void cleanup() {
        tearDown();
        m_cache.reset();
    }

    // Each row lists the answers in the order given. The first answers putting the copy back; a
    // second comes only after No and answers deleting the copy. Cancel at either step leaves the
    // copy and the question for the next start, which askedAgain checks.
    void aFileLeftIncompleteIsOfferedBack_data() {
        using Answer = UserPrompts::Answer;
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("putBack");
        QTest::addColumn<bool>("copyStays");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("put back") << QList{Answer::Yes} << true << false << false;
        QTest::newRow("left for later") << QList{Answer::Cancel} << false << true << true;
        QTest::newRow("not put back, copy kept")
            << QList{Answer::No, Answer::No} << false << true << false;
        QTest::newRow("not put back, copy deleted")
            << QList{Answer::No, Answer::Yes} << false << false << false;
        QTest::newRow("not put back, the copy left for later")
            << QList{Answer::No, Answer::Cancel} << false << true << true;
    }
    void aFileLeftIncompleteIsOfferedBack() {
        QFETCH(QList<UserPrompts::Answer>, answers);
        QFETCH(bool, putBack);
        QFETCH(bool, copyStays);
        QFETCH(bool, askedAgain);
        const QString target = path(u"week.csv"_s);
        const QByteArray old = "an older export\r\n";
        const QByteArray cut = "Date,Sta";
        // The target is left holding the first cut.size() bytes of the new content, 8 here, which
        // is why an untouched target compares equal to cut. The returned path is where the old
        // content was kept.
        const QString copy = leaveUnfinishedWrite(target, old, "Date,Start,End\r\n", cut.size());

        prompts->answers.append(answers);
        form->show();
        // The questions come from the event loop after show, so this waits until one has been
        // asked for each queued answer.
        QTRY_COMPARE(prompts->questions.size(), answers.size());
        const QString question = prompts->questions.front();
        QVERIFY2(question.startsWith(u"Tarnby ended while it was writing \"%1\" ("_s.arg(target)),
                 qPrintable(question));
        QVERIFY2(question.endsWith(u"), so the file may be incomplete. What it held before is "
                                   u"kept in \"%1\"\n\nPut that copy back in place of the file?\n\n"
                                   u"Cancel asks again at the next start."_s.arg(copy)),
                 qPrintable(question));
        // Only a No to putting the copy back leads to this second question, about deleting it.
        if (answers.size() > 1)
            QCOMPARE(prompts->questions[1],
                     u"The copy in \"%1\" may be the only whole copy of \"%2\".\n\nDelete it? No "
                     u"keeps it where it is, and Tarnby asks no more about it; Cancel asks again "
                     u"at the next start."_s.arg(copy, target));
        QCOMPARE(readAll(target), putBack ? old : cut);
        QCOMPARE(QFile::exists(copy), copyStays);
        if (copyStays)
            QCOMPARE(readAll(copy), old);

        // The next start asks again only about what was left for later.
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        prompts->questions.clear();
        if (askedAgain)
            prompts->answers << UserPrompts::Answer::Cancel;
        showAndSettle();
        QCOMPARE(prompts->questions.size(), askedAgain ? 1 : 0);
        QCOMPARE(QFile::exists(copy), copyStays);
        QVERIFY(prompts->errors.isEmpty());
    }

    void aCopyGoneSinceIsToldOnce() {
        const QString target = path(u"week.csv"_s);
        // Only 4 bytes of the new content reach the target here. The copy is then removed, so the
        // window has nothing whole to offer back.
        const QString copy =
            leaveUnfinishedWrite(target, "an older export\r\n", "Date,Start,End\r\n", 4);
        QVERIFY(QFile::remove(copy));
        form->show();
        // With no copy to put back, the window tells rather than asks: one message and no
        // question.
        QTRY_COMPARE(prompts->messages.size(), 1);
        const QString message = prompts->messages.front().text;
        QVERIFY2(message.startsWith(u"Tarnby ended while it was writing \"%1\" ("_s.arg(target)),
                 qPrintable(message));
        QVERIFY2(message.endsWith(u"), so the file may be incomplete. The copy of what it held "
                                  u"before is no longer whole in \"%1\""_s.arg(copy)),
                 qPrintable(message));
        QCOMPARE(prompts->questions, QStringList());

        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        showAndSettle();
        QCOMPARE(prompts->takeMessages().size(), 1); // told once, not again
        // Once the missing copy has been reported, nothing stays kept in the cache folder.
        QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
    }

    // Ctrl+S killed part-way through the log named at start: the log is put back before it opens,
    // read afresh rather than as it was read while the splash showed, and the changes the journal
    // kept are offered after it.
    void theLogNamedAtStartIsPutBackBeforeItOpens_data() {
        QTest::addColumn<UserPrompts::Answer>("restoreChanges");
        QTest::addColumn<int>("rows");
        QTest::newRow("changes restored") << UserPrompts::Answer::Yes << 3;
        QTest::newRow("changes given up") << UserPrompts::Answer::No << 2;
    }
    void theLogNamedAtStartIsPutBackBeforeItOpens() {
        QFETCH(UserPrompts::Answer, restoreChanges);
        QFETCH(int, rows);
        // The journal is kept from before the log opens, so the event logged and flushed below is
        // there to offer after the restart.
        keepAJournal();
        const QString work = path(u"work.dat"_s);
        writeFile(work, exampleFile());
        openLog(work);
        logOneEvent();
        journal->flush();
        // saved is what a save would write for the log with its one new event. The interrupted
        // write leaves its first 100 bytes in work.dat and keeps exampleFile() as the old content.
        const QByteArray saved = LogFile::toBytes(form->document().rateText(), log().rows());
        leaveUnfinishedWrite(work, exampleFile(), saved, 100);
        dieAndStartAgain();

        form->setStartupFile(work, std::make_shared<LogFileReadAhead>(work, british(), 2));
        // Yes puts the copy back; restoreChanges then answers the journal's question, which comes
        // second.
        prompts->answers << UserPrompts::Answer::Yes << restoreChanges;
        form->show();
        QTRY_COMPARE(prompts->questions.size(), 2);
        QVERIFY(prompts->questions[0].startsWith(u"Tarnby ended while it was writing"_s));
        QCOMPARE(prompts->questions[1], u"Restore unsaved changes to work.dat from 10:00:00?"_s);
        QTRY_COMPARE(form->windowTitle(), u"work.dat - Tarnby"_s);
        QCOMPARE(readAll(work), exampleFile());
        // The example file's 2 rows, plus the journal's event only when its changes are restored;
        // only then is the document modified.
        QCOMPARE(log().rowCount(), rows);
        QCOMPARE(form->document().isModified(), rows == 3);
        QVERIFY(prompts->errors.isEmpty());
        QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
    }

private:
    // Kept in an optional so that init and cleanup can make and drop one folder per test function
    // rather than one for the whole class.
    std::optional<TemporaryCacheFolder> m_cache;
};

TARNBY_TEST_MAIN(TestMainWindowInterruptedWrites)
#include "tst_MainWindowInterruptedWrites.moc"
