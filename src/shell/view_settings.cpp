#include "shell/view_settings.h"

#include <cstdint>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "display/graph_kinds.h"

namespace odovo {

namespace {

constexpr const char16_t* kSettingsKey = u"SOFTWARE\\Quillmar\\Odovo";
constexpr const char16_t* kSettingsValue = u"GLOBAL";
constexpr ce::DWORD kStoredBytes = 8;

// Little-endian whatever the host, so that the bytes read the same as the device's.
void putInt32(ce::BYTE* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // A value of 2 is stored as 02 00 00 00.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<ce::BYTE>(bits >> (8 * i));
}

std::int32_t getInt32(const ce::BYTE* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The device stores a graph as the command number of its button, and no graph as 0.
std::int32_t storedGraph(GraphKind kind) {
    const GraphKindRow* graph = graphKindRow(kind);
    return graph != nullptr ? graph->command : 0;
}

// A number that no button sends is no graph.
GraphKind graphOfStored(std::int32_t number) {
    const GraphKindRow* graph = graphKindOfCommand(number);
    return graph != nullptr ? graph->kind : GraphKind::None;
}

}  // namespace

void readViewSettings(ViewSettings& settings) {
    ce::HKEY key = nullptr;
    if (ce::RegOpenKeyExW(ce::HKEY_LOCAL_MACHINE, kSettingsKey, 0, ce::KEY_READ, &key) != ce::ERROR_SUCCESS) return;
    ce::BYTE bytes[kStoredBytes] = {};
    ce::DWORD size = kStoredBytes;
    const ce::LONG result = ce::RegQueryValueExW(key, kSettingsValue, nullptr, nullptr, bytes, &size);
    ce::RegCloseKey(key);
    // A shorter value would leave half of the record unread: keep what we have instead.
    if (result != ce::ERROR_SUCCESS || size != kStoredBytes) return;
    settings.viewMode = getInt32(bytes);
    settings.graphKind = graphOfStored(getInt32(bytes + 4));
}

void writeViewSettings(const ViewSettings& settings) {
    ce::HKEY key = nullptr;
    if (ce::RegCreateKeyExW(ce::HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, ce::REG_OPTION_NON_VOLATILE,
                            ce::KEY_ALL_ACCESS, nullptr, &key, nullptr) != ce::ERROR_SUCCESS)
        return;
    ce::BYTE bytes[kStoredBytes];
    putInt32(bytes, settings.viewMode);
    putInt32(bytes + 4, storedGraph(settings.graphKind));
    ce::RegSetValueExW(key, kSettingsValue, 0, ce::REG_BINARY, bytes, kStoredBytes);
    ce::RegCloseKey(key);
}

void validateViewSettings(ViewSettings& settings) {
    if (!isGraphView(settings.viewMode)) settings.viewMode = VIEW_TABLE;
    if (graphKindRow(settings.graphKind) == nullptr) settings.graphKind = GraphKind::None;
}

}  // namespace odovo
