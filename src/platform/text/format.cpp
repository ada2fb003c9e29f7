// The wide formatter. Index: Output (the capped writer), Spec (one parsed conversion),
// the integer, real, text and unit conversions, then vswprintf, which walks the format.
#include "platform/text/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace ce {
namespace {

// Appends to the caller's buffer and silently drops whatever does not fit, so that no
// conversion has to think about the capacity.
class Output {
public:
    Output(char16_t* buffer, std::size_t capacity) : buffer_(buffer), limit_(capacity - 1) {}

    void put(char16_t unit) {
        if (length_ < limit_) buffer_[length_++] = unit;
    }
    void put(std::u16string_view text) {
        for (char16_t unit : text) put(unit);
    }
    void putAscii(std::string_view text) {
        for (char c : text) put(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    void repeat(char16_t unit, int count) {
        for (int i = 0; i < count; ++i) put(unit);
    }
    int finish() {
        buffer_[length_] = u'\0';
        return static_cast<int>(length_);
    }

private:
    char16_t* buffer_;
    std::size_t limit_;
    std::size_t length_ = 0;
};

enum class Size { Default, Short, Long64 };

struct Spec {
    bool left = false;       // '-'
    bool plus = false;       // '+'
    bool space = false;      // ' '
    bool zero = false;       // '0'
    bool alternate = false;  // '#'
    int width = 0;
    int precision = -1;      // -1: none given
    Size size = Size::Default;
    char16_t conversion = 0;
};

// Precision beyond this adds nothing a screen can show; capping it bounds the digit buffers.
constexpr int kMaxPrecision = 99;
constexpr int kMaxWidth = 4096;

// Pads a converted field of `length` units to the conversion's width. `body` writes the field.
template <typename Body>
void padded(Output& out, const Spec& spec, int length, Body body) {
    const int fill = spec.width > length ? spec.width - length : 0;
    if (!spec.left) out.repeat(u' ', fill);
    body();
    if (spec.left) out.repeat(u' ', fill);
}

// Writes sign/prefix, zero padding and digits as C does: the zero flag pads between the
// sign and the digits, and is ignored when left-justifying.
void putNumber(Output& out, const Spec& spec, std::string_view prefix, std::string_view digits) {
    const int length = static_cast<int>(prefix.size() + digits.size());
    if (spec.zero && !spec.left && spec.width > length) {
        out.putAscii(prefix);
        out.repeat(u'0', spec.width - length);
        out.putAscii(digits);
        return;
    }
    padded(out, spec, length, [&] {
        out.putAscii(prefix);
        out.putAscii(digits);
    });
}

bool isNumeric(const FormatArg* arg) {
    return arg && arg->kind() != FormatArg::Kind::Text;
}

// The argument as the integer a conversion reads. A real is truncated toward zero (and a
// value out of range becomes 0) instead of being reinterpreted.
long long integerOf(const FormatArg& arg) {
    if (arg.kind() != FormatArg::Kind::Real) return arg.integer();
    const double v = arg.real();
    if (!(v > -9.2e18 && v < 9.2e18)) return 0;
    return static_cast<long long>(v);
}

double realOf(const FormatArg& arg) {
    switch (arg.kind()) {
        case FormatArg::Kind::Real: return arg.real();
        case FormatArg::Kind::Unsigned: return static_cast<double>(static_cast<unsigned long long>(arg.integer()));
        default: return static_cast<double>(arg.integer());
    }
}

void formatSigned(Output& out, Spec spec, const FormatArg* arg) {
    if (!isNumeric(arg)) return;
    long long value = integerOf(*arg);
    if (spec.size == Size::Default) value = static_cast<std::int32_t>(value);  // the device's int
    if (spec.size == Size::Short) value = static_cast<std::int16_t>(value);
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);

    char digits[24];
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, magnitude).ptr);
    if (spec.precision >= 0) {
        spec.zero = false;
        if (spec.precision == 0 && magnitude == 0) text.clear();
        if (spec.precision > static_cast<int>(text.size()))
            text.insert(0, static_cast<std::size_t>(spec.precision) - text.size(), '0');
    }
    const char* sign = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    putNumber(out, spec, sign, text);
}

void formatUnsigned(Output& out, Spec spec, const FormatArg* arg) {
    if (!isNumeric(arg)) return;
    unsigned long long value = static_cast<unsigned long long>(integerOf(*arg));
    if (spec.size == Size::Default) value = static_cast<std::uint32_t>(value);
    if (spec.size == Size::Short) value = static_cast<std::uint16_t>(value);

    int base = 10;
    if (spec.conversion == u'x' || spec.conversion == u'X') base = 16;
    if (spec.conversion == u'o') base = 8;
    char digits[72];
    char* end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    if (spec.conversion == u'X') {
        for (char* p = digits; p != end; ++p)
            if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    }
    std::string text(digits, end);
    if (spec.precision >= 0) {
        spec.zero = false;
        if (spec.precision == 0 && value == 0) text.clear();
        if (spec.precision > static_cast<int>(text.size()))
            text.insert(0, static_cast<std::size_t>(spec.precision) - text.size(), '0');
    }
    std::string_view prefix;
    if (spec.alternate && value != 0) {
        if (base == 16) prefix = spec.conversion == u'X' ? "0X" : "0x";
        if (base == 8 && (text.empty() || text[0] != '0')) text.insert(0, 1, '0');
    }
    putNumber(out, spec, prefix, text);
}

