#include "platform/registry/reg_tree.h"

#include <algorithm>
#include <cstdlib>

namespace ce::registry {

namespace {

// Upper-case mapping for the scripts a name is likely to use: Latin-1, Latin Extended-A,
// Greek and Cyrillic. Other characters compare as they are.
char16_t foldCase(char16_t c) {
    const auto minus = [c](int d) { return static_cast<char16_t>(c - d); };
    if (c >= u'a' && c <= u'z') return minus(0x20);
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : minus(0x20);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        const bool evenPairs = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (evenPairs && c % 2 == 1) return minus(1);
        if (oddPairs && c % 2 == 0) return minus(1);
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? char16_t{0x3A3} : minus(0x20);
    if (c >= 0x430 && c <= 0x44F) return minus(0x20);
    if (c >= 0x450 && c <= 0x45F) return minus(0x50);
    return c;
}

}  // namespace

std::u16string_view rootName(Root root) {
    switch (root) {
        case Root::ClassesRoot: return u"HKEY_CLASSES_ROOT";
        case Root::CurrentUser: return u"HKEY_CURRENT_USER";
        case Root::LocalMachine: return u"HKEY_LOCAL_MACHINE";
    }
    std::abort();
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return foldCase(x) == foldCase(y); });
}

RegKey* RegKey::findChild(std::u16string_view name) const {
    for (const auto& child : children_) {
        if (sameName(child->name(), name)) return child.get();
    }
    return nullptr;
}

RegKey& RegKey::addChild(std::u16string name) {
    children_.push_back(std::make_unique<RegKey>(std::move(name)));
    return *children_.back();
}

void RegKey::removeChild(const RegKey& child) {
    std::erase_if(children_, [&](const auto& held) { return held.get() == &child; });
}

const RegValue* RegKey::findValue(std::u16string_view name) const {
    for (const auto& value : values_) {
        if (sameName(value.name, name)) return &value;
    }
    return nullptr;
}

void RegKey::setValue(RegValue value) {
    for (auto& held : values_) {
        if (sameName(held.name, value.name)) {
            // The name keeps the spelling it was first stored with.
            value.name = held.name;
            held = std::move(value);
            return;
        }
    }
    values_.push_back(std::move(value));
}

void RegKey::removeValue(std::u16string_view name) {
    std::erase_if(values_, [&](const RegValue& held) { return sameName(held.name, name); });
}

RegTree::RegTree() {
    for (Root r : kRoots) roots_[static_cast<std::size_t>(r)] = std::make_unique<RegKey>(std::u16string(rootName(r)));
}

std::vector<std::u16string_view> splitKeyPath(std::u16string_view path) {
    std::vector<std::u16string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace ce::registry
