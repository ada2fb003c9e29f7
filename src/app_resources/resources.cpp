/*
 * Hands the program's strings, dialog templates, icon and two bitmaps to the platform layer, each
 * picture under the number that a later load must ask for.
 */
#include "app_resources/resources.h"

#include "platform/resources/resources.h"
#include "app_resources/app_icon.h"
#include "app_resources/dialogs.h"
#include "app_resources/message_texts.h"
#include "app_resources/tile_bitmap.h"
#include "app_resources/toolbar_bitmap.h"

namespace odovo {

void registerResources() {
    registerStringTable();
    registerDialogTemplates();
    ce::RegisterIconResource(IDI_APP, kAppIconXpm);
    ce::RegisterBitmapResource(IDB_TILE, kTileXpm);
    ce::RegisterBitmapResource(IDB_TOOLBAR, kToolbarBitmapXpm);
}

}  // namespace odovo
