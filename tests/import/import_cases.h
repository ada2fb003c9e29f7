// The import fixtures: every folder tests/data/import/<format>/<case> holds the export files
// of one case, its options in "args" (one argument a line), and either "logbook.txt", the
// logbook the import must write byte for byte, or "refused.txt", the one line it must refuse
// with. An optional "summary.txt" is the summary the import must print; an optional
// "money.txt" the export's money, summed from its own columns, that the logbook and the
// listed copies hold.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_logbook.h"

namespace odovo::import::testing {

namespace fs = std::filesystem;

inline const fs::path kImportCases = fs::path(ODOVO_TEST_DATA_DIR) / "import";

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool isCaseFile(const std::string& name) {
    return name == "args" || name == "logbook.txt" || name == "refused.txt" || name == "summary.txt" ||
           name == "money.txt";
}

struct ImportCase {
    std::string format;
    fs::path folder;
    std::string name() const { return format + "_" + folder.filename().string(); }
    bool refused() const { return fs::exists(folder / "refused.txt"); }
    std::vector<fs::path> exports() const {
        std::vector<fs::path> files;
        for (const auto& item : fs::directory_iterator(folder)) {
            if (!isCaseFile(item.path().filename().string())) files.push_back(item.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    std::vector<std::string> args() const {
        std::vector<std::string> out;
        std::istringstream lines(readFile(folder / "args"));
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }
    // The request of the case, its exports replaced by those given when there are any.
    ImportRequest request(const fs::path& output, const std::vector<fs::path>& instead = {}) const {
        std::vector<std::string> args = {format};
        for (const fs::path& file : instead.empty() ? exports() : instead) args.push_back(file.string());
        args.insert(args.end(), {"--output", output.string()});
        for (const std::string& arg : this->args()) args.push_back(arg);
        return parseImportArguments(args);
    }
};

inline std::vector<ImportCase> allCases(bool refused, bool withMoney = false) {
    std::vector<ImportCase> cases;
    for (const auto& format : fs::directory_iterator(kImportCases)) {
        for (const auto& folder : fs::directory_iterator(format.path())) {
            ImportCase c{format.path().filename().string(), folder.path()};
            if (withMoney && !fs::exists(c.folder / "money.txt")) continue;
            if (c.refused() == refused) cases.push_back(std::move(c));
        }
    }
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name() < b.name(); });
    return cases;
}

}  // namespace odovo::import::testing
