// Index: the loaded registry and its handles / the five registry calls / LoadRegistry.
#include "platform/registry/registry.h"

#include <cstring>
#include <unordered_map>

#include "platform/files/files.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/reg_store.h"
#include "platform/registry/reg_tree.h"

namespace ce {

namespace {

using registry::RegKey;
using registry::RegValue;
using registry::Root;

constexpr const char* kRegistryFileName = "registry.reg";

// The registry as loaded from one object-store root. An empty root (none set) keeps the
// registry in memory only.
struct LoadedRegistry {
    bool loaded = false;
    // The file existed but could not be read: it is never overwritten.
    bool readOnly = false;
    // Why the file was not read in full, for the host to tell; empty when it was.
    std::string warning;
    // The root the tree was read from; ensureLoaded compares it with the current one to notice a
    // change.
    std::filesystem::path root;
    registry::RegTree tree;
    // Open handles. Numbers are never reused, so a closed handle stays invalid.
    std::unordered_map<std::uintptr_t, RegKey*> handles;
    // Starts at 1 so that no handle handed out is null.
    std::uintptr_t nextHandle = 1;
};

LoadedRegistry& loaded() {
    static LoadedRegistry registry;
    return registry;
}

// May replace the tree and drop every open handle, so a call must run this before it resolves its
// key; a RegKey pointer obtained earlier would dangle.
LoadedRegistry& ensureLoaded() {
    LoadedRegistry& reg = loaded();
    if (!reg.loaded || reg.root != ObjectStoreRoot()) LoadRegistry();
    return reg;
}

// A handle is only a number looked up in the table and is never dereferenced, so a closed or
// made-up one yields null.
RegKey* resolve(LoadedRegistry& reg, HKEY key) {
    if (key == HKEY_LOCAL_MACHINE) return &reg.tree.root(Root::LocalMachine);
    if (key == HKEY_CURRENT_USER) return &reg.tree.root(Root::CurrentUser);
    if (key == HKEY_CLASSES_ROOT) return &reg.tree.root(Root::ClassesRoot);
    const auto found = reg.handles.find(reinterpret_cast<std::uintptr_t>(key));
    return found == reg.handles.end() ? nullptr : found->second;
}

bool isPredefined(HKEY key) {
    return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT;
}

// Every call gives a new number, so two handles to the same key are closed independently.
HKEY newHandle(LoadedRegistry& reg, RegKey* key) {
    const std::uintptr_t number = reg.nextHandle++;
    reg.handles.emplace(number, key);
    return reinterpret_cast<HKEY>(number);
}

// Writes the whole tree, whatever the change was. With no root set there is nothing to write and
// that counts as success; on false the caller must undo its change, or memory and file would
// differ.
bool save(LoadedRegistry& reg) {
    if (reg.root.empty()) return true;
    if (reg.readOnly) return false;
    return registry::writeFileAtomically(reg.root / kRegistryFileName, registry::formatRegFile(reg.tree));
}

std::u16string_view textOrEmpty(const char16_t* text) { return text != nullptr ? std::u16string_view(text) : std::u16string_view(); }

// REG_SZ data as stored: the UTF-16 units up to the first terminator, then one terminator.
std::vector<BYTE> terminatedText(const BYTE* data, DWORD size) {
    std::vector<BYTE> bytes;
    // Steps by whole UTF-16 units, so a pair of zero bytes counts as a terminator only at an even
    // offset, and an odd last byte is dropped: 41 00 42 00 43 becomes 41 00 42 00 00 00. With size
    // 0 the data pointer is not touched and the result is just the terminator.
    for (DWORD i = 0; i + 1 < size; i += 2) {
        if (data[i] == 0 && data[i + 1] == 0) break;
        bytes.push_back(data[i]);
        bytes.push_back(data[i + 1]);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD, REGSAM, HKEY* result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    LoadedRegistry& reg = ensureLoaded();
    RegKey* found = resolve(reg, key);
    if (found == nullptr) return ERROR_INVALID_HANDLE;
    // An empty path leaves the loop unentered, so the result is a second handle to key itself.
    for (std::u16string_view name : registry::splitKeyPath(textOrEmpty(subKey))) {
        found = found->findChild(name);
        if (found == nullptr) return ERROR_FILE_NOT_FOUND;
    }
    *result = newHandle(reg, found);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD, char16_t*, DWORD, REGSAM, void*, HKEY* result,
                     DWORD* disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    LoadedRegistry& reg = ensureLoaded();
    RegKey* at = resolve(reg, key);
    if (at == nullptr) return ERROR_INVALID_HANDLE;
    const auto names = registry::splitKeyPath(textOrEmpty(subKey));
    // All names are checked before the first key is added, so a bad name late in the path leaves
    // the tree unchanged.
    for (std::u16string_view name : names) {
        if (!registry::isStorableKeyName(name)) return ERROR_INVALID_PARAMETER;
    }
    // Only the topmost new key is remembered, since removing it takes everything below along. For
    // "A\B\C" where only A exists, firstParent is A and firstCreated is B.
    RegKey* firstParent = nullptr;
    RegKey* firstCreated = nullptr;
    for (std::u16string_view name : names) {
        RegKey* child = at->findChild(name);
        if (child == nullptr) {
            child = &at->addChild(std::u16string(name));
            if (firstCreated == nullptr) {
                firstParent = at;
                firstCreated = child;
            }
        }
        at = child;
    }
    // Opening existing keys writes nothing. The handle is made only after the save succeeded, so
    // none can point into a removed subtree.
    if (firstCreated != nullptr && !save(reg)) {
        firstParent->removeChild(*firstCreated);
        return ERROR_WRITE_FAULT;
    }
    if (disposition != nullptr) *disposition = firstCreated != nullptr ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = newHandle(reg, at);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    LoadedRegistry& reg = ensureLoaded();
    const RegKey* at = resolve(reg, key);
    if (at == nullptr) return ERROR_INVALID_HANDLE;
    const RegValue* value = at->findValue(textOrEmpty(valueName));
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->type;
    const auto needed = static_cast<DWORD>(value->data.size());
    if (data == nullptr) {
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    }
    // The buffer's size must be taken before *size is overwritten. The needed size is reported
    // even when the buffer is too small, so the caller can retry: with room 4 and 10 bytes stored,
    // *size becomes 10 and data stays untouched.
    const DWORD room = *size;
    *size = needed;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed > 0) std::memcpy(data, value->data.data(), needed);
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const char16_t* valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    LoadedRegistry& reg = ensureLoaded();
    RegKey* at = resolve(reg, key);
    if (at == nullptr) return ERROR_INVALID_HANDLE;
    const std::u16string_view name = textOrEmpty(valueName);
    // Null data is accepted only with size 0, so the copying below never reads through a null
    // pointer.
    if (!registry::isStorableValueName(name) || size > kMaxRegValueBytes || (size > 0 && data == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    if (type == REG_DWORD && size != 4) return ERROR_INVALID_PARAMETER;
    RegValue value{std::u16string(name), type, {}};
    if (type == REG_SZ) {
        value.data = terminatedText(data, size);
    } else if (size > 0) {
        value.data.assign(data, data + size);
    }
    // A copy is needed because setValue overwrites the held value in place.
    std::optional<RegValue> previous;
    if (const RegValue* old = at->findValue(name)) previous = *old;
    at->setValue(std::move(value));
    if (!save(reg)) {
        if (previous) {
            // Replacing by name puts the old type and data back at the same position in the key.
            at->setValue(std::move(*previous));
        } else {
            at->removeValue(name);
        }
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (isPredefined(key)) return ERROR_SUCCESS;
    // Uses loaded() rather than ensureLoaded(), so closing a handle never reads the file. The key
    // itself stays in the tree.
    LoadedRegistry& reg = loaded();
    return reg.handles.erase(reinterpret_cast<std::uintptr_t>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

const std::string& RegistryLoadWarning() { return loaded().warning; }

void LoadRegistry() {
    LoadedRegistry& reg = loaded();
    reg.handles.clear();
    reg.tree = registry::RegTree();
    reg.readOnly = false;
    reg.warning.clear();
    reg.root = ObjectStoreRoot();
    reg.loaded = true;
    if (reg.root.empty()) return;
    const std::filesystem::path file = reg.root / kRegistryFileName;
    std::string bytes;
    const registry::ReadResult read = registry::readWholeFile(file, bytes);
    if (read == registry::ReadResult::Failed) {
        reg.readOnly = true;
        reg.warning = "cannot read " + file.string() + ": it is left as it is, and no setting is stored this run";
        return;
    }
    const std::optional<std::string> text = registry::regFileText(bytes);
    registry::ParsedRegFile parsed = registry::parseRegFile(text.value_or(std::string()));
    if (text && parsed.skippedLines.empty()) {
        reg.tree = std::move(parsed.tree);
        return;
    }
    // What could not be read would be gone at the next write: the file is kept as it is first.
    std::filesystem::path kept = file;
    kept += ".bad";
    if (!registry::writeFileAtomically(kept, bytes)) {
        reg.readOnly = true;
        reg.warning = "cannot read all of " + file.string() + " nor keep a copy: it is left as it is, and no setting is stored this run";
        return;
    }
    reg.tree = std::move(parsed.tree);
    reg.warning = text ? "cannot read " + std::to_string(parsed.skippedLines.size()) + " line(s) of " + file.string() +
                             " (the first is line " + std::to_string(parsed.skippedLines.front()) +
                             "); the file is kept as " + kept.string()
                       : "cannot read " + file.string() + " as text; it is kept as " + kept.string();
}

}  // namespace ce
