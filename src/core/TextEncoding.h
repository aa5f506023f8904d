#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// How the program's text files (the data file and the export) turn into bytes and back.
namespace TextEncoding {

/// The locale's encoding, which is UTF-8 on every current Linux system. No byte-order mark.
QByteArray encode(QStringView text);

/// One line of a text file, without its line end: read as UTF-8 when it is valid UTF-8, otherwise
/// as Windows-1252, so a file written on a Windows system keeps its accented letters and one
/// stray byte garbles no more than its own line. A byte-order mark is kept as a character, and a
/// NUL reads as a space. Writes the text from `out` on, at most `line.size()` characters, and
/// returns where it ends.
QChar* decodeLine(QByteArrayView line, QChar* out);
QString decodeLine(QByteArrayView line);

} // namespace TextEncoding
