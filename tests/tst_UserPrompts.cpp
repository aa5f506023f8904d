/*
 * Drives the real modal boxes of QtUserPrompts. askChoice, askYesNo and chooseFile block in their
 * own event loop, so each test first queues its answer on a timer that fires once the modal widget
 * is up, then calls the prompt and compares the result. The tests cover button order and the
 * default button, how Escape, Return and the close button map to choices, a yes/no question
 * defaulting to No, and how the file dialog treats a missing folder and names typed with quotes.
 */
#include "TestDoubles.h"
#include "TestRunner.h"
#include "prompts/QtUserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

/// The real question box of askChoice, answered with the keyboard or its close button.
class TestUserPrompts : public QObject {
    Q_OBJECT

    // Runs `answer` on the question box once it is up.
    static void whenBoxOpens(std::function<void(QMessageBox&)> answer) {
        // A zero-delay single shot runs on the next pass of the event loop, which by then is the
        // box's own, so whenBoxOpens must be called before the prompt.
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            answer(*box);
        });
    }

private slots:
    void aNameTypedWithAQuoteIsSavedAsTyped_data();
    void aNameTypedWithAQuoteIsSavedAsTyped();
    void theBoxHasTheButtonsInTheirOrderTheFirstTheDefault() {
        QtUserPrompts prompts;
        QStringList captions;
        QString defaultCaption;
        whenBoxOpens([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                captions << button->text();
            defaultCaption = box.defaultButton()->text();
            // Clicking the second button must give 1: the choice is the button's index in the
            // order given.
            box.buttons().at(1)->click();
        });
        const int chosen = prompts.askChoice(UserPrompts::Icon::Question, u"Which?"_s,
                                             {u"&One"_s, u"&Two"_s, u"T&hree"_s}, 0);
        QCOMPARE(chosen, 1);
        QCOMPARE(captions, (QStringList{u"&One"_s, u"&Two"_s, u"T&hree"_s}));
        QCOMPARE(defaultCaption, u"&One"_s);
    }

    void keysAndTheCloseButton_data() {
        QTest::addColumn<int>("escapeChoice");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("chosen");
        // The rows show that mustChoose makes Escape and the close button do nothing and leave the
        // box open. A plain index is what Escape or closing returns, and Return picks the default,
        // the first button.
        const int mustChoose = UserPrompts::mustChoose;
        QTest::newRow("Escape, the first") << 0 << u"Escape"_s << false << 0;
        QTest::newRow("closed, the first") << 0 << u"close"_s << false << 0;
        QTest::newRow("Escape, the last") << 2 << u"Escape"_s << false << 2;
        QTest::newRow("Escape, must choose") << mustChoose << u"Escape"_s << true << 1;
        QTest::newRow("closed, must choose") << mustChoose << u"close"_s << true << 1;
        QTest::newRow("Return, the default") << mustChoose << u"Return"_s << false << 0;
    }
    void keysAndTheCloseButton() {
        QFETCH(int, escapeChoice);
        QFETCH(QString, action);
        QFETCH(bool, staysOpen);
        QFETCH(int, chosen);
        QtUserPrompts prompts;
        bool leftOpen = false;
        whenBoxOpens([&](QMessageBox& box) {
            if (action == u"close"_s)
                box.close(); // as the title bar's close button does
            else
                QTest::keyClick(&box, action == u"Escape"_s ? Qt::Key_Escape : Qt::Key_Return);
            // Read straight after the key or close, before any click below.
            leftOpen = box.isVisible();
            if (leftOpen) // the user must press a button: the second, say
                box.buttons().at(1)->click();
        });
        QCOMPARE(prompts.askChoice(UserPrompts::Icon::Question, u"Which?"_s,
                                   {u"&One"_s, u"&Two"_s, u"T&hree"_s}, escapeChoice),
                 chosen);
        QCOMPARE(leftOpen, staysOpen);
    }

    // A question whose Yes gives something up: only a deliberate Yes says yes.
    void aYesNoQuestionAnswersNoToEveryReflex_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<UserPrompts::Answer>("answer");
        QTest::newRow("Return") << u"Return"_s << UserPrompts::Answer::No;
        QTest::newRow("Escape") << u"Escape"_s << UserPrompts::Answer::No;
        QTest::newRow("closed") << u"close"_s << UserPrompts::Answer::No;
        QTest::newRow("Yes clicked") << u"Yes"_s << UserPrompts::Answer::Yes;
    }
    void aYesNoQuestionAnswersNoToEveryReflex() {
        QFETCH(QString, action);
        QtUserPrompts prompts;
        whenBoxOpens([&](QMessageBox& box) {
            if (action == u"close"_s)
                box.close();
            else if (action == u"Yes"_s)
                box.button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(&box, action == u"Escape"_s ? Qt::Key_Escape : Qt::Key_Return);
        });
        QTEST(prompts.askYesNo(UserPrompts::Icon::Question, u"Discard?"_s), "answer");
    }

    void aFolderThatIsGoneIsNeverProposedAsAFileName_data() {
        QTest::addColumn<bool>("forSaving");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void aFolderThatIsGoneIsNeverProposedAsAFileName() {
        QFETCH(bool, forSaving);
        const QTemporaryDir home;
        QtUserPrompts prompts;
        FileDialogSetup setup;
        setup.forSaving = forSaving;
        QString proposed;
        const auto look = [&proposed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Reads the proposed name from the dialog's name field, then rejects so chooseFile
            // returns.
            proposed = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
            dialog->reject();
        };

        // A folder path that is never created.
        setup.directory = QDir(home.path()).filePath(u"Documents"_s); // not made
        QTimer::singleShot(0, look);
        // A rejected dialog gives an empty path.
        QCOMPARE(prompts.chooseFile(setup), QString());
        // The name field must stay empty rather than hold the missing folder's name.
        QCOMPARE(proposed, QString());

        // The folder itself, once it is there, is where the dialog opens, with no name offered.
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
        QString shownFolder;
        QTimer::singleShot(0, [&] {
            // The folder is read before look() rejects the dialog.
            shownFolder = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())
                              ->directory()
                              .absolutePath();
            look();
        });
        QCOMPARE(prompts.chooseFile(setup), QString());
        QCOMPARE(proposed, QString());
        QCOMPARE(shownFolder, setup.directory);
    }
};

