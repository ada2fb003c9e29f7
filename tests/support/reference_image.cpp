/*
 * Compares a frame with a stored PNG pixel by pixel, or rewrites the PNG when updating() says so.
 * MatchesReference() settles the path, then the mode, then the size, and only then counts the
 * pixels beyond the tolerance. An unreadable reference, another size or too many differing pixels
 * makes it save the frame through keepActual() and fail with a message.
 */
#include "support/reference_image.h"

#include <cstdlib>
#include <string_view>

#include "platform/backend/headless/png.h"

namespace ce::testing {

namespace {

constexpr int kChannelTolerance = 24;
constexpr double kPixelShare = 0.002;  // at most 0.2 % of the pixels may differ

std::string referencePath(const std::string& name) {
    const char* dir = std::getenv("ODOVO_TEST_DATA_DIR");
    // The environment variable wins over the directory compiled in, so the same program can run
    // against other data.
    return std::string(dir ? dir : ODOVO_TEST_DATA_DIR) + "/reference/" + name + ".png";
}

bool updating() {
    const char* v = std::getenv("ODOVO_UPDATE_REFERENCES");
    return v && std::string_view(v) == "1";
}

// The frame beside the reference, for a look at what differs. Only a help: the mismatch is
// reported whether or not it could be written.
void keepActual(const std::string& actual, const backend::FrameView& frame) {
    static_cast<void>(backend::WritePng(actual, frame));
}

}  // namespace

::testing::AssertionResult MatchesReference(const backend::FrameView& frame, const std::string& name) {
    const std::string path = referencePath(name);
    // Comes before the read, so a reference that does not exist yet can be created.
    if (updating()) {
        const Status written = backend::WritePng(path, frame);
        if (!written) return ::testing::AssertionFailure() << path << ": " << written.error();
        return ::testing::AssertionSuccess() << "reference " << path << " rewritten";
    }
    const auto reference = backend::ReadPng(path);
    const std::string actual = name + ".actual.png";
    if (!reference) {
        keepActual(actual, frame);
        return ::testing::AssertionFailure() << "no reference " << path << " (" << reference.error() << "); the frame is in " << actual
                                             << ", and ODOVO_UPDATE_REFERENCES=1 writes references";
    }
    // Has to come before the loops, which index the reference's pixels by the frame's width and
    // height.
    if (reference->width != frame.width || reference->height != frame.height) {
        keepActual(actual, frame);
        return ::testing::AssertionFailure() << name << ": size " << frame.width << "x" << frame.height << " but the reference is "
                                             << reference->width << "x" << reference->height;
    }
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) {
                const int a = frame.rgb[y * frame.stride + x * 3 + c];
                // The reference's rows follow each other without padding, while the frame's rows
                // are stride apart, which may be more than width * 3.
                const int b = reference->rgb[static_cast<std::size_t>((y * reference->width + x) * 3 + c)];
                d = std::max(d, std::abs(a - b));
            }
            worst = std::max(worst, d);
            // A pixel is judged by its worst channel: a difference of 24 passes, 25 does not.
            if (d > kChannelTolerance) ++differing;
        }
    }
    // The cast drops the fraction: a frame of 240 by 320 has 76800 pixels, so 153.6 becomes 153.
    // Below 500 pixels none may differ.
    const long allowed = static_cast<long>(kPixelShare * frame.width * frame.height);
    if (differing > allowed) {
        keepActual(actual, frame);
        return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ (at most " << allowed
                                             << " may), worst by " << worst << "; the frame is in " << actual;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ce::testing
