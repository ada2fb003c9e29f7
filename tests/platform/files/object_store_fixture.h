// A fresh host folder as the object store's root for each test, removed afterwards.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

class ObjectStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "odovo-files-XXXXXX").string();
        // mkdtemp writes the unique name into pattern's own buffer, so root_ can be set only
        // afterwards. If it fails, the test body is skipped but TearDown still runs, with root_
        // empty.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ce::SetObjectStoreRoot(root_);
    }
    void TearDown() override {
        // Faults and root outlive the fixture object, so they are cleared here to keep them out of
        // the next test.
        ce::ResetFileFaults();
        ce::SetObjectStoreRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // relative must not begin with a slash: path's operator/ would then discard root_.
    std::filesystem::path host(const std::string& relative) const { return root_ / relative; }
    void put(const std::string& relative, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes can be read by the
        // next one.
        std::ofstream(host(relative), std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string; use exists() to tell them apart.
    std::string get(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& relative) const {
        struct stat info {};
        // lstat does not follow links, so a dangling link counts as existing.
        return ::lstat(host(relative).c_str(), &info) == 0;
    }

    static ce::HANDLE open(const char16_t* path, ce::DWORD access, ce::DWORD disposition) {
        return ce::CreateFileW(path, access, 0, nullptr, disposition, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static bool write(ce::HANDLE file, const std::string& bytes) {
        ce::DWORD written = 0;
        const bool ok = ce::WriteFile(file, bytes.data(), static_cast<ce::DWORD>(bytes.size()), &written, nullptr);
        // A short write counts as failure too.
        return ok && written == bytes.size();
    }

    std::filesystem::path root_;
};
