// The combo box's drop-down list (class "ComboLBox"): a pop-up window made when it opens and
// destroyed when it closes, above every other window. While open it holds the stylus
// capture, so that a tap outside it closes it, and it takes the keys of the edit part: up
// and down move the highlight, Return and Action take the highlighted item, Escape (either
// key) closes it unchanged.
#pragma once

#include "platform/controls/combo_box_state.h"

namespace ce::combo {

bool registerListClass();

void openList(HWND combo, ComboBox& c);
// Closes it and sends CBN_CLOSEUP; nothing when it is closed.
void closeList(HWND combo, ComboBox& c);
// Takes it down without a word, as the combo box goes.
void destroyList(ComboBox& c);
// Highlights index and scrolls it into view.
void ensureVisible(HWND combo, ComboBox& c, int index);
// A key for the open list; true when it took it.
bool listKey(HWND combo, ComboBox& c, WPARAM key);

}  // namespace ce::combo
