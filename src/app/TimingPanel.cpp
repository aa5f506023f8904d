/*
 * Builds the timing strip: a splitter with the elapsed-time and cost figures on the left and the
 * rate box with the Start/Stop button on the right. Every size comes from design pixels through
 * DesignMetrics::scaled with the given scale. The panel only shows what it is told: showFigures,
 * showRate and setTiming set texts and states. The button's clicks and the rate box's edits leave
 * as the panel's own signals, for the caller to act on.
 */
#include "app/TimingPanel.h"

#include "controls/CalculatorEdit.h"
#include "controls/DesignMetrics.h"
#include "controls/Hints.h"
#include "controls/NumericEdit.h"
#include "core/StringTable.h"
#include "prompts/UserPrompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Design sizes in pixels before scaling. The right pane starts at the design window width less the
// figures width: 600 − 169 = 431.
constexpr int panelDesignHeight = 99;
constexpr int designFiguresWidth = 169;
constexpr int panelWindowDesignWidth = 600;
constexpr int designControlWidth = 142;

} // namespace

TimingPanel::TimingPanel(const FormatSettings& settings, UserPrompts& prompts, double scale,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("timingPanel"));
    setFixedHeight(DesignMetrics::scaled(scale, panelDesignHeight));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("timingSplitter"));
    // The extra 2 pixels are added after scaling, so they do not shrink with the scale.
    m_splitter->setHandleWidth(DesignMetrics::scaled(scale, 2) + 2);
    // Dragging cannot collapse either pane to nothing; the figures pane stops at its minimum width
    // of 140 design pixels.
    m_splitter->setChildrenCollapsible(false);
    Hints::set(m_splitter, tr("Resize|Resize the panels"));
    layout->addWidget(m_splitter);

    m_splitter->addWidget(makeFigures(scale));
    m_splitter->addWidget(makeControls(settings, prompts, scale));
    // Only the controls pane takes extra width when the window grows; the figures pane keeps its
    // width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes(
        {DesignMetrics::scaled(scale, designFiguresWidth),
         DesignMetrics::scaled(scale, panelWindowDesignWidth - designFiguresWidth)});
    // Starts idle, with the Start caption and icon and the rate box enabled. setTiming needs
    // m_startStop and m_rate, so it must come after makeControls.
    setTiming(false);
}

QWidget* TimingPanel::makeFigures(double scale) {
    // The live display: elapsed time and cost of the event being timed.
    auto* figures = new QWidget(m_splitter);
    figures->setMinimumWidth(DesignMetrics::scaled(scale, 140));
    auto* layout = new QVBoxLayout(figures);
    const int margin = DesignMetrics::scaled(scale, 8);
    const int gap = DesignMetrics::scaled(scale, 6);
    layout->setContentsMargins(margin, gap, margin, gap);
    layout->setSpacing(DesignMetrics::scaled(scale, 2));
    // Each label is centred, named, given its hint and appended in turn, so captions and values
    // stack from the top down.
    auto addLabel = [&](const QString& name, const QString& text, const QString& hint) {
        auto* label = new QLabel(text, figures);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        Hints::set(label, hint);
        layout->addWidget(label);
        return label;
    };
    addLabel(QStringLiteral("elapsedCaption"), tr("Elapsed Time:"), tr("Elapsed time"));
    // The value labels start empty until showFigures fills them.
    m_elapsed = addLabel(QStringLiteral("elapsedLabel"), QString(), tr("Elapsed time"));
    layout->addSpacing(gap);
    addLabel(QStringLiteral("costCaption"), tr("Cost:"), tr("Elapsed Cost"));
    m_cost = addLabel(QStringLiteral("costLabel"), QString(), tr("Elapsed Cost"));
    // The stretch keeps the labels together at the top of the pane.
    layout->addStretch(1);
    return figures;
}

QWidget* TimingPanel::makeControls(const FormatSettings& settings, UserPrompts& prompts,
                                   double scale) {
    auto* controls = new QWidget(m_splitter);
    auto* layout = new QVBoxLayout(controls);
    const int gap = DesignMetrics::scaled(scale, 6);
    layout->setContentsMargins(DesignMetrics::scaled(scale, 24), gap,
                               DesignMetrics::scaled(scale, 8), gap);
    layout->setSpacing(DesignMetrics::scaled(scale, 2));

    const QString rateHint = tr("Hourly Rate|Enter your hourly rate for this event");
    auto* rateLabel = new QLabel(tr("Hourly &Rate"), controls);
    Hints::set(rateLabel, rateHint);
    m_rate = new CalculatorEdit(controls);
    m_rate->setObjectName(QStringLiteral("rateBox"));
    m_rate->setFormatSettings(settings);
    // The calculator's beep, error and information requests go to the prompts. The lambdas hold
    // prompts by reference, so the prompts object must outlive the rate box.
    m_rate->setFeedback({[&prompts] { prompts.beep(); },
                         [&prompts](const QString& text) { prompts.reportError(text); },
                         [&prompts](const QString& text) {
                             prompts.showMessage(UserPrompts::Icon::Information, text);
                         }});
    m_rate->setFixedWidth(DesignMetrics::scaled(scale, designControlWidth));
    Hints::set(m_rate, rateHint);
    // The buddy makes the label's &R mnemonic move focus into the edit.
    rateLabel->setBuddy(m_rate->edit());
    // Coming into the rate box selects its text, so a new rate types over the old one.
    connect(m_rate, &CalculatorEdit::entered, this, &TimingPanel::selectRate);
    // Edits are passed on as rateEdited; the panel keeps no rate of its own.
    connect(m_rate, &CalculatorEdit::edited, this, &TimingPanel::rateEdited);

    m_startStop = new QPushButton(controls);
    m_startStop->setObjectName(QStringLiteral("startStopButton"));
    m_startStop->setFixedWidth(DesignMetrics::scaled(scale, designControlWidth));
    m_startStop->setMinimumHeight(DesignMetrics::scaled(scale, 25));
    connect(m_startStop, &QPushButton::clicked, this, &TimingPanel::startStopClicked);

    layout->addWidget(rateLabel);
    layout->addWidget(m_rate);
    layout->addSpacing(DesignMetrics::scaled(scale, 10));
    layout->addWidget(m_startStop);
    layout->addStretch(1);
    // Tab moves from the rate edit to the button.
    setTabOrder(m_rate->edit(), m_startStop);
    return controls;
}

void TimingPanel::showRate(const QString& text) {
    m_rate->setText(text);
    // A rate the log puts in the focused box is typed over, as when the box is entered.
    if (m_rate->edit()->hasFocus())
        selectRate();
}

QLineEdit* TimingPanel::rateEdit() const {
    return m_rate->edit();
}

void TimingPanel::selectRate() {
    m_rate->edit()->selectAll();
}

void TimingPanel::setTiming(bool timing) {
    m_startStop->setText(timing ? StringTable::stopCaption() : StringTable::startCaption());
    Hints::set(m_startStop, timing ? StringTable::stopHint() : StringTable::startHint());
    m_startStop->setIcon(
        QIcon(timing ? QStringLiteral(":/icons/stop.svg") : QStringLiteral(":/icons/start.svg")));
    // The rate box is disabled while timing, so the rate cannot be changed under a running event.
    m_rate->setEnabled(!timing);
}

// Both texts arrive already formatted; the panel does no arithmetic.
void TimingPanel::showFigures(const QString& elapsed, const QString& cost) {
    m_elapsed->setText(elapsed);
    m_cost->setText(cost);
}
