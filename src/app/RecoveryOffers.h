#pragma once

#include "core/FormatSettings.h"

#include <QObject>

#include <vector>

class Clock;
class DocumentCommands;
class EventEditor;
class JournalKeeper;
class LeftoverJournal;
class LogDocument;
class TimingController;
class UserPrompts;

/// What runs that ended without closing left in the journal's folder, offered back at start:
/// an event that was being timed (log it, resume it or discard it) and a log's unsaved changes
/// (restore them or not). The work of several runs is first one question: go through it, discard
/// it all, or leave it for later. Files that could not be read are told, with where they went.
/// An offer the user leaves unanswered is made again at the next start.
class RecoveryOffers : public QObject {
    Q_OBJECT
public:
    struct Parts {
        LogDocument& document;
        JournalKeeper& journalKeeper;
        DocumentCommands& documents;
        TimingController& timing;
        EventEditor& events;
    };
    RecoveryOffers(Parts parts, const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
                   QObject* parent = nullptr);

    /// Offers everything left behind, one run's leftovers after the other.
    void offer();

private:
    /// Asks once about the work of several runs: whether to offer it piece by piece; Discard All
    /// discards it here.
    bool goThroughOneByOne(std::vector<LeftoverJournal>& leftovers);
    void offerUnsavedLog(LeftoverJournal& leftover);
    void offerRunningEvent(LeftoverJournal& leftover);
    void restoreLog(const LeftoverJournal& leftover);

    Parts m_parts;
    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
};
