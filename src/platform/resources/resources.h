// The module's resources: dialog templates, bitmaps and icons, registered by number by the
// program at start and found again with the device's resource calls. The platform itself
// holds no resource of the program. (String resources: platform/text/string_table.h.)
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/resources/dialog_template.h"
#include "platform/gdi/gdi.h"

namespace ce {

// A resource name or type: a number passed as a pointer, as on the device.
using LPCWSTR = const WCHAR*;
constexpr LPCWSTR MAKEINTRESOURCEW(WORD id) {
    return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id));
}
constexpr bool IS_INTRESOURCE(LPCWSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);

// A found resource, and its loaded data (the data itself: templates are C++ data already).
struct ResourceInfo;
using HRSRC = const ResourceInfo*;
using HGLOBAL = const void*;

// ---- Registration (the program, once at start) -------------------------------------------
// The registered data must outlive every use. Registering a number again replaces it.

void RegisterDialogResource(WORD id, const DialogTemplate* dialog);
// XPM text as CreateBitmapFromXpm / CreateIconFromXpm take it: its lines and their number.
void RegisterBitmapResource(WORD id, const char* const* xpm, std::size_t lines);
void RegisterIconResource(WORD id, const char* const* xpm, std::size_t lines);
template <std::size_t N>
void RegisterBitmapResource(WORD id, const char* const (&xpm)[N]) {
    RegisterBitmapResource(id, xpm, N);
}
template <std::size_t N>
void RegisterIconResource(WORD id, const char* const (&xpm)[N]) {
    RegisterIconResource(id, xpm, N);
}
// Forgets every registration (tests).
void ClearResources();

// ---- Finding and loading -----------------------------------------------------------------

// Only numbered resources exist; "#<number>" names are read as numbers. RT_ICON and
// RT_GROUP_ICON find the same icons.
HRSRC FindResourceW(HINSTANCE module, LPCWSTR name, LPCWSTR type);
// A dialog's DialogTemplate, a bitmap's or an icon's XPM lines; nullptr for nullptr.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
// The size of the C++ record (a template), or the number of XPM lines.
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// The icon of that number. Loading the same icon twice gives the same handle, which lives
// as long as the program (DestroyIcon on it is not needed).
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
// A new bitmap made from the resource's XPM text; the caller deletes it with DeleteObject.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);

}  // namespace ce
