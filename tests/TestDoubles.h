#pragma once

#include "ManualClock.h"
#include "prompts/UserPrompts.h"

#include <QDialog>
#include <QGuiApplication>
#include <QList>
#include <QMetaType>
#include <QQueue>
#include <QString>

#include <functional>
#include <utility>

// Declared once for every test, before any of them uses the answers as data.
Q_DECLARE_METATYPE(UserPrompts::Answer)

/// Answers every question from a script given in advance and records what was asked. A test
/// ends with verifyPromptsUsedAsScripted() (VerifyPrompts.h): a question nobody scripted
/// (`unexpected`), an answer scripted but never asked for, and an error report or message the test
/// did not take out (takeErrors(), takeMessages()) each fail it, so a command that gave up early
/// cannot pass a test that only looks for "nothing changed".
class ScriptedPrompts : public UserPrompts {
public:
    struct Message {
        Icon icon;
        QString text;
        QString details = {};
    };

    void beep() override { ++beeps; }
    void showError(const QString& text) override {
        noteCursor();
        errors << text;
    }
    void showMessage(Icon icon, const QString& text) override {
        noteCursor();
        messages << Message{icon, text};
    }
    void showMessage(Icon icon, const QString& text, const QString& details) override {
        noteCursor();
        messages << Message{icon, text, details};
    }
    Answer askYesNoCancel(Icon, const QString& text) override {
        noteCursor();
        questions << text;
        if (answers.isEmpty()) {
            unexpected << QStringLiteral("question: ") + text;
            return Answer::Cancel;
        }
        return answers.dequeue();
    }
    /// Answered from `answers` as well; unscripted, it gets the safe No.
    Answer askYesNo(Icon, const QString& text) override {
        noteCursor();
        questions << text;
        if (answers.isEmpty()) {
            unexpected << QStringLiteral("yes/no question: ") + text;
            return Answer::No;
        }
        return answers.dequeue();
    }
    int askChoice(Icon, const QString& text, const QStringList& buttons,
                  int escapeChoice) override {
        noteCursor();
        questions << text;
        choiceButtons << buttons;
        escapeChoices << escapeChoice;
        if (whileChoiceOpen)
            std::exchange(whileChoiceOpen, nullptr)();
        if (choices.isEmpty()) {
            unexpected << QStringLiteral("choice: ") + text;
            return escapeChoice; // as if the box were closed
        }
        return choices.dequeue();
    }
    QString chooseFile(const FileDialogSetup& setup) override {
        fileDialogs << setup;
        if (fileChoices.isEmpty()) {
            unexpected << QStringLiteral("file dialog: ") + setup.title;
            return QString();
        }
        return fileChoices.dequeue();
    }
    int runDialog(QDialog& dialog) override {
        ++dialogsShown;
        if (dialogScript.isEmpty()) {
            unexpected << QStringLiteral("dialog: ") + dialog.windowTitle();
            return QDialog::Rejected;
        }
        return dialogScript.dequeue()(dialog);
    }

    /// Messages and questions that showed while the hourglass was up.
    int shownUnderWaitCursor = 0;
    int beeps = 0;
    QStringList errors;
    QList<Message> messages;
    QStringList questions;
    QQueue<Answer> answers;
    /// The buttons of each askChoice, what Escape chose in each, and the index of the button
    /// to answer each with.
    QList<QStringList> choiceButtons;
    QList<int> escapeChoices;
    QQueue<int> choices;
    /// Runs once while the next askChoice is open, as the program's timer would.
    std::function<void()> whileChoiceOpen;
    QList<FileDialogSetup> fileDialogs;
    QQueue<QString> fileChoices;
    int dialogsShown = 0;

private:
    void noteCursor() {
        if (QGuiApplication::overrideCursor())
            ++shownUnderWaitCursor;
    }

public:
    /// Questions asked that the test did not script an answer for: a test fails on any.
    QStringList unexpected;
    /// Each entry plays the user's part in one modal dialog and returns its result.
    QQueue<std::function<int(QDialog&)>> dialogScript;

    /// The error reports shown so far, taken out: what a test that expects them checks.
    QStringList takeErrors() { return std::exchange(errors, {}); }
    QList<Message> takeMessages() { return std::exchange(messages, {}); }

    /// Everything that went otherwise than scripted, a line each; empty when all went to plan.
    QStringList departures() const {
        QStringList found = unexpected;
        const auto unused = [&found](qsizetype count, const char* what) {
            if (count > 0)
                found << QStringLiteral("%1 %2 never used").arg(count).arg(QLatin1String(what));
        };
        unused(answers.size(), "scripted answer(s)");
        unused(choices.size(), "scripted choice(s)");
        unused(fileChoices.size(), "scripted file choice(s)");
        unused(dialogScript.size(), "scripted dialog(s)");
        for (const QString& error : errors)
            found << QStringLiteral("error report: ") + error;
        for (const Message& message : messages)
            found << QStringLiteral("message: ") + message.text;
        return found;
    }
};
