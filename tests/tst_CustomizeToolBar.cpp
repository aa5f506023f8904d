/*
 * Drives the CustomizeToolBar dialog through its named controls, and checks ToolBarArranger and
 * ToolBarLayoutFile against a fixed set of actions. Actions builds seven named actions in a fixed
 * order, all owned by one QObject. ToolBarFixture opens the dialog on a current and a default
 * layout and finds its controls by object name. The dialog tests click buttons and read
 * chosenLayout, the bar tests apply layouts to a QToolBar and read them back, and the last test
 * writes a layout to a file and applies it to a second, fresh set of actions.
 */
#include "TestRunner.h"
#include "dialogs/CustomizeToolBar.h"
#include "dialogs/ToolBarArranger.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// The separator's item name in a layout, which is also the UserRole value of its rows in both
// lists.
const QString sep = ToolBarLayout::separator;

// The main window's commands as the tool bar sees them.
struct Actions {
    // Parent of every action, so they are deleted with the Actions object.
    QObject owner;
    // Creation order matters: index 5 is ClearLog1 and the last is HelpContents1, which later
    // tests rely on.
    QList<QAction*> list;
    Actions() {
        // Object names as layouts refer to them, and captions with their & mnemonic marks.
        const QList<QPair<const char*, const char*>> expected = {{"New1", "&New"},
                                                                 {"FileOpen1", "&Open..."},
                                                                 {"Save1", "&Save"},
                                                                 {"EditCut1", "Cu&t"},
                                                                 {"EditPaste1", "Past&e"},
                                                                 {"ClearLog1", "C&lear Log"},
                                                                 {"HelpContents1", "&Contents"}};
        for (const auto& [name, caption] : expected) {
            auto* action = new QAction(QString::fromUtf8(caption), &owner);
            action->setObjectName(QString::fromUtf8(name));
            list << action;
        }
    }
};

// Returns one role's value for each row, top to bottom; UserRole holds the item name and
// DisplayRole the caption.
QStringList rowsOf(const QListWidget* list, int role) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->data(role).toString();
    return rows;
}

struct ToolBarFixture {
    // Declared before dialog, so the actions exist when the dialog is built from them and outlive
    // it.
    Actions actions;
    CustomizeToolBar dialog;

    ToolBarFixture(const ToolBarLayout& current, const ToolBarLayout& defaults)
        : dialog(actions.list, current, defaults) {}

