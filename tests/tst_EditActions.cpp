/*
 * Exercises EditActions against a window that owns six named actions, a menu bar, an editable and
 * a read-only QLineEdit, and a QTreeView whose Target is built from lambdas over a QUndoStack and
 * the view's selection. Each test builds a fresh window through showWindow and moves the focus
 * with giveFocus. It then sets up selection, history and clipboard, and reads the actions' enabled
 * states and captions or triggers them by name. The list's Target records each command it receives
 * in calls, so an expected string shows which commands reached the list and in what order. cleanup
 * destroys the window and clears the clipboard after every test function or data row.
 */
#include "TestRunner.h"
#include "controls/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Order matters twice: the window hands the actions to EditActions::Actions by position in this
// list, and enabledCommands reports names in this same order, so every expected string such as
// "Undo Cut Copy Paste" follows it.
const QStringList commandNames = {
    u"Undo"_s, u"Redo"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Delete"_s,
};

} // namespace

// Shaped like the program's window: the actions are made first, then the menu bar, an edit, a
// read-only edit and a list whose target reads a change history.
class EditActionsWindow : public QWidget {
public:
    EditActionsWindow() {
        QList<QAction*> made;
        for (const QString& name : commandNames) {
            // Parented to the window and added with addAction, so actions() returns them for the
            // Edit menu and for the test that deletes them; the object name is what action() finds
            // them by.
            auto* action = new QAction(name, this);
            action->setObjectName(name);
            addAction(action);
            made << action;
        }
        // Built by position from made, so made[0] is the Undo action and made[5] the Delete
        // action, as in commandNames.
        const EditActions::Actions actions{made[0], made[1], made[2], made[3], made[4], made[5]};

        auto* layout = new QVBoxLayout(this);
        menuBar = new QMenuBar(this);
        // this->actions() returns the six in the order they were added, so the Edit menu lists
        // them in commandNames order.
        menuBar->addMenu(u"&Edit"_s)->addActions(this->actions());
        layout->setMenuBar(menuBar);
        edit = new QLineEdit(this);
        // The read-only edit starts with text so it has something to select and copy; every
        // command test expects it to still read "50.25" afterwards.
        readOnlyEdit = new QLineEdit(u"50.25"_s, this);
        readOnlyEdit->setReadOnly(true);
        auto* model = new QStandardItemModel(this);
        // Three rows, so both row 0 (used by prepareEverything) and row 1 (selected in the focus
        // test) exist.
        for (const char* comment : {"Design", "Meeting", "Review"})
            model->appendRow(new QStandardItem(QString::fromLatin1(comment)));
        list = new QTreeView(this);
        list->setModel(model);
        layout->addWidget(edit);
        layout->addWidget(readOnlyEdit);
        layout->addWidget(list);

        // Created before EditActions and before the Target lambdas that read it; the lambdas
        // capture this and look the members up only when called.
        history = new QUndoStack(this);
        editActions = std::make_unique<EditActions>(actions, menuBar);

        // The list's target takes its availability from the undo stack and the selection model.
        // Undo and redo record the call and act on the stack, while copy and remove only record.
        // Cut and paste are not set, and the tests expect Cut and Paste never to be enabled or to
        // record anything while the list has the focus.
        EditActions::Target target;
        target.canUndo = [this] { return history->canUndo(); };
        target.canRedo = [this] { return history->canRedo(); };
        target.undoText = [this] { return history->undoText(); };
        target.redoText = [this] { return history->redoText(); };
        target.hasSelection = [this] { return list->selectionModel()->hasSelection(); };
        target.undo = [this] {
            calls << u"undo"_s;
            history->undo();
        };
        target.redo = [this] {
            calls << u"redo"_s;
            history->redo();
        };
        target.copy = [this] { calls << u"copy"_s; };
        target.remove = [this] { calls << u"remove"_s; };
        editActions->addTarget(list, target);
        // Selection changes and undo-index changes both call updateActions, so the states change
        // while the list keeps the focus and no focus move happens.
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, editActions.get(),
                &EditActions::updateActions);
        connect(history, &QUndoStack::indexChanged, editActions.get(), &EditActions::updateActions);
    }

    // findChild searches the window's descendants for a QAction with this object name and returns
    // nullptr when none matches.
    QAction* action(const QString& name) const { return findChild<QAction*>(name); }

    // The commands whose actions are enabled, in menu order.
    QString enabledCommands() const {
        QStringList enabled;
        for (const QString& name : commandNames) {
            if (action(name)->isEnabled())
                enabled << name;
        }
        // For example, with Undo and Copy enabled and the rest disabled the result is "Undo Copy";
        // with nothing enabled it is an empty string, as the "edit, untouched" row expects.
        return enabled.join(QLatin1Char(' '));
    }

    // Names separated by spaces, in turn.
    void trigger(const QString& names) const {
        // SkipEmptyParts makes an empty string trigger nothing; each action is triggered, and
        // runs, before the next one.
        for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            action(name)->trigger();
    }

    // QUndoStack::push runs the new command's redo and moves the index past it, so each text
    // becomes the undo text; pushing after an undo drops the commands that could have been redone.
    void addChanges(const QStringList& texts) {
        for (const QString& text : texts)
            history->push(new QUndoCommand(text));
    }

    QMenuBar* menuBar = nullptr;
    QLineEdit* edit = nullptr;
    QLineEdit* readOnlyEdit = nullptr;
    QTreeView* list = nullptr;
    QUndoStack* history = nullptr;
    QStringList calls; // the target's commands, as they were called
    // The last member, so it goes before anything its target reads.
    std::unique_ptr<EditActions> editActions;
};

