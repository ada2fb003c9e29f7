// The registry's contents in memory: a tree of keys under three roots, each key holding
// its values in the order they were first stored. Names keep the case they were created
// with and are found without regard to case.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace ce::registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine };
inline constexpr std::array<Root, 3> kRoots = {Root::LocalMachine, Root::CurrentUser, Root::ClassesRoot};

// "HKEY_LOCAL_MACHINE" and its siblings, as the .reg syntax spells them.
std::u16string_view rootName(Root root);

// Case-insensitive equality of names: Latin, Greek and Cyrillic letters fold together.
bool sameName(std::u16string_view a, std::u16string_view b);

struct RegValue {
    std::u16string name;  // empty: the key's default value
    DWORD type = 0;
    std::vector<BYTE> data;
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

class RegKey {
public:
    explicit RegKey(std::u16string name) : name_(std::move(name)) {}
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    const std::u16string& name() const { return name_; }

    RegKey* findChild(std::u16string_view name) const;
    // Adds a child that must not exist yet. Its address stays valid while it is held.
    RegKey& addChild(std::u16string name);
    // Removes the child object itself (used to undo a creation that could not be stored).
    void removeChild(const RegKey& child);
    const std::vector<std::unique_ptr<RegKey>>& children() const { return children_; }

    const RegValue* findValue(std::u16string_view name) const;
    // Stores value, replacing one of the same name in its place.
    void setValue(RegValue value);
    void removeValue(std::u16string_view name);
    const std::vector<RegValue>& values() const { return values_; }

private:
    std::u16string name_;
    std::vector<std::unique_ptr<RegKey>> children_;
    std::vector<RegValue> values_;
};

class RegTree {
public:
    RegTree();
    RegKey& root(Root which) { return *roots_[static_cast<std::size_t>(which)]; }
    const RegKey& root(Root which) const { return *roots_[static_cast<std::size_t>(which)]; }

private:
    std::array<std::unique_ptr<RegKey>, 3> roots_;
};

// Splits "SOFTWARE\Quillmar\Odovo" into its names. Empty components (a leading,
// doubled or trailing "\") are dropped.
std::vector<std::u16string_view> splitKeyPath(std::u16string_view path);

}  // namespace ce::registry