    // qFatal stops the whole run when a control's object name is not found, instead of going on
    // with a null pointer.
    template <typename Widget> Widget* child(const char* name) const {
        auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QListWidget* available() const { return child<QListWidget>("AvailableList"); }
    QListWidget* bar() const { return child<QListWidget>("ToolBarList"); }
    void click(const char* button) const {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    void selectAvailable(const QString& name) const {
        // indexOf gives -1 for a name not in the list, and setCurrentRow(-1) then leaves no row
        // current.
        available()->setCurrentRow(int(rowsOf(available(), Qt::UserRole).indexOf(name)));
    }
};

} // namespace

class TestCustomizeToolBar : public QObject {
    Q_OBJECT
private slots:
    void showsTheCurrentLayout();
    void choosesAndOrdersItems();
    void resetBringsBackTheDefaults();
    void barFollowsTheLayout();
    void layoutSurvivesTheNextStart();
};

void TestCustomizeToolBar::showsTheCurrentLayout() {
    // Gone1 names no action; the dialog drops it, as the next check expects.
    ToolBarFixture f(
        {{QStringLiteral("New1"), sep, QStringLiteral("Gone1"), QStringLiteral("Save1")}, true},
        {});
    QCOMPARE(f.dialog.chosenLayout(),
             (ToolBarLayout{{QStringLiteral("New1"), sep, QStringLiteral("Save1")}, true}));
    // Captions without their mnemonic marks; the separator is always on offer.
    QCOMPARE(rowsOf(f.bar(), Qt::DisplayRole).constFirst(), QStringLiteral("New"));
    // The available list starts with the separator, followed by the actions not on the bar in the
    // program's order.
    QCOMPARE(rowsOf(f.available(), Qt::UserRole),
             (QStringList{sep, QStringLiteral("FileOpen1"), QStringLiteral("EditCut1"),
                          QStringLiteral("EditPaste1"), QStringLiteral("ClearLog1"),
                          QStringLiteral("HelpContents1")}));
    // The layout's true flag shows as a checked captions box.
    QVERIFY(f.child<QCheckBox>("CaptionsCheck")->isChecked());
}

void TestCustomizeToolBar::choosesAndOrdersItems() {
    ToolBarFixture f({{QStringLiteral("New1"), QStringLiteral("Save1")}, false}, {});
    f.dialog.show();

    // Added after the item selected on the bar.
    f.bar()->setCurrentRow(0);
    // After an add, the added item becomes the bar's current row, so the separator lands after
    // Paste rather than after New.
    f.selectAvailable(QStringLiteral("EditPaste1"));
    f.click("AddButton");
    f.selectAvailable(sep);
    f.click("AddButton");
    QCOMPARE(f.dialog.chosenLayout().items,
             (QStringList{QStringLiteral("New1"), QStringLiteral("EditPaste1"), sep,
                          QStringLiteral("Save1")}));
    // An added action leaves the available list, but the separator stays on offer for reuse.
    QVERIFY(!rowsOf(f.available(), Qt::UserRole).contains(QStringLiteral("EditPaste1")));
    QVERIFY(rowsOf(f.available(), Qt::UserRole).contains(sep));

    // Save1 up past the separator and Paste; the first item cannot go higher.
    f.bar()->setCurrentRow(3);
    // Save1 is at row 3, so two moves take it to row 1.
    f.click("MoveUpButton");
    f.click("MoveUpButton");
    QCOMPARE(f.dialog.chosenLayout().items,
             (QStringList{QStringLiteral("New1"), QStringLiteral("Save1"),
                          QStringLiteral("EditPaste1"), sep}));
    f.bar()->setCurrentRow(0);
    QVERIFY(!f.child<QPushButton>("MoveUpButton")->isEnabled());

    // Removed items return to the available list in the program's order.
    f.click("RemoveButton");
    // New1 comes back after the separator and before FileOpen1, at its place in the action list
    // rather than at the end.
    QCOMPARE(rowsOf(f.available(), Qt::UserRole).mid(0, 3),
             (QStringList{sep, QStringLiteral("New1"), QStringLiteral("FileOpen1")}));

    // Toggling the box turns captions on in the chosen layout.
    f.child<QCheckBox>("CaptionsCheck")->click();
    QCOMPARE(f.dialog.chosenLayout(),
             (ToolBarLayout{{QStringLiteral("Save1"), QStringLiteral("EditPaste1"), sep}, true}));
}

void TestCustomizeToolBar::resetBringsBackTheDefaults() {
    const ToolBarLayout defaults{{QStringLiteral("New1"), sep, QStringLiteral("ClearLog1")}, false};
    ToolBarFixture f({{QStringLiteral("Save1")}, true}, defaults);
    // With no name given, findChild returns the dialog's button box.
    auto* buttons = f.dialog.findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
    QCOMPARE(f.dialog.chosenLayout(), defaults);
    // Save1 was on the bar before the reset and is offered again afterwards.
    QVERIFY(rowsOf(f.available(), Qt::UserRole).contains(QStringLiteral("Save1")));
}

void TestCustomizeToolBar::barFollowsTheLayout() {
    Actions actions;
    QToolBar bar;
    for (int round = 0; round < 2; ++round) // a second time replaces, never adds
        ToolBarArranger::apply(
            bar, actions.list,
            {{QStringLiteral("Save1"), sep, QStringLiteral("Gone1"), sep, QStringLiteral("New1")},
             true});
    QCOMPARE(ToolBarArranger::layoutOf(bar),
             (ToolBarLayout{{QStringLiteral("Save1"), sep, QStringLiteral("New1")}, true}));
    // Captions on gives text beside the icon.
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // One separator, owned by the bar; the first round's are gone.
    int separators = 0;
    // Counts the separators among the bar's own children.
    for (const QAction* action : bar.findChildren<QAction*>())
        separators += action->isSeparator();
    QCOMPARE(separators, 1);

    ToolBarArranger::apply(bar, actions.list, {{QStringLiteral("ClearLog1")}, false});
    // Index 5 is ClearLog1, and it is now the bar's only action.
    QCOMPARE(bar.actions(), QList<QAction*>{actions.list.at(5)});
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Applying never adds children to the actions' owner; the separators it makes belong to the
    // bar.
    QCOMPARE(actions.owner.findChildren<QAction*>().size(), actions.list.size());
}

void TestCustomizeToolBar::layoutSurvivesTheNextStart() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tarnby.set"));
    const ToolBarLayout chosen{
        {QStringLiteral("HelpContents1"), sep, QStringLiteral("New1"), QStringLiteral("Save1")},
        true};
    {
        Actions actions;
        QToolBar bar;
        ToolBarArranger::apply(bar, actions.list, chosen);
        QVERIFY(ToolBarLayoutFile::write(path, ToolBarArranger::layoutOf(bar)));
    }
    Actions actions; // the next run's own actions
    QToolBar bar;
    const std::optional<ToolBarLayout> stored = ToolBarLayoutFile::read(path);
    QVERIFY(stored);
    ToolBarArranger::apply(bar, actions.list, *stored);
    QCOMPARE(ToolBarArranger::layoutOf(bar), chosen);
    // HelpContents1 is the last action created and the first on the bar, which shows that stored
    // names are matched to the new run's actions.
    QCOMPARE(bar.actions().constFirst(), actions.list.constLast());
}

TARNBY_TEST_MAIN(TestCustomizeToolBar)
#include "tst_CustomizeToolBar.moc"