namespace {

// An empty QString leaves the clipboard with no text, which is how these tests set up "nothing to
// paste".
void setClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

class TestEditActions : public QObject {
    Q_OBJECT

    std::unique_ptr<EditActionsWindow> m_window;

    // Maps a data row's focus name to a widget; any other name, "menu bar" included, gives the
    // menu bar.
    QWidget* widgetNamed(const QString& name) const {
        if (name == QLatin1String("edit"))
            return m_window->edit;
        if (name == QLatin1String("read-only edit"))
            return m_window->readOnlyEdit;
        if (name == QLatin1String("list"))
            return m_window->list;
        return m_window->menuBar;
    }

    bool showWindow() {
        m_window = std::make_unique<EditActionsWindow>();
        m_window->show();
        // Returns false if the window does not become active within QTest's default wait; every
        // caller wraps it in QVERIFY, so the test stops there.
        return QTest::qWaitForWindowActive(m_window.get());
    }

    // As a click or Tab would, and as the menu bar does when it is used from the keyboard.
    [[nodiscard]] static bool giveFocus(QWidget* widget) {
        widget->setFocus(qobject_cast<QMenuBar*>(widget) ? Qt::MenuBarFocusReason
                                                         : Qt::OtherFocusReason);
        // Polls, processing events, until the application's focus widget is this one or the
        // default timeout passes.
        return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
    }

    // Everything each edit command could work on: text in the edit, selected in both edits, a
    // change in the list's history with its first row selected, and a number on the clipboard.
    void prepareEverything() {
        setClipboard(u"7"_s);
        m_window->edit->insert(u"12.50"_s);
        m_window->edit->selectAll();
        m_window->readOnlyEdit->selectAll();
        m_window->addChanges({u"Add Event"_s});
        // setCurrentIndex also selects row 0 ("Design") in the view's default selection mode,
        // which gives hasSelection for Copy and Delete.
        m_window->list->setCurrentIndex(m_window->list->model()->index(0, 0));
    }

private slots:
    // Runs after each test function and data row, so no window, focus or clipboard text carries
    // over into the next.
    void cleanup() {
        m_window.reset();
        setClipboard(QString());
    }

    void enabledStatesFollowTheFocusedWidget_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("undone");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("enabled");

