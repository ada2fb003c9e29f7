// Readings mistyped in an export. Sorted by reading, one such row lands among fill-ups of
// other years and ruins every figure around it; found before the sort, it is mended from
// the export's own trip column where there is one, and refused otherwise.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "import/entries.h"
#include "import/import_rows.h"
#include "import/refusal.h"

namespace odovo::import {

// A fill-up whose reading disagrees with the previous fill-up's (by date) plus its trip,
// while that sum fits the next fill-up, is taken at that sum; each such row is listed in
// mends. fills: the fill-ups in the export's order, every one with a reading.
void mendReadingsByTrips(std::vector<ImportRow>& fills, const RowTexts& texts, std::vector<ReadingMend>& mends);

// The fill-ups whose date falls among fill-ups of other years where their reading puts
// them, each with its refusal naming those neighbours and the readings one slip away that
// fit between its neighbours by date. In the order of fills, as the rows were read.
std::vector<std::pair<std::size_t, Refusal>> readingsOutOfDateOrder(const std::vector<ImportRow>& fills,
                                                                    const RowTexts& texts);

}  // namespace odovo::import
