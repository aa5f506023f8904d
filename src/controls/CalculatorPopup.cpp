#include "controls/CalculatorPopup.h"

#include "controls/CalculatorKeypad.h"
#include "controls/ControlResources.h"
#include "controls/DropDown.h"
#include "controls/Hints.h"
#include "controls/NumericEdit.h"
#include "core/CalculatorKeyboard.h"
#include "core/Errors.h"
#include "core/StringTable.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

using Outcome = CalculatorEngine::Outcome;
using Mode = CalculatorEngine::FunctionMode;

namespace {

const char* const tagProperty = "tag";

int tagOf(const QObject* key) {
    return key->property(tagProperty).toInt();
}

int keyIndex(CalculatorKey key) {
    return static_cast<int>(key);
}

} // namespace

// The calculator does not stay above every window: a message it brings up (an overflow) goes to
// the window it drops from, and a window manager keeps that below anything in the stay-on-top
// layer. As a dialog of that window it stays above the window all the same.
CalculatorPopup::CalculatorPopup(QWidget* owner, NumericEdit* displayEdit,
                                 const FormatSettings& settings, const CalculatorFeedback& feedback,
                                 const CalculatorSettingsStore& store)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_display(displayEdit),
      m_engine(settings), m_feedback(feedback), m_store(store) {
    ensureControlResources();
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(tr("Popup Calculator"));
    // The calculator takes every key itself; its keys never hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    createKeypad();
    createMenu();
    AssignButtonTags();
    showMemoryIndicator();

    if (m_display) {
        m_openedText = m_display->text();
        m_engine.open(m_openedText);
        if (m_display->text() != m_engine.display())
            m_display->setText(m_engine.display());
    }
    GetSettings();
}

CalculatorPopup::~CalculatorPopup() {
    if (m_settingsSaved)
        return;
    try {
        SaveSettings();
    } catch (const TarnbyError& error) {
        m_feedback.reportError(error.message());
    }
}

void CalculatorPopup::createKeypad() {
    const CalculatorKeypad keypad(this);
    pnlMain = keypad.panel();
    pnlMemDisplay = keypad.memoryIndicator();
    pnlMemDisplay->installEventFilter(this);
    m_keys = keypad.keys();
    sbPercent = keypad.key(CalculatorKey::Function);
    setFixedSize(keypad.size());

    for (int index = 0; index < CalculatorKeypad::keyCount; ++index) {
        QToolButton* const button = m_keys[index];
        switch (static_cast<CalculatorKey>(index)) {
        case CalculatorKey::Decimal:
            connect(button, &QToolButton::clicked, this, [this] { DecimalPressed(); });
            break;
        case CalculatorKey::Add:
        case CalculatorKey::Subtract:
        case CalculatorKey::Multiply:
        case CalculatorKey::Divide:
        case CalculatorKey::Equals:
            connect(button, &QToolButton::clicked, this,
                    [this, button] { OperatorPressed(button); });
            break;
        case CalculatorKey::Function:
            connect(button, &QToolButton::clicked, this, [this] { sbPercentClick(); });
            break;
        case CalculatorKey::ClearEntry:
            connect(button, &QToolButton::clicked, this, [this] { CEPressed(); });
            break;
        case CalculatorKey::Clear:
            connect(button, &QToolButton::clicked, this, [this] { CXLPressed(); });
            break;
        case CalculatorKey::MemoryClear:
        case CalculatorKey::MemoryRecall:
        case CalculatorKey::MemoryAdd:
        case CalculatorKey::MemorySubtract:
            connect(button, &QToolButton::clicked, this,
                    [this, button] { MemoryButtonPressed(button); });
            break;
        default: // the digits and "00"
            connect(button, &QToolButton::clicked, this, [this, button] { NumberPressed(button); });
            break;
        }
    }

    m_functionLooks = {{
        {Mode::Percent, CalculatorKeypad::picture("percent"),
         tr("Percent|Function Button Calculates Percent")},
        {Mode::PlusMinus, CalculatorKeypad::picture("plusminus"),
         tr("Plus/Minus|Function Button changes the Sign")},
        {Mode::Tax, CalculatorKeypad::picture("tax"),
         tr("Tax|Function Button performs Tax Calculation")},
    }};
}