void TestUserPrompts::aNameTypedWithAQuoteIsSavedAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved"); // in the dialog's folder
    // Quotes stay as typed; a name with no extension gets the default suffix, so "a\"b" is saved
    // as "a\"b.dat".
    QTest::newRow("quote inside") << QStringLiteral("x\"y.dat") << QStringLiteral("x\"y.dat");
    QTest::newRow("quoted, then the extension")
        << QStringLiteral("\"quoted\".dat") << QStringLiteral("\"quoted\".dat");
    QTest::newRow("no extension: the default one")
        << QStringLiteral("a\"b") << QStringLiteral("a\"b.dat");
    QTest::newRow("no quote: as the dialog gives it")
        << QStringLiteral("plain.dat") << QStringLiteral("plain.dat");
}

void TestUserPrompts::aNameTypedWithAQuoteIsSavedAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Polls every 20 ms until the file dialog is the modal widget, then stops. The timer has no
    // parent, so deleteLater is what frees it.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, typed] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            // Calls the dialog's accept slot by name, as its OK button would.
            QMetaObject::invokeMethod(dialog, "accept");
            // Should the dialog refuse the name, the test fails rather than waits.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    poll->start();
    QtUserPrompts prompts;
    FileDialogSetup setup;
    setup.title = QStringLiteral("Save As");
    setup.directory = folder.path();
    setup.filter = QStringLiteral("Tarnby File (*.dat)|*.dat");
    setup.defaultSuffix = QStringLiteral("dat");
    setup.forSaving = true;
    // The expected result is the full path inside the dialog's folder.
    QCOMPARE(prompts.chooseFile(setup), QDir(folder.path()).filePath(saved));
}

TARNBY_TEST_MAIN(TestUserPrompts)
#include "tst_UserPrompts.moc"
