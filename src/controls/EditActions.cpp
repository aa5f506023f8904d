#include "controls/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <algorithm>

namespace {

bool holds(const std::function<bool()>& condition) {
    return condition && condition();
}

// Called on a copy: a command that registers its widget anew would destroy it while it runs.
void call(std::function<void()> command) {
    command();
}

} // namespace

EditActions::EditActions(const Actions& actions, QWidget* menuBar, QObject* parent)
    : QObject(parent), m_actions{actions.undo, actions.redo,  actions.cut,
                                 actions.copy, actions.paste, actions.remove},
      m_menuBar(menuBar) {
    // Every connection names this object as its context, so none outlives it: the owner may be
    // half destroyed while the focus and the clipboard still signal.
    for (int command = 0; command < CommandCount; ++command) {
        if (QAction* action = m_actions[command])
            connect(action, &QAction::triggered, this,
                    [this, command] { run(static_cast<Command>(command)); });
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditActions::updateActions);
    followFocus(QApplication::focusWidget());
}

void EditActions::addTarget(QWidget* widget, Target target) {
    if (!widget)
        return;
    std::erase_if(m_targets, [widget](const Registration& registration) {
        return !registration.widget || registration.widget == widget;
    });
    m_targets.push_back({widget, std::move(target)});
    updateActions();
}

void EditActions::followFocus(QWidget* now) {
    // The menu bar takes the focus only to be used from the keyboard; its commands are meant for
    // the widget the user was working in.
    if (!now || now != m_menuBar) {
        m_focus = now;
        disconnect(m_editSelection);
        disconnect(m_editText);
        if (auto* edit = qobject_cast<QLineEdit*>(now)) {
            // An edit has no signal for its undo history; every change to it changes its text.
            m_editSelection =
                connect(edit, &QLineEdit::selectionChanged, this, &EditActions::updateActions);
            m_editText = connect(edit, &QLineEdit::textChanged, this, &EditActions::updateActions);
        }
    }
    updateActions();
}

const EditActions::Target* EditActions::targetOf(const QWidget* widget) const {
    if (!widget)
        return nullptr;
    const auto found = std::find_if(
        m_targets.begin(), m_targets.end(),
        [widget](const Registration& registration) { return registration.widget == widget; });
    return found == m_targets.end() ? nullptr : &found->target;
}

bool EditActions::isAvailable(Command command) const {
    if (const Target* target = targetOf(m_focus))
        return isAvailable(command, *target);
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_focus.data()))
        return isAvailable(command, *edit);
    return false;
}

bool EditActions::isAvailable(Command command, const QLineEdit& edit) {
    // A read-only edit may only be copied from.
    const bool writable = !edit.isReadOnly();
    switch (command) {
    case Undo:
        return writable && edit.isUndoAvailable();
    case Redo:
        return writable && edit.isRedoAvailable();
    case Cut:
        return writable && edit.hasSelectedText();
    case Copy:
        return edit.hasSelectedText();
    case Paste:
        return writable && !QGuiApplication::clipboard()->text().isEmpty();
    case Remove:
    case CommandCount:
        break;
    }
    return false;
}

bool EditActions::isAvailable(Command command, const Target& target) {
    switch (command) {
    case Undo:
        return target.undo && holds(target.canUndo);
    case Redo:
        return target.redo && holds(target.canRedo);
    case Copy:
        return target.copy && holds(target.hasSelection);
    case Remove:
        return target.remove && holds(target.hasSelection);
    case Cut:
    case Paste:
    case CommandCount:
        break;
    }
    return false;
}

void EditActions::run(Command command) {
    // Checked again: an edit made read-only since the last update has sent no signal.
    if (!isAvailable(command))
        return;
    if (const Target* target = targetOf(m_focus)) {
        switch (command) {
        case Undo:
            return call(target->undo);
        case Redo:
            return call(target->redo);
        case Copy:
            return call(target->copy);
        case Remove:
            return call(target->remove);
        case Cut:
        case Paste:
        case CommandCount:
            return;
        }
    }
    auto* edit = qobject_cast<QLineEdit*>(m_focus.data());
    switch (command) {
    case Undo:
        return edit->undo();
    case Redo:
        return edit->redo();
    case Cut:
        return edit->cut();
    case Copy:
        return edit->copy();
    case Paste:
        return edit->paste();
    case Remove:
    case CommandCount:
        return;
    }
}

void EditActions::updateActions() {
    for (int command = 0; command < CommandCount; ++command) {
        if (QAction* action = m_actions[command])
            action->setEnabled(isAvailable(static_cast<Command>(command)));
    }
    // Only a target's history has names for its changes; an edit's undo is plain.
    const Target* target = targetOf(m_focus);
    const QString undoText =
        target && isAvailable(Undo, *target) && target->undoText ? target->undoText() : QString();
    const QString redoText =
        target && isAvailable(Redo, *target) && target->redoText ? target->redoText() : QString();
    if (QAction* action = m_actions[Undo])
        action->setText(undoText.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undoText));
    if (QAction* action = m_actions[Redo])
        action->setText(redoText.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redoText));
}
