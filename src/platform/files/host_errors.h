// The device's error numbers for the host's errno values, and the thread's last error.
// Private to the file services.
#pragma once

#include "platform/types.h"

namespace ce::files {

// fallback is the number for an error with no closer match (ERROR_READ_FAULT for reads,
// ERROR_WRITE_FAULT for writes and syncs, ERROR_GEN_FAILURE otherwise).
DWORD errorOfErrno(int hostError, DWORD fallback);

// Sets the last error; returns FALSE so that a failing call can end in `return fail(e);`.
BOOL fail(DWORD error);

}  // namespace ce::files
