// The non-window part of the Setup dialog: its defaults, and how its four texts become
// the header texts.
#pragma once

#include <optional>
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

// The four boxes in the dialog's tab order.
enum class SetupField { Currency, Distance, Category, Volume };

enum class SetupFault {
    Empty,          // the header line would be too short to be read as one
    Delimiter,      // a semicolon, comma, tab, space or another control character splits it
    NotInCodePage,  // the file's code page has no byte for a character
};

struct BadSetupField {
    SetupField field;
    SetupFault fault;
    friend bool operator==(const BadSetupField&, const BadSetupField&) = default;
};

// The first text, in tab order, that would not read back from the header line as written;
// nothing when all four are fine.
std::optional<BadSetupField> findBadSetupField(const SetupTexts& texts);

// Each text is cut to its field's capacity minus one (19, 9, 19, 39); an empty text
// is taken as it is.
void applySetupTexts(LogbookHeader& header, const SetupTexts& texts);

// headerLine becomes "0000/00/00,<distance>,<currency>,<volume>,<category>\r\n" in the
// device's code page.
void buildHeaderLine(LogbookHeader& header);

}  // namespace odovo
