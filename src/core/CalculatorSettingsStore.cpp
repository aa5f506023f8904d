/*
 * Reads and writes the popup calculator's saved settings in the user's native settings store,
 * under a group kept per company and product name. Each read or write opens its own QSettings, so
 * an instance holds only the two names. Integers are taken as stored numbers or as text. The
 * memory is kept as 8 little-endian bytes of a double. Any value of the wrong type or size throws
 * rather than falling back to a default.
 */
#include "core/CalculatorSettingsStore.h"

#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/Version.h"

#include <QSettings>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

// Version texts may carry blanks and control characters around the name.
QString trimmedName(const QString& name) {
    qsizetype first = 0;
    qsizetype last = name.size();
    // Every blank and control character is at or below the space code unit, so " Acme\t" trims to
    // "Acme".
    while (first < last && name[first].unicode() <= u' ')
        ++first;
    while (last > first && name[last - 1].unicode() <= u' ')
        --last;
    return name.mid(first, last - first);
}

[[noreturn]] void invalidType(const QString& key) {
    throw TarnbyError(StringTable::settingInvalidType().arg(key));
}

// A 32-bit integer, as the store keeps it natively or as the text an INI file holds.
std::optional<qint64> readInteger(const QSettings& store, const QString& key) {
    if (!store.contains(key))
        return std::nullopt;
    const QVariant value = store.value(key);
    bool ok = false;
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        number = value.toLongLong(&ok);
        break;
    default:
        break;
    }
    // The range runs from the smallest signed to the largest unsigned 32-bit value, so both -1 and
    // 4294967295 pass. Any other type leaves ok false and throws.
    if (!ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<quint32>::max())
        invalidType(key);
    return number;
}

std::optional<double> readDouble(const QSettings& store, const QString& key) {
    if (!store.contains(key))
        return std::nullopt;
    const QVariant value = store.value(key);
    if (value.typeId() != QMetaType::QByteArray)
        invalidType(key);
    const QByteArray bytes = value.toByteArray();
    // Too many bytes and too few give different errors: "too long" for the first, invalid type for
    // the second.
    if (bytes.size() > qsizetype(sizeof(double)))
        throw TarnbyError(StringTable::settingTooLong().arg(key));
    if (bytes.size() < qsizetype(sizeof(double)))
        invalidType(key);
    // Reading little-endian explicitly gives the same number on any host, matching how write
    // stores it.
    const double number = qFromLittleEndian<double>(bytes.constData());
    // No calculator stores an infinity or a NaN; such bytes are not a number it can use.
    if (!std::isfinite(number))
        invalidType(key);
    return number;
}

} // namespace

CalculatorSettingsStore::CalculatorSettingsStore(const QString& companyName,
                                                 const QString& productName)
    : m_company(trimmedName(companyName)), m_product(trimmedName(productName)) {
    // The defaults apply after trimming, so a name made only of blanks also gets them.
    if (m_company.isEmpty())
        m_company = QStringLiteral("Veldmark");
    if (m_product.isEmpty())
        m_product = StringTable::applicationTitle;
}

CalculatorSettingsStore CalculatorSettingsStore::forThisProgram() {
    return CalculatorSettingsStore(QString::fromUtf8(TarnbyVersion::companyName),
                                   QString::fromUtf8(TarnbyVersion::productName));
}

CalculatorSettings CalculatorSettingsStore::read() const {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, m_company, m_product);
    // Every key below lives inside this group. The store is discarded at return, so no endGroup is
    // needed.
    store.beginGroup(group);
    CalculatorSettings settings;
    settings.functionButton = readInteger(store, functionButtonKey);
    // Any nonzero stored integer counts as flat buttons.
    if (const auto flat = readInteger(store, flatButtonsKey))
        settings.flatButtons = *flat != 0;
    settings.memory = readDouble(store, memoryKey);
    return settings;
}

void CalculatorSettingsStore::write(const CalculatorSettings& settings) const {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, m_company, m_product);
    store.beginGroup(group);
    if (settings.functionButton)
        store.setValue(functionButtonKey, static_cast<int>(*settings.functionButton));
    if (settings.flatButtons)
        store.setValue(flatButtonsKey, *settings.flatButtons ? 1 : 0);
    // A memory that is not set is left untouched in the store, not erased.
    if (settings.memory) {
        QByteArray bytes(sizeof(double), '\0');
        qToLittleEndian(*settings.memory, bytes.data());
        store.setValue(memoryKey, bytes);
    }
    store.endGroup();
    // Syncing first makes write failures show up in status now, instead of going unnoticed later.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw TarnbyError(StringTable::settingNotWritten().arg(functionButtonKey));
}
