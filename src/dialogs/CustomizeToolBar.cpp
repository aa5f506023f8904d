/*
 * Edits a tool bar layout in two lists: the actions not yet placed, and the bar's items in order.
 * Each list item keeps its action's object name under nameRole, and the separator is a reserved
 * name. showLayout fills both lists from a layout, which happens at start and again on Reset. Add,
 * remove, move and drag change only the lists, and chosenLayout reads the bar list back into
 * names. Every change ends in updateButtons, which enables only the commands that fit the current
 * rows.
 */
#include "dialogs/CustomizeToolBar.h"

#include "dialogs/NamedWidget.h"
#include "dialogs/ToolBarArranger.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The name stored here is what chosenLayout returns; the visible text is only a caption.
constexpr int nameRole = Qt::UserRole;

// A caption as a list shows it: without its mnemonic marks.
QString plainCaption(const QAction* action) {
    QString caption = action->iconText();
    // A doubled "&&" is a literal ampersand and must survive: "Save && &Close" becomes "Save \x01
    // &Close", then "Save \x01 Close", then "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

} // namespace

CustomizeToolBar::CustomizeToolBar(const QList<QAction*>& available, const ToolBarLayout& current,
                                   const ToolBarLayout& defaults, QWidget* parent)
    : QDialog(parent), m_available(available), m_defaults(defaults) {
    setWindowTitle(tr("Customize Tool Bar"));
    createControls();
    arrangeControls();
    showLayout(current);
}

void CustomizeToolBar::createControls() {
    m_availableList = named(new QListWidget(this), "AvailableList");
    m_barList = named(new QListWidget(this), "ToolBarList");
    m_addButton = named(new QPushButton(tr("&Add >"), this), "AddButton");
    m_removeButton = named(new QPushButton(tr("< &Remove"), this), "RemoveButton");
    m_upButton = named(new QPushButton(tr("Move &Up"), this), "MoveUpButton");
    m_downButton = named(new QPushButton(tr("Move &Down"), this), "MoveDownButton");
    m_captions = named(new QCheckBox(tr("Show &captions"), this), "CaptionsCheck");

    // Dragging reorders the bar list itself, and chosenLayout reads rows top to bottom, so a
    // dragged order is kept.
    m_barList->setDragDropMode(QAbstractItemView::InternalMove);
    for (QListWidget* list : {m_availableList, m_barList}) {
        list->setIconSize(QSize(16, 16));
        connect(list, &QListWidget::currentRowChanged, this, &CustomizeToolBar::updateButtons);
    }
    // A double click is the same as Add on the available list and the same as Remove on the bar
    // list.
    connect(m_availableList, &QListWidget::itemDoubleClicked, this, &CustomizeToolBar::addSelected);
    connect(m_barList, &QListWidget::itemDoubleClicked, this, &CustomizeToolBar::removeSelected);
    connect(m_addButton, &QPushButton::clicked, this, &CustomizeToolBar::addSelected);
    connect(m_removeButton, &QPushButton::clicked, this, &CustomizeToolBar::removeSelected);
    connect(m_upButton, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_downButton, &QPushButton::clicked, this, [this] { moveSelected(+1); });
}

void CustomizeToolBar::arrangeControls() {
    auto* availableLabel = new QLabel(tr("A&vailable items:"), this);
    availableLabel->setBuddy(m_availableList);
    auto* barLabel = new QLabel(tr("&Tool bar items:"), this);
    barLabel->setBuddy(m_barList);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_addButton);
    middle->addWidget(m_removeButton);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_upButton);
    right->addWidget(m_downButton);
    right->addStretch();

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    // Reset only refills the lists with m_defaults and keeps the dialog open; the defaults take
    // effect only if the user then presses OK.
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(tr("Rese&t"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { showLayout(m_defaults); });

    // The lists are sized from the font, 26 average characters wide and 14 lines tall, so they
    // grow along with a larger font.
    const int listWidth = fontMetrics().averageCharWidth() * 26;
    const int listHeight = fontMetrics().height() * 14;
    for (QListWidget* list : {m_availableList, m_barList})
        list->setMinimumSize(listWidth, listHeight);

    auto* grid = new QGridLayout(this);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(barLabel, 0, 2);
    grid->addWidget(m_availableList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_barList, 1, 2);
    grid->addLayout(right, 1, 3);
    grid->addWidget(m_captions, 2, 0, 1, 4);
    grid->addWidget(buttons, 3, 0, 1, 4);
    grid->setRowStretch(1, 1);
}

