#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"

#include <QByteArray>

/// Realistic event logs of any size, for the benchmarks: a few events a working day, of
/// varied lengths, rates and comments, with their texts formatted as the program appends them.
/// The same count and settings always give the same log.
namespace LogGenerator {

EventRows generateRows(int count, const FormatSettings& settings, int decimals);

/// The data file of `count` generated rows, its rate line 40 at `decimals` places.
QByteArray generateFileBytes(int count, const FormatSettings& settings, int decimals);

} // namespace LogGenerator
