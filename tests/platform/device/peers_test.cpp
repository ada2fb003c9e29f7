// The window manager and another process on the same device, through a stand-in for it.
#include "platform/window/peers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_host_backend.h"
#include "platform/device/device.h"
#include "platform/dialogs/message_box.h"
#include "platform/window/window.h"

namespace ce::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FakePeers final : public wm::Peers {
public:
    bool mayCreateTopLevel() override { return owner; }
    std::vector<wm::PeerWindow> otherWindows() override {
        ++questions;
        return theirs;
    }
    bool bringForward(std::uint64_t handle) override {
        // The number is noted even when the request is then refused.
        forwarded.push_back(handle);
        return accept;
    }
    void publish(const std::vector<wm::PeerWindow>& windows) override { published = windows; }
    // Hands the requests over and leaves the list empty, so each is delivered once however often
    // the device asks.
    std::vector<std::uint64_t> takeRequests() override { return std::exchange(requests, {}); }

    bool owner = true;
    bool accept = true;
    int questions = 0;
    std::vector<wm::PeerWindow> theirs;
    std::vector<std::uint64_t> forwarded;
    std::vector<wm::PeerWindow> published;
    std::vector<std::uint64_t> requests;
};

LRESULT plain(HWND hwnd, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(hwnd, m, w, l); }

// Sets the lowest bit of the handle, as the callers here do before SetForegroundWindow. A found
// 0x40 becomes 0x41 plus the peer bit.
HWND marked(HWND h) { return reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(h) | 1); }
std::uint64_t numberOf(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }

