#include "core/WrittenDateTimeFormat.h"

#include "core/ShortDateReader.h"
#include "core/TDateTime.h"
#include "core/TextFormats.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A log holds many events a day and the same few time formats throughout: this many dates, and
// the times of this many rows, say all there is to say, and keep a large log quick to open.
constexpr qsizetype mostDatesLooked = 8192;
constexpr qsizetype mostRowsLooked = 8192;

bool isDigit(QChar c) {
    return TextFormats::isAsciiDigit(c.unicode());
}

// What may stand between the numbers of a date or a time: no digit, no letter, no quote (which
// would start a quoted text in Qt's patterns).
bool isSeparator(QChar c) {
    return !isDigit(c) && !c.isLetter() && c != u'\'';
}

// ---- Dates

// A date of three numbers, as "13/11/2026", "2026-11-13" or "13.11.2026." write it.
struct NumericDate {
    QStringView first, second, trailing; // the separators, and what follows the last number
    std::array<int, 3> digits{};
};

std::optional<NumericDate> numericDate(QStringView text) {
    NumericDate date;
    qsizetype at = 0;
    for (int number = 0; number < 3; ++number) {
        const qsizetype start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        date.digits[number] = int(at - start);
        if (date.digits[number] == 0 || date.digits[number] > 4)
            return std::nullopt;
        const qsizetype separatorStart = at;
        while (at < text.size() && isSeparator(text[at]))
            ++at;
        const QStringView separator = text.sliced(separatorStart, at - separatorStart);
        if (separator.size() > 3)
            return std::nullopt;
        if (number < 2 && separator.isEmpty())
            return std::nullopt;
        (number == 0 ? date.first : number == 1 ? date.second : date.trailing) = separator;
    }
    if (at != text.size())
        return std::nullopt;
    return date;
}

// The dates of the rows in their order, each run of one date once, trimmed.
QList<QStringView> distinctDates(const EventRows& rows) {
    QList<QStringView> dates;
    QStringView last;
    for (const EventRow& row : rows) {
        const QStringView date = row.viewOr(EventColumn::Date).trimmed();
        if (date.isEmpty() || date == last)
            continue;
        dates.append(date);
        last = date;
        if (dates.size() == mostDatesLooked)
            break;
    }
    return dates;
}

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

// The pattern of `order` for dates shaped as `sample`, with leading zeros where all `dates` of
// that shape have them.
QString numericPattern(Order order, const NumericDate& sample, const QList<QStringView>& dates) {
    std::array<bool, 3> allTwoDigits{true, true, true};
    for (const QStringView text : dates) {
        const auto date = numericDate(text);
        if (!date || date->first != sample.first || date->second != sample.second)
            continue;
        for (int i = 0; i < 3; ++i)
            allTwoDigits[i] = allTwoDigits[i] && date->digits[i] == 2;
    }
    const auto piece = [&](int position, QChar letter) {
        return QString(allTwoDigits[position] ? 2 : 1, letter);
    };
    const QString year = QStringLiteral("yyyy");
    const QString first = sample.first.toString();
    const QString second = sample.second.toString();
    QString pattern;
    switch (order) {
    case Order::DayMonthYear:
        pattern = piece(0, u'd') + first + piece(1, u'M') + second + year;
        break;
    case Order::MonthDayYear:
        pattern = piece(0, u'M') + first + piece(1, u'd') + second + year;
        break;
    case Order::YearMonthDay:
        pattern = year + first + piece(1, u'M') + second + piece(2, u'd');
        break;
    }
    return pattern + sample.trailing.toString();
}

struct DateCandidate {
    FormatSettings settings;
    bool readersOwn = false;
    bool readersOrder = false; // day, month and year in the order the reader's own has them
    qsizetype fits = 0;
    qsizetype inSequence = 0;
    qsizetype writtenBack = 0; // dates it writes back exactly as the file has them
};

