// The run-time library's number readers and tokenisers, with its rules. The tokenisers
// keep their position in a caller's context pointer instead of hidden static state.
// Call them qualified (ce::atoi): the host's C library declares the same names.
#pragma once

#include <cstddef>

namespace ce {

// Leading white space, an optional sign, then digits up to the first other character;
// no digits give 0. Out-of-range values wrap to 32 bits rather than being undefined.
int atoi(const char* text);
long _wtol(const char16_t* text);
// As atoi, with an optional fraction after "." and an optional exponent.
double atof(const char* text);

// Splits text at any of the delimiters. Pass the text on the first call and nullptr after;
// context carries the position. Returns nullptr when no token is left.
char* strtok(char* text, const char* delimiters, char** context);
char16_t* wcstok(char16_t* text, const char16_t* delimiters, char16_t** context);

}  // namespace ce
