#include "controls/DateEdit.h"

#include "controls/DesignMetrics.h"
#include "controls/DropDown.h"
#include "controls/FocusLeaving.h"
#include "core/TextFormats.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

namespace {

constexpr int calendarButtonDesignWidth = 17;
constexpr int calendarArrowDesignSize = 8;

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

/// Takes any text while it is typed, a date being half typed most of the time; only a whole
/// date of the field's format and range is acceptable. What is done about a text that reads as
/// no date is the field's to decide when it is left.
class ShortDateValidator : public QValidator {
public:
    explicit ShortDateValidator(const DateEdit& field) : QValidator(field.edit()), m_field(field) {}

    State validate(QString& input, int&) const override {
        return m_field.read(input) ? Acceptable : Intermediate;
    }

private:
    const DateEdit& m_field;
};

} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent), m_settings(FormatSettings::system()), m_edit(new QLineEdit(this)),
      m_button(new QToolButton(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The label's mnemonic, setFocus() and the tab order all mean the line.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_edit);
    m_edit->setValidator(new ShortDateValidator(*this));
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const std::optional<QDate> day = read(text))
            m_date = *day;
    });

    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setAccessibleName(tr("Calendar"));
    const int arrow = DesignMetrics::scaled(*this, calendarArrowDesignSize);
    m_button->setIconSize(QSize(arrow, arrow));
    m_button->setFixedWidth(DesignMetrics::scaled(*this, calendarButtonDesignWidth));
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::dropDown);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
}

void DateEdit::setFormatSettings(const FormatSettings& settings) {
    m_settings = settings;
    if (m_date.isValid())
        setDate(m_date);
}

void DateEdit::setDateRange(QDate earliest, QDate latest) {
    m_earliest = earliest;
    m_latest = latest;
}

void DateEdit::setDate(QDate date) {
    if (!date.isValid())
        return;
    m_date = date;
    m_edit->setText(TextFormats::formatShortDate(date, m_settings));
}

QString DateEdit::text() const {
    return m_edit->text();
}

std::optional<QDate> DateEdit::read(const QString& text) const {
    const std::optional<TDateTime> day = TextFormats::tryParseShortDate(text, m_settings);
    if (!day)
        return std::nullopt;
    const QDate date = DateTimeConversion::toQDateTime(*day).date();
    if ((m_earliest.isValid() && date < m_earliest) || (m_latest.isValid() && date > m_latest))
        return std::nullopt;
    return date;
}

void DateEdit::writeOut() {
    const std::optional<QDate> day = read(text());
    if (!day)
        return;
    const QString written = TextFormats::formatShortDate(*day, m_settings);
    if (written != text())
        m_edit->setText(written);
}

void DateEdit::refuseInput() {
    m_refusal.refuse(this, {}, [this] { emit invalidInput(); });
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (DropDown::isDropDownKey(key)) {
            dropDown();
            return true;
        }
        // Enter goes on to the window (a dialog's OK) either way: a date that reads is written
        // out first, one that does not is the window's to refuse.
        if (isEnter(key))
            writeOut();
    } else if (watched == m_edit && event->type() == QEvent::FocusOut &&
               FocusLeaving::leavesTheControl(static_cast<QFocusEvent*>(event)->reason())) {
        if (textReads())
            writeOut();
        else
            refuseInput();
    } else if (watched == m_popup && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Escape || DropDown::isDropDownKey(key)) {
            m_popup->close(); // the text stays as it was, readable or not
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCalendarWidget* DateEdit::calendar() const {
    return m_popup && m_popup->isVisible() ? m_popup->findChild<QCalendarWidget*>() : nullptr;
}

void DateEdit::dropDown() {
    if (calendar() || !isEnabled())
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setLocale(m_settings.locale);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (m_earliest.isValid() && m_latest.isValid())
        calendar->setDateRange(m_earliest, m_latest);
    calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    // A click on a day, or Enter on it, picks it; moving about the month picks nothing yet.
    connect(calendar, &QCalendarWidget::clicked, this, &DateEdit::pick);
    connect(calendar, &QCalendarWidget::activated, this, &DateEdit::pick);
    auto* layout = new QHBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar);
    popup->installEventFilter(this);
    m_popup = popup;
    popup->adjustSize();
    DropDown::placeBelow(*popup, *this);
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::pick(QDate date) {
    setDate(date);
    if (m_popup)
        m_popup->close();
    m_edit->selectAll();
}
