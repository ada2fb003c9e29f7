/*
 * Hands callers a view of a constant table whose one screen is the drawing.
 */
#include "platform/demo/demo_screens.h"

namespace ce::demo {

namespace {

const DemoScreen kScreens[] = {
    {u"Drawing", PaintDrawingScreen},
};

}  // namespace

std::span<const DemoScreen> DemoScreens() { return kScreens; }

}  // namespace ce::demo
