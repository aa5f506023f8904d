/*
 * Tests the help system: how HelpWindow maps a numeric context to an HTML page under ":/help", its
 * Back, Forward and Contents actions, and how one window per owner follows modal dialogs. It also
 * checks how HelpKeyFilter turns F1 into a request, and the help buttons of EditEventDialog and of
 * QtUserPrompts' file dialogs. The helpers in the anonymous namespace read the shown page's file
 * name and fire named actions. They also answer a file dialog from a timer, because chooseFile
 * blocks in the dialog's own event loop.
 */
#include "TestDoubles.h"
#include "TestRunner.h"
#include "VerifyPrompts.h"
#include "dialogs/EditEventDialog.h"
#include "dialogs/HelpKeyFilter.h"
#include "dialogs/HelpWindow.h"
#include "prompts/QtUserPrompts.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

namespace {

// Compares only the file name, so the tests do not depend on the resource path the window loads
// from.
QString pageOf(const HelpWindow& window) {
    return window.currentPage().fileName();
}

// A missing action stops the whole run, since the next line would dereference null. A failed
// QVERIFY here only returns from this helper, so the calling test still records the failure and
// goes on.
void trigger(HelpWindow& window, const char* actionName) {
    auto* action = window.findChild<QAction*>(QLatin1String(actionName));
    if (!action)
        qFatal("no action %s", actionName);
    QVERIFY(action->isEnabled());
    action->trigger();
}

// Runs `answer` on the file dialog once it is up.
void whenFileDialogOpens(std::function<void(QFileDialog&)> answer) {
    // Polls every 20 ms because the dialog runs inside chooseFile's nested event loop, where the
    // test cannot otherwise act. The timer keeps firing in that loop. Once the dialog is found,
    // the timer stops and is deleted later, not inside its own signal. Then `answer` runs and
    // reject() closes the dialog so chooseFile returns.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
            dialog->reject();
        }
    });
    poll->start();
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void eachContextOpensItsTopic_data();
    void eachContextOpensItsTopic();
    void everyLinkOfTheHelpLeadsToAPage();
    void backForwardAndContents();
    void oneHelpWindowPerOwnerAndInsideModalDialogs();
    void f1OpensTheTopicWhereTheUserIs_data();
    void f1OpensTheTopicWhereTheUserIs();
    void f1OpensTheHelpWindow();
    void editEventDialogHasItsTopic();
    void fileDialogsOfferTheirTopic_data();
    void fileDialogsOfferTheirTopic();
};

// Contexts 3 to 10 each name one page and its title. 0 (no topic) and 11 (unknown) both fall back
// to the contents page, index.html, titled "Contents".
void TestHelpWindow::eachContextOpensItsTopic_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("3 main window") << 3 << "main-window.html"
                                   << "The main window";
    QTest::newRow("4 preferences") << 4 << "preferences.html"
                                   << "Preferences";
    QTest::newRow("5 edit event") << 5 << "edit-event.html"
                                  << "Edit Event";
    QTest::newRow("6 save") << 6 << "save.html"
                            << "Saving a log";
    QTest::newRow("7 open") << 7 << "open.html"
                            << "Opening a log";
    QTest::newRow("8 print") << 8 << "print.html"
                             << "Printing";
    QTest::newRow("9 export") << 9 << "export.html"
                              << "Exporting";
    QTest::newRow("10 summary") << 10 << "summary.html"
                                << "Summary";
    QTest::newRow("0 no topic") << 0 << "index.html"
                                << "Contents";
    QTest::newRow("11 unknown") << 11 << "index.html"
                                << "Contents";
}

// For row "6 save" the window shows save.html, and its title becomes "Tarnby Help - Saving a log".
// The length check rules out a page that loaded but holds next to nothing.
void TestHelpWindow::eachContextOpensItsTopic() {
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, title);
    HelpWindow window;
    window.showContext(context);
    QCOMPARE(pageOf(window), page);
    QCOMPARE(window.browser()->documentTitle(), title);
    QVERIFY(window.browser()->toPlainText().size() > 200); // the page's text, not an empty one
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarnby Help - %1").arg(title));
}

