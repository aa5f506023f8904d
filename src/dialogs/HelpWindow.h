#pragma once

#include "core/HelpTopic.h"

#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

/// The program's help: its pages in a browser window with Back, Forward and Contents. The
/// pages come from the help folder installed with the program, or from the copy built into
/// the program when there is none.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    /// Shows the topic of a help context; a number without a topic shows the contents.
    void showContext(int context);
    void showTopic(HelpTopic topic);
    void showContents();

    /// The page on show.
    QUrl currentPage() const;
    QTextBrowser* browser() const { return m_browser; }

    /// Opens the help at the topic of `context` in the program's help window, creating it for
    /// `owner`'s window when needed, and brings it to the front. While a modal dialog is up the
    /// help window belongs to that dialog, so the user can read it before answering; it is
    /// freed with the window it belongs to.
    static HelpWindow* open(QWidget* owner, int context);
    /// The same, at the contents.
    static HelpWindow* openContents(QWidget* owner);

    /// Where the pages are read from: a folder URL ending in "/".
    static QUrl helpRoot();

private:
    static HelpWindow* windowFor(QWidget* owner);
    void showPage(const QString& page);
    void updateTitle();

    QTextBrowser* m_browser;
    QAction* m_back;
    QAction* m_forward;
    QAction* m_contents;
};
