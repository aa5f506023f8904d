#include "report/ReportTypesetter.h"

#include "report/ReportBuilder.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

// Qt keeps lengths in 64ths of a point, a length in points cut to them toward zero.
int fixedOf(qreal points) {
    return int(points * 64);
}

qreal pointsOf(int fixed) {
    return fixed / 64.0;
}

// How far a field is laid out: wider than any paper, within Qt's range of lengths.
constexpr qreal unboundedWidth = 1e6;
// Fields shaped once and kept for when they come again; comments repeat, but need not.
constexpr qsizetype maximumFieldsKept = 4096;

// The heights of a line as a document lays it out, with its leading: a line moves the next down
// by its whole height rounded up to a point, and needs its own height on the page.
ReportTypesetter::TextLine heightsOf(const QTextLine& line) {
    ReportTypesetter::TextLine heights;
    heights.height = fixedOf(qCeil(line.ascent() + line.descent() + line.leading()));
    heights.breakHeight = fixedOf(line.height());
    heights.bottom = heights.breakHeight;
    return heights;
}

bool sameHeights(const ReportTypesetter::TextLine& a, const ReportTypesetter::TextLine& b) {
    return a.height == b.height && a.breakHeight == b.breakHeight && a.bottom == b.bottom;
}

// Characters that are set left to right in any line that holds them, and never start a change
// of direction, a break or a control: Latin, Greek, Cyrillic and Armenian letters, combining
// marks, and the punctuation and currency signs of the general blocks.
bool setLeftToRight(QChar character) {
    const char16_t code = character.unicode();
    if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0xad)
        return false;
    if (code < 0x0590)
        return true;
    return code >= 0x2010 && code < 0x20d0 && !(code >= 0x2028 && code <= 0x202e) &&
           !(code >= 0x2060 && code <= 0x206f);
}

// A field laid out alone in `font`, as a document's line lays it out: design metrics, leading
// included, and the spaces at its end counted, since a tab after them starts after them.
struct FieldLayout {
    FieldLayout(const QString& text, const QFont& font) : layout(text, font) {
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(unboundedWidth);
        layout.endLayout();
    }
    QTextLayout layout;
    QTextLine line;
};

} // namespace

ReportTypesetter::ReportTypesetter(qreal pageWidth)
    : m_family(ReportBuilder::fontFamily()),
      m_bodyFont(ReportBuilder::font(m_family, ReportStyle::Body)), m_pageWidth(fixedOf(pageWidth)),
      m_lineWidth(m_pageWidth - 2 * fixedOf(ReportBuilder::indent)),
      m_pairs(std::size_t(characterCount) * characterCount) {
    for (const QTextOption::Tab& tab : ReportBuilder::tabPositions())
        m_tabStops.push_back(fixedOf(tab.position));
    // The face's own line: a digit, which every face has.
    const FieldLayout sample(QStringLiteral("0"), m_bodyFont);
    m_plainLine = heightsOf(sample.line);
    const QList<QGlyphRun> runs = sample.layout.glyphRuns();
    if (!runs.isEmpty() && !runs.constFirst().positions().isEmpty()) {
        m_rawFont = runs.constFirst().rawFont();
        m_baseline = runs.constFirst().positions().constFirst().y();
        const Glyph& space = glyph(u' ');
        if (space.plain)
            m_spaceGlyph = space.index;
    }
}

QList<ReportTypesetter::TextLine> ReportTypesetter::set(const ReportLine& line, bool withGlyphs) {
    if (line.style == ReportStyle::Body && !line.text.isEmpty() && m_rawFont.isValid()) {
        TextLine set;
        if (setFields(line.text, withGlyphs, set))
            return {set};
    }
    return setAsParagraph(line, withGlyphs);
}

bool ReportTypesetter::setFields(const QString& text, bool withGlyphs, TextLine& line) {
    if (!std::all_of(text.begin(), text.end(), [](QChar character) {
            return character == u'\t' || setLeftToRight(character);
        }))
        return false;
    const int indent = fixedOf(ReportBuilder::indent);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    int x = 0; // from the indent
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = text.indexOf(u'\t', from);
        const QStringView part =
            QStringView(text).sliced(from, (tab < 0 ? text.size() : tab) - from);
        const qreal left = pointsOf(indent + x);
        if (composable(part)) {
            int previous = -1;
            for (const QChar character : part) {
                const int code = character.unicode();
                if (previous >= 0)
                    x += pair(previous, code).kerning;
                previous = code;
                // A space draws nothing: its glyph would only lengthen the file.
                if (withGlyphs && code != u' ') {
                    glyphs.append(glyph(code).index);
                    positions.append(QPointF(pointsOf(indent + x), m_baseline));
                }
                x += glyph(code).advance;
            }
        } else {
            const Field& shaped = field(part);
            if (!shaped.plain)
                return false;
            if (withGlyphs) {
                for (qsizetype i = 0; i < shaped.glyphs.size(); ++i) {
                    if (shaped.glyphs.at(i) == m_spaceGlyph)
                        continue;
                    glyphs.append(shaped.glyphs.at(i));
                    positions.append(shaped.positions.at(i) + QPointF(left, 0.0));
                }
            }
            x += shaped.width;
        }
        if (tab < 0)
            break;
        // A tab goes to the first stop beyond the text before it.
        const auto stop = std::upper_bound(m_tabStops.begin(), m_tabStops.end(), x);
        if (stop == m_tabStops.end())
            return false;
        x = *stop;
        from = tab + 1;
    }
    // A line that might not fit is left to the document, which wraps it: Qt also counts what the
    // last glyph reaches out beyond its advance.
    if (x + fixedOf(ReportBuilder::bodySize) > m_lineWidth)
        return false;
    line = m_plainLine;
    if (withGlyphs && !glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        line.glyphs = {run};
    }
    return true;
}

