#include "resources/resources.h"

#include "platform/resources/resources.h"
#include "resources/app_icon.h"
#include "resources/dialogs.h"
#include "resources/string_table.h"

namespace odovo {

void registerResources() {
    registerStringTable();
    registerDialogTemplates();
    ce::RegisterIconResource(IDI_APP, kAppIconXpm);
}

}  // namespace odovo
