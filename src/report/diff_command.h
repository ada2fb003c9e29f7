// odovo-report --diff: the command's arguments, in the person's form (OLD NEW) or in the
// form git gives an external diff command (PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX
// NEW-MODE), where /dev/null stands for a logbook that does not exist on that side.
#pragma once

namespace odovo::report {

// Prints the diff on stdout and returns 0, whether or not the logbooks differ: git stops
// at any other status. Throws host_logbook::Refusal when it cannot.
int runDiffCommand(int argc, const char* const* argv);

}  // namespace odovo::report