// Infinity and NaN print as "inf", "-inf" and "nan" for every real conversion, padded
// with spaces; a NaN never shows a sign.
void formatReal(Output& out, Spec spec, const FormatArg* arg) {
    if (!isNumeric(arg)) return;
    const double value = realOf(*arg);
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    const bool negative = std::signbit(value) && !std::isnan(value);
    const char* sign = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";

    if (!std::isfinite(value)) {
        spec.zero = false;
        putNumber(out, spec, std::isnan(value) ? "" : sign, std::isnan(value) ? "nan" : "inf");
        return;
    }
    std::chars_format format = std::chars_format::fixed;
    if (spec.conversion == u'e' || spec.conversion == u'E') format = std::chars_format::scientific;
    if (spec.conversion == u'g' || spec.conversion == u'G') format = std::chars_format::general;

    // 309 integer digits, the point, the precision's digits and an exponent fit.
    char digits[340 + kMaxPrecision];
    const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(value), format, precision);
    std::string text(digits, result.ptr);
    if (spec.alternate && precision == 0 && format == std::chars_format::fixed) text += '.';
    if (spec.conversion == u'E' || spec.conversion == u'G') {
        for (char& c : text)
            if (c == 'e') c = 'E';
    }
    putNumber(out, spec, sign, text);
}

void formatText(Output& out, const Spec& spec, const FormatArg* arg) {
    if (!arg || arg->kind() != FormatArg::Kind::Text) return;
    std::u16string_view text = arg->text();
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < text.size())
        text = text.substr(0, static_cast<std::size_t>(spec.precision));
    padded(out, spec, static_cast<int>(text.size()), [&] { out.put(text); });
}

void formatUnit(Output& out, const Spec& spec, const FormatArg* arg) {
    if (!isNumeric(arg)) return;
    const char16_t unit = static_cast<char16_t>(integerOf(*arg));
    padded(out, spec, 1, [&] { out.put(unit); });
}

// Walks the arguments; a conversion without an argument receives nullptr.
class Arguments {
public:
    explicit Arguments(std::span<const FormatArg> args) : args_(args) {}
    const FormatArg* next() { return index_ < args_.size() ? &args_[index_++] : nullptr; }

private:
    std::span<const FormatArg> args_;
    std::size_t index_ = 0;
};

int readCount(std::u16string_view format, std::size_t& i) {
    int value = 0;
    while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        if (value < kMaxWidth) value = value * 10 + (format[i] - u'0');
        ++i;
    }
    return value < kMaxWidth ? value : kMaxWidth;
}

int starArgument(Arguments& args) {
    const FormatArg* arg = args.next();
    if (!isNumeric(arg)) return 0;
    const long long v = integerOf(*arg);
    return static_cast<int>(v < -kMaxWidth ? -kMaxWidth : v > kMaxWidth ? kMaxWidth : v);
}

// Parses the conversion after a '%' starting at i. Returns false when the format ends
// before a conversion character.
bool parseSpec(std::u16string_view format, std::size_t& i, Arguments& args, Spec& spec) {
    for (; i < format.size(); ++i) {
        const char16_t c = format[i];
        if (c == u'-') spec.left = true;
        else if (c == u'+') spec.plus = true;
        else if (c == u' ') spec.space = true;
        else if (c == u'0') spec.zero = true;
        else if (c == u'#') spec.alternate = true;
        else break;
    }
    if (i < format.size() && format[i] == u'*') {
        ++i;
        spec.width = starArgument(args);
        if (spec.width < 0) {
            spec.left = true;
            spec.width = -spec.width;
        }
    } else {
        spec.width = readCount(format, i);
    }
    if (i < format.size() && format[i] == u'.') {
        ++i;
        if (i < format.size() && format[i] == u'*') {
            ++i;
            spec.precision = starArgument(args);
        } else {
            spec.precision = readCount(format, i);
        }
        if (spec.precision > kMaxPrecision) spec.precision = kMaxPrecision;
    }
    // Size modifiers: h, l (32 bits on the device, like the default), ll, I64.
    while (i < format.size()) {
        if (format[i] == u'h') spec.size = Size::Short, ++i;
        else if (format[i] == u'l' && i + 1 < format.size() && format[i + 1] == u'l') spec.size = Size::Long64, i += 2;
        else if (format[i] == u'l' || format[i] == u'w') ++i;
        else if (format.substr(i, 3) == u"I64") spec.size = Size::Long64, i += 3;
        else break;
    }
    if (i >= format.size()) return false;
    spec.conversion = format[i++];
    return true;
}

}  // namespace

int vswprintf(char16_t* buffer, std::size_t capacity, std::u16string_view format,
              std::span<const FormatArg> args) {
    if (!buffer || capacity == 0) return 0;
    Output out(buffer, capacity);
    Arguments arguments(args);

    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != u'%') {
            out.put(format[i++]);
            continue;
        }
        const std::size_t start = i++;
        Spec spec;
        if (!parseSpec(format, i, arguments, spec)) break;  // a lone '%' at the end prints nothing
        switch (spec.conversion) {
            case u'%': out.put(u'%'); break;
            case u'd':
            case u'i': formatSigned(out, spec, arguments.next()); break;
            case u'u':
            case u'x':
            case u'X':
            case u'o': formatUnsigned(out, spec, arguments.next()); break;
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G': formatReal(out, spec, arguments.next()); break;
            case u's':
            case u'S': formatText(out, spec, arguments.next()); break;
            case u'c':
            case u'C': formatUnit(out, spec, arguments.next()); break;
            default: out.put(format.substr(start, i - start)); break;  // unknown: shown as written
        }
    }
    return out.finish();
}

}  // namespace ce
