// The findings of the logbook check as text for a person, or as JSON.
#pragma once

#include <string>
#include <vector>

#include "report/logbook_check.h"

namespace odovo::report {

std::string formatCheckText(const std::vector<Finding>& findings);
std::string formatCheckJson(const std::vector<Finding>& findings);

}  // namespace odovo::report
