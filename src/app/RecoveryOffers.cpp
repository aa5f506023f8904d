#include "app/RecoveryOffers.h"

#include "app/DocumentCommands.h"
#include "app/EventEditor.h"
#include "core/Clock.h"
#include "core/JournalKeeper.h"
#include "core/LogDocument.h"
#include "core/RecoveryJournal.h"
#include "core/RecoveryQuestion.h"
#include "core/StringTable.h"
#include "core/TimingController.h"
#include "prompts/CommandBoundary.h"
#include "prompts/UserPrompts.h"

#include <algorithm>

RecoveryOffers::RecoveryOffers(Parts parts, const FormatSettings& settings, Clock& clock,
                               UserPrompts& prompts, QObject* parent)
    : QObject(parent), m_parts(parts), m_settings(settings), m_clock(clock), m_prompts(prompts) {}

void RecoveryOffers::offer() {
    RecoveryJournal* journal = m_parts.journalKeeper.journal();
    if (!journal)
        return;
    Leftovers leftovers = journal->takeLeftovers();
    if (!leftovers.setAside.isEmpty()) {
        const RecoveryQuestion::SetAsideMessage message =
            RecoveryQuestion::setAsideText(leftovers.setAside);
        m_prompts.showMessage(UserPrompts::Icon::Warning, message.text, message.details);
    }
    // The work of several runs is one question, not one for each.
    if (leftovers.journals.size() > 1 && !goThroughOneByOne(leftovers.journals))
        return;
    for (LeftoverJournal& leftover : leftovers.journals) {
        // An event resumed runs in its own log: anything further waits for the next start.
        if (m_parts.timing.isTiming())
            return;
        // The log first: the event belongs to it, and logging the event adds to it. Each offer
        // is a command of its own: an error in one leaves the other to be made.
        if (leftover.unsavedLog())
            runReported(m_prompts, [&] { offerUnsavedLog(leftover); });
        if (leftover.runningEvent())
            runReported(m_prompts, [&] { offerRunningEvent(leftover); });
    }
}

bool RecoveryOffers::goThroughOneByOne(std::vector<LeftoverJournal>& leftovers) {
    const int later = static_cast<int>(RecoveryQuestion::SeveralChoice::Later);
    const int choice = m_prompts.askChoice(
        UserPrompts::Icon::Question,
        RecoveryQuestion::severalLeftoversText(leftovers, m_clock.now(), m_settings),
        RecoveryQuestion::severalLeftoversAnswers(), later);
    if (choice == static_cast<int>(RecoveryQuestion::SeveralChoice::OneByOne))
        return true;
    if (choice == static_cast<int>(RecoveryQuestion::SeveralChoice::DiscardAll)) {
        // A file that cannot be deleted stops it: what is left is offered at the next start.
        runReported(m_prompts, [&] {
            for (LeftoverJournal& leftover : leftovers) {
                leftover.discardUnsavedLog();
                leftover.discardRunningEvent();
            }
        });
    }
    return false; // Later: everything is offered again at the next start
}

void RecoveryOffers::offerUnsavedLog(LeftoverJournal& leftover) {
    const UnsavedLogRecord& record = *leftover.unsavedLog();
    switch (m_prompts.askYesNoCancel(
        UserPrompts::Icon::Question,
        RecoveryQuestion::unsavedLogText(record, m_clock.now(), m_settings))) {
    case UserPrompts::Answer::Cancel:
        return; // offered again at the next start
    case UserPrompts::Answer::Yes:
        if (!m_parts.documents.maybeSave())
            return;
        restoreLog(leftover);
        break;
    case UserPrompts::Answer::No:
        break;
    }
    // This run's journal holds the restored log before the old one goes.
    m_parts.journalKeeper.keepEverythingNow();
    leftover.discardUnsavedLog();
}

void RecoveryOffers::restoreLog(const LeftoverJournal& leftover) {
    const UnsavedLogRecord record = leftover.readUnsavedLog();
    const qsizetype keptAsWritten =
        m_parts.document.restore(record.logBytes, record.fileName, leftover.unsavedLogPath());
    if (record.cutShort)
        m_prompts.showMessage(UserPrompts::Icon::Warning, RecoveryQuestion::cutShortText(record));
    if (keptAsWritten > 0)
        m_prompts.showMessage(UserPrompts::Icon::Warning,
                              withFullStop(StringTable::keptAsWritten(
                                  m_parts.document.displayName(), keptAsWritten)));
}

void RecoveryOffers::offerRunningEvent(LeftoverJournal& leftover) {
    const RunningEventRecord record = *leftover.runningEvent();
    const QString question =
        RecoveryQuestion::runningEventText(record, m_parts.document.decimalPlaces(), m_settings);
    for (bool settled = false; !settled;) {
        // Each answer changes something: Escape does not choose for the user.
        const int choice =
            m_prompts.askChoice(UserPrompts::Icon::Question, question,
                                RecoveryQuestion::runningEventAnswers(), UserPrompts::mustChoose);
        switch (choice) {
        case static_cast<int>(RecoveryQuestion::EventChoice::LogIt):
            if (!m_parts.documents.switchTo(record.fileName))
                return;
            // The last moment it was seen running is the best guess of its end; the dialog lets
            // the user correct both times. Cancel there goes back to the question: the event is
            // not lost by it.
            // A user who had left ended their work then.
            settled = m_parts.events.logEvent(
                {record.hourlyRate, record.start,
                 std::max(record.start, record.awaySince.value_or(record.lastSeen))},
                EditEventDialog::CancelDiscards::Nothing);
            break;
        case static_cast<int>(RecoveryQuestion::EventChoice::Resume):
            if (!m_parts.documents.switchTo(record.fileName))
                return;
            m_parts.document.setHourlyRate(record.hourlyRate);
            m_parts.timing.start(TimingSession::started(record.start, record.hourlyRate));
            if (record.awaySince)
                m_parts.timing.offerAbsence(*record.awaySince);
            settled = true;
            break;
        case static_cast<int>(RecoveryQuestion::EventChoice::Discard):
            settled = true;
            break;
        default:
            return; // closed without a choice: offered again at the next start
        }
    }
    m_parts.journalKeeper.journal()->flush();
    leftover.discardRunningEvent();
}
