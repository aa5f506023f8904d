#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;

/// A plain dialog of a fixed size: its content inside a framed area, OK (the default button,
/// Enter) and Cancel (Esc) below it. Dialogs derive from it and fill the frame.
class TOKBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);

protected:
    /// A length of the window designs (pixels at 96 DPI with an 8-point font) in this dialog's
    /// font, so a larger desktop font grows the dialog instead of cutting its texts.
    int designPixels(int length) const;

    /// Puts a further button after Cancel; from then on the row keeps to the right edge.
    void addButton(QPushButton* button);

    QFrame* Bevel1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    QHBoxLayout* m_buttonRow;
    bool m_buttonRowCentred = true;
};