class PeersTest : public ::testing::Test {
protected:
    // The peers are set before the device starts. TearDown stops the device before it takes them
    // away again, because peers_ dies with the fixture.
    void SetUp() override {
        WNDCLASSW wc;
        wc.lpfnWndProc = &plain;
        wc.lpszClassName = u"Local";
        atom_ = RegisterClassW(&wc);
        // Topmost first. The first two share a class, so a search by class alone has to choose
        // between them.
        peers_.theirs = {{0x40, u"Odovo", u"Odovo"}, {0x44, u"Odovo", u"Second"}, {0x48, u"Dialog", u"Setup"}};
        wm::SetPeers(&peers_);
        device::Start(backend_);
    }
    void TearDown() override {
        device::Stop();
        wm::SetPeers(nullptr);
        UnregisterClassW(u"Local", nullptr);
    }
    static HWND create(const char16_t* caption) {
        return CreateWindowExW(0, u"Local", caption, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }

    FakeHostBackend backend_;
    FakePeers peers_;
    ATOM atom_ = 0;
};

struct FindCase {
    const char* name;
    const char16_t* className;
    const char16_t* title;
    // The number as the other process gave it, without the peer bit that FindWindowW adds.
    std::uint64_t found;  // 0: none
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class PeersFind : public PeersTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(PeersFind, FindsTheOtherProcesssTopmostMatchingWindow) {
    const FindCase& c = GetParam();
    const HWND found = FindWindowW(c.className, c.title);
    if (c.found == 0) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    // For the case 0x40 the found handle is the peer bit with 0x40. After marked() sets the lowest
    // bit as well, bringForward must still receive plain 0x40, so both marks are taken off on the
    // way.
    EXPECT_EQ(numberOf(found), wm::kPeerHandleBit | c.found);
    EXPECT_FALSE(IsWindow(found)) << "no call but SetForegroundWindow works on it";
    EXPECT_TRUE(SetForegroundWindow(marked(found)));
    EXPECT_THAT(peers_.forwarded, ElementsAre(c.found));
}

// Class names match in either case, titles only exactly: u"ODOVO" finds 0x40, but u"setup" does
// not find u"Setup". The class alone gives 0x40 and not 0x44, as the first match wins.
INSTANTIATE_TEST_SUITE_P(Cases, PeersFind,
                         ::testing::Values(FindCase{"ClassAlone", u"Odovo", nullptr, 0x40},
                                           FindCase{"ClassInOtherCase", u"ODOVO", nullptr, 0x40},
                                           FindCase{"ClassAndTitle", u"Odovo", u"Second", 0x44},
                                           FindCase{"TitleAlone", nullptr, u"Setup", 0x48},
                                           FindCase{"TitleIsExact", nullptr, u"setup", 0},
                                           FindCase{"UnknownClass", u"Other", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeersTest, OwnWindowsComeFirstAndAnAtomNeverAsksTheOtherProcess) {
    // The caption equals the title of the first window in theirs, so both processes have a match
    // and the own one must win.
    HWND own = create(u"Odovo");
    EXPECT_EQ(FindWindowW(nullptr, u"Odovo"), own);
    // A class given as an atom, one past the atom of the only class the fixture registers. Even
    // without a match here, the search ends in this process.
    EXPECT_EQ(FindWindowW(reinterpret_cast<const WCHAR*>(static_cast<std::uintptr_t>(atom_ + 1)), nullptr), nullptr);
    EXPECT_EQ(peers_.questions, 0);
}

TEST_F(PeersTest, RefusedRequestAndUnusableHandlesFail) {
    peers_.accept = false;
    EXPECT_FALSE(SetForegroundWindow(marked(FindWindowW(u"Odovo", nullptr))));
    // A peer number that would collide with the marks is never handed out.
    peers_.theirs = {{wm::kPeerHandleBit | 0x40, u"Odovo", u"Odovo"}, {0x41, u"Odovo", u"Odovo"}};
    // Both windows have the class asked for, so only their numbers rule them out: the first
    // already carries the peer bit, and 0x41 has the lowest bit set, which marked() uses.
    EXPECT_EQ(FindWindowW(u"Odovo", nullptr), nullptr);
}

TEST_F(PeersTest, WithoutTheStoreNoTopLevelWindowNorMessageBoxIsCreated) {
    peers_.owner = false;
    EXPECT_EQ(create(u"Main"), nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"Local", u"", WS_POPUP | WS_VISIBLE, 0, 26, 50, 50, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    // Returns 0 at once. A box that did open would wait here for an answer, and no step is there
    // to give one.
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", MB_OK), 0);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(PeersTest, IdleThreadPublishesItsWindowsTopmostFirst) {
    HWND first = create(u"First");
    HWND second = create(u"Second");
    device::RunUntilIdle();
    // The window created last lies on top and is therefore published first, under its bare handle
    // value.
    EXPECT_THAT(peers_.published, ElementsAre(wm::PeerWindow{numberOf(second), u"Local", u"Second"},
                                              wm::PeerWindow{numberOf(first), u"Local", u"First"}));
    DestroyWindow(second);
    DestroyWindow(first);
    device::RunUntilIdle();
    // An empty list is published too, so the windows that are gone do not stay listed.
    EXPECT_THAT(peers_.published, IsEmpty());
}

TEST_F(PeersTest, RequestBringsTheWindowForwardAndRaisesTheHostWindow) {
    HWND behind = create(u"Behind");
    HWND front = create(u"Front");
    HWND child = CreateWindowExW(0, u"Local", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, front, nullptr, nullptr,
                                 nullptr);
    device::RunUntilIdle();
    ASSERT_EQ(GetForegroundWindow(), front);

    // A child window, a number that is no window and a handle with the mark set. Each is dropped
    // without changing the foreground or raising the host window.
    peers_.requests = {numberOf(child), 0x7FFC, numberOf(marked(behind))};  // none of them ours
    device::RunUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), front);
    EXPECT_EQ(backend_.raises, 0);

    // The same window as in the refused list, now without the mark, so the mark alone made the
    // difference.
    peers_.requests = {numberOf(behind)};
    device::RunUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), behind);
    EXPECT_EQ(backend_.raises, 1);
}

}  // namespace
}  // namespace ce::testing
