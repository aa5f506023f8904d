/*
 * Keeps one summary window, built on the first show and raised on each later one, and ties its
 * print, preview and PDF requests to the shared print commands. The window follows the main list's
 * filter: its filter is set when the window is made and again whenever the shown rows change. Each
 * request builds the printable summary at the clock's current time and runs through runReported
 * with the prompts.
 */
#include "app/SummaryCommand.h"

#include "app/PrintCommands.h"
#include "core/Clock.h"
#include "core/LogDocument.h"
#include "core/ShownRowsModel.h"
#include "prompts/CommandBoundary.h"
#include "summary/SummaryWindow.h"

#include <QTextDocument>

#include <functional>

SummaryCommand::SummaryCommand(const LogDocument& document, const ShownRowsModel& shown,
                               PrintCommands& print, const Clock& clock, UserPrompts& prompts,
                               QWidget* mainWindow)
    : QObject(mainWindow), m_document(document), m_shown(shown), m_print(print), m_clock(clock),
      m_prompts(prompts), m_mainWindow(mainWindow) {
    // A new filter changes the rows shown; the summary adds up the same rows.
    connect(&m_shown, &ShownRowsModel::shownRowsChanged, this, [this] {
        // m_window is a QPointer, so it reads null before the first show and after the window has
        // been destroyed; the filter is only pushed to a live window.
        if (m_window)
            m_window->setFilter(m_shown.filter());
    });
}

void SummaryCommand::show() {
    if (!m_window) {
        m_window = new SummaryWindow(m_document, m_document.settings(), m_prompts, m_mainWindow);
        m_window->setFilter(m_shown.filter());
        using Printing = std::function<void(const QTextDocument& summary, const QString& title,
                                            const QString& pdfName)>;
        // printOn connects one of the window's request signals to a printing function. The window
        // is the connection's sender, so Qt ends the connection when the window is destroyed, and
        // the captured raw pointer is not reached after that.
        const auto printOn = [this, summaryWindow = m_window.data()](
                                 void (SummaryWindow::*request)(), const Printing& printing) {
            connect(summaryWindow, request, this, [this, summaryWindow, printing] {
                runReported(m_prompts, [&] {
                    printing(*summaryWindow->printable(m_clock.now()), summaryWindow->jobTitle(),
                             summaryWindow->proposedFileName(QStringLiteral("pdf")));
                });
            });
        };
        printOn(&SummaryWindow::printRequested,
                [this](const QTextDocument& summary, const QString& title, const QString& pdfName) {
                    m_print.printDocument(summary, title, pdfName);
                });
        printOn(&SummaryWindow::previewRequested,
                [this](const QTextDocument& summary, const QString& title, const QString&) {
                    m_print.previewDocument(summary, title);
                });
        printOn(&SummaryWindow::pdfRequested,
                [this](const QTextDocument& summary, const QString& title, const QString& pdfName) {
                    m_print.savePdf(summary, title, pdfName);
                });
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
