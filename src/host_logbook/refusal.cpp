#include "host_logbook/refusal.h"

#include <cstdio>

namespace odovo::host_logbook {

int printRefusal(const char* tool, const Refusal& refusal) {
    std::fprintf(stderr, "%s: %s\n", tool, refusal.what());
    return kRefusedStatus;
}

}  // namespace odovo::host_logbook
