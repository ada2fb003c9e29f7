/*
 * Registers the texts and dialogs through their own calls, then the icon and both bitmaps straight
 * from their XPM arrays.
 */
#include "resources/resources.h"

#include "platform/dialogs/resources.h"
#include "resources/app_icon.h"
#include "resources/dialogs.h"
#include "resources/string_table.h"
#include "resources/tile_bitmap.h"
#include "resources/toolbar_bitmap.h"

namespace odovo {

void registerResources() {
    registerStringTable();
    registerDialogTemplates();
    // The About dialog's icon item refers to this number as "#128".
    ce::RegisterIconResource(IDI_APP, kAppIconXpm);
    ce::RegisterBitmapResource(IDB_TILE, kTileXpm);
    ce::RegisterBitmapResource(IDB_TOOLBAR, kToolbarBitmapXpm);
}

}  // namespace odovo
