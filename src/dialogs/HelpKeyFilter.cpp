#include "dialogs/HelpKeyFilter.h"

#include "dialogs/HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HelpKeyFilter::HelpKeyFilter(QObject* parent, HelpOpener open)
    : QObject(parent), m_open(std::move(open)) {
    if (!m_open)
        m_open = [](QWidget* window, int context) { HelpWindow::open(window, context); };
}

void HelpKeyFilter::setHelpContext(QWidget* widget, HelpTopic topic) {
    widget->setProperty(HelpTopics::contextProperty, HelpTopics::context(topic));
}

int HelpKeyFilter::helpContextAt(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        bool isNumber = false;
        const int context = widget->property(HelpTopics::contextProperty).toInt(&isNumber);
        if (isNumber && context > 0)
            return context;
    }
    return 0;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);

    auto* widget = static_cast<QWidget*>(watched);
    const int context = helpContextAt(widget);
    if (context == 0)
        return QObject::eventFilter(watched, event);
    m_open(widget->window(), context);
    return true;
}