// The item is new and unowned until a list takes it. A name that matches no action still stores
// its name but shows no text; when names repeat, the last matching action wins.
QListWidgetItem* CustomizeToolBar::itemFor(const QString& name) const {
    auto* item = new QListWidgetItem;
    item->setData(nameRole, name);
    if (name == ToolBarLayout::separator) {
        item->setText(tr("--- Separator ---"));
        // A blank picture keeps the text in line with the commands' captions.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        item->setIcon(blank);
        return item;
    }
    for (const QAction* action : m_available) {
        if (action->objectName() == name) {
            item->setText(plainCaption(action));
            item->setIcon(action->icon());
            item->setToolTip(action->toolTip());
        }
    }
    return item;
}

void CustomizeToolBar::showLayout(const ToolBarLayout& layout) {
    const QStringList names = ToolBarArranger::namesOf(m_available);
    // The bar takes whatever placeableItems returns, in that order; the available list keeps the
    // program's order of names.
    const QStringList placed = layout.placeableItems(names);
    m_barList->clear();
    for (const QString& name : placed)
        m_barList->addItem(itemFor(name));

    // A separator can always be added; every other action only while it is off the bar.
    m_availableList->clear();
    // The separator is always row 0, and removeSelected relies on this when it starts its search
    // at row 1.
    m_availableList->addItem(itemFor(ToolBarLayout::separator));
    for (const QString& name : names)
        if (!placed.contains(name))
            m_availableList->addItem(itemFor(name));

    m_captions->setChecked(layout.showCaptions);
    m_availableList->setCurrentRow(0);
    // An empty bar has no current row (-1), so Remove and both Move buttons start disabled.
    m_barList->setCurrentRow(m_barList->count() > 0 ? 0 : -1);
    // setCurrentRow signals only a change of row, so the buttons are updated explicitly here.
    updateButtons();
}

ToolBarLayout CustomizeToolBar::chosenLayout() const {
    ToolBarLayout layout;
    for (int row = 0; row < m_barList->count(); ++row)
        layout.items << m_barList->item(row)->data(nameRole).toString();
    layout.showCaptions = m_captions->isChecked();
    return layout;
}

void CustomizeToolBar::addSelected() {
    const int from = m_availableList->currentRow();
    if (from < 0)
        return;
    const QString name = m_availableList->item(from)->data(nameRole).toString();
    // The separator stays on offer for reuse; any other action leaves the available list and its
    // item is deleted.
    if (name != ToolBarLayout::separator)
        delete m_availableList->takeItem(from);
    // The new item goes after the one selected on the bar, or at its end.
    const int at = m_barList->currentRow() < 0 ? m_barList->count() : m_barList->currentRow() + 1;
    // For example, with bar row 2 selected the item goes in at row 3; with nothing selected, an
    // empty bar gets it at row 0.
    m_barList->insertItem(at, itemFor(name));
    m_barList->setCurrentRow(at);
    updateButtons();
}

void CustomizeToolBar::removeSelected() {
    const int from = m_barList->currentRow();
    if (from < 0)
        return;
    QListWidgetItem* item = m_barList->takeItem(from);
    const QString name = item->data(nameRole).toString();
    // The name is read before the item is freed; takeItem had already handed ownership over.
    delete item;
    if (name != ToolBarLayout::separator) {
        // Back among the available items, in the program's own order.
        const QStringList names = ToolBarArranger::namesOf(m_available);
        // Insertion keeps the program's order. With names A,B,C,D and available [separator, A, D],
        // removing C steps past A (0 < 2), stops at D (3), and gives [separator, A, C, D].
        int at = 1;
        while (at < m_availableList->count() &&
               names.indexOf(m_availableList->item(at)->data(nameRole).toString()) <
                   names.indexOf(name))
            ++at;
        m_availableList->insertItem(at, itemFor(name));
    }
    // The same row stays selected, or the new last row if that one is gone; an emptied bar gives
    // min(from, -1) = -1, no selection.
    m_barList->setCurrentRow(std::min(from, m_barList->count() - 1));
    updateButtons();
}

void CustomizeToolBar::moveSelected(int step) {
    const int from = m_barList->currentRow();
    const int to = from + step;
    // Moving past either end, or with nothing selected, does nothing, matching the buttons
    // updateButtons disables.
    if (from < 0 || to < 0 || to >= m_barList->count())
        return;
    // The same item is taken out and put back, so its name, icon and tooltip travel with it.
    m_barList->insertItem(to, m_barList->takeItem(from));
    m_barList->setCurrentRow(to);
    updateButtons();
}

void CustomizeToolBar::updateButtons() {
    const int row = m_barList->currentRow();
    m_addButton->setEnabled(m_availableList->currentRow() >= 0);
    m_removeButton->setEnabled(row >= 0);
    m_upButton->setEnabled(row > 0);
    // Down is off for the last row, and off when nothing is selected.
    m_downButton->setEnabled(row >= 0 && row < m_barList->count() - 1);
}
