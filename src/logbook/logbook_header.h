// The units and the tracked category from the logbook file's first line.
#pragma once

#include "platform/text/fixed_text.h"

namespace odovo {

struct LogbookHeader {
    ce::FixedText<10> distanceUnit;
    ce::FixedText<20> currency;
    ce::FixedText<20> volumeUnit;
    ce::FixedText<40> trackedCategory;
    // The file's first line with its CR LF, written back unchanged by every save.
    ce::FixedBytes<104> headerLine;
};

}  // namespace odovo