// Where the reader's own pattern puts a numeric day, month and year, if it does.
std::optional<Order> orderOf(const QString& pattern) {
    if (pattern.contains(QStringLiteral("MMM")))
        return std::nullopt;
    const qsizetype day = pattern.indexOf(u'd');
    const qsizetype month = pattern.indexOf(u'M');
    const qsizetype year = pattern.indexOf(u'y');
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    if (year < month && month < day)
        return Order::YearMonthDay;
    if (month < day && day < year)
        return Order::MonthDayYear;
    if (day < month && month < year)
        return Order::DayMonthYear;
    return std::nullopt;
}

bool sameDateFormat(const FormatSettings& a, const FormatSettings& b) {
    for (const QDate probe : {QDate(2026, 1, 5), QDate(2026, 12, 17)})
        if (TextFormats::formatShortDate(probe, a) != TextFormats::formatShortDate(probe, b))
            return false;
    return true;
}

QDate readDate(const ShortDateReader& reader, QStringView text) {
    const QDate date = reader.read(text);
    if (!date.isValid() || date < TextFormats::earliestDate() || date > TextFormats::latestDate())
        return {};
    return date;
}

bool hasLetter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

void score(DateCandidate& candidate, const QList<QStringView>& dates) {
    const ShortDateReader reader(candidate.settings);
    // Month names are read by the locale's slow parser: a date of numbers alone holds none.
    const bool monthNames = candidate.settings.shortDatePattern.contains(QStringLiteral("MMM"));
    QDate last;
    for (const QStringView text : dates) {
        if (monthNames && !hasLetter(text))
            continue;
        const QDate date = readDate(reader, text);
        if (!date.isValid())
            continue;
        ++candidate.fits;
        if (TextFormats::formatShortDate(date, candidate.settings) == text)
            ++candidate.writtenBack;
        if (last.isValid() && date >= last)
            ++candidate.inSequence;
        last = date;
    }
}

bool readAlike(const FormatSettings& a, const FormatSettings& b, const QList<QStringView>& dates) {
    const ShortDateReader readerA(a);
    const ShortDateReader readerB(b);
    return std::all_of(dates.cbegin(), dates.cend(), [&](QStringView text) {
        return readDate(readerA, text) == readDate(readerB, text);
    });
}

QList<DateCandidate> dateCandidates(const FormatSettings& settings,
                                    const QList<QStringView>& dates) {
    const std::optional<Order> readersOrder = orderOf(settings.shortDatePattern);
    QList<DateCandidate> candidates{{settings, true, true}};
    const auto add = [&](const QString& pattern, const QLocale& locale,
                         std::optional<Order> order = std::nullopt) {
        FormatSettings candidate = settings;
        candidate.shortDatePattern = pattern;
        candidate.locale = locale;
        for (const DateCandidate& known : candidates)
            if (sameDateFormat(known.settings, candidate))
                return;
        candidates.append({candidate, false, order && order == readersOrder});
    };
    const auto sample = std::find_if(dates.cbegin(), dates.cend(), [](QStringView text) {
        return numericDate(text).has_value();
    });
    if (sample != dates.cend()) {
        const NumericDate shape = *numericDate(*sample);
        if (shape.digits[2] == 4) {
            for (const Order order : {Order::DayMonthYear, Order::MonthDayYear})
                add(numericPattern(order, shape, dates), settings.locale, order);
        } else if (shape.digits[0] == 4) {
            add(numericPattern(Order::YearMonthDay, shape, dates), settings.locale,
                Order::YearMonthDay);
        }
    }
    // The C locale's own short date, as a log written without regional settings has it.
    add(QStringLiteral("d MMM yyyy"), QLocale::c());
    return candidates;
}

// ---- Times

struct TimeShape {
    bool twelveHour = false;
    bool oneDigitHour = false;
    QChar separator;
    QStringView marker;
    bool markerFirst = false;
    bool spaced = false;
};

