// One program at a time on an object store: the protocol's texts, and two SingleInstance
// objects on one root in this process (flock tells two opens of the lock file apart as it
// tells two processes apart).
#include "platform/host/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/host/instance_protocol.h"
#include "platform/host/instance_socket.h"
#include "platform/host/store_root.h"

namespace ce::host {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using wm::PeerWindow;

// ---- The protocol's texts ------------------------------------------------------------------

TEST(InstanceProtocol, WindowsSurviveTheRoundTripWhateverTheirTexts) {
    // The second window strains the format most: a handle wider than 32 bits, a percent sign, a
    // tab, a line end and a letter outside ASCII. The third has empty texts, which must come back
    // as empty fields, not as missing ones.
    const std::vector<PeerWindow> windows = {
        {4, u"Odovo", u"Odovo"},
        {0xFFFFFFFFFFull, u"Dialog", u"50% off\tnow\r\nor € later"},
        {12, u"", u""},
    };
    const std::string text = EncodeWindowsReply(windows);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // One line end after "windows", one after each of the three windows and one after "end" make
    // five. The CR LF inside the second caption must therefore be escaped, or it would split that
    // window's line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
    const auto decoded = DecodeWindowsReply(text);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->starting);
    EXPECT_EQ(decoded->windows, windows);

    // nullopt means that the owner has published nothing yet. It has to stay distinct from an
    // empty list, which is a complete answer saying that there are no windows.
    const auto starting = DecodeWindowsReply(EncodeWindowsReply(std::nullopt));
    ASSERT_TRUE(starting);
    EXPECT_TRUE(starting->starting);
    EXPECT_THAT(DecodeWindowsReply(EncodeWindowsReply(std::vector<PeerWindow>{}))->windows, IsEmpty());
}

struct BadReply {
    const char* name;
    const char* text;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const BadReply& c, std::ostream* os) { *os << c.name; }

class InstanceProtocolBadReply : public ::testing::TestWithParam<BadReply> {};

TEST_P(InstanceProtocolBadReply, IsRefused) { EXPECT_FALSE(DecodeWindowsReply(GetParam().text)); }

// A complete reply looks like "windows\n4\tA\tB\nend\n", and each row breaks one rule of it. The
// closing "end" line, with its line end, is what tells a reply cut short from one with fewer
// windows. In CutEscape a tab follows "%4" where the second hex digit belongs.
INSTANTIATE_TEST_SUITE_P(Cases, InstanceProtocolBadReply,
                         ::testing::Values(BadReply{"Empty", ""}, BadReply{"CutBeforeTheEnd", "windows\n4\tA\tB\n"},
                                           BadReply{"LastLineUnfinished", "windows\nend"},
                                           BadReply{"TooFewFields", "windows\n4\tA\nend\n"},
                                           BadReply{"TooManyFields", "windows\n4\tA\tB\tC\nend\n"},
                                           BadReply{"HandleNotANumber", "windows\nx4\tA\tB\nend\n"},
                                           BadReply{"CutEscape", "windows\n4\tA%4\tB\nend\n"},
                                           BadReply{"BadEscape", "windows\n4\tA%G0\tB\nend\n"},
                                           BadReply{"OtherWord", "started\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceProtocol, RequestsAreReadBackAndAnythingElseIsRefused) {
    const auto windows = DecodeRequest("windows");
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->kind, InstanceRequest::Kind::Windows);
    // This is 2^64 - 1, the largest handle the request can carry. The list of bad requests below
    // holds the number one higher, which must be refused rather than wrap round to 0.
    std::string forward = EncodeForwardRequest(18446744073709551615ull);
    ASSERT_EQ(forward.back(), '\n');
    // The encoder ends the request with a line end, but DecodeRequest() takes the line without it.
    forward.pop_back();
    const auto decoded = DecodeRequest(forward);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->kind, InstanceRequest::Kind::Forward);
    EXPECT_EQ(decoded->handle, 18446744073709551615ull);
    for (const char* bad : {"", "window", "windows ", "forward", "forward ", "forward -4", "forward 4 ", "forward 0x4",
                            "forward 18446744073709551616"})
        EXPECT_FALSE(DecodeRequest(bad)) << bad;
    EXPECT_TRUE(DecodeForwardReply(EncodeForwardReply(true)));
    EXPECT_FALSE(DecodeForwardReply(EncodeForwardReply(false)));
    EXPECT_FALSE(DecodeForwardReply("ok"));
}

// ---- Two processes' worth of SingleInstance on one root -----------------------------------

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time off each
        // other's store. remove_all() then clears what an earlier run with the same number may
        // have left.
        root_ = fs::temp_directory_path() /
                ("odovo-instance-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Short waits: a "starting" owner is never seen through in these tests.
    static InstanceTiming quick() {
        InstanceTiming t;
        // This limits how long otherWindows() waits for an owner that has not published, so a test
        // that expects no answer loses about 100 ms instead of the default wait.
        t.publishWait = std::chrono::milliseconds(100);
        t.retry = std::chrono::milliseconds(5);
        return t;
    }

    fs::path root_;
};

