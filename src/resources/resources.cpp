#include "resources/resources.h"

#include "platform/resources/resources.h"
#include "resources/app_icon.h"
#include "resources/dialogs.h"
#include "resources/string_table.h"
#include "resources/tile_bitmap.h"

namespace odovo {

void registerResources() {
    registerStringTable();
    registerDialogTemplates();
    ce::RegisterIconResource(IDI_APP, kAppIconXpm);
    ce::RegisterBitmapResource(IDB_TILE, kTileXpm);
}

}  // namespace odovo
