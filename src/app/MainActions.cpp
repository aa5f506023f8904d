/*
 * Builds the main window's actions from one table, then lays them out in the menu bar and the
 * default toolbar. The constructor walks the table once. For each entry it creates an action owned
 * by the window, with its translated caption and hint, shortcut, icon and a category property, and
 * stores it under its Command value. Menus and toolbars then only look actions up through that
 * store. A static_assert keeps the table as long as the Command enumeration. Lists of groups
 * decide the layout, with a separator between groups.
 */
#include "app/MainActions.h"

#include "app/AppResources.h"
#include "controls/Hints.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

namespace {

// One row of the action table. All strings are literals; caption and hint are translated only when
// the action is built.
struct ActionEntry {
    MainActions::Command command;
    const char* name;
    // Stored on the action as its category property.
    const char* category;
    const char* caption;
    int shortcut; // a key combination, 0 for none
    const char* hint;
    const char* icon; // under :/icons, or empty
};

// Folds Ctrl and a key into the single int that QKeySequence takes, so the table can stay
// constexpr.
constexpr int ctrl(Qt::Key key) {
    return (Qt::CTRL | key).toCombined();
}

constexpr int ctrlShift(Qt::Key key) {
    return (Qt::CTRL | Qt::SHIFT | key).toCombined();
}

// clang-format off
constexpr ActionEntry actionTable[] = {
    {MainActions::New, "New1", "File", QT_TRANSLATE_NOOP("MainActions", "&New"), ctrl(Qt::Key_N),
     QT_TRANSLATE_NOOP("MainActions", "New|Creates a new Event Log"), "new"},
    {MainActions::Open, "FileOpen1", "File", QT_TRANSLATE_NOOP("MainActions", "&Open..."), ctrl(Qt::Key_O),
     QT_TRANSLATE_NOOP("MainActions", "Open|Opens an existing file"), "open"},
    {MainActions::Save, "Save1", "File", QT_TRANSLATE_NOOP("MainActions", "&Save"), ctrl(Qt::Key_S),
     QT_TRANSLATE_NOOP("MainActions", "Save|Saves the active file"), "save"},
    {MainActions::SaveAs, "FileSaveAs1", "File", QT_TRANSLATE_NOOP("MainActions", "Save &As..."), 0,
     QT_TRANSLATE_NOOP("MainActions", "Save As|Saves the active file with a new name"), "saveas"},
    {MainActions::Export, "Export1", "File", QT_TRANSLATE_NOOP("MainActions", "&Export..."), 0,
     QT_TRANSLATE_NOOP("MainActions", "Export the Event Log"), "export"},
    {MainActions::PrintSetup, "FilePrintSetup1", "File", QT_TRANSLATE_NOOP("MainActions", "Print Set&up..."), 0,
     QT_TRANSLATE_NOOP("MainActions", "Print Setup"), "printsetup"},
    {MainActions::Print, "PrintDlg1", "File", QT_TRANSLATE_NOOP("MainActions", "&Print..."), ctrl(Qt::Key_P),
     QT_TRANSLATE_NOOP("MainActions", "Print|Prints the current Event Log"), "print"},
    {MainActions::PrintPreview, "PrintPreview1", "File", QT_TRANSLATE_NOOP("MainActions", "Print Pre&view..."), 0,
     QT_TRANSLATE_NOOP("MainActions", "Print Preview|Shows the report as it will print"), "print"},
    {MainActions::Exit, "FileExit1", "File", QT_TRANSLATE_NOOP("MainActions", "E&xit"), ctrl(Qt::Key_Q),
     QT_TRANSLATE_NOOP("MainActions", "Exit|Quits the application"), "exit"},
    {MainActions::Undo, "EditUndo1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Undo"), ctrl(Qt::Key_Z),
     QT_TRANSLATE_NOOP("MainActions", "Undo|Reverts the last action"), "undo"},
    {MainActions::Redo, "EditRedo1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Redo"), ctrl(Qt::Key_Y),
     QT_TRANSLATE_NOOP("MainActions", "Redo|Makes the last action undone again"), "redo"},
    {MainActions::Cut, "EditCut1", "Edit", QT_TRANSLATE_NOOP("MainActions", "Cu&t"), ctrl(Qt::Key_X),
     QT_TRANSLATE_NOOP("MainActions", "Cut|Cuts the selection and puts it on the Clipboard"), "cut"},
    {MainActions::Copy, "EditCopy1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Copy"), ctrl(Qt::Key_C),
     QT_TRANSLATE_NOOP("MainActions", "Copy|Copies the selection and puts it on the Clipboard"), "copy"},
    {MainActions::Paste, "EditPaste1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Paste"), ctrl(Qt::Key_V),
     QT_TRANSLATE_NOOP("MainActions", "Paste|Inserts Clipboard contents"), "paste"},
    {MainActions::DeleteEvent, "DeleteEvent1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Delete Event"), Qt::Key_Delete,
     QT_TRANSLATE_NOOP("MainActions", "Delete Event|Deletes the selected events from the log"), "delete"},
    {MainActions::AddEvent, "AddEvent1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Add Event..."), Qt::Key_Insert,
     QT_TRANSLATE_NOOP("MainActions", "Add Event|Adds an event that was not timed to the log"), "addevent"},
    {MainActions::Find, "Find1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Find"), ctrl(Qt::Key_F),
     QT_TRANSLATE_NOOP("MainActions", "Find|Shows only the events that hold some words or fall on some days"), ""},
    {MainActions::EditEvent, "EditEvent1", "Edit", QT_TRANSLATE_NOOP("MainActions", "&Edit Event..."), Qt::Key_F2,
     QT_TRANSLATE_NOOP("MainActions", "Edit Event|Edits the selected event"), ""},
    {MainActions::ClearLog, "ClearLog1", "Options", QT_TRANSLATE_NOOP("MainActions", "Clear &Log"), 0,
     QT_TRANSLATE_NOOP("MainActions", "Clear the Log|Starts an empty, untitled log, as New does"), "clearlog"},
    {MainActions::Summary, "Summary1", "Options", QT_TRANSLATE_NOOP("MainActions", "&Summary..."), ctrlShift(Qt::Key_S),
     QT_TRANSLATE_NOOP("MainActions", "Summary|Shows the hours and the money of the log by day, week, month or year"), "summary"},
    {MainActions::Customize, "CustomizeActionBars1", "Options", QT_TRANSLATE_NOOP("MainActions", "C&ustomize..."), 0,
     "", ""},
    {MainActions::HelpContents, "HelpContents1", "Help", QT_TRANSLATE_NOOP("MainActions", "&Contents"), 0,
     QT_TRANSLATE_NOOP("MainActions", "Help Contents"), "contents"},
    {MainActions::About, "About1", "Help", QT_TRANSLATE_NOOP("MainActions", "&About"), 0,
     QT_TRANSLATE_NOOP("MainActions", "About Tarnby"), ""},
    {MainActions::Preferences, "Pref1", "Options", QT_TRANSLATE_NOOP("MainActions", "&Preferences..."), 0,
     QT_TRANSLATE_NOOP("MainActions", "Program Preferences"), "preferences"},
};
// clang-format on

