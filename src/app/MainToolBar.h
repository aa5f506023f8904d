#pragma once

#include "core/ToolBarLayout.h"

#include <QToolBar>

class MainActions;
class UserPrompts;

/// The main window's tool bar: the default items of the actions' table, replaced by the user's
/// own layout from the last run, changed in the customise dialog, and written back to the
/// layout file at the end.
class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    MainToolBar(const MainActions& actions, QWidget* parent);

    /// The customise dialog; OK puts its layout into effect.
    void customize(UserPrompts& prompts);
    /// Writes the layout file. One that cannot be written is no reason to keep the program
    /// open, and is let go.
    void keepLayout() const;

private:
    const MainActions& m_actions;
    ToolBarLayout m_defaultLayout; // what Reset in the customise dialog brings back
};
