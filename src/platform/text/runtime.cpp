// The run-time library's number readers and tokenisers. The readers never consult the
// host's locale: the decimal point is always ".".
#include "platform/text/runtime.h"

#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <limits>

namespace ce {
namespace {

template <typename Char>
bool isSpace(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
bool isDigit(Char c) {
    return c >= '0' && c <= '9';
}

// White space, a sign, digits; the value wraps modulo 2^32 instead of overflowing.
template <typename Char>
std::int32_t readInteger(const Char* text) {
    if (!text) return 0;
    while (isSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    std::uint32_t value = 0;
    for (; isDigit(*text); ++text) value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// from_chars reports a value beyond the double range instead of delivering it; strtod
// delivers infinity for a too large and zero for a too small magnitude. The magnitude's
// decimal exponent decides which one it was.
double outOfRange(const char* first, const char* last) {
    long long magnitude = 0;  // decimal exponent of the first significant digit, roughly
    bool seenSignificant = false;
    bool afterPoint = false;
    const char* p = first;
    for (; p != last && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (!seenSignificant && *p != '0') {
            seenSignificant = true;
            if (afterPoint) --magnitude;
        } else if (!seenSignificant && afterPoint) {
            --magnitude;
        } else if (seenSignificant && !afterPoint) {
            ++magnitude;
        }
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
        long long exponent = 0;
        for (; p != last && isDigit(*p); ++p)
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// The UTF-16 delimiters of one wcstok call as a set of bits, one for each of the 256
// values below 0x100, so that each character of the text costs one look-up instead of a
// pass over the delimiter list. Delimiters beyond 0xFF are rare and keep the pass.
class WideDelimiters {
public:
    explicit WideDelimiters(const char16_t* delimiters) : delimiters_(delimiters) {
        for (const char16_t* d = delimiters; *d; ++d) {
            if (*d < 256) bits_[*d / 64] |= std::uint64_t{1} << (*d % 64);
            else hasWide_ = true;
        }
    }

    bool contains(char16_t c) const {
        if (c < 256) return (bits_[c / 64] >> (c % 64)) & 1;
        if (!hasWide_) return false;
        for (const char16_t* d = delimiters_; *d; ++d)
            if (*d == c) return true;
        return false;
    }

private:
    const char16_t* delimiters_;
    std::uint64_t bits_[4] = {};
    bool hasWide_ = false;
};

// The delimiters of strtok as a table of 256 flags, kept from one call to the next: a
// program splitting a line passes the same delimiters at every call, so the table is built
// once and each byte of the text then costs one look-up. (A scan many bytes at a time, as
// strcspn does, would read the bytes that the caller has just stored one by one, and
// wait for those stores.) A list longer than the remembered copy is rebuilt every call.
class ByteDelimiters {
public:
    void use(const char* delimiters) {
        if (holds(delimiters)) return;
        flags_ = {};
        std::size_t length = 0;
        for (; delimiters[length]; ++length) flags_[static_cast<unsigned char>(delimiters[length])] = true;
        remembered_ = length < sizeof key_;
        if (remembered_) std::memcpy(key_, delimiters, length + 1);
    }

    bool contains(char c) const { return flags_[static_cast<unsigned char>(c)]; }

private:
    bool holds(const char* delimiters) const {
        if (!remembered_) return false;
        for (std::size_t i = 0;; ++i) {  // key_ is terminated
            if (key_[i] != delimiters[i]) return false;
            if (key_[i] == '\0') return true;
        }
    }

    std::array<bool, 256> flags_ = {};
    char key_[16] = {};  // the delimiters the flags hold, when remembered_
    bool remembered_ = false;
};

// Per thread, as the tokenisers share no other state between threads.
constinit thread_local ByteDelimiters tByteDelimiters;

// A plain decimal such as "%.2f" prints ("45.67"): digits with an optional fraction, at
// most 15 digits in all, no exponent. Its digits then form a whole number m below 2^53,
// and its k fraction digits give 10^k with k <= 15; both are exact doubles, so the one
// division m / 10^k is correctly rounded: the value from_chars gives, without its general
// machinery. False for every other text, which from_chars reads.
bool readPlainDecimal(const char* text, double& value) {
    constexpr int kMaxDigits = 15;
    static constexpr double kPowersOfTen[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    int count = 0;
    int fractionCount = 0;
    for (; isDigit(*text); ++text, ++count) digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
    if (*text == '.') {
        for (++text; isDigit(*text); ++text, ++count, ++fractionCount)
            digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
    }
    if (count == 0 || count > kMaxDigits || *text == 'e' || *text == 'E') return false;
    value = static_cast<double>(digits) / kPowersOfTen[fractionCount];
    return true;
}

// C strtok from text on: leading delimiters are skipped, a run of delimiters separates
// once, and a terminator is written over the delimiter that ends a token.
template <typename Char, typename Delimiters>
Char* tokenise(Char* text, const Delimiters& delimiters, Char** context) {
    while (*text && delimiters.contains(*text)) ++text;
    if (!*text) {
        *context = text;
        return nullptr;
    }
    Char* end = text;
    while (*end && !delimiters.contains(*end)) ++end;
    if (*end) *end++ = Char{};
    *context = end;
    return text;
}

}  // namespace

int atoi(const char* text) { return readInteger(text); }

long _wtol(const char16_t* text) { return readInteger(text); }

// Accepts what strtod accepts in decimal (digits, fraction, exponent) and also "inf",
// "infinity" and "nan" in any case, so that everything the formatter prints reads back.
// Hexadecimal floats are not read: "0x1p3" gives 0.
double atof(const char* text) {
    if (!text) return 0.0;
    while (isSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';

    if (*text == '+' || *text == '-') return 0.0;  // from_chars would take a second sign

    double value = 0.0;
    if (readPlainDecimal(text, value)) return negative ? -value : value;
    const char* last = text;
    while (*last && last - text < 4096) ++last;  // from_chars wants an end; numbers are short
    const auto result = std::from_chars(text, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) value = outOfRange(text, result.ptr);
    else if (result.ec != std::errc()) value = 0.0;
    return negative ? -value : value;
}

char* strtok(char* text, const char* delimiters, char** context) {
    if (!context) return nullptr;
    if (!text) text = *context;
    if (!text) return nullptr;
    tByteDelimiters.use(delimiters ? delimiters : "");
    return tokenise(text, tByteDelimiters, context);
}

char16_t* wcstok(char16_t* text, const char16_t* delimiters, char16_t** context) {
    if (!context) return nullptr;
    if (!text) text = *context;
    if (!text) return nullptr;
    return tokenise(text, WideDelimiters(delimiters ? delimiters : u""), context);
}

}  // namespace ce
