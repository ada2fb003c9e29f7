/*
 * Counts calls of the file services and picks the ones that must fail or write less. Arming sets a
 * countdown for one kind of call; the take functions and shortWriteSize step it at each call and
 * report when it runs out. All of it is global state without a lock, and it stays armed until
 * ResetFileFaults, which also drops the observer.
 */
#include "platform/files/fault_injection.h"

#include <array>
#include <utility>

#include "platform/files/files.h"

namespace ce {
namespace {

struct Fault {
    int remaining = 0;  // calls until the failing one; 0 when disarmed
    bool always = false;
    bool firing = false;  // an "always" fault that has reached its call
    int error = 0;

    // Armed with 3, the count goes 2, 1, 0 and the third call fails. After that a single fault
    // rests at 0, while a repeating one keeps firing.
    bool take() {
        if (firing) return true;
        if (remaining == 0 || --remaining != 0) return false;
        firing = always;
        return true;
    }
};

// Indexed by the enum's value, so a new FileFault or HostCall needs a larger array.
std::array<Fault, 6> gFaults;
std::array<Fault, 5> gHostFaults;
Fault gShortWrite;
std::size_t gShortWriteBytes = 0;
bool gArmed = false;  // any fault armed: the unarmed path is one test
std::function<void(const FileOperation&)> gObserver;

DWORD usualError(FileFault kind) {
    switch (kind) {
        case FileFault::Write:
        case FileFault::Flush:
        case FileFault::Close: return ERROR_WRITE_FAULT;
        default: return ERROR_ACCESS_DENIED;
    }
}

Fault armed(int nth, int error, FaultRepeat repeat) {
    gArmed = true;
    // An nth of 0 or less stores a disarmed fault, which also cancels the earlier one of that
    // kind.
    return {nth > 0 ? nth : 0, repeat == FaultRepeat::Always, false, error};
}

}  // namespace

void InjectFileFault(FileFault kind, int nth, DWORD error, FaultRepeat repeat) {
    gFaults[static_cast<std::size_t>(kind)] =
        armed(nth, static_cast<int>(error ? error : usualError(kind)), repeat);
}

void InjectHostError(HostCall call, int nth, int hostError, FaultRepeat repeat) {
    gHostFaults[static_cast<std::size_t>(call)] = armed(nth, hostError, repeat);
}

void InjectShortWrite(int nth, std::size_t bytes) {
    gShortWrite = armed(nth, 0, FaultRepeat::Once);
    gShortWriteBytes = bytes;
}

void ResetFileFaults() {
    gFaults = {};
    gHostFaults = {};
    gShortWrite = {};
    gArmed = false;
    gObserver = nullptr;
}

void ObserveFileOperations(std::function<void(const FileOperation&)> observer) { gObserver = std::move(observer); }

namespace detail {
bool takeFileFault(FileFault kind, DWORD& error) {
    if (!gArmed) return false;
    Fault& fault = gFaults[static_cast<std::size_t>(kind)];
    if (!fault.take()) return false;
    error = static_cast<DWORD>(fault.error);
    return true;
}

bool takeHostFault(HostCall call, int& hostError) {
    if (!gArmed) return false;
    Fault& fault = gHostFaults[static_cast<std::size_t>(call)];
    if (!fault.take()) return false;
    hostError = fault.error;
    return true;
}

std::size_t shortWriteSize(std::size_t size) {
    if (!gArmed || !gShortWrite.take()) return size;
    // A limit above size changes nothing, yet the call has used up the fault.
    return gShortWriteBytes < size ? gShortWriteBytes : size;
}

bool observingFileOperations() { return static_cast<bool>(gObserver); }

void observe(const FileOperation& operation) {
    if (gObserver) gObserver(operation);
}
}  // namespace detail

}  // namespace ce
