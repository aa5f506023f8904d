#include "core/TextFormats.h"

#include "core/ShortDateReader.h"

#include <algorithm>
#include <optional>

namespace TextFormats {

namespace {

constexpr qint64 msPerDay = 86400000;

void appendTwoDigits(QString& out, qint64 value) {
    out += QChar(u'0' + static_cast<char16_t>(value / 10 % 10));
    out += QChar(u'0' + static_cast<char16_t>(value % 10));
}

QString hoursMinutesSeconds(qint64 hours, qint64 minutes, qint64 seconds, QChar separator) {
    QString out;
    out.reserve(12);
    if (hours >= 100)
        out += QString::number(hours);
    else
        appendTwoDigits(out, hours);
    out += separator;
    appendTwoDigits(out, minutes);
    out += separator;
    appendTwoDigits(out, seconds);
    return out;
}

// Reads one to `maxDigits` decimal digits at `pos`.
bool readNumber(QStringView text, qsizetype& pos, int maxDigits, qint64& value) {
    value = 0;
    int count = 0;
    while (pos < text.size() && isAsciiDigit(text[pos].unicode()) && count < maxDigits) {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    return count > 0;
}

bool isTimeSeparator(QChar c, const FormatSettings& settings) {
    return c == settings.timeSeparator || c == u':';
}

// Strips a leading or trailing AM/PM marker; `marker` is 0 for none, 1 for AM, 2 for PM.
QStringView stripDayPeriod(QStringView text, const FormatSettings& settings, int& marker) {
    marker = 0;
    const QStringView candidates[] = {settings.amText, settings.pmText, u"AM", u"PM"};
    // A time that begins and ends with a digit has no day period, unless a word for one itself
    // begins or ends with a digit: most times are told at once, without comparing letters.
    const bool digitsAtBothEnds = !text.isEmpty() && isAsciiDigit(text.front().unicode()) &&
                                  isAsciiDigit(text.back().unicode());
    for (int i = 0; i < 4; ++i) {
        const QStringView word = candidates[i];
        if (word.isEmpty() || word.size() >= text.size())
            continue;
        if (digitsAtBothEnds && !isAsciiDigit(word.front().unicode()) &&
            !isAsciiDigit(word.back().unicode()))
            continue;
        if (text.endsWith(word, Qt::CaseInsensitive)) {
            marker = i % 2 == 0 ? 1 : 2;
            return text.chopped(word.size()).trimmed();
        }
        if (text.startsWith(word, Qt::CaseInsensitive)) {
            marker = i % 2 == 0 ? 1 : 2;
            return text.mid(word.size()).trimmed();
        }
    }
    return text;
}

std::optional<TDateTime> parseClockTime(QStringView text, const FormatSettings& settings) {
    int marker = 0;
    text = stripDayPeriod(text, settings, marker);
    qsizetype pos = 0;
    qint64 hours = 0, minutes = 0, seconds = 0, millis = 0;
    if (!readNumber(text, pos, 2, hours))
        return std::nullopt;
    if (pos >= text.size() || !isTimeSeparator(text[pos], settings))
        return std::nullopt;
    ++pos;
    if (!readNumber(text, pos, 2, minutes))
        return std::nullopt;
    if (pos < text.size() && isTimeSeparator(text[pos], settings)) {
        ++pos;
        if (!readNumber(text, pos, 2, seconds))
            return std::nullopt;
        if (pos < text.size() && (text[pos] == u'.' || text[pos] == settings.decimalSeparator)) {
            ++pos;
            const qsizetype start = pos;
            if (!readNumber(text, pos, 3, millis))
                return std::nullopt;
            for (qsizetype n = pos - start; n < 3; ++n)
                millis *= 10;
        }
    }
    if (pos != text.size())
        return std::nullopt;
    if (marker != 0) {
        if (hours > 12)
            return std::nullopt;
        if (hours == 12)
            hours = 0;
        if (marker == 2)
            hours += 12;
    }
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return static_cast<double>(((hours * 60 + minutes) * 60 + seconds) * 1000 + millis) /
           static_cast<double>(msPerDay);
}

// The long time pattern without its seconds and the separator before them: "HH:mm:ss" gives
// "HH:mm", "h:mm:ss AP" gives "h:mm AP". Quoted text stays as it is.
QString withoutSeconds(const QString& pattern) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u's') {
            result += c;
            continue;
        }
        while (!result.isEmpty() && !result.back().isLetter() && result.back() != u'\'' &&
               !result.back().isSpace())
            result.chop(1);
        while (i + 1 < pattern.size() && pattern[i + 1] == u's')
            ++i;
    }
    return result;
}

} // namespace

