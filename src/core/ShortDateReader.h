#pragma once

#include "core/FormatSettings.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

/// Reads dates written in the short date format of the regional settings, as the log's Date
/// column holds them. A log holds a million of them, so a format of numbers and separators
/// ("dd/MM/yyyy", "M/d/yyyy", "yyyy-MM-dd") is read by a loop of its own; any other (month
/// names, say) goes to the locale's parser. Safe to use from several threads at once.
class ShortDateReader {
public:
    explicit ShortDateReader(const FormatSettings& settings);

    /// The date `text` names, or an invalid date when it names none.
    QDate read(QStringView text) const;

    /// A date a person typed: the ISO form 2026-12-17, or the short date format.
    static QDate readTyped(QStringView text, const FormatSettings& settings);

private:
    enum class Part : quint8 { Day, Month, Year, Text };
    struct Piece {
        Part part;
        QString text; // for Text
    };

    QDate readNumbers(QStringView text) const;

    QList<Piece> m_pieces; // the pattern in pieces, when it is numbers and separators only
    bool m_numbersOnly = false;
    QLocale m_locale;
    QString m_pattern;
};
