// The non-window part of the Setup dialog: its defaults, and how its four texts become
// the header texts.
#pragma once

#include <string_view>

#include "logbook/logbook_header.h"

namespace odovo {

inline constexpr std::u16string_view kSetupDefaultCurrency = u"\u20AC";
inline constexpr std::u16string_view kSetupDefaultDistance = u"km";
inline constexpr std::u16string_view kSetupDefaultVolume = u"liter";
inline constexpr std::u16string_view kSetupDefaultCategory = u"gas";

struct SetupTexts {
    std::u16string_view currency = kSetupDefaultCurrency;
    std::u16string_view distance = kSetupDefaultDistance;
    std::u16string_view volume = kSetupDefaultVolume;
    std::u16string_view category = kSetupDefaultCategory;
};

// Each text is cut to its field's capacity minus one (19, 9, 19, 39); an empty text
// is taken as it is.
void applySetupTexts(LogbookHeader& header, const SetupTexts& texts);

// headerLine becomes "0000/00/00,<distance>,<currency>,<volume>,<category>\r\n" in the
// device's code page.
void buildHeaderLine(LogbookHeader& header);

}  // namespace odovo
