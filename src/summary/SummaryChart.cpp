/*
 * Draws a summary's periods with Qt Charts: hours as bars against the left axis, money as a line
 * against the right axis, and one category axis along the bottom shared by both. fitFor works out
 * from the font's metrics how many period names and axis figures fit in a given size, and make
 * builds a chart laid out by that fit. image, pngBytes and svgBytes each build a fresh chart, put
 * it into a scene of its own and paint it. save chooses SVG or PNG by the file's suffix and hands
 * the bytes to SafeFileWriter.
 */
#include "summary/SummaryChart.h"

#include "core/SafeFileWriter.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QSet>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Round figures at the ticks, from 0 or below; as many decimals in the labels as the steps
// between the ticks need.
void fitAxis(QValueAxis& axis, qreal low, qreal high, int ticks) {
    // The range always takes in zero. When every value is zero, low and high are both 0, and the
    // range becomes 0 to 1 so that the axis is not empty.
    low = std::min<qreal>(low, 0.0);
    high = std::max<qreal>(high, 0.0);
    axis.setRange(low, high > low ? high : low + 1.0);
    axis.setTickCount(ticks);
    axis.applyNiceNumbers();
    // The step is measured after applyNiceNumbers, which may move the ends and change the tick
    // count. It sets the labels' decimals: a step of 2 gives "%.0f", 0.5 gives "%.1f" and 0.05
    // gives "%.2f". The max with 1 keeps a single tick from dividing by zero.
    const qreal step = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    axis.setLabelFormat(QStringLiteral("%.") +
                        QString::number(step >= 1.0   ? 0
                                        : step >= 0.1 ? 1
                                                      : 2) +
                        u'f');
}

void styleAxis(QAbstractAxis& axis, const QPalette& palette, const QFont& font) {
    const QColor text = palette.color(QPalette::Text);
    axis.setLabelsFont(font);
    // A figure cut short reads as another: the periods' names are spaced so that they fit,
    // and the amounts take the room they need.
    axis.setTruncateLabels(false);
    axis.setLabelsColor(text);
    axis.setTitleBrush(text);
    axis.setLinePenColor(palette.color(QPalette::Mid));
    axis.setGridLineColor(palette.color(QPalette::Midlight));
}

} // namespace

// Only Period lines are drawn; the undated line and the total are dropped. When more than
// periodsDrawn remain, the ones at the front of the list are removed. For example, 1200 periods
// lose their first 200.
SummaryChart::SummaryChart(QList<SummaryLine> lines, FormatSettings settings, QPalette palette,
                           QFont font)
    : m_settings(std::move(settings)), m_palette(std::move(palette)), m_font(std::move(font)) {
    lines.removeIf([](const SummaryLine& line) { return line.kind != SummaryLine::Kind::Period; });
    if (lines.size() > periodsDrawn)
        lines.remove(0, lines.size() - periodsDrawn);
    m_periods = std::move(lines);
}

// Worked example: a width of 600 with 80 for each value axis leaves 440 across. A slot of 55 fits
// 8 names, so 20 periods are named every ceil(20/8) = 3rd. A height of 300 with a line height of
// 15 leaves 210 upwards, giving 210/30 + 1 = 8 ticks, clamped to 6. With no periods, the step is
// still 1.
SummaryChart::Fit SummaryChart::fitFor(QSizeF size) const {
    const QFontMetricsF metrics(m_font);
    qreal widest = 0;
    for (const SummaryLine& line : m_periods)
        widest = std::max(widest, metrics.horizontalAdvance(line.label));
    // The amounts' axes on either side take their labels' and titles' room; the periods' names
    // and the legend below, a line each and some space.
    const qreal valueAxis = metrics.horizontalAdvance(u"0,000,000"_s) + 2 * metrics.height();
    const qreal across = std::max<qreal>(size.width() - 2 * valueAxis, 1.0);
    const qreal slot = widest + metrics.horizontalAdvance(u"MM"_s);
    const qsizetype fitting = std::max<qsizetype>(qsizetype(across / slot), 1);
    const qreal upwards = size.height() - 6 * metrics.height();
    Fit fit;
    fit.labelStep = int(std::max<qsizetype>((m_periods.size() + fitting - 1) / fitting, 1));
    fit.ticks = std::clamp(int(upwards / (2 * metrics.height())) + 1, 2, 6);
    return fit;
}

QColor SummaryChart::moneyColour(const QPalette& palette) {
    return palette.color(QPalette::Text);
}

