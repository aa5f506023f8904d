/*
 * Each call hands its text to the owner's function when one is set, and otherwise falls back to
 * Qt: the application beep, or a message box over the active window titled with the application's
 * display name.
 */
#include "controls/CalculatorFeedback.h"

#include "core/Errors.h"

#include <QApplication>
#include <QMessageBox>

void CalculatorFeedback::doBeep() const {
    if (beep)
        beep();
    else
        QApplication::beep();
}

void CalculatorFeedback::reportError(const QString& text) const {
    if (showError) {
        showError(text);
        return;
    }
    // Only errors pass through withFullStop; a notice shows its text exactly as given.
    QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                          withFullStop(text));
}

void CalculatorFeedback::notify(const QString& text) const {
    if (showNotice) {
        showNotice(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
