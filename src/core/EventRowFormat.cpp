#include "core/EventRowFormat.h"

#include "core/Cost.h"
#include "core/EventTimes.h"
#include "core/TextFormats.h"

EventRowFormat::EventRowFormat(FormatSettings settings, int decimals)
    : m_settings(std::move(settings)), m_decimals(decimals) {}

QString EventRowFormat::fixed(double value) const {
    return TextFormats::formatFixed(value, m_decimals, m_settings);
}

EventRow EventRowFormat::newRow(const WorkingEvent& event, TDateTime date,
                                const QString& comments) const {
    EventRow row(EventColumn::Count);
    row[EventColumn::Date] = TextFormats::formatShortDate(date, m_settings);
    writeEvent(row, event, comments);
    return row;
}

void EventRowFormat::writeEvent(EventRow& row, const WorkingEvent& event,
                                const QString& comments) const {
    while (row.size() < EventColumn::Count)
        row.append(QString());
    const double rate = event.hourlyRate.toDouble();
    row[EventColumn::StartTime] = TextFormats::formatLongTime(event.startTime, m_settings);
    row[EventColumn::EndTime] = TextFormats::formatLongTime(event.endTime, m_settings);
    row[EventColumn::ElapsedTime] =
        TextFormats::formatDuration(event.endTime - event.startTime, m_settings);
    row[EventColumn::HourlyRate] = fixed(rate);
    row[EventColumn::Cost] =
        Cost::CalcCostStr(event.startTime, event.endTime, rate, m_decimals, m_settings);
    row[EventColumn::Comments] = comments;
}

TDateTime EventRowFormat::readTimeOfDay(const QString& text, TDateTime fallback) const {
    return TextFormats::parseTime(text, m_settings, fallback);
}

WorkingEvent EventRowFormat::readEvent(const EventRow& row, TDateTime timeOfDayFallback) const {
    const auto text = [&row](int column) {
        return column < row.size() ? row.at(column) : QString();
    };
    WorkingEvent event;
    event.startTime = readTimeOfDay(text(EventColumn::StartTime), timeOfDayFallback);
    event.endTime = EventTimes::endAfterStart(
        event.startTime, readTimeOfDay(text(EventColumn::EndTime), timeOfDayFallback));
    event.hourlyRate = Currency::fromDouble(
        TextFormats::parseNumber(text(EventColumn::HourlyRate), m_settings, 0.0));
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

bool EventRowFormat::reformat(EventRow& row) const {
    if (row.size() < minimumTexts)
        return false;
    const TextFormats::NumberReading rate =
        TextFormats::readNumberText(row.at(EventColumn::HourlyRate), m_settings);
    if (rate.kind == TextFormats::NumberReading::NotFinite) {
        // A rate no double holds prices nothing; like an unreadable time it leaves the row with
        // the texts it was saved with, never a cost of 0.
        row[EventColumn::Cost] = savedCostText(row);
        return true;
    }
    const double readRate = rate.kind == TextFormats::NumberReading::Finite ? rate.value : 0.0;
    QString rateText = fixed(readRate);
    // The cost follows the rate as the row now shows it, not the unrounded one it was read with.
    const double shownRate = TextFormats::parseNumber(rateText, m_settings, 0.0);
    const auto start = TextFormats::tryParseTime(row.at(EventColumn::StartTime), m_settings);
    const auto end = TextFormats::tryParseTime(row.at(EventColumn::EndTime), m_settings);
    if (start && end) {
        row[EventColumn::Cost] =
            Cost::CalcCostStr(*start, pricedEnd(*start, *end, row.at(EventColumn::ElapsedTime)),
                              shownRate, m_decimals, m_settings);
    } else {
        // Without both times there is no span to price; standing in "now" for the missing one
        // would price a century. The cost the row was saved with is the best there is.
        row[EventColumn::Cost] = savedCostText(row);
    }
    row[EventColumn::HourlyRate] = std::move(rateText);
    return true;
}

QString EventRowFormat::savedCostText(const EventRow& row) const {
    const QString& text = row.at(EventColumn::Cost);
    const TextFormats::NumberReading cost = TextFormats::readNumberText(text, m_settings);
    switch (cost.kind) {
    case TextFormats::NumberReading::Finite:
        return fixed(cost.value);
    case TextFormats::NumberReading::NotFinite:
        return text; // kept as it is, so the totals report it instead of adding 0
    case TextFormats::NumberReading::NoNumber:
        break;
    }
    return fixed(0.0);
}
