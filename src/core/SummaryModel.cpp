/*
 * Presents summary lines as a flat four-column table for Qt views, and builds the same row texts
 * for other uses. setLines() swaps the rows and the money's decimal places in one model reset.
 * data() and texts() both format rows through textsOf(): the view always with currency, texts() in
 * the form asked. Headings come from one array, translated for display or kept as written for
 * files.
 */
#include "core/SummaryModel.h"

#include "core/TextFormats.h"

SummaryModel::SummaryModel(FormatSettings settings, QObject* parent)
    : QAbstractTableModel(parent), m_settings(std::move(settings)) {}

void SummaryModel::setLines(QList<SummaryLine> lines, int decimals) {
    // A reset makes attached views drop every cached row and index, since the whole list and the
    // decimals change together.
    beginResetModel();
    m_lines = std::move(lines);
    m_decimals = decimals;
    endResetModel();
}

QList<QStringList> SummaryModel::texts(Money money) const {
    QList<QStringList> texts;
    texts.reserve(m_lines.size());
    for (const SummaryLine& line : m_lines)
        texts.append(textsOf(line, m_decimals, m_settings, money));
    return texts;
}

namespace {

// These are marked under the SummaryModel context, so tr() in headings() finds their translations;
// their order follows the Column enum.
constexpr const char* headingTexts[] = {
    QT_TRANSLATE_NOOP("SummaryModel", "Period"), QT_TRANSLATE_NOOP("SummaryModel", "Events"),
    QT_TRANSLATE_NOOP("SummaryModel", "Time"), QT_TRANSLATE_NOOP("SummaryModel", "Cost")};

} // namespace

QStringList SummaryModel::headings() {
    QStringList headings;
    for (const char* text : headingTexts)
        headings << tr(text);
    return headings;
}

QStringList SummaryModel::fileHeadings() {
    QStringList headings;
    for (const char* text : headingTexts)
        headings << QString::fromLatin1(text);
    return headings;
}

QStringList SummaryModel::textsOf(const SummaryLine& line, int decimals,
                                  const FormatSettings& settings, Money money) {
    // Fixed turns the cost into a double first and formats that plain number, while Currency
    // formats the cost value itself.
    const QString cost = money == Money::Currency
                             ? TextFormats::formatCurrency(line.cost, decimals, settings)
                             : TextFormats::formatFixed(line.cost.toDouble(), decimals, settings);
    return {line.name, QString::number(line.events), LogSummary::timeText(line.seconds), cost};
}

int SummaryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_lines.size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const {
    // Rejects an index out of range or with a parent, since the table is flat; the at() below then
    // stays within the rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SummaryLine& line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Builds all four texts of the row to return the one column asked.
        return textsOf(line, m_decimals, m_settings).at(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter | (index.column() == Period ? Qt::AlignLeading : Qt::AlignTrailing));
    case lineKindRole:
        return int(line.kind);
    default:
        return {};
    }
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return headings().at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (section == Period ? Qt::AlignLeading : Qt::AlignTrailing));
    return {};
}
