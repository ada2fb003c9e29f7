// Window classes: registering, looking up by name or atom, and the class name of a window.
#include <algorithm>

#include "platform/window/class_lookup.h"
#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

// Keeps the registered window classes in a list in the shared window state. Registration, removal
// and queries all search it through findClass, by atom or by name, while GetClassNameW goes
// through the window's own reference to its class. Class names are compared through this folding,
// which changes only A to Z.
char16_t lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Class names may be given as atoms (values below 0x10000), as on the device.
std::uintptr_t atomOf(const WCHAR* name) { return reinterpret_cast<std::uintptr_t>(name); }

}  // namespace

bool sameClassName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

bool isAtom(const WCHAR* name) { return atomOf(name) < 0x10000; }

std::shared_ptr<WindowClass> findClass(const WCHAR* name) {
    // Without this test null would count as atom 0.
    if (name == nullptr) return nullptr;
    for (const auto& c : state().classes) {
        // The atom case must be decided first, since an atom is a number and comparing it as a
        // name would read from that address.
        if (isAtom(name) ? c->atom == atomOf(name) : sameClassName(c->name, name)) return c;
    }
    return nullptr;
}

}  // namespace wm

ATOM RegisterClassW(const WNDCLASSW* wc) {
    // The atom test comes before the first character is read, for the same reason. A class can
    // only be registered under a real, non-empty name.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || wm::atomOf(wc->lpszClassName) < 0x10000 ||
        wc->lpszClassName[0] == 0 || wc->cbWndExtra < 0 || wc->cbClsExtra < 0)
        return 0;
    // Names differing only in ASCII case collide: once "Edit" is registered, "EDIT" returns 0.
    if (wm::findClass(wc->lpszClassName)) return 0;
    auto c = std::make_shared<wm::WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->classExtra = wc->cbClsExtra;
    c->windowExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->atom = wm::state().nextAtom++;
    wm::state().classes.push_back(c);
    return c->atom;
}

BOOL UnregisterClassW(const WCHAR* className, HINSTANCE) {
    auto c = wm::findClass(className);
    if (!c) return FALSE;
    // Compares the class object itself, so a single window of this class blocks the removal.
    for (const auto& [key, w] : wm::state().windows)
        if (w->cls == c) return FALSE;  // still in use, as on the device
    auto& classes = wm::state().classes;
    classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, const WCHAR* className, WNDCLASSW* wc) {
    auto c = wm::findClass(className);
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->classExtra;
    wc->cbWndExtra = c->windowExtra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    // Points into the class's own string, so the caller must not free it or use it after the class
    // is gone.
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassNameW(HWND hwnd, WCHAR* buffer, int capacity) {
    wm::Window* w = wm::find(hwnd);
    if (!w || !buffer || capacity <= 0) return 0;
    // A longer name is cut: "Button" with capacity 5 gives "Butt" and returns 4, the terminator
    // not counted.
    const int n = std::min<int>(static_cast<int>(w->cls->name.size()), capacity - 1);
    std::copy_n(w->cls->name.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

}  // namespace ce
