#include "platform/files/fault_injection.h"

#include <array>

#include "platform/files/files.h"

namespace ce {
namespace {

struct Fault {
    int remaining = 0;  // calls until the failing one; 0 when disarmed
    DWORD error = 0;
};

std::array<Fault, 6> gFaults;

DWORD usualError(FileFault kind) {
    switch (kind) {
        case FileFault::Write:
        case FileFault::Flush:
        case FileFault::Close: return ERROR_WRITE_FAULT;
        default: return ERROR_ACCESS_DENIED;
    }
}

}  // namespace

void InjectFileFault(FileFault kind, int nth, DWORD error) {
    gFaults[static_cast<std::size_t>(kind)] = {nth > 0 ? nth : 0, error ? error : usualError(kind)};
}

void ResetFileFaults() { gFaults = {}; }

namespace detail {
bool takeFileFault(FileFault kind, DWORD& error) {
    Fault& fault = gFaults[static_cast<std::size_t>(kind)];
    if (fault.remaining == 0 || --fault.remaining != 0) return false;
    error = fault.error;
    return true;
}
}  // namespace detail

}  // namespace ce