// First, the contents page and the page of every HelpTopic must be among the resource's HTML
// files. Then each href is cut at '#', so "save.html#csv" is checked as "save.html". Any colon
// would be a scheme such as http: or mailto:, which is rejected. The rest must name an existing
// file in the folder.
void TestHelpWindow::everyLinkOfTheHelpLeadsToAPage() {
    const QDir folder(QStringLiteral(":/help"));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")});
    QVERIFY(pages.contains(HelpTopics::contentsPage));
    for (HelpTopic topic : HelpTopics::all())
        QVERIFY2(pages.contains(HelpTopics::page(topic)), qPrintable(HelpTopics::page(topic)));

    // Only links within the help; the pages name no address outside it.
    static const QRegularExpression link(QStringLiteral(R"(href="([^"]*)\")"));
    for (const QString& page : pages) {
        QFile file(folder.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(page));
        for (const QRegularExpressionMatch& match : link.globalMatch(html)) {
            const QString target = match.captured(1).section(u'#', 0, 0);
            QVERIFY2(!target.contains(u':'), qPrintable(page + u' ' + target));
            QVERIFY2(folder.exists(target), qPrintable(page + QStringLiteral(" -> ") + target));
        }
    }
}

// Contents navigates like any link, so it drops the forward history, and Forward ends disabled
// even though Back was used earlier.
void TestHelpWindow::backForwardAndContents() {
    HelpWindow window;
    window.showTopic(HelpTopic::MainWindow);
    window.showTopic(HelpTopic::EditEvent);
    trigger(window, "BackAction");
    QCOMPARE(pageOf(window), QStringLiteral("main-window.html"));
    trigger(window, "ForwardAction");
    QCOMPARE(pageOf(window), QStringLiteral("edit-event.html"));
    trigger(window, "ContentsAction");
    QCOMPARE(pageOf(window), QStringLiteral("index.html"));
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("ForwardAction"))->isEnabled());
}

// open(owner, context) makes a help window as the owner's child and shows it. openContents on the
// same owner reuses that window rather than making a second one.
void TestHelpWindow::oneHelpWindowPerOwnerAndInsideModalDialogs() {
    QWidget mainWindow;
    mainWindow.show();
    HelpWindow* help = HelpWindow::open(&mainWindow, 4);
    QCOMPARE(help->parentWidget(), &mainWindow);
    QVERIFY(help->isVisible());
    QCOMPARE(pageOf(*help), QStringLiteral("preferences.html"));
    QCOMPARE(HelpWindow::openContents(&mainWindow), help);
    QCOMPARE(pageOf(*help), QStringLiteral("index.html"));

    // A modal dialog would block a help window of the main window: it moves into the dialog
    // while that is up, and back afterwards, with its history.
    QDialog dialog(&mainWindow);
    // Application modality makes activeModalWidget return the dialog, which is what open looks at
    // to choose a parent. The next check confirms this before relying on it.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    QCOMPARE(HelpWindow::open(&mainWindow, 5), help);
    QCOMPARE(help->parentWidget(), &dialog);
    QVERIFY(help->isVisible());
    QCOMPARE(pageOf(*help), QStringLiteral("edit-event.html"));
    dialog.hide();
    // With the dialog hidden, the next open moves the window back under the main window. Its
    // history survives both moves: after edit-event (5) then export (9), Back returns to
    // edit-event.html.
    QCOMPARE(HelpWindow::open(&mainWindow, 9), help);
    QCOMPARE(help->parentWidget(), &mainWindow);
    trigger(*help, "BackAction");
    QCOMPARE(pageOf(*help), QStringLiteral("edit-event.html"));
}

// The field's own context wins over the window's. The callback still receives the top-level
// window, not the field, as the pair (&window, 9) shows. With Shift held, F1 opens nothing.
void TestHelpWindow::f1OpensTheTopicWhereTheUserIs_data() {
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<int>("fieldContext");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected"); // 0: F1 opens nothing

    QTest::newRow("window's topic") << 3 << 0 << Qt::KeyboardModifiers() << 3;
    QTest::newRow("field's own topic first") << 3 << 9 << Qt::KeyboardModifiers() << 9;
    QTest::newRow("no topic anywhere") << 0 << 0 << Qt::KeyboardModifiers() << 0;
    QTest::newRow("shift F1 is not help")
        << 3 << 0 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
}

