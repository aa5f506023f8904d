#include "app/MainToolBar.h"

#include "app/MainActions.h"
#include "dialogs/CustomizeToolBar.h"
#include "dialogs/ToolBarArranger.h"
#include "prompts/UserPrompts.h"

MainToolBar::MainToolBar(const MainActions& actions, QWidget* parent)
    : QToolBar(tr("Tool Bar"), parent), m_actions(actions) {
    setObjectName(QStringLiteral("ActionToolBar")); // kept in the window's state
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
    actions.addDefaultItemsTo(*this);
    // The bar as built is what Reset in the customise dialog brings back; the user's own layout
    // from the last run replaces it.
    m_defaultLayout = ToolBarArranger::layoutOf(*this);
    if (const auto stored = ToolBarLayoutFile::read(ToolBarLayoutFile::defaultPath()))
        ToolBarArranger::apply(*this, actions.toolBarCandidates(), *stored);
}

void MainToolBar::customize(UserPrompts& prompts) {
    CustomizeToolBar dialog(m_actions.toolBarCandidates(), ToolBarArranger::layoutOf(*this),
                            m_defaultLayout, parentWidget());
    if (prompts.runDialog(dialog) == QDialog::Accepted)
        ToolBarArranger::apply(*this, m_actions.toolBarCandidates(), dialog.chosenLayout());
}

void MainToolBar::keepLayout() const {
    ToolBarLayoutFile::write(ToolBarLayoutFile::defaultPath(), ToolBarArranger::layoutOf(*this));
}
