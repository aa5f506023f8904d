#include "summary/SummaryChart.h"

#include "core/SafeFileWriter.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <memory>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("SummaryChart", text);
}

// Round figures at the ticks, from 0 or below; as many decimals in the labels as the steps
// between the ticks need.
void fit(QValueAxis& axis, qreal low, qreal high) {
    low = std::min<qreal>(low, 0.0);
    high = std::max<qreal>(high, 0.0);
    axis.setRange(low, high > low ? high : low + 1.0);
    axis.applyNiceNumbers();
    const qreal step = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    axis.setLabelFormat(QStringLiteral("%.") +
                        QString::number(step >= 1.0   ? 0
                                        : step >= 0.1 ? 1
                                                      : 2) +
                        u'f');
}

void styleAxis(QAbstractAxis& axis, const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    axis.setLabelsColor(text);
    axis.setTitleBrush(text);
    axis.setLinePenColor(palette.color(QPalette::Mid));
    axis.setGridLineColor(palette.color(QPalette::Midlight));
}

// Category labels lie across the axis until there are too many for that to read.
constexpr int periodsLyingAcross = 8;

} // namespace

SummaryChart::SummaryChart(QList<SummaryLine> lines, FormatSettings settings, QPalette palette)
    : m_settings(std::move(settings)), m_palette(std::move(palette)) {
    lines.removeIf([](const SummaryLine& line) { return line.kind != SummaryLine::Kind::Period; });
    m_periods = std::move(lines);
}

QColor SummaryChart::moneyColour(const QPalette& palette) {
    return palette.color(QPalette::Text);
}

QChart* SummaryChart::make() const {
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

    const QColor barColour = m_palette.color(QPalette::Highlight);
    auto* hours = new QBarSet(tr("Hours"));
    hours->setColor(barColour);
    hours->setBorderColor(barColour.darker(130));
    auto* money = new QLineSeries;
    money->setName(tr("Cost (%1)").arg(m_settings.currencySymbol));
    money->setPen(QPen(moneyColour(m_palette), 2.0));
    money->setPointsVisible(true);
    QStringList names;
    qreal lowHours = 0, highHours = 0, lowMoney = 0, highMoney = 0;
    for (qsizetype i = 0; i < m_periods.size(); ++i) {
        const SummaryLine& line = m_periods.at(i);
        const qreal lineHours = qreal(line.seconds) / 3600.0;
        const qreal lineMoney = line.cost.toDouble();
        hours->append(lineHours);
        money->append(qreal(i), lineMoney);
        names.append(line.name);
        lowHours = std::min(lowHours, lineHours);
        highHours = std::max(highHours, lineHours);
        lowMoney = std::min(lowMoney, lineMoney);
        highMoney = std::max(highMoney, lineMoney);
    }
    auto* bars = new QBarSeries;
    bars->append(hours);
    chart->addSeries(bars);
    chart->addSeries(money);

    auto* periods = new QBarCategoryAxis;
    periods->append(names);
    if (names.size() > periodsLyingAcross)
        periods->setLabelsAngle(-90);
    auto* hoursAxis = new QValueAxis;
    hoursAxis->setTitleText(tr("Hours"));
    fit(*hoursAxis, lowHours, highHours);
    auto* moneyAxis = new QValueAxis;
    moneyAxis->setTitleText(money->name());
    moneyAxis->setGridLineVisible(false); // one grid, the hours'
    fit(*moneyAxis, lowMoney, highMoney);
    chart->addAxis(periods, Qt::AlignBottom);
    chart->addAxis(hoursAxis, Qt::AlignLeft);
    chart->addAxis(moneyAxis, Qt::AlignRight);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(periods), static_cast<QAbstractAxis*>(hoursAxis),
          static_cast<QAbstractAxis*>(moneyAxis)})
        styleAxis(*axis, m_palette);
    bars->attachAxis(periods);
    bars->attachAxis(hoursAxis);
    money->attachAxis(periods);
    money->attachAxis(moneyAxis);
    return chart.release();
}

namespace {

// Draws `chart` (which the view takes) `size` big on `device` through `painter`.
void render(QChart* chart, QSize size, QPainter& painter) {
    QChartView view(chart);
    view.setFrameShape(QFrame::NoFrame);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    view.ensurePolished();
    QCoreApplication::sendPostedEvents(); // the resize and the chart's own layout
    chart->layout()->activate();
    view.render(&painter);
}

} // namespace

QImage SummaryChart::image(QSize size, qreal scale) const {
    QImage picture(size * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(m_palette.color(QPalette::Base));
    QPainter painter(&picture);
    render(make(), size, painter);
    painter.end();
    return picture;
}

QByteArray SummaryChart::pngBytes(QSize size, qreal scale) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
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
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter(&generator);
    render(make(), size, painter);
    painter.end();
    return bytes;
}

void SummaryChart::save(const QString& fileName, QSize size, const QString& title) const {
    const bool svg = QFileInfo(fileName).suffix().compare(u"svg", Qt::CaseInsensitive) == 0;
    SafeFileWriter::write(fileName, svg ? svgBytes(size, title) : pngBytes(size, 2.0));
}
