#pragma once

#include "core/FormatSettings.h"
#include "core/KeptCopy.h"

#include <QString>

class InterruptedWrite;
class UserPrompts;

/// Writes in place that a run left unfinished, offered at start: the file may be incomplete, and
/// its old content is kept in a copy, which the user may put back, keep, or delete (a second
/// question first, as it may be the only whole copy). A question left unanswered is asked again
/// at the next start. Writes that left their files whole are settled unasked.
class InterruptedWriteOffers {
public:
    /// Offers what it finds among the copies in `folder`.
    InterruptedWriteOffers(const FormatSettings& settings, UserPrompts& prompts,
                           QString folder = KeptCopy::folder());

    /// Gives whether a file was put back.
    bool offer();

private:
    /// Gives whether the file was put back.
    bool offerOne(InterruptedWrite& write);

    const FormatSettings m_settings;
    UserPrompts& m_prompts;
    QString m_folder;
};
