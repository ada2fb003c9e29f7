/*
 * Turns an array of XPM strings into a pixel array and a matching array of opacity flags. parseXpm
 * checks the header first, since the later array positions and allocations depend on its numbers.
 * The colour lines then fill a palette and a table from pixel code to palette position, and the
 * rows are translated through that table. The helpers report failure to parseXpm, which gives up
 * at the first one, so no partial image is returned.
 */
#include "platform/gdi/xpm.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace ce {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxColours = 4096;

// Skips blanks, reads digits and leaves s just behind them, so calls in a row read one number
// after another. A sign is not a digit and fails; out is written on success alone.
bool readInt(std::string_view& s, int& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    long v = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
        v = v * 10 + (s.front() - '0');
        // Tested after each digit, so v is at most 1,000,000 before it is multiplied and at most
        // 10,000,009 after, which fits even a 32-bit long.
        if (v > 1'000'000) return false;
        s.remove_prefix(1);
    }
    out = static_cast<int>(v);
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A colour value; nothing when unknown. transparent is set for "None".
std::optional<COLORREF> parseColour(std::string_view v, bool& transparent) {
    transparent = false;
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return out;
    };
    const std::string name = lower(v);
    if (name == "none") {
        transparent = true;
        // Transparent pixels still get a colour, white. The flag is what tells them from pixels
        // that are really white.
        return COLORREF{0xFFFFFF};
    }
    if (name == "black") return RGB(0, 0, 0);
    if (name == "white") return RGB(255, 255, 255);
    if (!v.empty() && v.front() == '#' && (v.size() == 7 || v.size() == 4)) {
        const int digits = v.size() == 7 ? 2 : 1;
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
            int value = 0;
            for (int d = 0; d < digits; ++d) {
                // Position 0 is the '#'. In #RRGGBB, k = 1 and d = 0 reads v[3], the first green
                // digit; in #RGB, k = 1 reads v[2].
                const int h = hexDigit(v[1 + k * digits + d]);
                if (h < 0) return std::nullopt;
                value = value * 16 + h;
            }
            // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, and F becomes
            // 255, so the short form reaches full brightness.
            rgb[k] = digits == 1 ? value * 17 : value;
        }
        return RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
    }
    return std::nullopt;
}

// The value of the "c" key in the rest of a colour line.
std::optional<std::string_view> colourKey(std::string_view rest) {
    // Takes the next word off rest. An empty word means the line is used up, which ends the loop
    // below.
    auto next = [&]() -> std::string_view {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        std::size_t n = 0;
        while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t') ++n;
        std::string_view token = rest.substr(0, n);
        rest.remove_prefix(n);
        return token;
    };
    // Words are taken in pairs, so in "s border c #FF0000" the pair "s border" is passed over and
    // cannot be confused with the key c. A c with nothing behind it returns an empty value, which
    // parseColour does not know.
    for (std::string_view key = next(); !key.empty(); key = next()) {
        std::string_view value = next();
        if (key == "c") return value;
    }
    return std::nullopt;
}

// The casts matter where char is signed: a byte above 127 would otherwise give a negative index.
// The code "ab" is 97 * 256 + 98 = 24930, and the largest is 65535, the last place of the
// two-character table.
int codeOf(const char* p, int cpp) {
    return cpp == 1 ? static_cast<unsigned char>(p[0])
                    : static_cast<unsigned char>(p[0]) * 256 + static_cast<unsigned char>(p[1]);
}

}  // namespace

std::optional<XpmImage> parseXpm(const char* const* xpm, std::size_t lines) {
    if (!xpm || lines < 1 || !xpm[0]) return std::nullopt;
    std::string_view header = xpm[0];
    int width = 0, height = 0, colours = 0, cpp = 0;
    if (!readInt(header, width) || !readInt(header, height) || !readInt(header, colours) || !readInt(header, cpp)) {
        return std::nullopt;
    }
    // The header takes one string itself, so colours + height must be less than lines: 2 colours
    // and 16 rows need 19 strings. The default for lines is the largest size_t and lets any
    // allowed sum pass. The side limits keep the image to 4096 * 4096 pixels, so the products
    // below stay in range.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || colours < 1 || colours > kMaxColours ||
        (cpp != 1 && cpp != 2) || static_cast<std::size_t>(colours) + height >= lines) {
        return std::nullopt;
    }
    // Index into the palette per pixel code; -1 for codes not defined.
    std::vector<int> index(cpp == 1 ? 256 : 65536, -1);
    std::vector<COLORREF> palette;
    std::vector<bool> paletteOpaque;
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        // The length is tested first because both line + cpp and codeOf read that far into the
        // string.
        if (!line || std::strlen(line) < static_cast<std::size_t>(cpp)) return std::nullopt;
        const std::optional<std::string_view> value = colourKey(std::string_view(line + cpp));
        if (!value) return std::nullopt;
        bool transparent = false;
        const std::optional<COLORREF> colour = parseColour(*value, transparent);
        if (!colour) return std::nullopt;
        // A code defined twice takes its last colour; the earlier palette entry stays but nothing
        // points to it.
        index[static_cast<std::size_t>(codeOf(line, cpp))] = static_cast<int>(palette.size());
        palette.push_back(*colour);
        paletteOpaque.push_back(!transparent);
    }
    XpmImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    image.opaque.resize(image.pixels.size());
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // A row may be longer than needed, and the rest of it is ignored.
        if (!row || std::strlen(row) < static_cast<std::size_t>(width) * cpp) return std::nullopt;
        for (int x = 0; x < width; ++x) {
            const int i = index[static_cast<std::size_t>(codeOf(row + x * cpp, cpp))];
            if (i < 0) return std::nullopt;
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            image.pixels[at] = palette[static_cast<std::size_t>(i)];
            image.opaque[at] = paletteOpaque[static_cast<std::size_t>(i)];
        }
    }
    return image;
}

}  // namespace ce