std::optional<TimeShape> timeShape(QStringView text) {
    text = text.trimmed();
    TimeShape shape;
    qsizetype begin = 0;
    while (begin < text.size() && !isDigit(text[begin]))
        ++begin;
    qsizetype at = begin;
    int numbers[3] = {};
    for (int number = 0; number < 3; ++number) {
        const qsizetype start = at;
        while (at < text.size() && isDigit(text[at]) && at - start < 2)
            ++at;
        numbers[number] = int(at - start);
        if (numbers[number] == 0 || (number > 0 && numbers[number] != 2))
            return std::nullopt;
        if (number == 2)
            break;
        if (at >= text.size() || !isSeparator(text[at]) || text[at].isSpace())
            return std::nullopt;
        if (number == 0)
            shape.separator = text[at];
        else if (text[at] != shape.separator)
            return std::nullopt;
        ++at;
    }
    shape.oneDigitHour = numbers[0] == 1;
    const QStringView before = text.first(begin);
    const QStringView after = text.sliced(at);
    if (!before.isEmpty() && !after.isEmpty())
        return std::nullopt;
    shape.markerFirst = !before.isEmpty();
    const QStringView marker = shape.markerFirst ? before : after;
    shape.marker = marker.trimmed();
    shape.spaced = marker.size() != shape.marker.size();
    shape.twelveHour = !shape.marker.isEmpty();
    return shape;
}

// The times' format, or nothing where the rows show no time that can be told. `everyTime` is
// cleared when a time looked at has no shape of a time at all.
std::optional<FormatSettings> timeFormat(const EventRows& rows, const FormatSettings& settings,
                                         bool& everyTime) {
    qsizetype told = 0, twelveHour = 0;
    bool oneDigitHour = false;
    QHash<QChar, qsizetype> separators;
    QSet<QString> markers;
    bool markerFirst = false, spaced = false;
    const qsizetype looked = std::min(rows.size(), mostRowsLooked);
    for (qsizetype index = 0; index < looked; ++index) {
        for (const qsizetype column : {EventColumn::StartTime, EventColumn::EndTime}) {
            const QStringView text = rows[index].viewOr(column);
            const auto shape = timeShape(text);
            if (!shape) {
                everyTime = everyTime && text.trimmed().isEmpty();
                continue;
            }
            ++told;
            ++separators[shape->separator];
            oneDigitHour = oneDigitHour || shape->oneDigitHour;
            if (shape->twelveHour) {
                ++twelveHour;
                markers.insert(shape->marker.toString());
                markerFirst = shape->markerFirst;
                spaced = shape->spaced;
            }
        }
    }
    if (told == 0)
        return std::nullopt;
    FormatSettings format = settings;
    format.timeSeparator = std::max_element(separators.cbegin(), separators.cend()).key();
    const QString separator(format.timeSeparator);
    const QString minutesSeconds =
        separator + QStringLiteral("mm") + separator + QStringLiteral("ss");
    if (twelveHour * 2 <= told) {
        format.longTimePattern =
            (oneDigitHour ? QStringLiteral("H") : QStringLiteral("HH")) + minutesSeconds;
        return format;
    }
    // Only markers that read back: English ones, or the reader's own.
    const auto isMarker = [&](const QString& marker, const QString& am, const QString& pm) {
        return marker.compare(am, Qt::CaseInsensitive) == 0 ||
               marker.compare(pm, Qt::CaseInsensitive) == 0;
    };
    bool english = true, readers = true, upper = true;
    for (const QString& marker : std::as_const(markers)) {
        english = english && isMarker(marker, QStringLiteral("AM"), QStringLiteral("PM"));
        readers = readers && isMarker(marker, settings.amText, settings.pmText);
        upper = upper && marker == marker.toUpper();
    }
    if (!english && !readers)
        return std::nullopt;
    if (!readers) {
        format.locale = QLocale::c();
        format.amText = QStringLiteral("AM");
        format.pmText = QStringLiteral("PM");
    }
    const QString dayPeriod = upper ? QStringLiteral("AP") : QStringLiteral("ap");
    const QString space = spaced ? QStringLiteral(" ") : QString();
    const QString clock =
        (oneDigitHour ? QStringLiteral("h") : QStringLiteral("hh")) + minutesSeconds;
    format.longTimePattern = markerFirst ? dayPeriod + space + clock : clock + space + dayPeriod;
    return format;
}

