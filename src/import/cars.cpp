/*
 * Narrows the imported rows to one car, or refuses with a list of the cars when the choice is
 * open. Cars are counted by text id and only then turned into names for comparison and messages.
 * Both refusals come before a row is erased, so they leave the data as it was. It has to run after
 * the reader has added its rows.
 */
#include "import/cars.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "import/refusal.h"

namespace odovo::import {

namespace {

// Each car named by the rows, with its rows, in first-seen order.
std::vector<std::pair<std::string, int>> carsOf(const ImportData& data) {
    std::vector<std::pair<TextId, int>> counts;
    for (const ImportRow& row : data.rows) {
        if (row.car == kNoText) continue;
        // A linear search over a vector keeps the first-seen order, which a map keyed by id would
        // not.
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == row.car; });
        if (found == counts.end()) counts.emplace_back(row.car, 1);
        else found->second += 1;
    }
    std::vector<std::pair<std::string, int>> cars;
    for (const auto& [car, rows] : counts) cars.emplace_back(data.texts[car], rows);
    return cars;
}

std::string listOf(const std::vector<std::pair<std::string, int>>& cars) {
    std::string list;
    for (const auto& [name, rows] : cars) {
        list += (list.empty() ? "" : ", ") + quotedCell(name) + " (" + std::to_string(rows) + (rows == 1 ? " row)" : " rows)");
    }
    return list;
}

}  // namespace

void pickCar(ImportData& data, const std::optional<std::string>& car) {
    const auto cars = carsOf(data);
    if (!car) {
        if (cars.size() > 1) {
            throw Refusal(0, "the export holds " + std::to_string(cars.size()) + " cars: " + listOf(cars) +
                                 "; take one with --car NAME");
        }
        return;
    }
    if (std::none_of(cars.begin(), cars.end(), [&](const auto& c) { return c.first == *car; })) {
        throw Refusal(0, "no car " + quotedCell(*car) + " in the export" +
                             (cars.empty() ? std::string(", which names none") : "; it holds " + listOf(cars)));
    }
    // Relies on add returning the id already in use for a text it holds, as the check above has
    // shown for this one. A fresh id would match no row and erase each one that names a car.
    const TextId kept = data.texts.add(*car);
    std::erase_if(data.rows, [&](const ImportRow& row) { return row.car != kNoText && row.car != kept; });
}

}  // namespace odovo::import
