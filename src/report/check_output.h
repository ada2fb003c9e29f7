// The findings of the logbook check as text for a person, or as JSON.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/logbook_check.h"

namespace odovo::report {

// A logbook of random lines has a finding on most of them: past these, unless all are
// asked for, the outputs only say how many more there are.
inline constexpr std::size_t kMostFindings = 1000;

std::string formatCheckText(const std::vector<Finding>& findings, bool all = false);
std::string formatCheckJson(const std::vector<Finding>& findings, bool all = false);
// For a check that kept only the findings it lists (all of them for --all).
std::string formatCheckText(const CheckedLogbook& checked, bool all = false);
std::string formatCheckJson(const CheckedLogbook& checked, bool all = false);

}  // namespace odovo::report