void CalculatorPopup::createMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    FlatButtons1 = PopupMenu1->addAction(tr("Flat Buttons"));
    FlatButtons1->setObjectName(QStringLiteral("FlatButtons1"));
    FlatButtons1->setCheckable(true);
    connect(FlatButtons1, &QAction::triggered, this, [this] { FlatButtons1Click(); });

    FunctionButton1 = PopupMenu1->addMenu(tr("Function Button"));
    FunctionButton1->setObjectName(QStringLiteral("FunctionButton1"));
    FunctionButton1->menuAction()->setStatusTip(tr("Change the operation of the Function Button"));
    const QString names[] = {QStringLiteral("Percent1"), QStringLiteral("PlusMinus1"),
                             QStringLiteral("Tax1")};
    const QString captions[] = {tr("Percent"), tr("Plus/Minus"), tr("Tax")};
    for (int tag = 0; tag < int(m_functionLooks.size()); ++tag) {
        QAction* item = FunctionButton1->addAction(m_functionLooks[tag].icon, captions[tag]);
        item->setObjectName(names[tag]);
        item->setStatusTip(tr("Changes the Function Button's Operation"));
        connect(item, &QAction::triggered, this, [this, tag] { FunctionChanged(tag); });
    }

    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Close1 = PopupMenu1->addAction(tr("Close Calculator"));
    Close1->setObjectName(QStringLiteral("Close1"));
    connect(Close1, &QAction::triggered, this, [this] { pnlMemDisplayDblClick(); });
}

void CalculatorPopup::AssignButtonTags() {
    for (int digit = 0; digit <= 9; ++digit)
        m_keys[keyIndex(CalculatorKey::Digit0) + digit]->setProperty(tagProperty, digit);
    const std::pair<CalculatorKey, int> tags[] = {
        {CalculatorKey::DoubleZero, CalculatorEngine::doubleZeroTag},
        {CalculatorKey::Add, int(CalculatorEngine::Operation::Add)},
        {CalculatorKey::Subtract, int(CalculatorEngine::Operation::Subtract)},
        {CalculatorKey::Multiply, int(CalculatorEngine::Operation::Multiply)},
        {CalculatorKey::Divide, int(CalculatorEngine::Operation::Divide)},
        {CalculatorKey::Equals, int(CalculatorEngine::Operation::Equals)},
        {CalculatorKey::Function, int(Mode::Percent)},
        {CalculatorKey::MemoryClear, int(CalculatorEngine::MemoryKey::Clear)},
        {CalculatorKey::MemoryRecall, int(CalculatorEngine::MemoryKey::Recall)},
        {CalculatorKey::MemoryAdd, int(CalculatorEngine::MemoryKey::Add)},
        {CalculatorKey::MemorySubtract, int(CalculatorEngine::MemoryKey::Subtract)},
    };
    for (const auto& [key, tag] : tags)
        m_keys[keyIndex(key)]->setProperty(tagProperty, tag);
}

// ---------------------------------------------------------------------------------------------
// Settings

void CalculatorPopup::GetSettings() {
    const CalculatorSettings stored = m_store.read();
    if (stored.functionButton) {
        const Mode mode = CalculatorSettings::functionModeFor(*stored.functionButton);
        for (int tag = 0; tag < int(m_functionLooks.size()); ++tag) {
            if (m_functionLooks[tag].mode == mode)
                FunctionChanged(tag);
        }
    }
    if (stored.flatButtons.value_or(false) && !FlatButtons1->isChecked())
        FlatButtons1->trigger();
    if (stored.memory) {
        m_engine.setMemory(*stored.memory);
        showMemoryIndicator();
    } else {
        m_feedback.notify(StringTable::calculatorFirstUseNotice());
    }
}

void CalculatorPopup::SaveSettings() {
    // One attempt only: a failure is reported once, not again at destruction.
    m_settingsSaved = true;
    m_store.write({.functionButton = tagOf(sbPercent),
                   .flatButtons = sbPercent->autoRaise(),
                   .memory = m_engine.memory()});
}

bool CalculatorPopup::flatButtons() const {
    return FlatButtons1->isChecked();
}

// ---------------------------------------------------------------------------------------------
// Keys

