#include "LogExporter.h"

#include "SafeFileWriter.h"
#include "TextEncoding.h"

#include <QFileInfo>
#include <QStringView>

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

// Appends in pieces between the quotes so that a text without quotes costs one copy.
void appendQuoted(QString& out, QStringView text) {
    out += quote;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(quote); at >= 0; at = text.indexOf(quote, from)) {
        out += text.mid(from, at + 1 - from);
        out += quote;
        from = at + 1;
    }
    out += text.mid(from);
    out += quote;
}

qsizetype estimatedLength(const EventRows& rows) {
    qsizetype length = 64;
    for (const EventRow& row : rows) {
        length += lineEnd.size();
        for (const QString& text : row)
            length += text.size() + 3; // two quotes and a separator
    }
    return length;
}

} // namespace

QChar LogExporter::separatorForFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(name).mid(dot);
    return isCsvExtension(extension) ? u',' : u'\t';
}

QByteArray LogExporter::exportBytes(const EventRows& rows, QChar separator) {
    QString text;
    text.reserve(estimatedLength(rows));

    for (std::size_t i = 0; i < std::size(headingWords); ++i) {
        if (i > 0)
            text += separator;
        text += headingWords[i];
    }
    text += lineEnd;

    for (const EventRow& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += separator;
            appendQuoted(text, row[i]);
        }
        text += lineEnd;
    }
    return TextEncoding::encode(text);
}

void LogExporter::exportToFile(const QString& fileName, const EventRows& rows) {
    SafeFileWriter::write(fileName, exportBytes(rows, separatorForFileName(fileName)));
}
