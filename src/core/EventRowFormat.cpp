#include "core/EventRowFormat.h"

#include "core/Cost.h"
#include "core/Errors.h"
#include "core/EventTimes.h"
#include "core/TextFormats.h"

#include <cmath>

EventRowFormat::EventRowFormat(FormatSettings settings, int decimals)
    : m_settings(std::move(settings)), m_decimals(decimals),
      m_writtenSeparator(m_settings.decimalSeparator) {}

EventRowFormat::EventRowFormat(FormatSettings settings, int decimals, QChar writtenDecimalSeparator)
    : m_settings(std::move(settings)), m_decimals(decimals),
      m_writtenSeparator(writtenDecimalSeparator) {}

QString EventRowFormat::fixed(double value) const {
    return TextFormats::formatFixed(value, m_decimals, m_settings);
}

EventRow EventRowFormat::newRow(const WorkingEvent& event, TDateTime date,
                                const QString& comments) const {
    QStringList texts(EventColumn::Count);
    texts[EventColumn::Date] = TextFormats::formatShortDate(date, m_settings);
    writeEventTexts(texts, event, comments);
    return texts;
}

void EventRowFormat::writeEvent(EventRow& row, const WorkingEvent& event, const QString& comments,
                                std::optional<TDateTime> date) const {
    QStringList texts = row.toStringList();
    writeEventTexts(texts, event, comments);
    const std::optional<TDateTime> written = readDate(row);
    if (date && (!written || std::floor(*written) != std::floor(*date)))
        texts[EventColumn::Date] = TextFormats::formatShortDate(*date, m_settings);
    row = texts;
}

std::optional<TDateTime> EventRowFormat::readDate(const EventRow& row) const {
    return TextFormats::tryParseShortDate(row.viewOr(EventColumn::Date), m_settings);
}

void EventRowFormat::writeEventTexts(QStringList& texts, const WorkingEvent& event,
                                     const QString& comments) const {
    while (texts.size() < EventColumn::Count)
        texts.append(QString());
    const double rate = event.hourlyRate.toDouble();
    texts[EventColumn::StartTime] = TextFormats::formatLongTime(event.startTime, m_settings);
    texts[EventColumn::EndTime] = TextFormats::formatLongTime(event.endTime, m_settings);
    texts[EventColumn::ElapsedTime] =
        TextFormats::formatDuration(event.endTime - event.startTime, m_settings);
    texts[EventColumn::HourlyRate] = fixed(rate);
    texts[EventColumn::Cost] =
        Cost::costText(event.startTime, event.endTime, rate, m_decimals, m_settings);
    texts[EventColumn::Comments] = comments;
}

TDateTime EventRowFormat::readTimeOfDay(QStringView text, TDateTime fallback) const {
    return TextFormats::parseTime(text, m_settings, fallback);
}

WorkingEvent EventRowFormat::readEvent(const EventRow& row, TDateTime timeOfDayFallback) const {
    WorkingEvent event;
    event.startTime = readTimeOfDay(row.viewOr(EventColumn::StartTime), timeOfDayFallback);
    event.endTime = EventTimes::endAfterStart(
        event.startTime, readTimeOfDay(row.viewOr(EventColumn::EndTime), timeOfDayFallback));
    const QStringView rateText = row.viewOr(EventColumn::HourlyRate);
    const double rate = TextFormats::parseNumber(rateText, m_settings, 0.0);
    // A rate kept as written because no cost can be worked out from it exactly is not edited
    // into one that lost its last digits.
    if (!Currency::holdsExactly(rate))
        throw Currency::tooLarge(rateText);
    event.hourlyRate = Currency::fromDouble(rate);
    return event;
}

TDateTime EventRowFormat::pricedEnd(TDateTime start, TDateTime end, QStringView elapsedText) const {
    if (end >= start)
        return end;
    const double elapsed = TextFormats::parseDuration(elapsedText, m_settings, -1.0);
    if (elapsed >= 0.0 &&
        Cost::wholeSecondsBetween(0.0, elapsed) == Cost::wholeSecondsBetween(start, end))
        return end;
    return EventTimes::endAfterStart(start, end);
}

TextFormats::NumberReading EventRowFormat::readAmount(QStringView text) const {
    return TextFormats::readAmountText(text, m_writtenSeparator);
}

EventRowFormat::ReformatResult EventRowFormat::reformat(EventRow& row) const {
    if (row.size() < minimumTexts)
        return ReformatResult::TooShort;
    const TextFormats::NumberReading rate = readAmount(row.view(EventColumn::HourlyRate));
    if (rate.kind != TextFormats::NumberReading::Finite || !Currency::holdsExactly(rate.value)) {
        // A rate that does not read prices nothing: zero in its place would lose the money the
        // row stands for, at the next save for good. Like an unreadable time it leaves the row
        // with the cost it was saved with.
        keepSavedCost(row);
        return ReformatResult::KeptAsWritten;
    }
    QString rateText = fixed(rate.value);
    // The cost follows the rate as the row now shows it, not the unrounded one it was read with.
    const double shownRate = TextFormats::parseNumber(rateText, m_settings, 0.0);
    const auto start = TextFormats::tryParseTime(row.view(EventColumn::StartTime), m_settings);
    const auto end = TextFormats::tryParseTime(row.view(EventColumn::EndTime), m_settings);
    row.set(EventColumn::HourlyRate, rateText);
    if (!start || !end) {
        // Without both times there is no span to price; standing in "now" for the missing one
        // would price a century. The cost the row was saved with is the best there is.
        return keepSavedCost(row) ? ReformatResult::Done : ReformatResult::KeptAsWritten;
    }
    const double cost = Cost::costOfSpan(
        *start, pricedEnd(*start, *end, row.view(EventColumn::ElapsedTime)), shownRate);
    if (!Currency::holdsExactly(cost)) {
        // A rate so large that no amount holds its cost ("1E308" for two hours) prices nothing
        // either: "INF" in its place would be saved as a cost that never reads again, and a cost
        // beyond an exact amount as one whose last digits are not the row's.
        keepSavedCost(row);
        return ReformatResult::KeptAsWritten;
    }
    row.set(EventColumn::Cost, Cost::costText(cost, m_decimals, m_settings));
    return ReformatResult::Done;
}

bool EventRowFormat::keepSavedCost(EventRow& row) const {
    const TextFormats::NumberReading cost = readAmount(row.view(EventColumn::Cost));
    if (cost.kind != TextFormats::NumberReading::Finite || !Currency::holdsExactly(cost.value))
        return false; // kept as it is: a number no double holds is then reported by the totals
    row.set(EventColumn::Cost, fixed(cost.value));
    return true;
}
