#include "core/LogExporter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/SafeFileStream.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"

#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr QStringView headingWords[] = {u"Date", u"Start", u"End",     u"Elapsed",
                                        u"Rate", u"Cost",  u"Comments"};
constexpr QStringView lineEnd = u"\r\n";
constexpr QChar quote = u'"';
// How many rows a part of an export file holds: a few megabytes of text.
constexpr qsizetype rowsPerPart = 20'000;

// Fold A-Z only: a Unicode-aware comparison would also accept look-alikes such as the long s.
bool isCsvExtension(QStringView extension) {
    constexpr QStringView csv = u".csv";
    if (extension.size() != csv.size())
        return false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        char16_t c = extension[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != csv[i].unicode())
            return false;
    }
    return true;
}

// The file's size when every text is ASCII and holds no double quote: the heading line, then
// each text quoted, separated and each line ended.
qsizetype asciiSize(const EventRows& rows) {
    qsizetype size = lineEnd.size() + qsizetype(std::size(headingWords)) - 1;
    for (const QStringView word : headingWords)
        size += word.size();
    for (const EventRow& row : rows)
        size += lineEnd.size() + row.textLength() + std::max<qsizetype>(3 * row.size() - 1, 0);
    return size;
}

// A line break inside a field would split the record for any reader that goes line by line; it
// becomes a space, as in the data file.
void appendQuoted(TextEncoding::Utf8Builder& out, QStringView text) {
    out.append('"');
    const qsizetype fieldStart = out.size();
    for (auto from = text.begin();;) {
        const auto at = std::find(from, text.end(), quote);
        if (at == text.end()) {
            out.append(QStringView(from, text.end()));
            break;
        }
        out.append(QStringView(from, at + 1));
        out.append('"');
        from = at + 1;
    }
    out.blankLineBreaksFrom(fieldStart, false);
    out.append('"');
}

// One line of the file: its fields separated, each quoted but those of the heading, which are
// the program's own words, and the line ended.
template <typename FieldAt>
void appendLine(TextEncoding::Utf8Builder& out, qsizetype count, FieldAt fieldAt, char separator,
                bool quoted) {
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            out.append(separator);
        if (quoted)
            appendQuoted(out, fieldAt(i));
        else
            out.append(fieldAt(i));
    }
    out.append(lineEnd);
}

} // namespace

QChar LogExporter::separatorForFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(name).mid(dot);
    return isCsvExtension(extension) ? u',' : u'\t';
}

QString LogExporter::exportText(const EventRows& rows, QChar separator) {
    return QString::fromUtf8(exportBytes(rows, separator));
}

namespace {

void appendHeading(TextEncoding::Utf8Builder& out, char separator) {
    appendLine(
        out, qsizetype(std::size(headingWords)), [](qsizetype i) { return headingWords[i]; },
        separator, false);
}

void appendRow(TextEncoding::Utf8Builder& out, const EventRow& row, char separator) {
    appendLine(
        out, row.size(), [&row](qsizetype i) { return row.view(i); }, separator, true);
}

char separatorByte(QChar separator) {
    Q_ASSERT(separator.unicode() < 0x80);
    return static_cast<char>(separator.unicode());
}

} // namespace

QByteArray LogExporter::exportBytes(const EventRows& rows, QChar separator,
                                    TaskProgress* progress) {
    const char separatorAscii = separatorByte(separator);
    TextEncoding::Utf8Builder out(asciiSize(rows));
    appendHeading(out, separatorAscii);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        TaskProgress::reachRow(progress, index, rows.size());
        appendRow(out, rows.at(index), separatorAscii);
    }
    return out.take();
}

QByteArray LogExporter::tableBytes(const QStringList& heading, const QList<QStringList>& lines,
                                   QChar separator) {
    const char separatorAscii = separatorByte(separator);
    const auto fieldsOf = [](const QStringList& fields) {
        return [&fields](qsizetype i) { return QStringView(fields.at(i)); };
    };
    TextEncoding::Utf8Builder out(256);
    appendLine(out, heading.size(), fieldsOf(heading), separatorAscii, false);
    for (const QStringList& line : lines)
        appendLine(out, line.size(), fieldsOf(line), separatorAscii, true);
    return out.take();
}

void LogExporter::tableToFile(const QString& fileName, const QStringList& heading,
                              const QList<QStringList>& lines) {
    SafeFileWriter::write(fileName, tableBytes(heading, lines, separatorForFileName(fileName)));
}

void LogExporter::exportToFile(const QString& fileName, const EventRows& rows,
                               TaskProgress* progress) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToExport().arg(fileName), [&] {
        const char separator = separatorByte(separatorForFileName(fileName));
        if (progress)
            progress->beginPhase(0.0, 1.0, rows.size());
        SafeFileStream file(fileName);
        // Built and written a few rows at a time, the parts built on every core at once: the
        // whole text of a long log is never held, nor given fresh memory page by page.
        std::vector<TextEncoding::Utf8Builder> parts(coreCount(), TextEncoding::Utf8Builder(0));
        appendHeading(parts.front(), separator);
        file.append(parts.front().bytes());
        const qsizetype partRows = rowsPerPart;
        const qsizetype roundRows = partRows * qsizetype(parts.size());
        for (qsizetype from = 0; from < rows.size(); from += roundRows) {
            forEachSlice(
                qsizetype(parts.size()),
                [&](qsizetype begin, qsizetype end) {
                    for (qsizetype part = begin; part < end; ++part) {
                        TextEncoding::Utf8Builder& out = parts[std::size_t(part)];
                        out.clear();
                        const qsizetype first = std::min(from + part * partRows, rows.size());
                        const qsizetype last = std::min(first + partRows, rows.size());
                        for (qsizetype index = first; index < last; ++index) {
                            TaskProgress::reachRow(progress, index - first, last - first);
                            appendRow(out, rows.at(index), separator);
                        }
                    }
                },
                1);
            for (const TextEncoding::Utf8Builder& part : parts)
                file.append(part.bytes());
        }
        file.commit();
    });
}