QString formatDuration(double spanDays, const FormatSettings& settings) {
    const qint64 totalSeconds = DateTimeConversion::wholeSecondsIn(spanDays);
    return hoursMinutesSeconds(totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60,
                               settings.timeSeparator);
}

QString formatShortDate(TDateTime value, const FormatSettings& settings) {
    return formatShortDate(DateTimeConversion::toQDate(value), settings);
}

QString formatShortDate(QDate date, const FormatSettings& settings) {
    return settings.locale.toString(date, settings.shortDatePattern);
}

QDate earliestDate() {
    return QDate(1900, 1, 1);
}

QDate latestDate() {
    return QDate(9999, 12, 31);
}

std::optional<TDateTime> tryParseShortDate(QStringView text, const FormatSettings& settings) {
    const QDate date = ShortDateReader(settings).read(text);
    if (!date.isValid() || date < earliestDate() || date > latestDate())
        return std::nullopt;
    return DateTimeConversion::fromDate(date);
}

QString formatLongDate(TDateTime value, const FormatSettings& settings) {
    return settings.locale.toString(DateTimeConversion::toQDate(value), settings.longDatePattern);
}

namespace {

// A time in a pattern of hours, minutes, seconds, a day period and separators only, as long
// time patterns are, written without the locale: the system locale answers each of its calls
// under a lock, and a log of a hundred thousand rows has two times in each. Nothing for any other
// pattern.
std::optional<QString> formatPlainTime(QTime time, const QString& pattern,
                                       const FormatSettings& settings) {
    if (!time.isValid() || !settings.asciiDigits)
        return std::nullopt;
    const bool twelveHour = pattern.contains(u'a', Qt::CaseInsensitive);
    QString out;
    out.reserve(pattern.size() + 4);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const auto number = [&](int value) {
            if (run == 2 || value >= 10)
                appendTwoDigits(out, value);
            else
                out += QChar(u'0' + static_cast<char16_t>(value));
        };
        if ((c == u'h' || c == u'H') && run <= 2) {
            int hour = time.hour();
            if (c == u'h' && twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            number(hour);
        } else if (c == u'm' && run <= 2) {
            number(time.minute());
        } else if (c == u's' && run <= 2) {
            number(time.second());
        } else if ((c == u'A' || c == u'a') && run == 1 && i + 1 < pattern.size() &&
                   (pattern[i + 1] == u'P' || pattern[i + 1] == u'p')) {
            const QString& period = time.hour() < 12 ? settings.amText : settings.pmText;
            out += c == u'A' ? period.toUpper() : period.toLower();
            run = 2;
        } else if (c.isLetter() || c == u'\'') {
            return std::nullopt;
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

} // namespace

QString formatLongTime(TDateTime value, const FormatSettings& settings) {
    const QTime time = DateTimeConversion::toQTime(value);
    if (auto plain = formatPlainTime(time, settings.longTimePattern, settings))
        return *plain;
    return settings.locale.toString(time, settings.longTimePattern);
}

QString formatTimeWithoutSeconds(TDateTime value, const FormatSettings& settings) {
    return settings.locale.toString(DateTimeConversion::toQTime(value),
                                    withoutSeconds(settings.longTimePattern));
}

QString formatTimeField(TDateTime value, const FormatSettings& settings) {
    const QTime time = DateTimeConversion::toQTime(value);
    return hoursMinutesSeconds(time.hour(), time.minute(), time.second(), settings.timeSeparator);
}

std::optional<TDateTime> tryParseTime(QStringView text, const FormatSettings& settings) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (auto fast = parseClockTime(text, settings))
        return fast;
    const QTime time = settings.locale.toTime(text.toString(), settings.longTimePattern);
    if (time.isValid())
        return DateTimeConversion::fromTime(time);
    return std::nullopt;
}

std::optional<TDateTime> readTypedTime(QStringView text, const FormatSettings& settings) {
    text = text.trimmed();
    // The digits and what stands between them; a day period may stand before or after them.
    qsizetype first = 0;
    while (first < text.size() && !isAsciiDigit(text[first].unicode()))
        ++first;
    qsizetype end = text.size();
    while (end > first && !isAsciiDigit(text[end - 1].unicode()))
        --end;
    const QStringView clock = text.sliced(first, end - first);
    if (clock.isEmpty())
        return std::nullopt;
    qint64 fields[3] = {};
    const bool runTogether =
        std::all_of(clock.begin(), clock.end(), [](QChar c) { return isAsciiDigit(c.unicode()); });
    if (runTogether) {
        // Read from the right: two digits of seconds once there are more than four, two of
        // minutes once there are more than two, the hour before them.
        if (clock.size() > 6)
            return std::nullopt;
        const qsizetype hourDigits = clock.size() - (clock.size() > 4   ? 4
                                                     : clock.size() > 2 ? 2
                                                                        : 0);
        qsizetype pos = 0;
        readNumber(clock, pos, static_cast<int>(hourDigits), fields[0]);
        for (int i = 1; pos < clock.size(); ++i)
            readNumber(clock, pos, 2, fields[i]);
    } else {
        // Hours of one or two digits, then minutes and seconds of two each, a full stop or a
        // time separator between them.
        qsizetype pos = 0;
        int count = 0;
        while (count < 3) {
            const qsizetype start = pos;
            if (!readNumber(clock, pos, 2, fields[count]) || (count > 0 && pos - start != 2))
                return std::nullopt;
            ++count;
            if (pos == clock.size())
                break;
            if (clock[pos] != u'.' && !isTimeSeparator(clock[pos], settings))
                return std::nullopt;
            ++pos;
        }
        if (pos != clock.size() || count < 2)
            return std::nullopt;
    }
    // Written out whole, the day period where it stood, for the reading every time shares.
    QString whole = text.first(first).toString();
    whole += hoursMinutesSeconds(fields[0], fields[1], fields[2], u':');
    whole += text.sliced(end);
    return parseClockTime(whole, settings);
}

TDateTime parseTime(QStringView text, const FormatSettings& settings, TDateTime defaultValue) {
    return tryParseTime(text, settings).value_or(defaultValue);
}

double parseDuration(QStringView text, const FormatSettings& settings, double defaultValue) {
    const QStringView trimmed = text.trimmed();
    qsizetype pos = 0;
    qint64 hours = 0, minutes = 0, seconds = 0;
    // As many hour digits as formatDuration can write, so every duration reads back.
    if (readNumber(trimmed, pos, 15, hours) && pos < trimmed.size() &&
        isTimeSeparator(trimmed[pos], settings) && readNumber(trimmed, ++pos, 2, minutes) &&
        pos < trimmed.size() && isTimeSeparator(trimmed[pos], settings) &&
        readNumber(trimmed, ++pos, 2, seconds) && pos == trimmed.size() && minutes < 60 &&
        seconds < 60)
        return static_cast<double>((hours * 60 + minutes) * 60 + seconds) / 86400.0;
    return parseTime(trimmed, settings, defaultValue);
}

} // namespace TextFormats
