/*
 * Builds the description of a Tahoma font from a height and a weight, and creates the font from
 * that description, so that both come from one place.
 */
#include "platform/gdi/tahoma.h"

#include <string_view>

namespace ce {

LOGFONTW tahomaDescription(LONG height, LONG weight) {
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = FF_SWISS;
    constexpr std::u16string_view face = u"Tahoma";
    face.copy(lf.lfFaceName, face.size());
    return lf;
}

HFONT tahomaFont(LONG height, LONG weight) {
    const LOGFONTW lf = tahomaDescription(height, weight);
    return CreateFontIndirectW(&lf);
}

}  // namespace ce
