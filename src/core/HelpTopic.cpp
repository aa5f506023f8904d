/*
 * Maps each help topic to its context number and its page. fromContext tests every topic that
 * all() lists against the number, so any number outside 3 to 10 gives nothing. page names each
 * topic's own HTML page.
 */
#include "core/HelpTopic.h"

namespace HelpTopics {

QList<HelpTopic> all() {
    return {HelpTopic::MainWindow, HelpTopic::Preferences, HelpTopic::EditEvent,
            HelpTopic::Save,       HelpTopic::Open,        HelpTopic::Print,
            HelpTopic::Export,     HelpTopic::Summary};
}

std::optional<HelpTopic> fromContext(int context) {
    for (HelpTopic topic : all())
        if (HelpTopics::context(topic) == context)
            return topic;
    return std::nullopt;
}

QString page(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::MainWindow:
        return QStringLiteral("main-window.html");
    case HelpTopic::Preferences:
        return QStringLiteral("preferences.html");
    case HelpTopic::EditEvent:
        return QStringLiteral("edit-event.html");
    case HelpTopic::Save:
        return QStringLiteral("save.html");
    case HelpTopic::Open:
        return QStringLiteral("open.html");
    case HelpTopic::Print:
        return QStringLiteral("print.html");
    case HelpTopic::Export:
        return QStringLiteral("export.html");
    case HelpTopic::Summary:
        return QStringLiteral("summary.html");
    }
    // Reached only for a HelpTopic value outside the named ones, such as
    // static_cast<HelpTopic>(99). The switch covers every named topic.
    return contentsPage;
}

} // namespace HelpTopics
