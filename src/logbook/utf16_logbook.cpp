/*
 * Turns a UTF-16 logbook into a code-page text that can be read through an ordinary file handle.
 * The whole file is read into memory, decoded by the byte order the caller names, converted and
 * written to a temporary file, which is reopened for reading and then deleted. The caller owns the
 * returned handle and has to close it.
 */
#include "logbook/utf16_logbook.h"

#include <string>

#include "platform/files/files.h"
#include "platform/text/codepage.h"

namespace odovo {

namespace {

bool readWhole(const char16_t* path, std::string& bytes) {
    const ce::HANDLE file =
        ce::CreateFileW(path, ce::GENERIC_READ, 0, nullptr, ce::OPEN_EXISTING, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) return false;
    char chunk[64 * 1024];
    bool sound = true;
    // A successful read of zero bytes is the end of the file. A failed read also ends the loop but
    // leaves sound false, so a partial text is not taken for the whole.
    for (ce::DWORD got = 0; (sound = ce::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0;) {
        bytes.append(chunk, got);
    }
    ce::CloseHandle(file);
    return sound;
}

// The UTF-16 units after the mark; an odd last byte is no character and is dropped.
std::u16string unitsOf(const std::string& bytes, LogbookTextForm form) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    const bool bigEndian = form == LogbookTextForm::Utf16BigEndian;
    // Starts behind the two bytes of the mark, which are skipped without being checked.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The euro sign, 0x20AC, is stored as 20 AC in big-endian order and as AC 20 in
        // little-endian order.
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

}  // namespace

ce::HANDLE openUtf16AsCodePage(const char16_t* path, LogbookTextForm form) {
    std::string bytes;
    if (!readWhole(path, bytes)) return ce::INVALID_HANDLE_VALUE;
    const std::string text = ce::toCodePage(unitsOf(bytes, form));

    const std::u16string textPath = ce::TemporaryPathBeside(path);
    if (textPath.empty()) return ce::INVALID_HANDLE_VALUE;
    // CREATE_NEW fails on an existing file, so one left under this name has to go first.
    ce::DeleteFileW(textPath.c_str());
    ce::HANDLE file = ce::CreateFileW(textPath.c_str(), ce::GENERIC_WRITE, 0, nullptr, ce::CREATE_NEW,
                                      ce::FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) return file;
    ce::DWORD written = 0;
    bool sound = ce::WriteFile(file, text.data(), static_cast<ce::DWORD>(text.size()), &written, nullptr) &&
                 written == text.size();
    // The close comes first in the condition, so that it happens even after a failed write.
    sound = ce::CloseHandle(file) && sound;
    // A fresh handle starts at the first byte and can only read.
    file = sound ? ce::CreateFileW(textPath.c_str(), ce::GENERIC_READ, 0, nullptr, ce::OPEN_EXISTING,
                                   ce::FILE_ATTRIBUTE_NORMAL, nullptr)
                 : ce::INVALID_HANDLE_VALUE;
    ce::DeleteFileW(textPath.c_str());  // an open handle keeps reading it
    return file;
}

}  // namespace odovo
