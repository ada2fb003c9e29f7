// odovo: the logbook program, run by the device host.
#include "platform/host/host.h"
#include "shell/startup.h"
#include "version/version.h"

int main(int argc, char** argv) { return ce::host::RunHost(argc, argv, odovo::OdovoMain, odovo::kVersion); }
