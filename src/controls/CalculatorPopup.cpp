/*
 * Drops a keypad calculator below an amount edit as a frameless modal dialog, and drives a
 * CalculatorEngine from its buttons, the keyboard and a context menu. The constructor builds the
 * keypad and the menu, opens the engine on the edit's text and reads the stored settings. Every
 * press goes through pressKey, which copies the engine's display and caret back into the edit.
 * Accepting leaves the edit holding the result, while reject restores the text the calculator
 * opened on. The settings are written once, by saveSettings or else by the destructor.
 */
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
    // The menu follows the keypad because createMenu reads m_functionLooks, which createKeypad
    // fills.
    createKeypad();
    createMenu();
    showMemoryIndicator();

    // Without an edit, nothing is read or written back. With one, the opening text is kept for
    // reject, and the edit is rewritten only when the engine's display differs from it.
    if (m_display) {
        m_openedText = m_display->text();
        m_engine.open(m_openedText);
        if (m_display->text() != m_engine.display())
            m_display->setText(m_engine.display());
    }
    // This comes last, so the stored memory replaces the engine's and the indicator is redrawn
    // from it. A first-use notice may appear here, before the dialog is shown.
    readSettings();
}

// CalculatorEdit calls saveSettings after exec, so this write happens only when the dialog goes
// without that call. A TarnbyError from the store is reported rather than left to escape the
// destructor.
CalculatorPopup::~CalculatorPopup() {
    if (m_settingsSaved)
        return;
    try {
        saveSettings();
    } catch (const TarnbyError& error) {
        m_feedback.reportError(error.message());
    }
}

void CalculatorPopup::createKeypad() {
    // The keypad object is a temporary: its widgets are children of this dialog, so only their
    // pointers are copied out.
    const CalculatorKeypad keypad(this);
    m_keypadPanel = keypad.panel();
    m_memoryIndicator = keypad.memoryIndicator();
    m_memoryIndicator->installEventFilter(this);
    m_keys = keypad.keys();
    m_functionKey = keypad.key(CalculatorKey::Function);
    setFixedSize(keypad.size());

    for (int index = 0; index < CalculatorKeypad::keyCount; ++index) {
        connect(m_keys[index], &QToolButton::clicked, this,
                [this, key = static_cast<CalculatorKey>(index)] { pressKey(key); });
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
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));

    m_flatButtons = m_menu->addAction(tr("Flat Buttons"));
    m_flatButtons->setObjectName(QStringLiteral("FlatButtons1"));
    m_flatButtons->setCheckable(true);
    connect(m_flatButtons, &QAction::triggered, this, [this] { applyFlatButtons(); });

    m_functionMenu = m_menu->addMenu(tr("Function Button"));
    m_functionMenu->setObjectName(QStringLiteral("FunctionButton1"));
    m_functionMenu->menuAction()->setStatusTip(tr("Change the operation of the Function Button"));
    const QString names[] = {QStringLiteral("Percent1"), QStringLiteral("PlusMinus1"),
                             QStringLiteral("Tax1")};
    const QString captions[] = {tr("Percent"), tr("Plus/Minus"), tr("Tax")};
    // The names and captions run in the order of m_functionLooks (Percent, Plus/Minus, Tax), so a
    // new look needs an entry in all three.
    for (int index = 0; index < int(m_functionLooks.size()); ++index) {
        const FunctionLook& look = m_functionLooks[index];
        QAction* item = m_functionMenu->addAction(look.icon, captions[index]);
        item->setObjectName(names[index]);
        item->setStatusTip(tr("Changes the Function Button's Operation"));
        connect(item, &QAction::triggered, this,
                [this, mode = look.mode] { setFunctionMode(mode); });
    }

    m_menu->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_close = m_menu->addAction(tr("Close Calculator"));
    m_close->setObjectName(QStringLiteral("Close1"));
    connect(m_close, &QAction::triggered, this, [this] { accept(); });
}

// ---------------------------------------------------------------------------------------------
// Settings

void CalculatorPopup::readSettings() {
    const CalculatorSettings stored = m_store.read();
    // Each stored value is optional; a value that is absent leaves the current setting unchanged.
    if (stored.functionButton)
        setFunctionMode(CalculatorSettings::functionModeFor(*stored.functionButton));
    // trigger, unlike setChecked, emits triggered, so applyFlatButtons restyles the keys. Flat
    // buttons are only ever switched on here.
    if (stored.flatButtons.value_or(false) && !m_flatButtons->isChecked())
        m_flatButtons->trigger();
    // No stored memory is taken to mean the calculator's first use, and the notice is shown
    // instead.
    if (stored.memory) {
        m_engine.setMemory(*stored.memory);
        showMemoryIndicator();
    } else {
        m_feedback.notify(StringTable::calculatorFirstUseNotice());
    }
}

