#include "logbook/setup_texts.h"

#include "platform/text/codepage.h"
#include "platform/text/format.h"

namespace odovo {

void applySetupTexts(LogbookHeader& header, const SetupTexts& texts) {
    header.currency.assign(texts.currency);
    header.distanceUnit.assign(texts.distance);
    header.volumeUnit.assign(texts.volume);
    header.trackedCategory.assign(texts.category);
}

void buildHeaderLine(LogbookHeader& header) {
    // The longest line, 100 characters and CR LF, fits the 104 bytes of headerLine.
    ce::FixedText<104> line;
    const int length = ce::swprintf(line, u"0000/00/00,%s,%s,%s,%s\r\n", header.distanceUnit,
                                    header.currency, header.volumeUnit, header.trackedCategory);
    char bytes[104] = {};
    ce::wcstombs(bytes, line.c_str(), static_cast<std::size_t>(length));
    header.headerLine.assign(bytes);
}

}  // namespace odovo
