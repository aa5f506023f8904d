/*
 * Works out how many hourly rates and costs a drop in decimal places would round, before any row
 * changes. A copy of the rows is reformatted at the new places. Then each changed row's rate and
 * cost texts are read before and after. For each column it counts the texts that now read as
 * another number and keeps the first as an example. The cost totals of the old and new rows go
 * with those counts into the question put to the user.
 */
#include "core/DecimalPlacesChange.h"

#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/LongTask.h"
#include "core/RowReformatter.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"
#include "core/TotalsTexts.h"

namespace {

using TextFormats::NumberReading;

// Whether two texts of one amount say different numbers. A text that reads as no number, or as
// one no double holds, is kept as written by the re-formatting and so says what it said.
bool readsOtherwise(QStringView before, QStringView after, QChar decimalSeparator) {
    const NumberReading a = TextFormats::readAmountText(before, decimalSeparator);
    const NumberReading b = TextFormats::readAmountText(after, decimalSeparator);
    // A text that is no finite number is compared as written, so any change to it counts.
    // Otherwise only the values decide, so "52.50" becoming "52.5" rounds nothing.
    if (a.kind != NumberReading::Finite || b.kind != NumberReading::Finite)
        return before != after;
    return a.value != b.value;
}

double amountRead(QStringView text, QChar decimalSeparator) {
    return TextFormats::readAmountText(text, decimalSeparator).value;
}

} // namespace

DecimalPlacesChange::DecimalPlacesChange(const EventRows& rows, int from, int to,
                                         FormatSettings settings, TaskProgress* progress)
    : m_settings(std::move(settings)), m_from(from), m_to(to) {
    // When the places stay the same or grow, m_rows stays empty and both counts stay zero, so
    // roundsMoney() is false.
    if (to >= from)
        return;
    m_rows = rows;
    // The reformatting fills the first 80 percent of the progress and the comparison fills the
    // rest.
    if (progress)
        progress->beginPhase(0.0, 0.8, m_rows.size());
    // A short row and those after it stay as they are, as they do when a log is read.
    (void)RowReformatter(m_settings, to).reformat(m_rows, progress);

    if (progress)
        progress->beginPhase(0.8, 1.0, m_rows.size());
    const QChar separator = m_settings.decimalSeparator;
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        TaskProgress::reachRow(progress, row, m_rows.size());
        const EventRow& before = rows.at(row);
        const EventRow& after = m_rows.at(row);
        // Rows the reformatting left equal are skipped, and so are rows too short to hold a Cost
        // text.
        if (before == after || after.size() <= EventColumn::Cost)
            continue;
        for (const int column : {int(EventColumn::HourlyRate), int(EventColumn::Cost)}) {
            const QStringView was = before.view(column);
            const QStringView is = after.view(column);
            if (!readsOtherwise(was, is, separator))
                continue;
            const bool rate = column == EventColumn::HourlyRate;
            ++(rate ? m_roundedRates : m_roundedCosts);
            std::optional<Example>& first = rate ? m_firstRate : m_firstCost;
            // Only the first rounded row of each column gives the example that question() names.
            if (!first)
                first = Example{amountRead(was, separator), amountRead(is, separator)};
        }
    }
    // Both totals are read with the same settings, so they differ only by what the rounding
    // changed.
    m_totalBefore = EventLogModel::totalsOf(rows, m_settings).cost;
    m_totalAfter = EventLogModel::totalsOf(m_rows, m_settings).cost;
}

namespace {

// The total as the status bar shows it, or its words for why it cannot.
QString questionTotal(double cost, int decimals, const FormatSettings& settings) {
    try {
        // The cost goes in with zero elapsed days. When the total cannot be shown, the thrown
        // error's message stands in its place.
        return TotalsTexts::cost({0.0, cost}, decimals, settings);
    } catch (const TarnbyError& error) {
        return error.message();
    }
}

} // namespace

QString DecimalPlacesChange::question() const {
    const QString places =
        m_to == 1 ? StringTable::oneDecimalPlace() : StringTable::decimalPlacesCount().arg(m_to);
    // Rates come first: costs are named only when no rate is rounded. With neither rounded,
    // Example() gives 0 before and after.
    const bool rates = m_roundedRates > 0;
    const qsizetype count = rates ? m_roundedRates : m_roundedCosts;
    const Example example = (rates ? m_firstRate : m_firstCost).value_or(Example());
    const QString before = TextFormats::formatFixed(example.before, m_from, m_settings);
    const QString after = TextFormats::formatFixed(example.after, m_to, m_settings);
    const QString totalBefore = questionTotal(m_totalBefore, m_from, m_settings);
    const QString totalAfter = questionTotal(m_totalAfter, m_to, m_settings);
    // A single rounded amount takes the singular text, which has no count to fill in. The plural
    // text takes the count as its second argument.
    if (count == 1)
        return (rates ? StringTable::roundOneRateQuestion() : StringTable::roundOneCostQuestion())
            .arg(places, before, after, totalBefore, totalAfter);
    return (rates ? StringTable::roundRatesQuestion() : StringTable::roundCostsQuestion())
        .arg(places, QString::number(count), before, after, totalBefore, totalAfter);
}