        // Each row gives the widget to focus, the changes made, how many are undone, whether to
        // select, the clipboard text, and then the commands expected enabled, in menu order.
        QTest::newRow("edit, untouched") << u"edit"_s << 0 << 0 << false << u""_s << u""_s;
        QTest::newRow("edit, changed") << u"edit"_s << 1 << 0 << false << u""_s << u"Undo"_s;
        QTest::newRow("edit, change undone") << u"edit"_s << 1 << 1 << false << u""_s << u"Redo"_s;
        QTest::newRow("edit, clipboard") << u"edit"_s << 0 << 0 << false << u"7"_s << u"Paste"_s;
        // With text typed and selected and a clipboard to paste, every command but Redo and Delete
        // is expected for the edit.
        QTest::newRow("edit, changed, selected, clipboard")
            << u"edit"_s << 1 << 0 << true << u"7"_s << u"Undo Cut Copy Paste"_s;
        // The same setup on the read-only edit leaves only Copy.
        QTest::newRow("read-only edit, changed, selected, clipboard")
            << u"read-only edit"_s << 1 << 0 << true << u"7"_s << u"Copy"_s;
        // The list's target has no paste, so clipboard text alone enables nothing there.
        QTest::newRow("list, untouched, clipboard")
            << u"list"_s << 0 << 0 << false << u"7"_s << u""_s;
        QTest::newRow("list, changed, selected, clipboard")
            << u"list"_s << 2 << 0 << true << u"7"_s << u"Undo Copy Delete"_s;
        QTest::newRow("list, change undone") << u"list"_s << 2 << 2 << false << u""_s << u"Redo"_s;
        // Two changes with one undone leave a command on each side of the stack's index, so both
        // Undo and Redo are expected.
        QTest::newRow("list, one of two undone, selected")
            << u"list"_s << 2 << 1 << true << u""_s << u"Undo Redo Copy Delete"_s;
    }

    // An edit is made ready before it takes the focus, the list after, so both the change of
    // focus and the list's signals are followed.
    void enabledStatesFollowTheFocusedWidget() {
        QFETCH(QString, focus);
        QFETCH(int, changes);
        QFETCH(int, undone);
        QFETCH(bool, select);
        QFETCH(QString, clipboard);
        QFETCH(QString, enabled);
        QVERIFY(showWindow());
        QVERIFY(giveFocus(m_window->list));

        setClipboard(clipboard);
        if (auto* edit = qobject_cast<QLineEdit*>(widgetNamed(focus))) {
            for (int change = 0; change < changes; ++change)
                edit->insert(u"12.50"_s);
            for (int undo = 0; undo < undone; ++undo)
                edit->undo();
            if (select)
                edit->selectAll();
            QVERIFY(giveFocus(edit));
        } else {
            for (int change = 0; change < changes; ++change)
                m_window->addChanges({u"Change %1"_s.arg(change)});
            for (int undo = 0; undo < undone; ++undo)
                m_window->history->undo();
            if (select)
                m_window->list->setCurrentIndex(m_window->list->model()->index(1, 0));
        }
        QCOMPARE(m_window->enabledCommands(), enabled);
    }