void CalculatorPopup::runKey(const std::function<Outcome()>& key) {
    const QString displayBefore = m_engine.display();
    const int caretBefore = m_engine.caretPosition();
    Outcome outcome = Outcome::Stay;
    try {
        outcome = key();
    } catch (const TarnbyError& error) {
        m_feedback.reportError(error.message());
        return;
    }
    if (m_display &&
        (m_engine.display() != displayBefore || m_engine.caretPosition() != caretBefore)) {
        m_display->setText(m_engine.display());
        m_display->setCursorPosition(m_engine.caretPosition());
    }
    showMemoryIndicator();
    if (outcome == Outcome::Close)
        accept();
}

void CalculatorPopup::showMemoryIndicator() {
    pnlMemDisplay->setText(m_engine.memory() != 0 ? tr("M") : QString());
}

void CalculatorPopup::NumberPressed(QToolButton* sender) {
    runKey([this, tag = tagOf(sender)] {
        m_engine.number(tag);
        return Outcome::Stay;
    });
}

void CalculatorPopup::DecimalPressed() {
    runKey([this] {
        m_engine.decimal();
        return Outcome::Stay;
    });
}

void CalculatorPopup::OperatorPressed(QToolButton* sender) {
    runKey([this, tag = tagOf(sender)] {
        return m_engine.operatorKey(static_cast<CalculatorEngine::Operation>(tag));
    });
}

void CalculatorPopup::sbPercentClick() {
    runKey([this] {
        m_engine.functionKey();
        return Outcome::Stay;
    });
}

void CalculatorPopup::CEPressed() {
    runKey([this] {
        m_engine.clearEntry();
        return Outcome::Stay;
    });
}

void CalculatorPopup::CXLPressed() {
    ClearCalculation();
}

void CalculatorPopup::ClearCalculation() {
    runKey([this] { return m_engine.clear(); });
}

void CalculatorPopup::MemoryButtonPressed(QToolButton* sender) {
    runKey([this, tag = tagOf(sender)] {
        m_engine.memoryKey(static_cast<CalculatorEngine::MemoryKey>(tag));
        return Outcome::Stay;
    });
}

void CalculatorPopup::pnlMemDisplayDblClick() {
    accept();
}

void CalculatorPopup::reject() {
    if (m_display && m_display->text() != m_openedText)
        m_display->setText(m_openedText);
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// Menu

void CalculatorPopup::FunctionChanged(int menuTag) {
    if (menuTag < 0 || menuTag >= int(m_functionLooks.size()))
        return;
    const FunctionLook& look = m_functionLooks[menuTag];
    m_engine.setFunctionMode(look.mode);
    sbPercent->setProperty(tagProperty, int(look.mode));
    sbPercent->setIcon(look.icon);
    Hints::set(sbPercent, look.hint);
}

void CalculatorPopup::FlatButtons1Click() {
    const bool flat = FlatButtons1->isChecked();
    for (QToolButton* key : pnlMain->findChildren<QToolButton*>())
        key->setAutoRaise(flat);
}

void CalculatorPopup::showPopupMenu(const QPoint& globalPosition) {
    PopupMenu1->exec(globalPosition);
}

void CalculatorPopup::contextMenuEvent(QContextMenuEvent* event) {
    showPopupMenu(event->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse

void CalculatorPopup::keyPressEvent(QKeyEvent* event) {
    if (DropDown::isDropDownKey(*event)) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        showPopupMenu(mapToGlobal(rect().center()));
        return;
    }
    QChar typed;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        typed = u'\r';
        break;
    case Qt::Key_Escape:
        typed = u'\x1b';
        break;
    case Qt::Key_Backspace:
        typed = u'\b';
        break;
    default:
        if (event->text().isEmpty()) {
            // Keys that type nothing (arrows, Shift, function keys) are not the calculator's.
            event->ignore();
            return;
        }
        typed = event->text().front();
        break;
    }

    if (typed == u'\b') {
        // A calculator deletes nothing; the beep says so.
        m_feedback.doBeep();
        m_engine.backspace();
        return;
    }
    const auto key = CalculatorKeyboard::keyFor(typed);
    if (!key) {
        m_feedback.doBeep();
        return;
    }
    if (*key == CalculatorKey::Clear)
        ClearCalculation();
    else
        m_keys[keyIndex(*key)]->click();
}

bool CalculatorPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlMemDisplay && event->type() == QEvent::MouseButtonDblClick) {
        pnlMemDisplayDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CalculatorPopup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setFocus(Qt::PopupFocusReason);
}
