/*
 * Checks the four Setup texts, copies them into the header and formats the header line from there.
 * findBadSetupField has to come first, as the other two check nothing, and buildHeaderLine reads
 * the header's fields, so it shows new texts only after applySetupTexts.
 */
#include "logbook/setup_texts.h"

#include <utility>

#include "logbook/field_text.h"
#include "platform/text/codepage.h"
#include "platform/text/format.h"

namespace odovo {
namespace {

std::optional<SetupFault> faultOf(std::u16string_view text) {
    if (text.empty()) return SetupFault::Empty;
    if (const auto fault = fieldTextFault(text)) {
        return *fault == FieldTextFault::Delimiter ? SetupFault::Delimiter : SetupFault::NotInCodePage;
    }
    return std::nullopt;
}

}  // namespace

std::optional<BadSetupField> findBadSetupField(const SetupTexts& texts) {
    // The order here decides which fault is reported first; it differs from the header line, where
    // volume precedes category.
    const std::pair<SetupField, std::u16string_view> fields[] = {
        {SetupField::Currency, texts.currency},
        {SetupField::Distance, texts.distance},
        {SetupField::Category, texts.category},
        {SetupField::Volume, texts.volume},
    };
    for (const auto& [field, text] : fields) {
        if (const auto fault = faultOf(text)) return BadSetupField{field, *fault};
    }
    return std::nullopt;
}

void applySetupTexts(LogbookHeader& header, const SetupTexts& texts) {
    header.currency.assign(texts.currency);
    header.distanceUnit.assign(texts.distance);
    header.volumeUnit.assign(texts.volume);
    header.trackedCategory.assign(texts.category);
}

void buildHeaderLine(LogbookHeader& header) {
    // The longest line, 100 characters and CR LF, fits the 104 bytes of headerLine.
    ce::FixedText<104> line;
    // The default texts give "0000/00/00,km,€,liter,gas" and CR LF, 27 characters.
    const int length = ce::swprintf(line, u"0000/00/00,%s,%s,%s,%s\r\n", header.distanceUnit,
                                    header.currency, header.volumeUnit, header.trackedCategory);
    // The length passed on leaves out the terminator, so the zeros already here end the string
    // that assign reads.
    char bytes[104] = {};
    ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length));
    header.headerLine.assign(bytes);
}

}  // namespace odovo
