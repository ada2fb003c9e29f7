// The device host: what a program's main() hands over to. It reads the host options, puts
// the object store in place, loads the registry, opens a backend (an SDL window, or the
// headless framebuffer), starts the device on it and runs the program's entry on it, exactly
// as the device would: one thread, one message loop, the program's own.
//
// Exit codes: the program's own; 2 for a bad command line (with a one-line error); 1 when
// the host cannot run at all (no display, no usable object store, no writable --record
// file) or when a screenshot or recording that was asked for could not be written.
//
// Failures: the host's steps (its options, the store, the script, the backend, the
// recording) each answer with a Result or a Status (platform/result.h); RunHost alone turns
// them into a line on stderr and an exit code.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace ce::host {

// The program's entry, as on the device: the module handle and the show command.
using ProgramMain = int (*)(HINSTANCE instance, int showCommand);

// version is what --version prints after the program's name; the stand-in has none of its
// own, so a program that gives none is answered with its name alone.
int RunHost(int argc, char** argv, ProgramMain programMain, std::string_view version = {});

}  // namespace ce::host