// The caller owns the returned chart. The unique_ptr holds it only until release, and the series
// and axes belong to it once they are added.
QChart* SummaryChart::make(QSizeF size) const {
    auto chart = std::make_unique<QChart>();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(m_settings.locale);
    chart->setBackgroundBrush(m_palette.brush(QPalette::Base));
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(m_palette.color(QPalette::Text));
    chart->legend()->setFont(m_font);

    const QColor barColour = m_palette.color(QPalette::Highlight);
    auto* hours = new QBarSet(QCoreApplication::translate("SummaryChart", "Hours"));
    hours->setColor(barColour);
    hours->setBorderColor(barColour.darker(130));
    auto* money = new QLineSeries;
    money->setName(
        QCoreApplication::translate("SummaryChart", "Cost (%1)").arg(m_settings.currencySymbol));
    money->setPen(QPen(moneyColour(m_palette), 2.0));

    // Every step-th period is named, under its own bar; the axis takes each name once only.
    const Fit fit = fitFor(size);
    const int step = fit.labelStep;
    money->setPointsVisible(step == 1); // points too close together make a blur
    // Each bar and point sits at its period's index, and the range of -0.5 to n-0.5 gives each one
    // a slot centred on its integer. Names are placed on those values, not between them.
    auto* periods = new QCategoryAxis;
    periods->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    periods->setRange(-0.5, qreal(m_periods.size()) - 0.5);
    periods->setStartValue(-0.5);
    QSet<QString> named;
    qreal lowHours = 0, highHours = 0, lowMoney = 0, highMoney = 0;
    for (qsizetype i = 0; i < m_periods.size(); ++i) {
        const SummaryLine& line = m_periods.at(i);
        // Seconds become hours, so 5400 seconds is 1.5. The lows and highs start from 0, so the
        // axes reach zero even when every amount is positive.
        const qreal lineHours = qreal(line.seconds) / 3600.0;
        const qreal lineMoney = line.cost.toDouble();
        hours->append(lineHours);
        money->append(qreal(i), lineMoney);
        if (i % step == 0) {
            QString name = line.label;
            // A name the axis already holds, such as "Jan" of a second year, gets a zero-width
            // space added each time it repeats. The names then stay distinct but read the same.
            while (named.contains(name)) // the same short name in another year
                name += QChar(0x200B);   // a zero-width space
            named.insert(name);
            periods->append(name, qreal(i));
        }
        lowHours = std::min(lowHours, lineHours);
        highHours = std::max(highHours, lineHours);
        lowMoney = std::min(lowMoney, lineMoney);
        highMoney = std::max(highMoney, lineMoney);
    }
    auto* bars = new QBarSeries;
    bars->append(hours);
    chart->addSeries(bars);
    chart->addSeries(money);

    auto* hoursAxis = new QValueAxis;
    hoursAxis->setTitleText(QCoreApplication::translate("SummaryChart", "Hours"));
    fitAxis(*hoursAxis, lowHours, highHours, fit.ticks);
    auto* moneyAxis = new QValueAxis;
    moneyAxis->setTitleText(money->name());
    moneyAxis->setGridLineVisible(false); // one grid, the hours'
    fitAxis(*moneyAxis, lowMoney, highMoney, fit.ticks);
    chart->addAxis(periods, Qt::AlignBottom);
    chart->addAxis(hoursAxis, Qt::AlignLeft);
    chart->addAxis(moneyAxis, Qt::AlignRight);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(periods), static_cast<QAbstractAxis*>(hoursAxis),
          static_cast<QAbstractAxis*>(moneyAxis)})
        styleAxis(*axis, m_palette, m_font);
    bars->attachAxis(periods);
    bars->attachAxis(hoursAxis);
    money->attachAxis(periods);
    money->attachAxis(moneyAxis);
    return chart.release();
}

namespace {

// Draws `chart`, which the scene takes, `size` big through `painter`.
void render(QChart* chart, QSize size, QPainter& painter) {
    // The scene takes the chart and deletes it along with itself when this function returns, so
    // each call needs a chart made for it alone. Rendering the same area into the same area draws
    // one to one.
    QGraphicsScene scene;
    scene.addItem(chart);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(area);
    chart->layout()->activate(); // laid out now, not when the event loop comes round
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
}

} // namespace

QImage SummaryChart::image(QSize size, qreal scale) const {
    // For example, a size of 624 by 360 at scale 3 gives 1872 by 1080 device pixels. The device
    // pixel ratio lets the chart paint in logical pixels. The image is filled first because QImage
    // does not clear its pixels.
    QImage picture(size * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(m_palette.color(QPalette::Base));
    QPainter painter(&picture);
    render(make(size), size, painter);
    painter.end();
    return picture;
}

QByteArray SummaryChart::pngBytes(QSize size, qreal scale) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is encoded into memory, so a file is written only by save, through SafeFileWriter.
    buffer.open(QIODevice::WriteOnly);
    image(size, scale).save(&buffer, "PNG");
    return bytes;
}

QByteArray SummaryChart::svgBytes(QSize size, const QString& title) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // With the view box equal to the size, one unit of the SVG is one logical pixel of the chart.
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter(&generator);
    render(make(size), size, painter);
    painter.end();
    return bytes;
}

void SummaryChart::save(const QString& fileName, QSize size, const QString& title) const {
    // "Chart.SVG" is also saved as SVG. Any other suffix gives a PNG at twice the size in device
    // pixels.
    const bool svg = QFileInfo(fileName).suffix().compare(u"svg", Qt::CaseInsensitive) == 0;
    SafeFileWriter::write(fileName, svg ? svgBytes(size, title) : pngBytes(size, 2.0));
}
