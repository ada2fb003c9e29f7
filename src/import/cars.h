// Exports that hold the rows of several cars: a logbook is one car's, so the import takes
// the one --car names, and without it refuses, listing them.
#pragma once

#include <optional>
#include <string>

#include "import/import_rows.h"

namespace odovo::import {

// Keeps the rows of the car named, and the rows that name none. Refuses, listing each car
// with its rows, when several are present and none is named, or the one named is absent.
void pickCar(ImportData& data, const std::optional<std::string>& car);

}  // namespace odovo::import
