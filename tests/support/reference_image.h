// Comparing a frame with a reference picture in tests/data/reference/, with a small
// tolerance for the rasteriser's version. On a mismatch the actual frame is written beside
// the test program as NAME.actual.png. With ODOVO_UPDATE_REFERENCES=1 (never set in CI) the
// reference is rewritten from the frame instead.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/backend/backend.h"

namespace ce::testing {

::testing::AssertionResult MatchesReference(const backend::FrameView& frame, const std::string& name);

}  // namespace ce::testing
