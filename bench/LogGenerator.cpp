/*
 * Builds a repeatable benchmark log. generateRows draws each row's start, length, rate and comment
 * from a fixed-seed generator, formats them with the caller's settings and decimals, and puts four
 * rows on each day. generateFileBytes adds a rate line of 40 and returns the data file's bytes
 * from LogFile::toBytes.
 */
#include "LogGenerator.h"

#include "core/Cost.h"
#include "core/LogFile.h"
#include "core/TextFormats.h"

#include <array>
#include <random>

namespace LogGenerator {

namespace {

constexpr TDateTime firstDay = 38000.0; // 15 January 2004
constexpr double secondsPerDay = 86400.0;

const std::array<QString, 6> comments = {
    QStringLiteral("Design review"),
    QStringLiteral("Phone call"),
    QStringLiteral(""),
    QStringLiteral("Fixing the quarterly report after the client's comments"),
    QStringLiteral("Travel"),
    QStringLiteral("Meeting with accounts about the invoice run")};

const std::array<double, 5> rates = {25.0, 40.0, 37.5, 60.125, 0.0};

} // namespace

EventRows generateRows(int count, const FormatSettings& settings, int decimals) {
    std::mt19937 random(20040315);
    std::uniform_int_distribution<int> minutesIntoDay(0, 9 * 60);
    std::uniform_int_distribution<int> lengthSeconds(30, 4 * 3600);
    // Thirty equal outcomes fold evenly onto both tables: modulo 5 each rate comes six times in
    // thirty, and modulo 6 each comment comes five times.
    std::uniform_int_distribution<std::size_t> pick(0, 29);

    EventRows rows;
    rows.reserve(count);
    TDateTime day = firstDay;
    QString dateText = TextFormats::formatShortDate(day, settings);
    for (int i = 0; i < count; ++i) {
        // Rows 0 to 3 fall on firstDay plus one and rows 4 to 7 on plus two; the date text is
        // formatted only when the day changes.
        if (i % 4 == 0) {
            day += 1.0;
            dateText = TextFormats::formatShortDate(day, settings);
        }
        // Whole seconds, as the Edit Event dialog's time fields give them.
        const TDateTime start = (8 * 3600 + minutesIntoDay(random) * 60) / secondsPerDay;
        const TDateTime end = start + lengthSeconds(random) / secondsPerDay;
        // The rate is drawn before the comment; swapping these draws changes the whole log.
        const double hourlyRate = rates[pick(random) % rates.size()];
        const QString rateText = TextFormats::formatFixed(hourlyRate, decimals, settings);
        rows.append({dateText, TextFormats::formatLongTime(start, settings),
                     TextFormats::formatLongTime(end, settings),
                     TextFormats::formatDuration(end - start, settings), rateText,
                     Cost::costText(start, end, hourlyRate, decimals, settings),
                     comments[pick(random) % comments.size()]});
    }
    return rows;
}

QByteArray generateFileBytes(int count, const FormatSettings& settings, int decimals) {
    return LogFile::toBytes(TextFormats::formatFixed(40.0, decimals, settings),
                            generateRows(count, settings, decimals));
}

} // namespace LogGenerator
