#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// How the program's text files (the data file and the export) turn into bytes and back.
namespace TextEncoding {

/// The locale's encoding, which is UTF-8 on every current Linux system. No byte-order mark.
QByteArray encode(QStringView text);

/// Line by line, lines ending at CR or LF: a line that is valid UTF-8 is read as UTF-8, any
/// other as Windows-1252, so a file written on a Windows system keeps its accented letters and
/// one stray byte garbles no more than its own line. A byte-order mark is kept as a character.
QString decode(QByteArrayView bytes);

} // namespace TextEncoding
