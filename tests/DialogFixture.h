#pragma once

#include "TestDoubles.h"
#include "VerifyPrompts.h"
#include "controls/CalculatorEdit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <utility>

/// The application's font in another point size for as long as it lives.
class ScopedFontSize {
public:
    explicit ScopedFontSize(int pointSize) : m_previous(QApplication::font()) {
        QFont font = m_previous;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~ScopedFontSize() { QApplication::setFont(m_previous); }
    ScopedFontSize(const ScopedFontSize&) = delete;
    ScopedFontSize& operator=(const ScopedFontSize&) = delete;

private:
    QFont m_previous;
};

/// The name of the first control of a window that is laid out smaller than it needs to show
/// itself whole, or an empty text when nothing is cut off.
inline QString firstCutOffControl(const QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue; // a hidden control, or one of a window not shown yet, is laid out later
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QLineEdit*>(control) &&
            !qobject_cast<QAbstractButton*>(control) && !qobject_cast<QGroupBox*>(control) &&
            !qobject_cast<QAbstractSpinBox*>(control))
            continue;
        if (qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            continue; // its edit: the spin box itself makes room for the text
        if (qobject_cast<CalculatorEdit*>(control->parentWidget()))
            continue; // the drop-down edit sizes its own parts
        const QSize needed = control->minimumSizeHint();
        if (control->width() < needed.width() || control->height() < needed.height())
            return control->objectName();
    }
    return {};
}

/// An OK/Cancel dialog over a main window of its own, the errors it reports collected instead
/// of shown. The dialog takes its own arguments first, then the prompts and its parent.
template <typename Dialog> struct DialogFixture {
    ScriptedPrompts prompts;
    QStringList& errors = prompts.errors;
    QWidget mainWindow;
    Dialog dialog;

    template <typename... Arguments>
    explicit DialogFixture(Arguments&&... arguments)
        : dialog(std::forward<Arguments>(arguments)..., prompts, &mainWindow) {
        mainWindow.setGeometry(100, 100, 600, 384);
        mainWindow.show();
    }
    /// The test ends with the fixture: what the dialog asked and reported was all scripted.
    ~DialogFixture() { verifyPromptsUsedAsScripted(prompts); }
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    void show() {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            qFatal("dialog never became active");
    }

    template <typename Widget = QWidget> Widget* child(const char* name) const {
        auto* widget = dialog.template findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    /// The edit of a named control: the control itself, or the edit inside a composite one.
    QLineEdit* editOf(const char* name) const {
        QWidget* control = child(name);
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (!edit)
            edit = control->template findChild<QLineEdit*>();
        if (!edit)
            qFatal("no edit in %s", name);
        return edit;
    }

    // Types over a field as the user does: into the focused field from its first position.
    void typeInto(const char* name, const QString& keys) {
        QLineEdit* field = editOf(name);
        field->setFocus(Qt::MouseFocusReason);
        if (field->inputMask().isEmpty())
            field->selectAll();
        else
            field->setCursorPosition(0);
        QTest::keyClicks(field, keys);
    }
    /// The focused control's name; the focus inside a composite control names the control.
    QString focusName() const {
        const QWidget* focused = QApplication::focusWidget();
        // The edit inside a calculator drop-down edit stands for the whole control.
        if (focused && qobject_cast<const CalculatorEdit*>(focused->parentWidget()))
            focused = focused->parentWidget();
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        return focused ? focused->objectName() : QString();
    }

    /// What is wrong with the shown dialog's size and place, or an empty text: it keeps one size
    /// at least as large as the design's, stands centred over the main window, and cuts off
    /// none of its controls.
    QString layoutFault() const {
        if (dialog.minimumSize() != dialog.maximumSize())
            return QStringLiteral("the size is not fixed");
        if (dialog.width() < 313 || dialog.height() < 214)
            return QStringLiteral("smaller than the design");
        if ((dialog.geometry().center() - mainWindow.geometry().center()).manhattanLength() > 2)
            return QStringLiteral("not centred over the main window");
        const QString cutOff = firstCutOffControl(dialog);
        return cutOff.isEmpty() ? QString() : cutOff + QStringLiteral(" is cut off");
    }
};