TEST_F(SingleInstanceTest, TheFirstOwnsTheStoreAndTheSecondSeesItsPublishedWindows) {
    // The order of construction decides who owns the store: the first object takes the lock, and
    // the second finds it taken.
    SingleInstance first(root_);
    SingleInstance second(root_, quick());
    EXPECT_TRUE(first.owner());
    EXPECT_FALSE(second.owner());
    EXPECT_TRUE(first.warning().empty());
    EXPECT_TRUE(first.mayCreateTopLevel());
    EXPECT_FALSE(second.mayCreateTopLevel());
    EXPECT_TRUE(fs::exists(root_ / "instance.lock"));
    EXPECT_TRUE(fs::is_socket(root_ / "instance.sock"));

    EXPECT_THAT(second.otherWindows(), IsEmpty()) << "still starting: nothing yet";
    // The handles are deliberately not in ascending order: the comparison below also checks that
    // the list arrives in the order in which it was published.
    const std::vector<PeerWindow> windows = {{8, u"Odovo", u"Odovo"}, {4, u"Dialog", u"Setup"}};
    first.publish(windows);
    EXPECT_EQ(second.otherWindows(), windows);
    EXPECT_THAT(first.otherWindows(), IsEmpty()) << "the owner has nobody to ask";
}

TEST_F(SingleInstanceTest, ASecondStartWaitsForTheOwnerToPublish) {
    SingleInstance first(root_);
    InstanceTiming patient = quick();
    patient.publishWait = std::chrono::milliseconds(60000);
    SingleInstance second(root_, patient);
    // The owner publishes 50 ms after the question may have been put, well within the 60 s
    // allowed, so a slow machine does not fail the test. The check before join() is an EXPECT
    // because an early return would destroy a thread still joinable and end the program.
    std::thread owner([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first.publish({{4, u"Late", u"Late"}});
    });
    EXPECT_THAT(second.otherWindows(), ElementsAre(PeerWindow{4, u"Late", u"Late"}));
    owner.join();
}

TEST_F(SingleInstanceTest, ForwardRequestsReachTheOwnerAndWakeIt) {
    SingleInstance first(root_);
    SingleInstance second(root_, quick());
    // Atomic because second blocks this thread while first answers it, so the wake comes from
    // another thread.
    std::atomic<int> wakes{0};
    first.setWake([&] { ++wakes; });
    EXPECT_FALSE(second.bringForward(8)) << "nothing published yet";
    first.publish({{8, u"Odovo", u"Odovo"}});
    EXPECT_TRUE(second.bringForward(8));
    EXPECT_FALSE(second.bringForward(12)) << "not one of its windows";
    EXPECT_FALSE(first.bringForward(8)) << "the owner has nobody to ask";
    // Of the four requests only the accepted one may wake the owner. The count is read without
    // waiting, so the test relies on the wake being called before the answer to bringForward()
    // arrives.
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_THAT(first.takeRequests(), ElementsAre(8u));
    EXPECT_THAT(first.takeRequests(), IsEmpty());
    EXPECT_THAT(second.takeRequests(), IsEmpty());

    // Clearing the wake stops the call but not the request, which is still accepted. It also drops
    // the reference to wakes, which is destroyed before first.
    first.setWake(nullptr);
    EXPECT_TRUE(second.bringForward(8));
    EXPECT_EQ(wakes.load(), 1) << "a cleared wake is never called";
}

TEST_F(SingleInstanceTest, WhenTheOwnerEndsTheNextCreationTakesTheStore) {
    // Held by pointer so that the owner can end in the middle of the test while second lives on.
    auto first = std::make_unique<SingleInstance>(root_);
    SingleInstance second(root_, quick());
    first->publish({{8, u"Odovo", u"Odovo"}});
    first.reset();
    EXPECT_FALSE(fs::exists(root_ / "instance.sock")) << "an orderly end removes the socket";
    // Ownership does not pass by itself: second stays a non-owner until mayCreateTopLevel() tries
    // for the store again. From then on it must also answer others, which third checks.
    EXPECT_FALSE(second.owner());
    EXPECT_TRUE(second.mayCreateTopLevel());
    EXPECT_TRUE(second.owner());
    SingleInstance third(root_, quick());
    EXPECT_FALSE(third.owner());
    second.publish({{4, u"Odovo", u"Odovo"}});
    EXPECT_THAT(third.otherWindows(), ElementsAre(PeerWindow{4, u"Odovo", u"Odovo"}));
}

