#pragma once

#include <QObject>

class QMimeData;

/// Files dropped from a file manager: a widget it watches accepts a drag that carries a local
/// file and tells of the first such file dropped. Edits watched this way open the file instead
/// of pasting its path as text.
class FileDrops : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Watches `widget`; whether it takes drops at all stays its own setting.
    void watch(QWidget& widget);
    /// The first local file among dragged data, or an empty text.
    static QString firstLocalFile(const QMimeData* data);

signals:
    void fileDropped(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
