#include "core/TextFormats.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

// The number and money half of TextFormats: amounts written and read under any regional
// settings, and numbers no double holds told apart from texts that are no number at all.

namespace TextFormats {

namespace {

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

} // namespace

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

namespace {

// A money value's digits at `decimals` places, halves away from zero, whole part in groups of
// three set apart by `groupSeparator` (none when empty); `shownNegative` tells whether what shows
// is below zero.
QString moneyDigits(Currency amount, int decimals, QStringView groupSeparator,
                    QChar decimalSeparator, bool& shownNegative) {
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
            number += groupSeparator;
        number += wholeDigits[i];
    }
    if (decimals > 0)
        number += decimalSeparator + fraction;
    shownNegative = negative && scaled != 0;
    return number;
}

} // namespace

QString formatFixed(Currency amount, int decimals, const FormatSettings& settings) {
    bool negative = false;
    const QString digits = moneyDigits(amount, decimals, {}, settings.decimalSeparator, negative);
    return negative ? u'-' + digits : digits;
}

QString formatCurrency(Currency amount, int decimals, const FormatSettings& settings) {
    bool negative = false;
    const QString number = moneyDigits(amount, decimals, settings.thousandsSeparator,
                                       settings.decimalSeparator, negative);
    QString pattern =
        negative ? settings.negativeCurrencyPattern : settings.positiveCurrencyPattern;
    return pattern.replace(QStringLiteral("%1"), number);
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

double parseNumber(QStringView text, const FormatSettings& settings, double defaultValue) {
    return tryParseNumber(text, settings).value_or(defaultValue);
}

} // namespace TextFormats
