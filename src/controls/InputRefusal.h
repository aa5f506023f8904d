#pragma once

#include <functional>

class QWidget;

/// How a field refuses a text that cannot stand: once the event under way (a change of focus)
/// has been handled, the field takes the focus back, is made ready for correcting, beeps and
/// complains. Asked again before then, it does nothing more, so one attempt to leave gives one
/// complaint; nothing happens when the field's window has closed meanwhile.
class InputRefusal {
public:
    /// Refuses the text of `field`, which owns this refusal: `prepare` (which may be empty)
    /// readies the field for correcting, `complain` tells its owner.
    void refuse(QWidget* field, std::function<void()> prepare, std::function<void()> complain);

private:
    bool m_pending = false;
};
