// odovo-label-widths HEADER: writes the widths that decide which unit texts the entry bar's
// labels show whole: each label's width in pixels and the advance of every character of the
// logbook's code page, in the bar's own font. Run by the build, so that the import can judge
// units without a font or a window; not installed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app_resources/dialogs.h"
#include "platform/controls/static.h"
#include "platform/dialogs/dialog_units.h"
#include "platform/text/codepage.h"

namespace {

using namespace ce;

HFONT barFont(const DialogTemplate& bar) {
    LOGFONTW lf{};
    lf.lfHeight = -dialogs::pointsToPixels(bar.pointSize);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FF_SWISS;
    std::copy_n(bar.faceName.data(), std::min<std::size_t>(bar.faceName.size(), LF_FACESIZE - 1), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

// One label's row: its width in pixels, and whether its control reads '&' as a prefix.
std::string labelRow(const char* name, const DialogTemplate& bar, SIZE units, WORD id) {
    for (const DialogItemTemplate& item : bar.items) {
        if (item.id != id) continue;
        RECT size{0, 0, item.cx, item.cy};
        dialogs::mapDialogUnits(units, size);
        const bool prefix = (item.style & SS_NOPREFIX) == 0;
        return std::string("inline constexpr LabelWidth ") + name + "{" + std::to_string(size.right) + ", " +
               (prefix ? "true" : "false") + "};\n";
    }
    return {};
}

std::string advances(HFONT font) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HFONT previous = SelectObject(hdc, font);
    std::string out = "inline constexpr unsigned char kAdvances[256] = {";
    for (int byte = 0; byte < 256; ++byte) {
        const char bytes[1] = {static_cast<char>(byte)};
        const std::u16string ch = fromCodePage(std::string_view(bytes, 1));
        SIZE size{};
        GetTextExtentPoint32W(hdc, ch.data(), static_cast<int>(ch.size()), &size);
        out += (byte % 16 == 0 ? "\n    " : " ") + std::to_string(size.cx) + ",";
    }
    SelectObject(hdc, previous);
    DeleteDC(hdc);
    return out + "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: odovo-label-widths HEADER\n", stderr);
        return 2;
    }
    const DialogTemplate& bar = odovo::entryBarDialog();
    const HFONT font = barFont(bar);
    if (!font) {
        std::fputs("odovo-label-widths: the entry bar's font does not load\n", stderr);
        return 1;
    }
    const SIZE units = dialogs::fontBaseUnits(font);
    const std::string rows = labelRow("kDistanceLabel", bar, units, odovo::IDC_DISTANCE_LABEL) +
                             labelRow("kCurrencyLabel", bar, units, odovo::IDC_CURRENCY_LABEL) +
                             labelRow("kVolumeLabel", bar, units, odovo::IDC_VOLUME_LABEL);
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by odovo-label-widths from the entry bar's template and font: do not edit.\n"
           "#pragma once\n\nnamespace odovo::label_widths {\n\n"
           "struct LabelWidth {\n    int pixels;\n    bool prefix;  // '&' marks the next character\n};\n\n"
        << rows << "\n// By byte of the logbook's code page.\n" << advances(font) << "\n}  // namespace odovo::label_widths\n";
    DeleteObject(font);
    return out.good() ? 0 : 1;
}
