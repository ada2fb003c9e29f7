// The graphs that the toolbar's graph buttons choose between. Each has one row in the
// display's table of graph kinds (display/graph_kinds.h), which says how it looks; the
// registry's numbers for them are the view settings' own business.
#pragma once

#include <cstdint>

namespace odovo {

enum class GraphKind : std::uint8_t {
    None,     // no graph chosen: the statistics text in every view
    Economy,  // consumption per 100 distance units
    Costs,    // price per distance unit
};

}  // namespace odovo
