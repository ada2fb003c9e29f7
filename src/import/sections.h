// Exports that hold several tables in one file, each after a line of its own that names it
// ("Fill-Up Records", "## Log"). Each section's first record is its header.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/csv_table.h"

namespace odovo::import {

struct Section {
    CsvRecord header;
    std::vector<CsvRecord> rows;
};

// By normalised name (see normaliseName). A record of one cell is a section's name when
// isName accepts its normalised text. Records in front of the first section are refused.
template <typename IsName>
std::map<std::string, Section> splitSections(const std::vector<CsvRecord>& records, IsName isName);

}  // namespace odovo::import

#include "import/columns.h"
#include "import/refusal.h"

template <typename IsName>
std::map<std::string, odovo::import::Section> odovo::import::splitSections(
    const std::vector<CsvRecord>& records, IsName isName) {
    std::map<std::string, Section> sections;
    Section* current = nullptr;
    bool needHeader = false;
    for (const CsvRecord& record : records) {
        bool onlyFirst = true;
        for (std::size_t i = 1; i < record.cells.size(); ++i) onlyFirst = onlyFirst && record.cells[i].empty();
        const std::string name = normaliseName(record.cells.front());
        if (onlyFirst && isName(name)) {
            current = &sections[name];
            needHeader = true;
            continue;
        }
        if (current == nullptr) throw Refusal(record.line, "a line in front of the first section");
        if (needHeader) {
            current->header = record;
            needHeader = false;
        } else {
            current->rows.push_back(record);
        }
    }
    return sections;
}
