#pragma once

#include <QMainWindow>

/// The main window: the timing panel, the event log and the document commands.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
};