// The filter gets a callback in place of its default, so it records each (window, context) instead
// of opening a window. It is installed on the application, so it sees the key press sent to the
// field. fromContext yields nothing for 0, so a zero context sets nothing on that widget.
void TestHelpWindow::f1OpensTheTopicWhereTheUserIs() {
    QFETCH(int, windowContext);
    QFETCH(int, fieldContext);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);

    QList<QPair<QWidget*, int>> opened;
    HelpKeyFilter filter(
        nullptr, [&](QWidget* window, int context) { opened << qMakePair(window, context); });
    qApp->installEventFilter(&filter);

    QWidget window;
    auto* field = new QLineEdit(&window);
    if (auto topic = HelpTopics::fromContext(windowContext))
        HelpKeyFilter::setHelpContext(&window, *topic);
    if (auto topic = HelpTopics::fromContext(fieldContext))
        HelpKeyFilter::setHelpContext(field, *topic);
    window.show();
    QTest::keyClick(field, Qt::Key_F1, modifiers);

    const QList<QPair<QWidget*, int>> want =
        expected ? QList<QPair<QWidget*, int>>{qMakePair(&window, expected)}
                 : QList<QPair<QWidget*, int>>();
    QCOMPARE(opened, want);
}

// Without a callback, the filter opens a real HelpWindow under the window that carries the
// context. findChild searches all descendants to find it.
void TestHelpWindow::f1OpensTheHelpWindow() {
    HelpKeyFilter filter;
    qApp->installEventFilter(&filter);
    QWidget window;
    auto* field = new QLineEdit(&window);
    HelpKeyFilter::setHelpContext(&window, HelpTopic::EditEvent);
    window.show();
    QTest::keyClick(field, Qt::Key_F1);
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(pageOf(*help), QStringLiteral("edit-event.html"));
}

// ScriptedPrompts has nothing scripted, and verifyPromptsUsedAsScripted at the end checks that the
// dialog asked nothing. The Help button emits helpRequested with 5, the edit-event context.
void TestHelpWindow::editEventDialogHasItsTopic() {
    QWidget mainWindow;
    HelpKeyFilter::setHelpContext(&mainWindow, HelpTopic::MainWindow);
    ScriptedPrompts prompts;
    EditEventDialog dialog(FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB"))), prompts,
                           &mainWindow);
    QSignalSpy help(&dialog, &EditEventDialog::helpRequested);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("HelpBtn")), Qt::LeftButton);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.constFirst().constFirst().toInt(), 5);
    // F1 in any of its fields asks for the same topic, not the main window's.
    QCOMPARE(
        HelpKeyFilter::helpContextAt(dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"))),
        5);
    verifyPromptsUsedAsScripted(prompts);
}

// 7 is the open dialog's topic; 0 stands for no help at all.
void TestHelpWindow::fileDialogsOfferTheirTopic_data() {
    QTest::addColumn<int>("context");
    QTest::newRow("open dialog's topic") << 7;
    QTest::newRow("no topic") << 0;
}

// With a context, the file dialog carries it in a property and shows a "HelpButton" that passes it
// to the prompts' help handler. With 0 there is no button and the property reads 0. dialogContext
// starts at -1, so a dialog that never opened fails the check. The filter uses
// "description|pattern".
void TestHelpWindow::fileDialogsOfferTheirTopic() {
    QFETCH(int, context);
    QtUserPrompts prompts;
    QList<int> asked;
    prompts.setHelpHandler([&](int topic) { asked << topic; });

    bool hadButton = false;
    int dialogContext = -1;
    whenFileDialogOpens([&](QFileDialog& dialog) {
        dialogContext = dialog.property(HelpTopics::contextProperty).toInt();
        if (auto* help = dialog.findChild<QPushButton*>(QStringLiteral("HelpButton"))) {
            hadButton = true;
            QTest::mouseClick(help, Qt::LeftButton);
        }
    });
    FileDialogSetup setup;
    setup.title = QStringLiteral("Open");
    setup.filter = QStringLiteral("Tarnby File (*.dat)|*.dat");
    setup.helpContext = context;
    // The dialog is always rejected by the timer callback, so no file is chosen and the result is
    // empty.
    QCOMPARE(prompts.chooseFile(setup), QString());

    QCOMPARE(hadButton, context != 0);
    QCOMPARE(dialogContext, context);
    QCOMPARE(asked, context ? QList<int>{context} : QList<int>());
}

TARNBY_TEST_MAIN(TestHelpWindow)
#include "tst_HelpWindow.moc"
