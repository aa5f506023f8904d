#pragma once

#include "controls/CalculatorFeedback.h"
#include "controls/CalculatorPopup.h"
#include "core/FormatSettings.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QToolButton;
class NumericEdit;

/// An amount field: a right-aligned edit with a small button at its right that drops the
/// popup keypad calculator down below it. The calculator works on the edit's text directly, so
/// when it closes the edit holds the result; the user may also type into the edit. F4, Alt+Down
/// and Alt+Up in the edit drop the calculator down as well. The owner reads and writes `text()`,
/// and hears of the user's changes by `edited`.
class CalculatorEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool tabStop READ tabStop WRITE setTabStop)
public:
    explicit CalculatorEdit(QWidget* parent = nullptr);
    ~CalculatorEdit() override;

    QString text() const;
    void setText(const QString& text);
    /// The edit's background colour.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    /// Whether Tab stops in the edit; the control itself never takes the focus.
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);

    /// The regional settings the calculator reads and writes numbers with.
    void setFormatSettings(const FormatSettings& settings) { m_settings = settings; }
    /// Where the calculator's beeps, errors and first-use notice go.
    void setFeedback(const CalculatorFeedback& feedback) { m_feedback = feedback; }

    NumericEdit* edit() const { return m_edit; }
    QToolButton* dropDownButton() const { return m_button; }
    /// The calculator while it is dropped down, otherwise none.
    CalculatorPopup* calculator() const { return m_calculator; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    /// Drops the calculator down and returns when it has closed and been destroyed.
    void dropDown();

signals:
    /// The drop-down button was pressed; sent before the calculator is built.
    void buttonClicked();
    /// The calculator has closed and been destroyed; the edit holds its result.
    void closedUp();
    /// The focus has come into the edit from another control of the same window.
    void entered();
    /// The focus has left the edit for another control of the same window.
    void exited();
    /// The user changed the text: typed it, through an edit command, or with the calculator. Not
    /// sent for setText(), the owner's own text.
    void edited(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFont();
    void layoutParts();
    int scaled(int designPixels) const;

    NumericEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QPointer<CalculatorPopup> m_calculator;
    QColor m_color;
    bool m_tabStop = false;
    FormatSettings m_settings;
    CalculatorFeedback m_feedback;
};
