/*
 * A session is built only through started(), which marks it running. Its texts take the moment
 * from the caller, formatting the span since the start and pricing that span at the stored rate.
 */
#include "core/TimingSession.h"

#include "core/Cost.h"
#include "core/TextFormats.h"

TimingSession TimingSession::started(TDateTime now, Currency hourlyRate) {
    TimingSession session;
    session.m_running = true;
    session.m_start = now;
    session.m_rate = hourlyRate;
    return session;
}

QString TimingSession::elapsedText(TDateTime now, const FormatSettings& settings) const {
    return TextFormats::formatDuration(elapsed(now), settings);
}

QString TimingSession::costText(TDateTime now, int decimals, const FormatSettings& settings) const {
    return Cost::costCurrencyText(m_start, now, m_rate.toDouble(), decimals, settings);
}
