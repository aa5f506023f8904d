#pragma once

#include <QLineEdit>

/// A one-line edit whose text sits at the right edge, as amounts do on paper and on a
/// calculator's display. It never holds a line break: Enter is left to the window (a dialog's
/// default button, a main window's own handling), and pasted lines are cut to the first. Any
/// character may be typed; the owner reads numbers from the text itself. Coming into the edit
/// from another control or with the window, by the keyboard or a first click, selects the whole
/// text, so an amount typed replaces the one shown.
class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

signals:
    /// The focus has moved to another control of the same window.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_visiting = false;      // the focus came in and has not left for another control
    bool m_selectOnPress = false; // the focus came with a click, which selects once it lands
};
