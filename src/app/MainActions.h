#pragma once

#include <QList>

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

/// The main window's commands as actions, built from one table: object name (stored in the
/// tool bar layout file, so never renamed), menu category, caption, shortcut, hint and picture.
/// The window carries every action, so the shortcuts keep working while its bars rest.
class MainActions {
public:
    enum Command {
        New,
        Open,
        Save,
        SaveAs,
        Export,
        PrintSetup,
        Print,
        PrintPreview,
        Exit,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        DeleteEvent,
        AddEvent,
        Find,
        EditEvent,
        ClearLog,
        Summary,
        Preferences,
        Customize,
        HelpContents,
        About,
        Count
    };

    explicit MainActions(QWidget& window);

    QAction* operator[](Command command) const { return m_actions[command]; }
    /// Every action with a picture: those may stand on the tool bar.
    QList<QAction*> toolBarCandidates() const;

    /// The File, Edit, Options and Help menus; returns the File menu.
    QMenu* addMenusTo(QMenuBar& bar) const;
    /// The tool bar's items as the program first shows them.
    void addDefaultItemsTo(QToolBar& bar) const;

private:
    std::array<QAction*, Count> m_actions{};
};
