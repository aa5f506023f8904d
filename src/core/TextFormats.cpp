#include "core/TextFormats.h"

#include "core/ShortDateReader.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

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

// Scientific form for values whose integer part has more than 18 digits: "1.5E20".
QString scientific(double value, const FormatSettings& settings) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = std::stoi(text.substr(e + 1));
    QString out = QString::fromLatin1(mantissa.data(), static_cast<qsizetype>(mantissa.size()));
    out.replace(u'.', settings.decimalSeparator);
    return out + u'E' + QString::number(exponent);
}

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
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
    for (int i = 0; i < 4; ++i) {
        const QStringView word = candidates[i];
        if (word.isEmpty() || word.size() >= text.size())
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

bool isSpelledNonFinite(QStringView text) {
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    // Totals read every row's text: most texts are told apart by their first character.
    if (text.isEmpty() || !QStringView(u"iInN").contains(text.front()))
        return false;
    for (const QStringView word : {u"inf", u"infinity", u"nan"})
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A decimal text that std::from_chars found out of range is either too large for a double or
// too close to zero for one; the power of ten of its leading digit tells which.
bool isBeyondLargest(std::string_view number) {
    const auto e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;
    qint64 power = first < point ? qint64(point - first) - 1 : -qint64(first - point);
    qint64 exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        // Far beyond either end of a double's range the exact exponent no longer matters.
        for (const char digit : digits)
            exponent = std::min<qint64>(exponent * 10 + (digit - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    return power + exponent > 0;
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

QString formatFixed(double value, int decimals, const FormatSettings& settings) {
    decimals = std::clamp(decimals, 0, 18);
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (std::fabs(value) >= 1e18)
        return scientific(value, settings);

    // The shortest text that reads back as this value, then rounded as a person would.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const char* const end = result.ptr;
    const char* const e = std::find(static_cast<const char*>(buffer), end, 'e');
    char digits[40];
    int count = 0;
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);

    // value = d0.d1d2... x 10^exponent; keep the digits down to the last decimal place.
    const int keep = exponent + 1 + decimals;
    if (keep < 0) {
        count = 0;
    } else if (keep < count) {
        const bool roundUp = digits[keep] >= '5';
        count = keep;
        if (roundUp) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::memmove(digits + 1, digits, static_cast<size_t>(count));
                digits[0] = '1';
                ++count;
                ++exponent;
            }
        }
    }
    bool nonZero = false;
    for (int i = 0; i < count; ++i)
        nonZero = nonZero || digits[i] != '0';
    if (!nonZero) {
        count = 0;
        exponent = 0;
    }

    QString out;
    out.reserve(std::max(exponent, 0) + decimals + 4);
    if (value < 0 && nonZero)
        out += u'-';
    auto digitAt = [&](int index) { return index >= 0 && index < count ? digits[index] : '0'; };
    if (exponent < 0) {
        out += u'0';
    } else {
        for (int i = 0; i <= exponent; ++i)
            out += QLatin1Char(digitAt(i));
    }
    if (decimals > 0) {
        out += settings.decimalSeparator;
        for (int place = 1; place <= decimals; ++place)
            out += QLatin1Char(digitAt(exponent + place));
    }
    return out;
}

QString formatCurrency(Currency amount, int decimals, const FormatSettings& settings) {
    decimals = std::clamp(decimals, 0, 18);
    const qint64 raw = amount.raw();
    const bool negative = raw < 0;
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);

    quint64 power = 1;
    for (int i = 0; i < std::min(decimals, 4); ++i)
        power *= 10;
    quint64 scaled; // the amount in units of the last decimal place shown
    if (decimals < 4) {
        const quint64 divisor = 10000 / power;
        scaled = magnitude / divisor + (magnitude % divisor * 2 >= divisor ? 1 : 0);
    } else {
        scaled = magnitude;
    }
    const quint64 whole = scaled / power;
    QString fraction = QString::number(scaled % power).rightJustified(std::min(decimals, 4), u'0');
    if (decimals > 4)
        fraction += QString(decimals - 4, u'0');

    const QString wholeDigits = QString::number(whole);
    QString number;
    for (qsizetype i = 0; i < wholeDigits.size(); ++i) {
        if (i > 0 && (wholeDigits.size() - i) % 3 == 0)
            number += settings.thousandsSeparator;
        number += wholeDigits[i];
    }
    if (decimals > 0)
        number += settings.decimalSeparator + fraction;

    QString pattern = negative && scaled != 0 ? settings.negativeCurrencyPattern
                                              : settings.positiveCurrencyPattern;
    return pattern.replace(QStringLiteral("%1"), number);
}

QString formatShortDate(TDateTime value, const FormatSettings& settings) {
    return formatShortDate(DateTimeConversion::toQDateTime(value).date(), settings);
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
    return settings.locale.toString(DateTimeConversion::toQDateTime(value).date(),
                                    settings.longDatePattern);
}

QString formatLongTime(TDateTime value, const FormatSettings& settings) {
    return settings.locale.toString(DateTimeConversion::toQDateTime(value).time(),
                                    settings.longTimePattern);
}

QString formatTimeWithoutSeconds(TDateTime value, const FormatSettings& settings) {
    return settings.locale.toString(DateTimeConversion::toQDateTime(value).time(),
                                    withoutSeconds(settings.longTimePattern));
}

QString formatTimeField(TDateTime value, const FormatSettings& settings) {
    const QTime time = DateTimeConversion::toQDateTime(value).time();
    return hoursMinutesSeconds(time.hour(), time.minute(), time.second(), settings.timeSeparator);
}

namespace {

NumberReading readNumberWith(QStringView text, QChar decimalSeparator) {
    text = text.trimmed();
    if (isSpelledNonFinite(text)) {
        const bool nan = text.endsWith(u"nan", Qt::CaseInsensitive);
        const double infinity = std::numeric_limits<double>::infinity();
        return {NumberReading::NotFinite, nan ? std::numeric_limits<double>::quiet_NaN()
                                          : text.startsWith(u'-') ? -infinity
                                                                  : infinity};
    }
    // std::from_chars takes a minus but no plus, and one sign only.
    if (text.startsWith(u'+')) {
        text = text.mid(1);
        if (text.startsWith(u'+') || text.startsWith(u'-'))
            return {};
    }
    if (text.isEmpty())
        return {};
    // Any length reads, so that a number of many digits is still seen to be too large.
    QVarLengthArray<char, 64> number(text.size());
    char* out = number.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c == decimalSeparator)
            *out++ = '.';
        else if (isAsciiDigit(u) || u == u'e' || u == u'E' || u == u'-' || u == u'+')
            *out++ = static_cast<char>(u);
        else
            return {};
    }
    double value = 0;
    const char* const end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value);
    if (result.ptr != end)
        return {};
    if (result.ec == std::errc::result_out_of_range) {
        if (isBeyondLargest(
                std::string_view(number.data(), static_cast<std::size_t>(number.size())))) {
            const double infinity = std::numeric_limits<double>::infinity();
            return {NumberReading::NotFinite, number.front() == '-' ? -infinity : infinity};
        }
        return {NumberReading::Finite, number.front() == '-' ? -0.0 : 0.0};
    }
    if (result.ec != std::errc() || !std::isfinite(value))
        return {};
    return {NumberReading::Finite, value};
}

