#include "core/LogExporter.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"

#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace {

constexpr QStringView headingWords[] = {u"Date", u"Start", u"End",     u"Elapsed",
                                        u"Rate", u"Cost",  u"Comments"};
constexpr QStringView lineEnd = u"\r\n";
constexpr QChar quote = u'"';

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

qsizetype quoteCount(QStringView text) {
    return std::count(text.begin(), text.end(), quote);
}

// The exact length of the text, so that it is built in one allocation with no checks per
// character.
qsizetype exportLength(const EventRows& rows) {
    qsizetype length = lineEnd.size() + qsizetype(std::size(headingWords)) - 1;
    for (const QStringView word : headingWords)
        length += word.size();
    for (const EventRow& row : rows) {
        length += lineEnd.size() + std::max<qsizetype>(row.size() - 1, 0);
        for (qsizetype i = 0; i < row.size(); ++i)
            length += row.view(i).size() + quoteCount(row.view(i)) + 2;
    }
    return length;
}

QChar* append(QChar* out, QStringView text) {
    return std::copy(text.begin(), text.end(), out);
}

// A line break inside a field would split the record for any reader that goes line by line; it
// becomes a space, as in the data file.
QChar* appendQuoted(QChar* out, QStringView text) {
    *out++ = quote;
    QChar* const fieldStart = out;
    auto from = text.begin();
    for (auto at = std::find(from, text.end(), quote); at != text.end();
         at = std::find(from, text.end(), quote)) {
        out = std::copy(from, at + 1, out);
        *out++ = quote;
        from = at + 1;
    }
    out = std::copy(from, text.end(), out);
    std::replace_if(
        fieldStart, out, [](QChar c) { return c == u'\r' || c == u'\n'; }, QChar(u' '));
    *out++ = quote;
    return out;
}

} // namespace

QChar LogExporter::separatorForFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(name).mid(dot);
    return isCsvExtension(extension) ? u',' : u'\t';
}

QString LogExporter::exportText(const EventRows& rows, QChar separator) {
    QString text(exportLength(rows), Qt::Uninitialized);
    QChar* out = text.data();

    for (std::size_t i = 0; i < std::size(headingWords); ++i) {
        if (i > 0)
            *out++ = separator;
        out = append(out, headingWords[i]);
    }
    out = append(out, lineEnd);

    for (const EventRow& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                *out++ = separator;
            out = appendQuoted(out, row.view(i));
        }
        out = append(out, lineEnd);
    }
    Q_ASSERT(out == text.data() + text.size());
    return text;
}

QByteArray LogExporter::exportBytes(const EventRows& rows, QChar separator) {
    return TextEncoding::encode(exportText(rows, separator));
}

void LogExporter::exportToFile(const QString& fileName, const EventRows& rows) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToExport.arg(fileName), [&] {
        SafeFileWriter::write(fileName, exportBytes(rows, separatorForFileName(fileName)));
    });
}