TEST_F(SingleInstanceTest, ADeadOwnersSocketFileIsReplaced) {
    // A socket that nobody listens on any longer, as a killed owner leaves it.
    const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (root_ / "instance.sock").string();
    // Strictly less, so that a zero from the initialised structure still ends the path after the
    // copy.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // bind() creates the socket file, and closing the descriptor does not remove it. A later
    // bind() to the same path fails while the file is there, so the new owner has to clear it away
    // first.
    ASSERT_EQ(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(dead);

    SingleInstance first(root_);
    SingleInstance second(root_, quick());
    ASSERT_TRUE(first.owner());
    first.publish({{8, u"Odovo", u"Odovo"}});
    EXPECT_THAT(second.otherWindows(), ElementsAre(PeerWindow{8, u"Odovo", u"Odovo"}));
}

TEST_F(SingleInstanceTest, ARootTooLongForASocketAddressStillWorks) {
    // Each round adds 26 characters, separator included, until the path has at least 200. sun_path
    // holds only about a hundred bytes, so the full path cannot be used as the address.
    fs::path deep = root_;
    while (deep.string().size() < 200) deep /= "a-rather-long-folder-name";
    fs::create_directories(deep);
    SingleInstance first(deep);
    SingleInstance second(deep, quick());
    first.publish({{8, u"Odovo", u"Odovo"}});
    EXPECT_TRUE(fs::is_socket(deep / "instance.sock"));
    EXPECT_THAT(second.otherWindows(), ElementsAre(PeerWindow{8, u"Odovo", u"Odovo"}));
}

TEST_F(SingleInstanceTest, AStoreWithoutALockFileRunsAloneAndSaysSo) {
    // The link's target lies in a folder that does not exist, so the lock file can be neither
    // opened nor created. Unlike taking away permissions, this also works when the tests run as
    // root.
    fs::create_symlink(root_ / "missing" / "instance.lock", root_ / "instance.lock");  // leads nowhere
    SingleInstance only(root_);
    EXPECT_TRUE(only.owner());
    EXPECT_TRUE(only.mayCreateTopLevel());
    EXPECT_THAT(only.warning(), ::testing::HasSubstr("instance.lock"));
}

// Whatever the umask, only the owner may reach the socket, and the store's folder, when the
// host makes it, is the owner's alone.
TEST_F(SingleInstanceTest, TheSocketAndANewStoreAreTheOwnersAlone) {
    // With no umask, the modes checked below can come only from the host's own code. The umask
    // belongs to the whole process, so it is put back before the first ASSERT that could leave the
    // test early.
    const mode_t old = ::umask(0);
    SingleInstance first(root_);
    const auto made = PrepareStoreRoot(root_ / "new" / "store");
    ::umask(old);
    ASSERT_TRUE(first.owner());
    struct stat info {};
    ASSERT_EQ(::stat((root_ / "instance.sock").c_str(), &info), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so none of those may be set either.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_TRUE(made) << made.error();
    EXPECT_EQ(fs::status(*made).permissions(), fs::perms::owner_all);
}

// Another user who can reach the socket all the same (an administrator's choice of mode)
// learns nothing of the windows and moves none of them.
TEST_F(SingleInstanceTest, AnotherUserIsAnsweredNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to start a process as another user";
    SingleInstance first(root_);
    first.publish({{8, u"Odovo", u"Odovo"}});
    // The folder and the socket are opened to everybody, so file modes no longer keep the other
    // user out and the owner itself has to turn the caller away.
    fs::permissions(root_, fs::perms::all);
    ::chmod((root_ / "instance.sock").c_str(), 0666);
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    const pid_t child = ::fork();
    // The child leaves through _exit() on every path. A normal return would run the destructor of
    // its copy of first, and an orderly end removes the socket that the parent still uses.
    if (child == 0) {
        ::close(answers[0]);
        // The group has to change first, since after setuid() the process no longer has the right
        // to do it. On failure nothing is written, and the parent's read() returns 0 instead of
        // hanging.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const SocketPath socket(root_, "instance.sock");
        const auto windows = Exchange(socket, EncodeWindowsRequest(), std::chrono::milliseconds(500));
        const auto forward = Exchange(socket, EncodeForwardRequest(8), std::chrono::milliseconds(500));
        // A failed exchange and an empty answer both count as no answer; a single byte from either
        // request would give 'y'.
        const char result = (windows && !windows->empty()) || (forward && !forward->empty()) ? 'y' : 'n';
        (void)!::write(answers[1], &result, 1);
        ::_exit(0);
    }
    ::close(answers[1]);
    char result = 0;
    EXPECT_EQ(::read(answers[0], &result, 1), 1);
    EXPECT_EQ(result, 'n');
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(first.takeRequests().empty());
    ::close(answers[0]);
}

TEST(InstanceLockWarning, SaysAReadOnlyStoreIsReadOnly) {
    const fs::path lock = "/store/instance.lock";
    struct Case {
        int createError, openError;
        const char* says;
    };
    // The first number is the error from creating the lock file, the second the one from opening
    // it. The first two rows share ENOENT as the second, so only the error from creating can tell
    // a read-only file system from a read-only folder.
    for (const Case& c : {Case{EROFS, ENOENT, "the object store /store is on a read-only file system"},
                          Case{EACCES, ENOENT, "the object store /store is read-only"},
                          Case{ENOENT, ENOENT, "cannot open /store/instance.lock (No such file or directory)"}}) {
        const std::string warning = InstanceLockWarning(lock, c.createError, c.openError);
        EXPECT_THAT(warning, ::testing::StartsWith(c.says));
        EXPECT_THAT(warning, ::testing::HasSubstr("a second start on this object store would not be noticed"));
    }
}

}  // namespace
}  // namespace ce::host
