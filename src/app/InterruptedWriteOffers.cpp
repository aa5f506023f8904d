#include "app/InterruptedWriteOffers.h"

#include "core/InterruptedWrites.h"
#include "core/RecoveryQuestion.h"
#include "prompts/CommandBoundary.h"
#include "prompts/UserPrompts.h"

#include <utility>
#include <vector>

InterruptedWriteOffers::InterruptedWriteOffers(const FormatSettings& settings, UserPrompts& prompts,
                                               QString folder)
    : m_settings(settings), m_prompts(prompts), m_folder(std::move(folder)) {}

bool InterruptedWriteOffers::offer() {
    std::vector<InterruptedWrite> writes = InterruptedWrites::take(m_folder);
    bool putBack = false;
    // Each is a command of its own: a copy that cannot be put back leaves the others offered.
    for (InterruptedWrite& write : writes)
        runReported(m_prompts, [&] { putBack = offerOne(write) || putBack; });
    return putBack;
}

bool InterruptedWriteOffers::offerOne(InterruptedWrite& write) {
    const QString text = RecoveryQuestion::interruptedWriteText(write, m_settings);
    if (!write.copyIsWhole()) {
        // Nothing is left to offer: told once.
        m_prompts.showMessage(UserPrompts::Icon::Warning, text);
        write.keepCopy();
        return false;
    }
    switch (m_prompts.askYesNoCancel(UserPrompts::Icon::Warning, text)) {
    case UserPrompts::Answer::Yes:
        write.putBack();
        return true;
    case UserPrompts::Answer::Cancel:
        return false; // asked again at the next start
    case UserPrompts::Answer::No:
        break;
    }
    // It may be the only whole copy: it goes only when the user says so twice.
    switch (m_prompts.askYesNoCancel(UserPrompts::Icon::Warning,
                                     RecoveryQuestion::deleteKeptCopyText(write))) {
    case UserPrompts::Answer::Yes:
        write.discard();
        break;
    case UserPrompts::Answer::No:
        write.keepCopy();
        break;
    case UserPrompts::Answer::Cancel:
        break;
    }
    return false;
}
