// The temporary files that writers of a logbook leave beside it when they are killed in
// the middle of a save ("Odovo.txt.4711.tmp", about the logbook's size, and synced along
// with it). The writer that holds the logbook's lock removes those of writers that no
// longer run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace odovo {

// Removes each temporary file of another process beside the logbook at devicePath whose
// process has ended, or whose number a process started since the file was last written
// now carries. One of a process that may still be writing is kept. Returns the file names
// removed. Call only while holding the logbook's writer lock.
std::vector<std::u16string> RemoveLeftoverTemporaries(std::u16string_view devicePath);

}  // namespace odovo
