// platform-gallery: the platform's controls, dialogs and message boxes, run by the device host.
#include "platform/demo/gallery_window.h"
#include "platform/host/host.h"

int main(int argc, char** argv) { return ce::host::RunHost(argc, argv, ce::demo::GalleryMain); }
