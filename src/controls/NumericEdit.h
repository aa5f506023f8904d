#pragma once

#include <QLineEdit>

/// A one-line edit whose text sits at the right edge, as amounts do on paper and on a
/// calculator's display. It never holds a line break: Enter is left to the window (a dialog's
/// default button, a main window's own handling), and pasted lines are cut to the first. Any
/// character may be typed; the owner reads numbers from the text itself.
class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

signals:
    /// The focus has moved to another control of the same window.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
