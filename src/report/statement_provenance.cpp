/*
 * Reads a file once and gathers what identifies it, ending with its first and last line as UTF-8.
 * One loop feeds each chunk to the hash, the byte count and two bounded buffers, one for each end
 * of the file. After the loop the encoding is judged from the front buffer and applied to both,
 * since the back one need not hold the byte-order mark. A line is then cut out of each buffer,
 * decoded and shortened. A failure to open or read leaves by exception, so a returned record
 * covers the file to its end.
 */
#include "report/statement_provenance.h"

#include <nettle/sha2.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::report {

namespace {

// The bytes kept of each end of the file: a line the load reads is at most 300 bytes, or
// twice as many in UTF-16.
constexpr std::size_t kEndBytes = 4096;

// Bytes leaves open whether the text is UTF-8 or in the code page; decoded() settles that for each
// line by itself.
enum class Encoding { Bytes, Utf16Little, Utf16Big };

Encoding encodingOf(const std::string& head) {
    if (head.size() >= 2 && head[0] == '\xFF' && head[1] == '\xFE') return Encoding::Utf16Little;
    if (head.size() >= 2 && head[0] == '\xFE' && head[1] == '\xFF') return Encoding::Utf16Big;
    return Encoding::Bytes;
}

std::u16string decoded(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Bytes) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        // One invalid sequence sends the whole line to the code page, so a line does not mix the
        // two readings.
        if (auto text = ce::fromUtf8Strict(bytes)) return *text;
        return ce::fromCodePage(bytes);
    }
    std::u16string text;
    // An odd byte left at the end is dropped. The little-endian bytes 41 00 give 0x41 | 0x00 << 8,
    // which is U+0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(encoding == Encoding::Utf16Little ? a | b << 8 : b | a << 8);
    }
    if (text.starts_with(u'\xFEFF')) text.erase(0, 1);
    return text;
}

// The limit counts UTF-16 units: a line of 300 stays whole, one of 301 becomes its first 300 and
// the ellipsis.
std::string cut(std::u16string line) {
    if (line.size() > kLongestShownLine) line = line.substr(0, kLongestShownLine) + u"…";
    return ce::toUtf8(line);
}

// The lines are found before 8-bit text is decoded: the end kept of a long file may start
// inside a character, which would make the whole of it read as the code page.
template <typename Char>
std::basic_string_view<Char> lastLineOf(std::basic_string_view<Char> text) {
    const Char ends[] = {Char('\r'), Char('\n'), Char(0)};
    // Zeros count as line ends, so padding after the text is skipped like blank lines. In
    // "a\r\nb\r\n" end is 3, start is 2, and the result is "b". Text of nothing but line ends
    // gives an empty view.
    const std::size_t end = text.find_last_not_of(ends);
    if (end == std::basic_string_view<Char>::npos) return {};
    const std::size_t start = text.find_last_of(ends, end);
    const std::size_t from = start == std::basic_string_view<Char>::npos ? 0 : start + 1;
    return text.substr(from, end + 1 - from);
}

template <typename Char>
std::basic_string_view<Char> firstLineOf(std::basic_string_view<Char> text) {
    const Char ends[] = {Char('\r'), Char('\n'), Char(0)};
    // Without a line end the count is npos, which takes the whole text. Unlike the last line, a
    // blank first line is returned as it is, empty.
    return text.substr(0, text.find_first_of(ends));
}

std::string lineOf(std::string_view bytes, Encoding encoding, bool last) {
    if (encoding == Encoding::Bytes) {
        return cut(decoded(last ? lastLineOf(bytes) : firstLineOf(bytes), encoding));
    }
    // UTF-16 has to be decoded before the search: an ASCII character holds a zero byte there,
    // which a search by bytes would take for a line end.
    const std::u16string text = decoded(bytes, encoding);
    return cut(std::u16string(last ? lastLineOf(std::u16string_view(text)) : firstLineOf(std::u16string_view(text))));
}

std::string hex(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Callers clear errno before the call that may fail, so 0 here means that the library gave no
// reason, and an older error is not reported in its place.
[[noreturn]] void refuse(const std::filesystem::path& file, int error) {
    throw host_logbook::Refusal("cannot read " + host_logbook::shownName(file) + ": " +
                                (error != 0 ? std::generic_category().message(error) : std::string("read failed")));
}

}  // namespace

Provenance provenanceOf(const std::filesystem::path& file) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) refuse(file, errno);
    sha256_ctx context;
    sha256_init(&context);
    Provenance facts;
    facts.name = file.filename().string();
    std::string head, tail;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        errno = 0;
        const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), in.get());
        // A count of 0 means the end or an error. The error mark stays set on the stream, so a
        // read that was cut short by an error is still refused here.
        if (read == 0) {
            if (std::ferror(in.get())) refuse(file, errno);
            break;
        }
        sha256_update(&context, read, reinterpret_cast<const std::uint8_t*>(chunk.data()));
        facts.size += read;
        if (head.size() < kEndBytes) head.append(chunk.data(), std::min(read, kEndBytes - head.size()));
        // The tail may grow to 8192 bytes before it is trimmed to 4096, or to 4097 when its size
        // is odd: of 10001 bytes, 5905 & ~1 = 5904 go.
        tail.append(chunk.data(), read);
        // An even number of bytes off the front, so that UTF-16 stays in step.
        if (tail.size() > 2 * kEndBytes) tail.erase(0, (tail.size() - kEndBytes) & ~std::size_t{1});
    }
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    facts.sha256 = hex(digest, sizeof digest);
    const Encoding encoding = encodingOf(head);
    facts.firstLine = lineOf(head, encoding, false);
    facts.lastLine = lineOf(tail, encoding, true);
    return facts;
}

}  // namespace odovo::report
