#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// How the program's text files (the data file and the export) turn into bytes and back.
namespace TextEncoding {

/// The locale's encoding, which is UTF-8 on every current Linux system. No byte-order mark.
QByteArray encode(QStringView text);

/// Bytes that are valid UTF-8 are read as UTF-8; anything else as Windows-1252, so a file
/// written on a Windows system keeps its accented letters.
QString decode(QByteArrayView bytes);

} // namespace TextEncoding
