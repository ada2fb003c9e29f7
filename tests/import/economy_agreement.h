// The app's own economy against the logbook an import wrote.
#pragma once

#include "import/import_logbook.h"

namespace odovo::import::testing {

// Where the export carries the app's own economy per fill-up, the imported logbook's
// interval consumption agrees with it up to the export's rounding, for every interval
// that neither app leaves out (after a missed fill-up; below the counting threshold).
// request: an import already run, whose output is the logbook to hold.
void expectEconomyAgreesWithTheApp(const ImportRequest& request);

}  // namespace odovo::import::testing
