#pragma once

#include <QObject>
#include <QPointer>

class Clock;
class LogDocument;
class PrintCommands;
class QWidget;
class ShownRowsModel;
class SummaryWindow;
class UserPrompts;

/// The Summary command: one window beside the main one, made when first asked for and raised
/// when the command is given again; its printing goes to the main window's printer, so the
/// page set-up holds for it too.
class SummaryCommand : public QObject {
    Q_OBJECT
public:
    /// The summary adds up the days that `shown`, the main window's list, is filtered to.
    SummaryCommand(const LogDocument& document, const ShownRowsModel& shown, PrintCommands& print,
                   const Clock& clock, UserPrompts& prompts, QWidget* mainWindow);

    /// Shows the window, in front of the others.
    void show();

private:
    const LogDocument& m_document;
    const ShownRowsModel& m_shown;
    PrintCommands& m_print;
    const Clock& m_clock;
    UserPrompts& m_prompts;
    QWidget* m_mainWindow;
    QPointer<SummaryWindow> m_window;
};
