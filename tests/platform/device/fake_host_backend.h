// A backend with a host window that only remembers what it was told: titles, icons and
// raises. Waiting never blocks; the clock moves on by the wait.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace ce::testing {

class FakeHostBackend final : public backend::Backend {
public:
    void present(const backend::FrameView&) override {}
    std::optional<backend::Event> waitEvent(std::uint64_t timeoutMs) override {
        now_ += timeoutMs == ~std::uint64_t{0} ? 1 : timeoutMs;
        return std::nullopt;
    }
    std::uint64_t nowMs() override { return now_; }
    void sleep(std::uint64_t ms) override { now_ += ms; }
    bool clockIsVirtual() const override { return true; }
    void setTitle(const std::u16string& title) override { titles.push_back(title); }
    void setIcon(const backend::IconPixels& icon) override { icons.push_back(icon); }
    void raise() override { ++raises; }

    std::vector<std::u16string> titles;
    std::vector<backend::IconPixels> icons;
    int raises = 0;

private:
    std::uint64_t now_ = 0;
};

}  // namespace ce::testing
