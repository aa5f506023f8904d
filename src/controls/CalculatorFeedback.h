#pragma once

#include <QString>

#include <functional>

/// What the calculator controls need from the program around them: a beep, the general error
/// report and a plain notice with one OK button. The owner routes them to the program's own; a
/// part left empty falls back to Qt's beep and message boxes, so the controls also work alone.
struct CalculatorFeedback {
    std::function<void()> beep;
    std::function<void(const QString&)> showError;
    std::function<void(const QString&)> showNotice;

    void doBeep() const;
    void reportError(const QString& text) const;
    void notify(const QString& text) const;
};
