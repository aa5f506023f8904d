#pragma once

#include "core/HelpTopic.h"

#include <QObject>

#include <functional>

class QWidget;

/// F1 anywhere in the program opens the help topic of where the user is: the help context of
/// the focused widget or of the nearest window around it that has one. Installed once on the
/// application object.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    /// Opens the help at a context for the window the key was pressed in.
    using HelpOpener = std::function<void(QWidget* window, int context)>;

    /// Without an opener, the help window opens.
    explicit HelpKeyFilter(QObject* parent = nullptr, HelpOpener open = {});

    /// Gives a window (or any widget) its help topic.
    static void setHelpContext(QWidget* widget, HelpTopic topic);
    /// The help context that applies at `widget`: its own or its nearest parent's; 0 for none.
    static int helpContextAt(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpOpener m_open;
};
