#pragma once

#include "core/EventRow.h"

#include <QString>

/// What a data file holds: the text of the rate box and the rows of the log.
struct LogFileContent {
    QString rateText;
    EventRows rows;
};
