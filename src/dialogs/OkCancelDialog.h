#pragma once

#include "dialogs/NamedWidget.h"

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;
class UserPrompts;

/// A plain dialog of a fixed size: its content inside a framed area, OK (the default button,
/// Enter) and Cancel (Esc) below it. Dialogs derive from it and fill the frame.
class OkCancelDialog : public QDialog {
    Q_OBJECT
public:
    /// Errors the dialog meets go to the general error report of `prompts`, when given.
    explicit OkCancelDialog(QWidget* parent = nullptr, UserPrompts* prompts = nullptr);

signals:
    /// The user asked for help on this dialog: the topic's help context number.
    void helpRequested(int context);

protected:
    /// A length of the window designs (pixels at 96 DPI with an 8-point font) in this dialog's
    /// font, so a larger desktop font grows the dialog instead of cutting its texts.
    int designPixels(int length) const;

    /// Puts a further button after Cancel; from then on the row keeps to the right edge.
    void addButton(QPushButton* button);

    /// The prompts the dialog was given; only for dialogs made with them.
    UserPrompts& prompts() const { return *m_prompts; }

    /// Hands an error to the general error report; the dialog stays open.
    void report(const QString& message) const;

    /// Puts a "&Help" button after Cancel; it and F1 ask for help on `context`.
    QPushButton* addHelpButton(int context);

    QFrame* m_content;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;

private:
    void requestHelp();

    UserPrompts* m_prompts;
    QHBoxLayout* m_buttonRow;
    int m_helpContext = 0;
    bool m_buttonRowCentred = true;
};
