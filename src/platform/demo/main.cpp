// platform-demo: a small program on the device stand-in, run by the device host.
#include "platform/demo/demo_window.h"
#include "platform/host/host.h"

int main(int argc, char** argv) { return ce::host::RunHost(argc, argv, ce::demo::DemoMain); }
