// A 16 x 16 picture of a fuel pump, as XPM text.
#pragma once

namespace ce::demo {

inline const char* const kFuelPumpXpm[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "r c #D02020",
    "w c #FFFFFF",
    "g c #808080",
    "................",
    "..kkkkkkkk......",
    "..krrrrrrk......",
    "..krwwwwrk..k...",
    "..krwwwwrk...k..",
    "..krwwwwrk...k..",
    "..krrrrrrkkk.k..",
    "..krrrrrrk..kk..",
    "..krrrrrrk...k..",
    "..krrrrrrk...k..",
    "..krrrrrrk...k..",
    "..krrrrrrk..kk..",
    "..krrrrrrkkkk...",
    ".gggggggggggg...",
    ".gggggggggggg...",
    "................",
};

}  // namespace ce::demo
