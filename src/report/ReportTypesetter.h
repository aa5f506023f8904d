#pragma once

#include "report/ReportLines.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <array>
#include <optional>
#include <vector>

/// Lays the report's lines out across the paper's width exactly as a QTextDocument of the whole
/// report would, one line at a time, so that a report of any length is set in the memory of a
/// page.
///
/// A line of an event, the bulk of any report, is set field by field: each field between tabs
/// starts at its tab stop and is shaped alone, as Qt shapes it within the line. Fields of plain
/// characters whose every neighbouring pair the face sets as the two glyphs alone, at most
/// kerned (dates, times, amounts), are put together from the glyphs of their characters; other
/// fields are shaped once and kept for when they come again. Anything else (the title block, a line
/// that wraps, text set right to left, characters from another face) is laid out by a document of
/// that line alone. Lengths are held as Qt holds them, in 64ths of a point, so that the results are
/// exactly Qt's.
class ReportTypesetter {
public:
    /// One line on paper.
    struct TextLine {
        int height = 0;      // how far below its top the next line starts, in 64ths of a point
        int breakHeight = 0; // how much of the page it needs below its top
        int bottom = 0;      // where its paragraph ends below its top when it is the last line
        /// The glyphs, positioned from the line's top and the printable area's left edge.
        QList<QGlyphRun> glyphs;
    };

    /// `pageWidth` is the printable area's width in points.
    explicit ReportTypesetter(qreal pageWidth);

    /// The lines on paper of `line`: one, or more where a long text wraps. Without `withGlyphs`
    /// only their heights are worked out.
    QList<TextLine> set(const ReportLine& line, bool withGlyphs = true);

private:
    // A field's glyphs in the face of the event lines, from its left end and the line's top.
    struct Field {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        int width = 0;      // trailing spaces included, as a tab after them counts them
        bool plain = false; // shaped in the face itself with its metrics, in one run
    };
    // How the second of two characters follows the first when they are shaped together.
    struct Pair {
        bool tried = false;
        bool changes = true; // anything but kerning: the text is shaped whole
        int kerning = 0;
    };
    struct Glyph {
        quint32 index = 0;
        int advance = 0;
        bool plain = false;
    };
    static constexpr int firstCharacter = 0x20; // the printable ASCII characters
    static constexpr int characterCount = 0x7f - firstCharacter;

    bool setFields(const QString& text, bool withGlyphs, TextLine& line);
    QList<TextLine> setAsParagraph(const ReportLine& line, bool withGlyphs) const;
    const Field& field(QStringView text);
    Field shape(QStringView text) const;
    bool composable(QStringView text);
    const Pair& pair(int first, int second);
    const Glyph& glyph(int character);

    QString m_family;
    QFont m_bodyFont;
    int m_pageWidth = 0;         // 64ths of a point
    int m_lineWidth = 0;         // between the indents
    std::vector<int> m_tabStops; // from the indent
    TextLine m_plainLine;        // the heights of a line of the event lines' face
    qreal m_baseline = 0;
    QRawFont m_rawFont;
    std::optional<quint32> m_spaceGlyph; // the face's blank space, left out of the lines drawn
    std::array<Glyph, characterCount> m_glyphs;
    std::array<bool, characterCount> m_glyphKnown{};
    std::vector<Pair> m_pairs; // for each pair of characters, the first's row

    QHash<QString, Field> m_fields;
};
