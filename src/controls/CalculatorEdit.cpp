#include "controls/CalculatorEdit.h"

#include "controls/CalculatorPopup.h"
#include "controls/ControlResources.h"
#include "controls/DesignMetrics.h"
#include "controls/DropDown.h"
#include "controls/NumericEdit.h"
#include "core/Errors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Sizes of the design, in design pixels.
constexpr int designEditWidth = 121;
constexpr int designHeight = 21;
constexpr int designButtonWidth = 21;
constexpr int designMinimumWidth = 105;
constexpr int designMinimumEditWidth = 85;
constexpr int designButtonPictureSize = 16;

} // namespace

CalculatorEdit::CalculatorEdit(QWidget* parent)
    : QWidget(parent), m_settings(FormatSettings::system()) {
    ensureControlResources();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_edit = new NumericEdit(this);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_edit->installEventFilter(this);
    connect(m_edit, &NumericEdit::exited, this, &CalculatorEdit::exited);
    connect(m_edit, &QLineEdit::textEdited, this, &CalculatorEdit::edited);
    // The label's mnemonic, setFocus() and the tab order all mean the edit.
    setFocusProxy(m_edit);
    setText(QStringLiteral("0."));

    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("dropDownButton"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAccessibleName(tr("Calculator"));
    m_button->setIcon(QIcon(QStringLiteral(":/calculator/calcbmp.svg")));
    connect(m_button, &QToolButton::clicked, this, &CalculatorEdit::dropDown);

    m_color = m_edit->palette().color(QPalette::Base);
    setTabStop(true);

    applyFont();
    resize(sizeHint());
    layoutParts(); // a hidden widget hears of its size only when shown
}

CalculatorEdit::~CalculatorEdit() {
    // A calculator still open goes first, so it stores its settings while its edit exists.
    delete m_calculator.data();
}

QString CalculatorEdit::text() const {
    return m_edit->text();
}

void CalculatorEdit::setText(const QString& text) {
    m_edit->setText(text);
}

void CalculatorEdit::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, color);
    m_edit->setPalette(palette);
}

void CalculatorEdit::setTabStop(bool tabStop) {
    if (tabStop == m_tabStop)
        return;
    m_tabStop = tabStop;
    m_edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

int CalculatorEdit::scaled(int designPixels) const {
    return DesignMetrics::scaled(DesignMetrics::scaleFor(font()), designPixels);
}

QSize CalculatorEdit::sizeHint() const {
    return {scaled(designEditWidth + designButtonWidth),
            std::max(scaled(designHeight), m_edit->sizeHint().height())};
}

QSize CalculatorEdit::minimumSizeHint() const {
    return {scaled(designMinimumWidth), sizeHint().height()};
}

void CalculatorEdit::layoutParts() {
    // The edit takes what the button leaves, but never less than its minimum; in the narrowest
    // control the button gives up its last pixels rather than hang outside.
    const int buttonWidth = scaled(designButtonWidth);
    const int editWidth = std::max(scaled(designMinimumEditWidth), width() - buttonWidth);
    m_edit->setGeometry(0, 0, editWidth, height());
    m_button->setGeometry(editWidth, 0, std::clamp(width() - editWidth, 0, buttonWidth), height());
}

void CalculatorEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void CalculatorEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFont();
}

void CalculatorEdit::applyFont() {
    // The font reaches the edit by Qt's propagation; the sizes follow it.
    setMinimumWidth(scaled(designMinimumWidth));
    setFixedHeight(sizeHint().height());
    m_button->setIconSize(QSize(scaled(designButtonPictureSize), scaled(designButtonPictureSize)));
    updateGeometry();
    layoutParts();
}

bool CalculatorEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress &&
            DropDown::isDropDownKey(*static_cast<QKeyEvent*>(event))) {
            if (m_button->isEnabled())
                dropDown();
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The window coming back to the front, or a popup closing, is no entering.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                emit entered();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalculatorEdit::dropDown() {
    if (m_calculator)
        return; // one calculator at a time
    emit buttonClicked();
    const QPointer<CalculatorEdit> self(this);
    m_button->setEnabled(false);
    // While it is down, the calculator writes the edit's text at the user's keys, from the text
    // it opens on to the one it leaves: every change there is the user's.
    const QMetaObject::Connection calculating =
        connect(m_edit, &QLineEdit::textChanged, this, &CalculatorEdit::edited);
    bool closed = false;
    try {
        m_calculator = new CalculatorPopup(this, m_edit, m_settings, m_feedback);
        DropDown::placeBelow(*m_calculator, *this);
        m_calculator->exec();
        if (!self)
            return; // the control went away, and its calculator with it
        if (m_calculator)
            m_calculator->saveSettings();
        closed = true;
    } catch (const TarnbyError& error) {
        m_feedback.reportError(error.message());
    } catch (const std::exception& error) {
        m_feedback.reportError(QString::fromLocal8Bit(error.what()));
    }
    if (!self)
        return;
    disconnect(calculating);
    delete m_calculator.data();
    m_button->setEnabled(true);
    if (closed)
        emit closedUp();
}
