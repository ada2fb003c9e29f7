// What the combo box keeps (controls folder only): the items, the edit part and the open
// list. The field (combo_box.cpp) and its drop-down list (combo_list.cpp) share it; the
// list window holds nothing of its own, so closing it from inside its own procedure loses
// nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/window/window.h"

namespace ce::combo {

struct Item {
    std::u16string text;
    LPARAM data = 0;
};

enum class ListPress { None, Items, ScrollUp, ScrollDown, Thumb };

struct ComboBox {
    std::vector<Item> items;
    int curSel = -1;
    HWND edit = nullptr;
    HWND list = nullptr;
    HFONT font = nullptr;
    int fieldHeight = 0;     // 0 until measured
    int itemHeight = 0;      // 0: from the font
    int droppedHeight = 0;   // the height the combo box was created with: edit part and list
    bool settingText = false;  // the edit part's EN_CHANGE comes from us, not from typing
    bool buttonDown = false;
    WPARAM eatChar = 0;      // the character of the key that just closed the list, not to be typed
    // The open list.
    int top = 0;             // first item shown
    int hot = -1;            // item under the stylus or the selection
    bool openingPress = false;  // the stylus that opened the list is still down
    ListPress press = ListPress::None;
    int thumbGrab = 0;       // stylus y minus the thumb's top when a thumb drag began
};

ComboBox* comboOf(HWND combo);
inline int count(const ComboBox& c) { return static_cast<int>(c.items.size()); }

// The height of the font's cells, and of the list's rows.
int fontHeight(HFONT font);
int itemHeightOf(const ComboBox& c);

// The item the user chose, by tap, rocker or key: shown in the edit part and reported with
// CBN_SELCHANGE (whose answer may destroy the combo box).
void choose(HWND combo, ComboBox& c, int index);

}  // namespace ce::combo
