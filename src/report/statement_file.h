// The statement's file, written whole or not at all: the page goes into a temporary file
// beside it, which replaces the file in one rename once every byte is stored. A failure on
// the way leaves whatever stood there before, and no temporary.
#pragma once

#include <cstdio>
#include <filesystem>

#include "report/output.h"

namespace odovo::report {

class PageFile : public Output {
public:
    // Throws host_logbook::Refusal when the temporary file cannot be made, or the path
    // names something other than a file (a folder, a device, the logbook itself).
    PageFile(const std::filesystem::path& file, const std::filesystem::path& logbook);
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;
    // Removes the temporary unless commit succeeded.
    ~PageFile() override;

    void write(std::string_view text) override;
    // Stores the page and renames it into place; throws host_logbook::Refusal when any
    // write, the flush or the rename failed.
    void commit();

private:
    [[noreturn]] void refuse(int error) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    FileOutput out_{nullptr};
    bool committed_ = false;
};

}  // namespace odovo::report