bool sameTimeFormat(const FormatSettings& a, const FormatSettings& b) {
    if (a.timeSeparator != b.timeSeparator)
        return false;
    for (const QTime probe : {QTime(9, 5, 7), QTime(21, 5, 7)}) {
        const TDateTime time = DateTimeConversion::fromTime(probe);
        if (TextFormats::formatLongTime(time, a) != TextFormats::formatLongTime(time, b))
            return false;
    }
    return true;
}

} // namespace

WrittenDateTimeFormat WrittenDateTimeFormat::readersOwn(const FormatSettings& settings) {
    WrittenDateTimeFormat format;
    format.m_settings = settings;
    return format;
}

WrittenDateTimeFormat WrittenDateTimeFormat::detect(const EventRows& rows,
                                                    const FormatSettings& settings) {
    WrittenDateTimeFormat format = readersOwn(settings);

    const QList<QStringView> dates = distinctDates(rows);
    QList<DateCandidate> candidates = dateCandidates(settings, dates);
    for (DateCandidate& candidate : candidates)
        score(candidate, dates);
    // Most dates read; then most in the file's sequence; then the reader's order of day and
    // month; then the one that writes the dates as the file does (leading zeros and all).
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const DateCandidate& a, const DateCandidate& b) {
                         if (a.fits != b.fits)
                             return a.fits > b.fits;
                         if (a.inSequence != b.inSequence)
                             return a.inSequence > b.inSequence;
                         if (a.readersOrder != b.readersOrder)
                             return a.readersOrder;
                         if (a.writtenBack != b.writtenBack)
                             return a.writtenBack > b.writtenBack;
                         return a.readersOwn && !b.readersOwn;
                     });
    const DateCandidate& best = candidates.front();
    format.m_readsEveryText = best.fits == dates.size();
    if (best.fits > 0) {
        format.m_settings.shortDatePattern = best.settings.shortDatePattern;
        format.m_settings.locale = best.settings.locale;
        format.m_datesDiffer = !best.readersOwn;
        // Dates written exactly as the reader writes them were most likely written by it: that
        // they would read in another order too is then not worth a word.
        const bool readersOwnTexts = best.readersOwn && best.writtenBack == best.fits;
        for (qsizetype i = 1; i < candidates.size() && !readersOwnTexts; ++i) {
            const DateCandidate& other = candidates[i];
            if (other.fits == best.fits && other.inSequence == best.inSequence &&
                !readAlike(best.settings, other.settings, dates)) {
                format.m_choice = best.settings.shortDatePattern;
                break;
            }
        }
    }

    bool everyTime = true;
    const auto times = timeFormat(rows, settings, everyTime);
    format.m_readsEveryText = format.m_readsEveryText && everyTime;
    if (times) {
        format.m_settings.longTimePattern = times->longTimePattern;
        format.m_settings.timeSeparator = times->timeSeparator;
        format.m_settings.amText = times->amText;
        format.m_settings.pmText = times->pmText;
        // The times' locale writes their day periods; dates of numbers only need none.
        if (!format.m_settings.shortDatePattern.contains(QStringLiteral("MMM")))
            format.m_settings.locale = times->locale;
        format.m_timesDiffer = !sameTimeFormat(format.m_settings, settings);
    }
    if (format.m_datesDiffer)
        format.m_datesDiffer = !sameDateFormat(format.m_settings, settings);
    return format;
}
