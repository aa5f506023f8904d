#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QTextDocument;

/// How a line of the report is set: the title block (large, bold, centred), the column heading
/// (small and bold) or any other line (small).
enum class ReportStyle { Title, Heading, Body };

/// One line of the report as composed, before it is laid out on paper.
struct ReportLine {
    QString text;
    ReportStyle style = ReportStyle::Body;
};

/// The lines of a report, each composed when it is asked for, so that the report of a long log
/// is never held whole: a page needs only its own lines.
class ReportLines {
public:
    using Compose = std::function<ReportLine(qsizetype index)>;

    ReportLines(qsizetype count, Compose compose) : m_count(count), m_compose(std::move(compose)) {}

    qsizetype count() const { return m_count; }
    /// Line `index`, from 0 to count() - 1.
    ReportLine at(qsizetype index) const { return m_compose(index); }

    /// The lines of a report document as ReportBuilder::build composed it; the document must
    /// outlive them.
    static ReportLines of(const QTextDocument& document);

private:
    qsizetype m_count;
    Compose m_compose;
};