bool isGroupSeparator(QChar c, QChar decimalSeparator) {
    switch (c.unicode()) {
    case u'.':
    case u',':
        return c != decimalSeparator;
    case u' ':
    case u'\u00A0': // no-break space
    case u'\u202F': // narrow no-break space
        return true;
    default:
        return false;
    }
}

// The text without the separators of its whole part's groups of three digits ("1,234.50" with a
// point, "1.234,50" or "1 234,50" with a comma as decimal separator), or nothing when it shows no
// such groups: one kind of separator, one to three digits before the first (not starting with 0),
// three between and after each.
std::optional<QString> withoutGroups(QStringView text, QChar decimalSeparator) {
    text = text.trimmed();
    QString plain;
    plain.reserve(text.size());
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        plain += text[i++];
    if (i < text.size() && text[i] == u'0')
        return std::nullopt;
    QChar group;
    qsizetype digits = 0; // in the group being read
    for (; i < text.size() && text[i] != decimalSeparator; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c.unicode())) {
            plain += c;
            ++digits;
            continue;
        }
        if (!isGroupSeparator(c, decimalSeparator) || (!group.isNull() && c != group))
            return std::nullopt;
        const bool firstGroup = group.isNull();
        if (firstGroup ? digits < 1 || digits > 3 : digits != 3)
            return std::nullopt;
        group = c;
        digits = 0;
    }
    if (group.isNull() || digits != 3)
        return std::nullopt;
    plain += text.sliced(i);
    return plain;
}

} // namespace

NumberReading readNumberText(QStringView text, const FormatSettings& settings) {
    return readNumberWith(text, settings.decimalSeparator);
}

NumberReading readAmountText(QStringView text, QChar decimalSeparator, QChar* separatorRead) {
    QVarLengthArray<QChar, 3> separators{decimalSeparator};
    for (const QChar other : {QChar(u'.'), QChar(u',')})
        if (other != decimalSeparator)
            separators.append(other);
    for (const QChar separator : separators) {
        NumberReading reading = readNumberWith(text, separator);
        if (reading.kind == NumberReading::NoNumber) {
            if (const auto plain = withoutGroups(text, separator))
                reading = readNumberWith(*plain, separator);
        }
        if (reading.kind != NumberReading::NoNumber) {
            if (separatorRead)
                *separatorRead = separator;
            return reading;
        }
    }
    return {};
}

std::optional<double> tryParseNumber(QStringView text, const FormatSettings& settings) {
    const NumberReading reading = readNumberText(text, settings);
    if (reading.kind != NumberReading::Finite)
        return std::nullopt;
    return reading.value;
}

bool isNonFiniteNumber(QStringView text, const FormatSettings& settings) {
    return readNumberText(text, settings).kind == NumberReading::NotFinite;
}

double parseNumber(QStringView text, const FormatSettings& settings, double defaultValue) {
    return tryParseNumber(text, settings).value_or(defaultValue);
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
