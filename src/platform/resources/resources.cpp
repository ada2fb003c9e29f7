/*
 * Keeps one program-wide table of dialogs, bitmaps and icons, filled by the Register functions and
 * searched by type and number. A found resource is a pointer to its table entry, from which the
 * load functions take the registered data or build an icon or bitmap.
 */
#include "platform/resources/resources.h"

#include <map>
#include <utility>

namespace ce {

struct ResourceInfo {
    WORD type = 0;  // the RT_ number
    WORD id = 0;
    const void* data = nullptr;
    DWORD size = 0;
};

namespace {

constexpr WORD kTypeBitmap = 2;
constexpr WORD kTypeIcon = 3;
constexpr WORD kTypeDialog = 5;
constexpr WORD kTypeGroupIcon = 14;

struct Registry {
    std::map<std::pair<WORD, WORD>, ResourceInfo> resources;
    std::map<WORD, HICON> icons;  // loaded once, kept for the program's life
};

Registry& registry() {
    static Registry* r = new Registry;  // outlives every static destructor that might ask
    return *r;
}

void put(WORD type, WORD id, const void* data, DWORD size) {
    // Only the pointer is kept, so the registered data must outlive its entry.
    registry().resources[{type, id}] = ResourceInfo{type, id, data, size};
    // Drops the cached icon so that the next LoadIconW builds one from the new data.
    if (type == kTypeIcon) registry().icons.erase(id);
}

// A number from MAKEINTRESOURCEW or "#<digits>"; false for any other name.
bool resourceNumber(LPCWSTR name, WORD& id) {
    if (!name) return false;
    if (IS_INTRESOURCE(name)) {
        id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        return true;
    }
    if (name[0] != u'#' || name[1] == u'\0') return false;
    unsigned value = 0;
    for (const WCHAR* p = name + 1; *p; ++p) {
        if (*p < u'0' || *p > u'9') return false;
        value = value * 10 + static_cast<unsigned>(*p - u'0');
        // Checked at each digit, so value cannot overflow however long the name is. "#0012" gives
        // 12, "#65536" is refused.
        if (value > 0xFFFF) return false;
    }
    id = static_cast<WORD>(value);
    return true;
}

HRSRC find(WORD type, LPCWSTR name) {
    WORD id = 0;
    if (!resourceNumber(name, id)) return nullptr;
    const auto found = registry().resources.find({type, id});
    return found == registry().resources.end() ? nullptr : &found->second;
}

}  // namespace

void RegisterDialogResource(WORD id, const DialogTemplate* dialog) {
    put(kTypeDialog, id, dialog, sizeof(DialogTemplate));
}

void RegisterBitmapResource(WORD id, const char* const* xpm, std::size_t lines) {
    // The size of a bitmap or icon is its number of XPM lines, not bytes; the load functions pass
    // it on as such.
    put(kTypeBitmap, id, xpm, static_cast<DWORD>(lines));
}

void RegisterIconResource(WORD id, const char* const* xpm, std::size_t lines) {
    put(kTypeIcon, id, xpm, static_cast<DWORD>(lines));
}

void ClearResources() {
    registry().resources.clear();
    // Icons handed out by LoadIconW become invalid here, as do the entries found earlier.
    for (auto& [id, icon] : registry().icons) DestroyIcon(icon);
    registry().icons.clear();
}

HRSRC FindResourceW(HINSTANCE, LPCWSTR name, LPCWSTR type) {
    WORD typeNumber = 0;
    if (!IS_INTRESOURCE(type) || !resourceNumber(type, typeNumber)) return nullptr;
    // Icons are registered under the single icon type, so a search for a group is sent there.
    if (typeNumber == kTypeGroupIcon) typeNumber = kTypeIcon;
    return find(typeNumber, name);
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) { return resource ? resource->data : nullptr; }

const void* LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HINSTANCE, HRSRC resource) { return resource ? resource->size : 0; }

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    const HRSRC resource = find(kTypeIcon, name);
    if (!resource) return nullptr;
    auto& icons = registry().icons;
    const auto loaded = icons.find(resource->id);
    if (loaded != icons.end()) return loaded->second;
    const HICON icon = CreateIconFromXpm(static_cast<const char* const*>(resource->data), resource->size);
    // A failure is not remembered, so the next call tries again.
    if (icon) icons[resource->id] = icon;
    return icon;
}

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
    const HRSRC resource = find(kTypeBitmap, name);
    if (!resource) return nullptr;
    // Unlike icons, bitmaps are not cached: each call creates another one.
    return CreateBitmapFromXpm(static_cast<const char* const*>(resource->data), resource->size);
}

}  // namespace ce
