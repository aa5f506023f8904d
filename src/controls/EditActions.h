#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QWidget;

/// Undo, Redo, Cut, Copy, Paste and Delete working on whatever has the focus: a one-line edit,
/// or a widget registered as a target with its own commands.
///
/// The owner makes the actions (their object names and shortcuts are its own); this connects
/// their `triggered` signals and keeps their enabled state and the Undo and Redo captions in
/// step with the focus, the edit's selection and text, the clipboard and the target's state.
class EditActions : public QObject {
    Q_OBJECT
public:
    /// The owner's six actions; one left null is simply not kept.
    struct Actions {
        QAction* undo = nullptr;
        QAction* redo = nullptr;
        QAction* cut = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* remove = nullptr;
    };

    /// What a widget that is not an edit, such as a list, does for the edit commands while it
    /// has the focus. A command left empty is one the widget does not have: its action stays
    /// disabled there. Copy and Delete work on the selection, and are offered while there is
    /// one. The callbacks are the owner's: errors are theirs to handle, and they are called as
    /// long as this object lives, so an owner destroys it before what they use.
    struct Target {
        std::function<bool()> canUndo;
        std::function<bool()> canRedo;
        /// Named in the captions, as in "Undo Delete Event".
        std::function<QString()> undoText;
        std::function<QString()> redoText;
        std::function<bool()> hasSelection;
        std::function<void()> undo;
        std::function<void()> redo;
        std::function<void()> copy;
        std::function<void()> remove;
    };

    /// While `menuBar` has the focus (it takes it when used from the keyboard), the commands
    /// still work on the widget that had it before.
    EditActions(const Actions& actions, QWidget* menuBar, QObject* parent = nullptr);

    /// Replaces what `widget` did before; a target that is destroyed is forgotten.
    void addTarget(QWidget* widget, Target target);

public slots:
    /// The enabled states and captions from the state of things now. Edits and the clipboard
    /// are followed here; a target's owner calls this whenever the target's state changes.
    void updateActions();

private:
    enum Command { Undo, Redo, Cut, Copy, Paste, Remove, CommandCount };

    struct Registration {
        QPointer<QWidget> widget;
        Target target;
    };

    void followFocus(QWidget* now);
    const Target* targetOf(const QWidget* widget) const;
    bool isAvailable(Command command) const;
    static bool isAvailable(Command command, const QLineEdit& edit);
    static bool isAvailable(Command command, const Target& target);
    void run(Command command);

    std::array<QPointer<QAction>, CommandCount> m_actions;
    QPointer<QWidget> m_menuBar;
    // What the commands work on: the focus, or what had it before the menu bar took it.
    QPointer<QWidget> m_focus;
    std::vector<Registration> m_targets;
    QMetaObject::Connection m_editSelection;
    QMetaObject::Connection m_editText;
};
