#pragma once

#include <QLineEdit>

/// A one-line edit whose text sits at the right edge, as amounts do on paper.
class TREdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TREdit(QWidget* parent = nullptr);
};