    void enabledStatesFollowTheEditsSelectionAndTheClipboard() {
        QVERIFY(showWindow());
        QVERIFY(giveFocus(m_window->edit));
        QTest::keyClicks(m_window->edit, u"12.50"_s);
        QCOMPARE(m_window->enabledCommands(), u"Undo"_s);

        // Shift+Home from the end of "12.50" selects all five characters, which brings Cut and
        // Copy.
        QTest::keyClick(m_window->edit, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(m_window->enabledCommands(), u"Undo Cut Copy"_s);
        setClipboard(u"7"_s);
        // Only the clipboard changed here, so Paste appears with no focus or selection change
        // behind it.
        QCOMPARE(m_window->enabledCommands(), u"Undo Cut Copy Paste"_s);
        // End moves the cursor and drops the selection, taking Cut and Copy away again.
        QTest::keyClick(m_window->edit, Qt::Key_End);
        QCOMPARE(m_window->enabledCommands(), u"Undo Paste"_s);
        setClipboard(QString());
        QCOMPARE(m_window->enabledCommands(), u"Undo"_s);
    }

    void undoAndRedoNameTheListsChange() {
        QVERIFY(showWindow());
        QAction* undo = m_window->action(u"Undo"_s);
        QAction* redo = m_window->action(u"Redo"_s);
        m_window->addChanges({u"Add Event"_s, u"Delete Event"_s});
        // Text in the edit gives it an undo of its own, which is used once the focus moves there.
        m_window->edit->insert(u"12.50"_s);

        QVERIFY(giveFocus(m_window->list));
        // Captions are expected to be "&Undo" or "&Redo" followed by the stack's undoText or
        // redoText, and the bare word when the stack has nothing on that side.
        QCOMPARE(undo->text(), u"&Undo Delete Event"_s);
        QCOMPARE(redo->text(), u"&Redo"_s);
        undo->trigger();
        QCOMPARE(undo->text(), u"&Undo Add Event"_s);
        QCOMPARE(redo->text(), u"&Redo Delete Event"_s);
        undo->trigger();
        QCOMPARE(undo->text(), u"&Undo"_s);
        QCOMPARE(redo->text(), u"&Redo Add Event"_s);

        // An edit's own undo has no names, though the list's history still has changes.
        QVERIFY(giveFocus(m_window->edit));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), u"&Undo"_s);
        QCOMPARE(redo->text(), u"&Redo"_s);
    }

    // Each row gives the widget to focus and the commands triggered in turn, then the expected
    // edit text, clipboard text and list calls.
    void commandsWorkOnTheFocusedWidget_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("calls");

        // Everything each command could work on is there: see prepareEverything.
        QTest::newRow("edit: cut") << u"edit"_s << u"Cut"_s << u""_s << u"12.50"_s << u""_s;
        QTest::newRow("edit: copy") << u"edit"_s << u"Copy"_s << u"12.50"_s << u"12.50"_s << u""_s;
        // Paste replaces the selected "12.50" with the clipboard's "7".
        QTest::newRow("edit: paste") << u"edit"_s << u"Paste"_s << u"7"_s << u"7"_s << u""_s;
        // Undo takes back the single insert from prepareEverything, leaving the edit empty.
        QTest::newRow("edit: undo") << u"edit"_s << u"Undo"_s << u""_s << u"7"_s << u""_s;
        QTest::newRow("edit: undo, redo")
            << u"edit"_s << u"Undo Redo"_s << u"12.50"_s << u"7"_s << u""_s;
        QTest::newRow("edit: delete") << u"edit"_s << u"Delete"_s << u"12.50"_s << u"7"_s << u""_s;
        // Copy on the read-only edit puts its whole selected text, "50.25", on the clipboard.
        QTest::newRow("read-only edit: copy")
            << u"read-only edit"_s << u"Copy"_s << u"12.50"_s << u"50.25"_s << u""_s;
        QTest::newRow("read-only edit: the rest")
            << u"read-only edit"_s << u"Cut Paste Undo Redo Delete"_s << u"12.50"_s << u"7"_s
            << u""_s;
        QTest::newRow("list: undo, redo")
            << u"list"_s << u"Undo Redo"_s << u"12.50"_s << u"7"_s << u"undo redo"_s;
        QTest::newRow("list: copy, delete")
            << u"list"_s << u"Copy Delete"_s << u"12.50"_s << u"7"_s << u"copy remove"_s;
        // Cut and Paste reach no call on the target and change nothing else.
        QTest::newRow("list: cut, paste")
            << u"list"_s << u"Cut Paste"_s << u"12.50"_s << u"7"_s << u""_s;
    }

    void commandsWorkOnTheFocusedWidget() {
        QFETCH(QString, focus);
        QFETCH(QString, commands);
        QFETCH(QString, editText);
        QFETCH(QString, clipboard);
        QFETCH(QString, calls);
        QVERIFY(showWindow());
        prepareEverything();

        QVERIFY(giveFocus(widgetNamed(focus)));
        // trigger fires each QAction directly, so the focus stays where giveFocus put it.
        m_window->trigger(commands);
        QCOMPARE(m_window->edit->text(), editText);
        // Checked in every row: no command may change the read-only edit's text.
        QCOMPARE(m_window->readOnlyEdit->text(), u"50.25"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(m_window->calls.join(QLatin1Char(' ')), calls);
    }

    void theMenuBarLeavesTheCommandsWithTheWidgetBefore_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("undoCaption");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("calls");

        // An edit drops its selection as the menu bar takes the focus, so Cut and Copy go.
        QTest::newRow("edit") << u"edit"_s << u"Undo Paste"_s << u"&Undo"_s << u"Paste"_s
                              << u"12.507"_s << u""_s;
        // With the list focused before the menu bar, the list's commands stay in force: Undo keeps
        // the list's caption and Delete reaches remove.
        QTest::newRow("list") << u"list"_s << u"Undo Copy Delete"_s << u"&Undo Add Event"_s
                              << u"Delete"_s << u"12.50"_s << u"remove"_s;
    }

    void theMenuBarLeavesTheCommandsWithTheWidgetBefore() {
        QFETCH(QString, focus);
        QFETCH(QString, enabled);
        QFETCH(QString, undoCaption);
        QFETCH(QString, command);
        QFETCH(QString, editText);
        QFETCH(QString, calls);
        QVERIFY(showWindow());
        prepareEverything();
        QVERIFY(giveFocus(widgetNamed(focus)));

        // The menu bar takes the focus as it does from the keyboard; the states and caption
        // expected are those of the widget focused before it.
        QVERIFY(giveFocus(m_window->menuBar));
        QCOMPARE(m_window->enabledCommands(), enabled);
        QCOMPARE(m_window->action(u"Undo"_s)->text(), undoCaption);
        m_window->trigger(command);
        // In the edit row Paste puts "7" at the cursor after "12.50", giving "12.507"; in the list
        // row the edit is untouched.
        QCOMPARE(m_window->edit->text(), editText);
        QCOMPARE(m_window->calls.join(QLatin1Char(' ')), calls);
    }

    void destroyingTheWindowWhileTheFocusMoves_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("actionsFirst");

        QTest::newRow("edit") << u"edit"_s << false;
        QTest::newRow("read-only edit") << u"read-only edit"_s << false;
        QTest::newRow("list") << u"list"_s << false;
        QTest::newRow("menu bar") << u"menu bar"_s << false;
        // Only this row deletes the actions before the window goes.
        QTest::newRow("list, the actions destroyed first") << u"list"_s << true;
    }

    // The focus moves as the window goes, and the clipboard and the focus go on changing after
    // it has gone; with the actions destroyed first, also before.
    void destroyingTheWindowWhileTheFocusMoves() {
        QFETCH(QString, focus);
        QFETCH(bool, actionsFirst);
        QVERIFY(showWindow());
        prepareEverything();
        // In the menu bar row the list is focused first, so the menu bar follows a widget that has
        // a target.
        if (focus == u"menu bar"_s)
            QVERIFY(giveFocus(m_window->list));
        QVERIFY(giveFocus(widgetNamed(focus)));
        if (actionsFirst) {
            // actions() lists the six QActions; qDeleteAll destroys them while EditActions still
            // exists, and the steps after it move the focus, type, select and change the clipboard
            // with no actions left.
            qDeleteAll(m_window->actions());
            QVERIFY(giveFocus(m_window->edit));
            QTest::keyClicks(m_window->edit, u"7"_s);
            m_window->edit->selectAll();
            setClipboard(u"12.50"_s);
            QVERIFY(giveFocus(m_window->list));
        }

        // Destroys the window, and with it EditActions and every widget it watched; then the
        // clipboard changes and a new top-level line edit takes the focus, and the test expects
        // only that typing there gives "7".
        m_window.reset();
        setClipboard(u"12.50"_s);
        QLineEdit elsewhere;
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(giveFocus(&elsewhere));
        QTest::keyClicks(&elsewhere, u"7"_s);
        QCOMPARE(elsewhere.text(), u"7"_s);
    }
};

TARNBY_TEST_MAIN(TestEditActions)
#include "tst_EditActions.moc"
