// A dialog template: the program's dialogs as C++ data, in place of the device's binary
// resource records. Positions and sizes are dialog units of the template's font (see
// MapDialogRect); a template names its controls' window classes.
#pragma once

#include <span>
#include <string_view>

#include "platform/types.h"

namespace ce {

// Dialog styles (the low word of a dialog's style; the high word holds the WS_ styles).
inline constexpr DWORD DS_ABSALIGN = 0x0001;   // x, y are screen coordinates
inline constexpr DWORD DS_SETFONT = 0x0040;    // the template's font, else the system font
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_SETFOREGROUND = 0x0200;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;     // centred on the visible desktop

// One control of a template.
struct DialogItemTemplate {
    // A registered class name: "BUTTON", "EDIT", "STATIC", "COMBOBOX", or any other.
    std::u16string_view className;
    // The window text. A static with SS_ICON names its icon "#<number>".
    std::u16string_view text;
    WORD id = 0;  // the control number; 0xFFFF (IDC_STATIC) for controls nobody asks for
    DWORD style = 0;  // WS_CHILD is implied
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;  // the client area's size
    short cy = 0;
    std::u16string_view caption;
    WORD pointSize = 0;  // with DS_SETFONT
    std::u16string_view faceName;
    std::span<const DialogItemTemplate> items;
};

// The device's names, for code that casts a loaded resource.
using DLGTEMPLATE = DialogTemplate;
using LPCDLGTEMPLATEW = const DialogTemplate*;

inline constexpr WORD IDC_STATIC = 0xFFFF;

}  // namespace ce
