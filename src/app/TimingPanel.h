#pragma once

#include "core/FormatSettings.h"

#include <QWidget>

class CalculatorEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class UserPrompts;

/// The top of the main window: the elapsed time and cost of the event being timed on the left,
/// the hourly rate box and the Start/Stop button on the right, with a splitter between them.
class TimingPanel : public QWidget {
    Q_OBJECT
public:
    TimingPanel(const FormatSettings& settings, UserPrompts& prompts, double scale,
                QWidget* parent = nullptr);

    /// Shows the log's rate in the rate box, which holds no rate of its own: the log replaced it.
    void showRate(const QString& text);
    /// The rate box's edit, where the user types the rate.
    QLineEdit* rateEdit() const;
    QPushButton* startStopButton() const { return m_startStop; }

    /// Start or Stop on the button; the rate rests while timing.
    void setTiming(bool timing);
    void showFigures(const QString& elapsed, const QString& cost);
    /// Selects the rate, so a new one typed replaces it.
    void selectRate();

signals:
    void startStopClicked();
    /// The user changed the rate in the rate box: typed it, or with the calculator.
    void rateEdited(const QString& text);

private:
    QWidget* makeFigures(double scale);
    QWidget* makeControls(const FormatSettings& settings, UserPrompts& prompts, double scale);

    QSplitter* m_splitter = nullptr;
    QLabel* m_elapsed = nullptr;
    QLabel* m_cost = nullptr;
    CalculatorEdit* m_rate = nullptr;
    QPushButton* m_startStop = nullptr;
};
