// The device's wide formatted print, with its semantics: %s takes UTF-16 text, %c one
// UTF-16 unit, %d a 32-bit signed integer, %f a float widened to double. Width, zero
// padding and precision are honoured (%04d, %06d, %02d, %.0f, %.1f, %.2f). The formatter is
// always told the capacity of its target and never writes past it.
//
// Conversions: d i (32-bit signed), u x X o (32-bit unsigned), f F e E g G (double, rounded
// exactly as C's printf rounds), s (UTF-16 text), c (one UTF-16 unit), %%. Flags - + space
// 0 #, a width and a precision (either may be *) work as in C; h narrows to 16 bits, ll and
// I64 widen to 64 bits, l and w change nothing (the device's long is 32 bits). Precision is
// capped at 99 and width at 4096. Numbers never depend on the host's locale.
//
// Infinity and NaN print as "inf", "-inf" and "nan" (never a sign on NaN) for every real
// conversion, padded with spaces even under the zero flag.
//
// Arguments: a conversion without an argument prints nothing. Numeric arguments convert
// between the numeric conversions by value (a double given to %d is truncated toward zero,
// an int given to %f is widened); a text given to a numeric conversion, or a number given
// to %s, prints nothing. An unknown conversion is copied as written; a lone "%" at the end
// of the format prints nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text/fixed_text.h"

namespace ce {

// One argument of a formatted print. Built implicitly from the argument types that the
// conversions accept, so that a mismatch is a run-time misprint and never undefined behaviour.
class FormatArg {
public:
    enum class Kind { Integer, Unsigned, Real, Text, Unit };

    FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), integer_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), integer_(static_cast<long long>(v)) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), integer_(static_cast<long long>(v)) {}
    FormatArg(unsigned short v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(short v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(float v) : kind_(Kind::Real), real_(static_cast<double>(v)) {}
    FormatArg(double v) : kind_(Kind::Real), real_(v) {}
    FormatArg(char16_t v) : kind_(Kind::Unit), integer_(v) {}
    FormatArg(const char16_t* v) : kind_(Kind::Text), text_(v ? std::u16string_view(v) : std::u16string_view()) {}
    FormatArg(std::u16string_view v) : kind_(Kind::Text), text_(v) {}
    template <std::size_t N>
    FormatArg(const FixedText<N>& v) : kind_(Kind::Text), text_(v.view()) {}

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return real_; }
    std::u16string_view text() const { return text_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0.0;
    std::u16string_view text_;
};

// Formats into buffer, which holds capacity units including the terminator. The output is
// cut at capacity - 1 units and always terminated (nothing is written when capacity is 0).
// Returns the number of units written, without the terminator.
int vswprintf(char16_t* buffer, std::size_t capacity, std::u16string_view format,
              std::span<const FormatArg> args);

template <typename... Args>
int swprintf(char16_t* buffer, std::size_t capacity, std::u16string_view format, const Args&... args) {
    const FormatArg packed[] = {FormatArg(args)..., FormatArg(0)};
    return vswprintf(buffer, capacity, format, std::span<const FormatArg>(packed, sizeof...(Args)));
}

template <std::size_t N, typename... Args>
int swprintf(FixedText<N>& target, std::u16string_view format, const Args&... args) {
    return swprintf(target.data(), N, format, args...);
}

}  // namespace ce
