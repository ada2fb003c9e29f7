// The statement's stylesheet, for the screen and for paper: A4 and Letter alike.
#pragma once

namespace odovo::report {

extern const char kStatementStyle[];

}  // namespace odovo::report