void CalculatorPopup::saveSettings() {
    // One attempt only: a failure is reported once, not again at destruction.
    m_settingsSaved = true;
    // The function mode is stored as its int value, which readSettings maps back through
    // functionModeFor. Flat buttons are read from the function key's auto-raise, which
    // applyFlatButtons sets on every key.
    m_store.write({.functionButton = int(m_engine.functionMode()),
                   .flatButtons = m_functionKey->autoRaise(),
                   .memory = m_engine.memory()});
}

bool CalculatorPopup::flatButtons() const {
    return m_flatButtons->isChecked();
}

// ---------------------------------------------------------------------------------------------
// Keys

void CalculatorPopup::pressKey(CalculatorKey key) {
    const QString displayBefore = m_engine.display();
    const int caretBefore = m_engine.caretPosition();
    Outcome outcome = Outcome::Stay;
    try {
        // After a TarnbyError, the edit and the indicator stay as they were and the dialog stays
        // open.
        outcome = m_engine.press(key);
    } catch (const TarnbyError& error) {
        m_feedback.reportError(error.message());
        return;
    }
    if (m_display &&
        (m_engine.display() != displayBefore || m_engine.caretPosition() != caretBefore)) {
        // setText moves the caret, so the engine's caret is set after it.
        m_display->setText(m_engine.display());
        m_display->setCursorPosition(m_engine.caretPosition());
    }
    showMemoryIndicator();
    // The edit is updated before a Close is acted on, so the accepted dialog leaves the result in
    // the edit.
    if (outcome == Outcome::Close)
        accept();
}

void CalculatorPopup::showMemoryIndicator() {
    m_memoryIndicator->setText(m_engine.memory() != 0 ? tr("M") : QString());
}

void CalculatorPopup::reject() {
    // Cancelling restores the text the calculator opened on, but only when the keys have changed
    // it.
    if (m_display && m_display->text() != m_openedText)
        m_display->setText(m_openedText);
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// Menu

void CalculatorPopup::setFunctionMode(Mode mode) {
    // A mode with no look here is ignored, and both the engine and the key stay as they were.
    const auto look = std::find_if(m_functionLooks.begin(), m_functionLooks.end(),
                                   [mode](const FunctionLook& each) { return each.mode == mode; });
    if (look == m_functionLooks.end())
        return;
    m_engine.setFunctionMode(mode);
    m_functionKey->setIcon(look->icon);
    Hints::set(m_functionKey, look->hint);
}

void CalculatorPopup::applyFlatButtons() {
    const bool flat = m_flatButtons->isChecked();
    for (QToolButton* key : m_keypadPanel->findChildren<QToolButton*>())
        key->setAutoRaise(flat);
}

void CalculatorPopup::showPopupMenu(const QPoint& globalPosition) {
    m_menu->exec(globalPosition);
}

void CalculatorPopup::contextMenuEvent(QContextMenuEvent* event) {
    showPopupMenu(event->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse

void CalculatorPopup::keyPressEvent(QKeyEvent* event) {
    // The keys that drop the calculator down also close it, as cancelled.
    if (DropDown::isDropDownKey(*event)) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        showPopupMenu(mapToGlobal(rect().center()));
        return;
    }
    // Return, Enter, Escape and Backspace become control characters, and any other key becomes its
    // first typed character. CalculatorKeyboard then maps that character to a key, and a character
    // it does not know only beeps.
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
    // Clear goes straight to pressKey. Every other key clicks its button, and the button's clicked
    // signal reaches pressKey through the connection made in createKeypad.
    if (*key == CalculatorKey::Clear)
        pressKey(*key);
    else
        m_keys[static_cast<int>(*key)]->click();
}

bool CalculatorPopup::eventFilter(QObject* watched, QEvent* event) {
    // Double-clicking the memory indicator closes the calculator as accepted, and the event goes
    // no further.
    if (watched == m_memoryIndicator && event->type() == QEvent::MouseButtonDblClick) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CalculatorPopup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog takes the focus as soon as it shows, so typed keys reach keyPressEvent.
    setFocus(Qt::PopupFocusReason);
}
