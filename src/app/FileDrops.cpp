/*
 * Lets a watched widget take drags that carry a local file: the filter accepts the proposed action
 * on enter, move and drop, and emits the first local file on the drop; any other drag goes on to
 * the widget as usual.
 */
#include "app/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

void FileDrops::watch(QWidget& widget) {
    widget.installEventFilter(this);
}

QString FileDrops::firstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString name = firstLocalFile(drop->mimeData());
    if (name.isEmpty())
        return QObject::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        emit fileDropped(name);
    // True keeps the widget from handling the drag itself, as an edit would by pasting the path.
    return true;
}
