#pragma once

#include "core/ToolBarLayout.h"

#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

/// Lets the user choose the tool bar's items, put them in order with separators between
/// groups, and show or hide their captions. The owner applies the chosen layout after OK.
class CustomizeToolBar : public QDialog {
    Q_OBJECT
public:
    /// `available` are the actions the bar may hold; `current` is what it holds now and
    /// `defaults` what Reset brings back.
    CustomizeToolBar(const QList<QAction*>& available, const ToolBarLayout& current,
                     const ToolBarLayout& defaults, QWidget* parent = nullptr);

    /// The layout as the dialog now shows it.
    ToolBarLayout chosenLayout() const;
    /// Shows a layout in the dialog's lists.
    void showLayout(const ToolBarLayout& layout);

    // The buttons' commands.
    void addSelected();
    void removeSelected();
    void moveSelected(int step);

private:
    void createControls();
    void arrangeControls();
    void updateButtons();
    QListWidgetItem* itemFor(const QString& name) const;

    QList<QAction*> m_available;
    ToolBarLayout m_defaults;

    QListWidget* m_availableList;
    QListWidget* m_barList;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_upButton;
    QPushButton* m_downButton;
    QCheckBox* m_captions;
};
