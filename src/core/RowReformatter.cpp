#include "core/RowReformatter.h"

#include "core/Cost.h"
#include "core/TextFormats.h"

RowReformatter::RowReformatter(FormatSettings settings, int decimals)
    : m_settings(std::move(settings)), m_decimals(decimals) {}

std::optional<qsizetype> RowReformatter::reformat(EventRows& rows) const {
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (!reformatRow(rows[index]))
            return index;
    }
    return std::nullopt;
}

bool RowReformatter::reformatRow(EventRow& row) const {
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
    QString rateText = TextFormats::formatFixed(readRate, m_decimals, m_settings);
    // The cost follows the rate as the row now shows it, not the unrounded one it was read with.
    const double shownRate = TextFormats::parseNumber(rateText, m_settings, 0.0);
    row[EventColumn::Cost] = costText(row, shownRate);
    row[EventColumn::HourlyRate] = std::move(rateText);
    return true;
}

QString RowReformatter::costText(const EventRow& row, double hourlyRate) const {
    const auto start = TextFormats::tryParseTime(row.at(EventColumn::StartTime), m_settings);
    const auto end = TextFormats::tryParseTime(row.at(EventColumn::EndTime), m_settings);
    if (!start || !end) {
        // Without both times there is no span to price; standing in "now" for the missing one
        // would price a century. The cost the row was saved with is the best there is.
        return savedCostText(row);
    }
    return Cost::CalcCostStr(*start, endMoment(*start, *end, row.at(EventColumn::ElapsedTime)),
                             hourlyRate, m_decimals, m_settings);
}

QString RowReformatter::savedCostText(const EventRow& row) const {
    const QString& text = row.at(EventColumn::Cost);
    const TextFormats::NumberReading cost = TextFormats::readNumberText(text, m_settings);
    switch (cost.kind) {
    case TextFormats::NumberReading::Finite:
        return TextFormats::formatFixed(cost.value, m_decimals, m_settings);
    case TextFormats::NumberReading::NotFinite:
        // Kept as it is, so the totals report it instead of adding 0.
        return text;
    case TextFormats::NumberReading::NoNumber:
        break;
    }
    return TextFormats::formatFixed(0.0, m_decimals, m_settings);
}

TDateTime RowReformatter::endMoment(TDateTime start, TDateTime end, QStringView elapsedText) const {
    if (end >= start)
        return end;
    // An end before the start is the next day's, as the Edit Event dialog takes it. A row whose
    // elapsed time says the span runs the other way round (back from the end to the start) was
    // priced that way when it was written, and keeps that span so its cost matches its elapsed
    // time.
    const double elapsed = TextFormats::parseDuration(elapsedText, m_settings, -1.0);
    if (elapsed >= 0.0 &&
        Cost::wholeSecondsBetween(0.0, elapsed) == Cost::wholeSecondsBetween(start, end))
        return end;
    return end + 1.0;
}
