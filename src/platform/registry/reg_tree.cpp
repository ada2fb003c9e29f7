/*
 * Searches and edits an in-memory tree in which each key owns its subkeys and values. Lookups scan
 * in stored order and compare names with case folded; a path is first split into names, which the
 * caller then follows one key at a time.
 */
#include "platform/registry/reg_tree.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/case_fold.h"

namespace ce::registry {

std::u16string_view rootName(Root root) {
    switch (root) {
        case Root::ClassesRoot: return u"HKEY_CLASSES_ROOT";
        case Root::CurrentUser: return u"HKEY_CURRENT_USER";
        case Root::LocalMachine: return u"HKEY_LOCAL_MACHINE";
    }
    std::abort();
}

bool sameName(std::u16string_view a, std::u16string_view b) { return text::equalFolded(a, b); }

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

// Matches by address, not by name. The whole subtree is destroyed with the child, so no pointer
// into it may be used afterwards.
void RegKey::removeChild(const RegKey& child) {
    std::erase_if(children_, [&](const auto& held) { return held.get() == &child; });
}

const RegValue* RegKey::findValue(std::u16string_view name) const {
    for (const auto& value : values_) {
        if (sameName(value.name, name)) return &value;
    }
    return nullptr;
}

// May move the stored values, so a pointer from findValue must not be used after this call.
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
    // The slot comes from the enum value, because kRoots lists the roots in a different order.
    for (Root r : kRoots) roots_[static_cast<std::size_t>(r)] = std::make_unique<RegKey>(std::u16string(rootName(r)));
}

std::vector<std::u16string_view> splitKeyPath(std::u16string_view path) {
    std::vector<std::u16string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        // The views point into path, whose text must outlive them. "A\\B" gives A and B.
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace ce::registry