static_assert(std::size(actionTable) == MainActions::Count);

// An empty string gives an empty QString without asking the translator, so entries with no hint,
// such as Customize, get an empty one.
QString translated(const char* text) {
    return *text ? QCoreApplication::translate("MainActions", text) : QString();
}

} // namespace

MainActions::MainActions(QWidget& window) {
    // Called before any QIcon is made from a resource path below.
    ensureAppResources(); // the pictures
    for (const ActionEntry& entry : actionTable) {
        // Parented to the window, which owns and deletes it. It is also added to the window, so
        // its shortcut works even where no menu or toolbar holds it.
        auto* action = new QAction(translated(entry.caption), &window);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setProperty("category", QString::fromLatin1(entry.category));
        // A shortcut of 0 gives an empty key sequence, meaning no shortcut.
        action->setShortcut(QKeySequence(entry.shortcut));
        // An empty icon name leaves the action without an icon, which also keeps it out of the
        // toolbar candidates.
        if (*entry.icon)
            action->setIcon(
                QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1StringView(entry.icon))));
        Hints::set(action, translated(entry.hint));
        window.addAction(action);
        // Stored under the entry's command rather than its place in the table, so the table's
        // order need not follow the enumeration.
        m_actions[entry.command] = action;
    }
    // setShortcuts replaces the table's single Ctrl+Y with a list that adds Ctrl+Shift+Z.
    m_actions[Redo]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // A shorter text than the menu caption, for where the icon's text is shown.
    m_actions[HelpContents]->setIconText(QCoreApplication::translate("MainActions", "Contents"));
}

// Only actions with an icon are offered, in table order; Find, Edit Event, Customize and About
// have none and are left out.
QList<QAction*> MainActions::toolBarCandidates() const {
    QList<QAction*> available;
    for (const ActionEntry& entry : actionTable) // in the order of the table
        if (QAction* action = m_actions[entry.command]; !action->icon().isNull())
            available << action;
    return available;
}

namespace {

using Groups = QList<QList<MainActions::Command>>;

// Groups of actions with separators between them.
template <typename Container>
void addGroups(Container& container, const MainActions& actions, const Groups& groups) {
    // A separator goes before each group only once the container already holds something, so no
    // separator comes first.
    for (const QList<MainActions::Command>& group : groups) {
        if (!container.actions().isEmpty())
            container.addSeparator();
        for (const MainActions::Command command : group)
            container.addAction(actions[command]);
    }
}

} // namespace

// Menus are added in the order File, Edit, Options, Help; only the File menu is given back.
QMenu* MainActions::addMenusTo(QMenuBar& bar) const {
    const auto menu = [&](const char* title, const Groups& groups) {
        QMenu* added = bar.addMenu(QCoreApplication::translate("MainActions", title));
        addGroups(*added, *this, groups);
        return added;
    };
    // Example of the separators: New, Open | Save, Save As | Export | Print Setup, Print Preview,
    // Print | Exit.
    QMenu* file =
        menu(QT_TRANSLATE_NOOP("MainActions", "&File"),
             {{New, Open}, {Save, SaveAs}, {Export}, {PrintSetup, PrintPreview, Print}, {Exit}});
    menu(QT_TRANSLATE_NOOP("MainActions", "&Edit"),
         {{Undo, Redo}, {Cut, Copy, Paste, DeleteEvent}, {AddEvent, EditEvent}, {Find}});
    menu(QT_TRANSLATE_NOOP("MainActions", "&Options"),
         {{ClearLog}, {Summary}, {Preferences}, {Customize}});
    menu(QT_TRANSLATE_NOOP("MainActions", "&Help"), {{HelpContents}, {About}});
    return file;
}

// Every action in these groups has an icon in the table, so the default bar holds only toolbar
// candidates.
void MainActions::addDefaultItemsTo(QToolBar& bar) const {
    addGroups(bar, *this,
              {{New, Open, Save, SaveAs},
               {Print, PrintSetup},
               {Cut, Copy, Paste},
               {ClearLog},
               {HelpContents}});
}
