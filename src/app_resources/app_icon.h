// Icon 128, the program's icon: a fuel pump, 32 x 32.
#pragma once

namespace odovo {

// An XPM picture: the first string gives width, height, number of colours and characters per
// pixel, then come 7 colour lines and 32 rows of 32 characters. A new colour needs its own line
// and a higher count, and a row must keep its length, or readers take the wrong strings for
// pixels. None marks transparent pixels. For example, the row with the yellow bar starts with 5
// transparent pixels, 1 black and 2 light red.
inline constexpr const char* kAppIconXpm[] = {
    "32 32 7 1",
    ". c None",
    "k c #000000",
    "o c #F06060",
    "r c #D02020",
    "s c #A0A0A0",
    "w c #FFFFFF",
    "y c #FFD800",
    "................................",
    "................................",
    "................................",
    "................................",
    ".....kkkkkkkkkkkkkkkk...........",
    ".....koorrrrrrrrrrrrk...........",
    ".....koorrrrrrrrrrrrk...........",
    ".....koorkkkkkkkkkrrk..kkkk.....",
    ".....koorkwwwwwwwkrrk..kkkk.....",
    ".....koorkwkkkkkwkrrkkkkkkk.....",
    ".....koorkwwwwwwwkrrkksskkk.....",
    ".....koorkwkkkwwwkrrkksskkk.....",
    ".....koorkwwwwwwwkrrkksskkk.....",
    ".....koorkkkkkkkkkrrkkkkkkk.....",
    ".....koorrrrrrrrrrrrk.kk.kk.....",
    ".....koorrrrrrrrrrrrk.kk.kk.....",
    ".....koorrrrrrrrrrrrk.kk.kk.....",
    ".....koorkkkkkkkkkrrk....kk.....",
    ".....koorkyyyyyyykrrk....kk.....",
    ".....koorkkkkkkkkkrrk....kk.....",
    ".....koorrrrrrrrrrrrk....kk.....",
    ".....koorrrrrrrrrrrrk....kk.....",
    ".....koorrrrrrrrrrrrkkkkkkk.....",
    ".....koorrrrrrrrrrrrkkkkkkk.....",
    ".....koorrrrrrrrrrrrk...........",
    ".....koorrrrrrrrrrrrk...........",
    ".....kkkkkkkkkkkkkkkk...........",
    "...kkkkkkkkkkkkkkkkkkkk.........",
    "...kssssssssssssssssssk.........",
    "...kkkkkkkkkkkkkkkkkkkk.........",
    "................................",
    "................................"
};

}  // namespace odovo
