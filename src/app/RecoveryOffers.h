#pragma once

#include "core/FormatSettings.h"

#include <QObject>

class Clock;
class DocumentCommands;
class EventEditor;
class JournalKeeper;
class LeftoverJournal;
class LogDocument;
class TimingController;
class UserPrompts;
struct UnsavedLogRecord;

/// What runs that ended without closing left in the journal's folder, offered back at start:
/// an event that was being timed (log it, resume it or discard it) and a log's unsaved changes
/// (restore them or not). An offer the user leaves unanswered is made again at the next start.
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

signals:
    /// A resumed event's rate, for the rate box.
    void rateResumed(const QString& rateText);

private:
    void offerUnsavedLog(LeftoverJournal& leftover);
    void offerRunningEvent(LeftoverJournal& leftover);
    void restoreLog(const UnsavedLogRecord& record, const QString& sourceName);

    Parts m_parts;
    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
};
