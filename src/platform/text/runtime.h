// The run-time library's number readers and tokenisers, with its rules. The tokenisers
// keep their position in a caller's context pointer instead of hidden static state.
// Call them qualified (ce::atoi): the host's C library declares the same names.
#pragma once

#include <cstddef>

namespace ce {

// Leading white space, an optional sign, then digits up to the first other character;
// no digits give 0. Out-of-range values wrap modulo 2^32 rather than being undefined
// ("4294967297" reads 1). White space is space, \t, \n, \v, \f and \r. A null text reads 0.
int atoi(const char* text);
// As atoi over UTF-16; the device's long is 32 bits, so the result has atoi's range.
long _wtol(const char16_t* text);
// As atoi, with an optional fraction after "." and an optional exponent; the decimal point
// is always "." whatever the host's locale. Also reads "inf", "infinity" and "nan" (any
// case, optional sign), so that what the formatter prints reads back. A magnitude beyond
// the double range gives infinity, one below it 0. No hexadecimal floats. Only the first
// 4096 characters after the sign are looked at; no number is that long.
double atof(const char* text);

// Splits text at any of the delimiters. Pass the text on the first call and nullptr after;
// context carries the position. Returns nullptr when no token is left. As in C, leading
// delimiters are skipped, a run of delimiters separates once, and the delimiter that ends
// a token is overwritten with a terminator.
char* strtok(char* text, const char* delimiters, char** context);
char16_t* wcstok(char16_t* text, const char16_t* delimiters, char16_t** context);

}  // namespace ce