QList<ReportTypesetter::TextLine> ReportTypesetter::setAsParagraph(const ReportLine& line,
                                                                   bool withGlyphs) const {
    const std::unique_ptr<QTextDocument> document = ReportBuilder::paragraph(line, m_family);
    document->setTextWidth(pointsOf(m_pageWidth));
    (void)document->documentLayout()->documentSize(); // lays it out
    const QTextLayout* layout = document->begin().layout();
    QList<TextLine> lines;
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine textLine = layout->lineAt(index);
        TextLine set = heightsOf(textLine);
        if (withGlyphs) {
            // From the paragraph's top to the line's.
            const QPointF offset(0.0, -textLine.y());
            for (QGlyphRun run : textLine.glyphRuns()) {
                QList<QPointF> positions = run.positions();
                for (QPointF& position : positions)
                    position += offset;
                run.setPositions(positions);
                set.glyphs.append(run);
            }
        }
        lines.append(set);
    }
    return lines;
}

const ReportTypesetter::Field& ReportTypesetter::field(QStringView text) {
    const QString key = text.toString();
    if (const auto kept = m_fields.constFind(key); kept != m_fields.constEnd())
        return *kept;
    if (m_fields.size() >= maximumFieldsKept)
        m_fields.clear();
    return *m_fields.insert(key, shape(text));
}

ReportTypesetter::Field ReportTypesetter::shape(QStringView text) const {
    const FieldLayout shaped(text.toString(), m_bodyFont);
    Field field;
    field.width = fixedOf(shaped.line.horizontalAdvance());
    const QList<QGlyphRun> runs = shaped.layout.glyphRuns();
    // Only glyphs of the face itself, on its own baseline, leave the line as the face sets it.
    field.plain = sameHeights(heightsOf(shaped.line), m_plainLine) && runs.size() <= 1 &&
                  (runs.isEmpty() || runs.constFirst().rawFont() == m_rawFont);
    if (field.plain && !runs.isEmpty()) {
        field.glyphs = runs.constFirst().glyphIndexes();
        field.positions = runs.constFirst().positions();
    }
    return field;
}

bool ReportTypesetter::composable(QStringView text) {
    int previous = -1;
    for (const QChar character : text) {
        const int code = character.unicode();
        if (code < firstCharacter || code >= firstCharacter + characterCount || !glyph(code).plain)
            return false;
        if (previous >= 0 && pair(previous, code).changes)
            return false;
        previous = code;
    }
    return true;
}

const ReportTypesetter::Glyph& ReportTypesetter::glyph(int character) {
    const int at = character - firstCharacter;
    if (m_glyphKnown[at])
        return m_glyphs[at];
    m_glyphKnown[at] = true;
    Glyph& glyph = m_glyphs[at];
    const FieldLayout alone(QString(QChar(char16_t(character))), m_bodyFont);
    const QList<QGlyphRun> runs = alone.layout.glyphRuns();
    if (runs.size() != 1 || runs.constFirst().glyphIndexes().size() != 1 ||
        runs.constFirst().rawFont() != m_rawFont ||
        runs.constFirst().positions().constFirst() != QPointF(0.0, m_baseline) ||
        !sameHeights(heightsOf(alone.line), m_plainLine))
        return glyph;
    glyph.index = runs.constFirst().glyphIndexes().constFirst();
    glyph.advance = fixedOf(alone.line.horizontalAdvance());
    glyph.plain = true;
    return glyph;
}

const ReportTypesetter::Pair& ReportTypesetter::pair(int first, int second) {
    Pair& known = m_pairs[std::size_t(first - firstCharacter) * characterCount +
                          std::size_t(second - firstCharacter)];
    if (known.tried)
        return known;
    known.tried = true;
    // Shaped together, the two must give their own glyphs one after the other, the second at
    // most moved by kerning: no ligature, nothing else that changes with what stands beside it.
    const Glyph& a = glyph(first);
    const Glyph& b = glyph(second);
    const QChar characters[] = {QChar(char16_t(first)), QChar(char16_t(second))};
    const FieldLayout together(QString(characters, 2), m_bodyFont);
    const QList<QGlyphRun> runs = together.layout.glyphRuns();
    if (runs.size() != 1 || runs.constFirst().rawFont() != m_rawFont ||
        runs.constFirst().glyphIndexes() != QList<quint32>{a.index, b.index})
        return known;
    const QList<QPointF> positions = runs.constFirst().positions();
    const int kerning = fixedOf(positions.at(1).x()) - a.advance;
    known.changes = positions.at(0) != QPointF(0.0, m_baseline) ||
                    positions.at(1).y() != m_baseline ||
                    pointsOf(a.advance + kerning) != positions.at(1).x() ||
                    fixedOf(together.line.horizontalAdvance()) != a.advance + kerning + b.advance;
    known.kerning = known.changes ? 0 : kerning;
    return known;
}
