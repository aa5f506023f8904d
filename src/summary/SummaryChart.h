#pragma once

#include "core/FormatSettings.h"
#include "core/LogSummary.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QSize>
#include <QSizeF>
#include <QString>

class QChart;

/// The chart of a summary: each period's hours as a bar on the left axis and its money as a line
/// on an axis of its own on the right, in the colours of the desktop's palette, its numbers in
/// the regional format. Undated events and the total are in the table only. The same chart goes
/// on the screen, into a PNG or SVG file and onto paper.
class SummaryChart {
public:
    /// The chart's texts are set in `font`.
    SummaryChart(QList<SummaryLine> lines, FormatSettings settings, QPalette palette, QFont font);

    /// How a chart of some size is laid out so that its texts do not overlap: every how many
    /// periods one is named, and how many figures each amount's axis shows.
    struct Fit {
        int labelStep = 1;
        int ticks = 6;
        friend bool operator==(const Fit&, const Fit&) = default;
    };
    Fit fitFor(QSizeF size) const;

    /// A chart of its own, for a view (which then owns it) or a picture: a chart belongs to one
    /// scene only. It is laid out for `size`.
    QChart* make(QSizeF size) const;
    /// Bars thinner than a pixel show nothing but take long to draw: of more periods than
    /// this, the chart shows the latest.
    static constexpr qsizetype periodsDrawn = 1000;

    /// Whether there is any period to draw.
    bool isEmpty() const { return m_periods.isEmpty(); }

    /// The chart drawn `size` big in logical pixels, at `scale` device pixels to each.
    QImage image(QSize size, qreal scale) const;
    QByteArray pngBytes(QSize size, qreal scale) const;
    QByteArray svgBytes(QSize size, const QString& title) const;
    /// Writes the chart as SVG for a name ending ".svg" in any letter case, as PNG at twice the
    /// size otherwise, in place of the file. Throws TarnbyError naming the file when it cannot
    /// be written; a file of that name is then left as it was.
    void save(const QString& fileName, QSize size, const QString& title) const;

    /// The colour of the money's line: the palette's text, which stands apart from the bars in
    /// the highlight colour on a light desktop and a dark one alike.
    static QColor moneyColour(const QPalette& palette);

private:
    QList<SummaryLine> m_periods; // the lines drawn: neither undated nor total
    FormatSettings m_settings;
    QPalette m_palette;
    QFont m_font;
};
