// Bitmap 128, the toolbar's strip: eight images of 26 x 26 side by side (economy, costs,
// bars over distance, bars over time, tables, insert, delete, About). Light grey is the
// button face, which shows through.
#pragma once

#include "platform/types.h"

namespace odovo {

// The number under which registerResources registers the strip, so code that loads the bitmap must
// ask for this same value. The background tile is registered through the same call under IDB_TILE,
// and the two numbers must differ to name two pictures. WORD gives it 16 bits, the width of a
// Windows resource number. Being inline constexpr, this and the constants below can be included in
// many source files and stay one definition each.
inline constexpr ce::WORD IDB_TOOLBAR = 128;
// Both the width of one image and the height of the whole strip, in pixels. Image n covers the
// columns from n * 26 to n * 26 + 25: image 0 has 0 to 25, image 1 has 26 to 51 and image 7, the
// last, has 182 to 207. No spare columns lie between the images, so a different size means
// redrawing the strip's rows as well as changing this number.
inline constexpr int kToolbarImageSize = 26;
// Images are numbered from 0, so the valid numbers run from 0 to 7. This count times
// kToolbarImageSize must equal the width in the strip's first string: 8 * 26 = 208. The compiler
// does not check that, so adding an image means changing that width, the pixel rows and this count
// together. A new image belongs at the right end: the rows in graph_kinds.cpp name images 0 and 1
// by number, and an image put in front of them would shift both.
inline constexpr int kToolbarImages = 8;

// An XPM picture as strings. The first gives the width, the height, the number of colours and the
// characters per pixel. The next ten each tie one character to a colour, and the last 26 are the
// pixel rows from top to bottom, so the array holds 1 + 10 + 26 = 37 strings. A row needs one
// character for each of the 208 columns, taken from the ten keys. A new colour needs its own line
// and a colour count of 11; otherwise a reader takes the last colour line for a pixel row.
inline constexpr const char* kToolbarBitmapXpm[] = {
    "208 26 10 1",
    ". c #C0C0C0",
    "b c #2060D0",
    "c c #80B0FF",
    "g c #20A040",
    "k c #000000",
    "o c #A07000",
    "r c #D02020",
    "s c #808080",
    "w c #FFFFFF",
    "y c #F0C000",
    "................................................................................................................................................................................................................",
    "................................................................................................................................................................................................................",
    "...................................................................................kkkkk........................................................................................................................",
    "..................................................................................kkwkwkk.............................................kkkkkkkkkkkkk.............kkkkkkkkkkkkk...................kkkkkk..........",
    "............kk...................................................................kkwwkwwkk............................................kwwwwwwwwwwwk.............kwwwwwwwwwwwk.................kkkbbbbkkk........",
    "...........kbbk...........................ooo....................................kwwwkwwwk.................kkkkkkkkkkkkkkkkkkkk.......kwwwwwwwwwwwk.............kwwwwwwwwwwwk...............kkbbbbbbbbbbkk......",
    "..........kkbbkk........................ooooooo...............kkkk...............kwwwkkkwkkk...............kssssssksssssksssssk.......kwwwwwwwwwwwk.............kwwwwwwwwwwwk..............kkbbbbwwwwbbbbkk.....",
    "..........kbbbbk......................ooyyyyyyyoo.............kggk...............kwwwwwwwkgk...............kssssssksssssksssssk.......kwsssssssswwk.............kwsssssssswwk..............kbbbbbwwwwbbbbbk.....",
    ".........kbbbbbbk....................ooyyyyyyyyyoo............kggk......kkkk.....kkwwwwwkkgk......kkkk.....kkkkkkkkkkkkkkkkkkkk.......kwwwwwwwwwwwk.............kwwwwwwwwwwwk.............kbbbbbbwwwwbbbbbbk....",
    "........kbbbbbbbbk...................oyyyyyoooyyyo............kggk......kggk......kkwwwkkggk......kggk.....kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwwwwk.............kwwwwwwwwwwwk.............kbbbbbbbbbbbbbbbbk....",
    ".......kkbbbbbbbbkk.........ooooooooooyyyyoyyyyyyoo...........kggk......kggk.......kkkkkkggk......kggk.....kwwwwwwkwwwwwkwwwwwk.......kwsssssssswwk.............kwsssssssswwk............kkbbbbwwwwwwbbbbbbkk...",
    ".......kbbbbbbbbbbk.........oyyyyyyyoyyyyooooyyyyyo......kkkk.kggk......kggk.......kkkk.kggk......kggk.....kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwwwwkkkkk.........kwwwwwwwwwwwk............kbbbbbwwwwwwbbbbbbbk...",
    ".....kkbbcbbbbbbbbbkk.......oooooooooyyyyyoyyyyyyyo......kggk.kggk......kggk.......kggk.kggk......kggk.....kkkkkkkkkkkkkkkkkkkk.......kwwwwwwwwwwwkgggk.........kwwwwwwwrrrwk...rrr......kbbbbbbbwwwwbbbbbbbk...",
    ".....kbbbcbbbbbbbbbbk.......oooooooooyyyyooooyyyyyo......kggk.kggk.kkkk.kggk.......kggk.kggk.kkkk.kggk.....kwwwwwwkwwwwwkwwwwwk.......kwsssssssswwkgggk.........kwsssssssrrrk..rrr.......kbbbbbbbwwwwbbbbbbbk...",
    ".....kbbbccbbbbbbbbbk.......oyyyyyyyoyyyyyoyyyyyyyo......kggk.kggk.kggk.kggk.......kggk.kggk.kggk.kggk.....kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwkkkkgggkkkk......kwwwwwwwwwrrr.rrr........kbbbbbbbwwwwbbbbbbbk...",
    ".....kbbbccbbbbbbbbbk.......ooooooooooyyyyyoooyyyoo......kggk.kggk.kggk.kggk.......kggk.kggk.kggk.kggk.....kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwkgggggggggk......kwwwwwwwwwwrrrrr.........kkbbbbbbwwwwbbbbbbkk...",
    ".....kbbbccbbbbbbbbbk.......ooooooooooyyyyyyyyyyyo.......kggk.kggk.kggk.kggk.......kggk.kggk.kggk.kggk.....kkkkkkkkkkkkkkkkkkkk.......kwwwwwwwwkgggggggggk......kwwwwwwwwwwwrrr...........kbbbbbbwwwwbbbbbbk....",
    ".....kbbbccbbbbbbbbbk.......oyyyyyyyyooyyyyyyyyyoo.......kkkk.kkkk.kkkk.kkkk.......kkkk.kkkk.kkkk.kkkk.....kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwkgggggggggk......kwwwwwwwwwwrrrrr..........kbbbbbbwwwwbbbbbbk....",
    ".....kkbbbcbbbbbbbbkk.......ooooooooooooyyyyyyyoo..........................................................kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwkkkkgggkkkk......kwwwwwwwwwrrr.rrr..........kbbbwwwwwwwwbbbk.....",
    "......kbbbbbbbbbbbbk........ooooooooooo.ooooooo........kkkkkkkkkkkkkkkkkkkkkk....kkkkkkkkkkkkkkkkkkkkkk....kwwwwwwkwwwwwkwwwwwk.......kwwwwwwwwwwwkgggk.........kwwwwwwwwrrrk..rrr.........kkbbwwwwwwwwbbkk.....",
    "......kkbbbbbbbbbbkk........oyyyyyyyyyo...ooo..........k..k..k..k..k..k..k..k..............................kkkkkkkkkkkkkkkkkkkk.......kwwwwwwwwwwwkgggk.........kwwwwwwwrrrwk...rrr.........kkbbbbbbbbbbkk......",
    ".......kkbbbbbbbbkk.........ooooooooooo................k..k..k..k..k..k..k..k.........................................................kkkkkkkkkkkkkkkkk.........kkkkkkkkkkkkk.................kkkbbbbkkk........",
    ".........kkkkkkkk......................................k.....k.....k.....k......................................................................................................................kkkkkk..........",
    "................................................................................................................................................................................................................",
    "................................................................................................................................................................................................................",
    "................................................................................................................................................................................................................"
};

}  // namespace odovo
