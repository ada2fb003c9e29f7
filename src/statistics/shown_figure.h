// A figure as it is printed at a number of decimals: one that rounds to zero is printed
// as zero, never as "-0.00", whichever side of zero it lies (a difference of two sums
// that should cancel, say).
#pragma once

namespace odovo {

// The value itself, or 0 when it prints as zero at this many decimals.
float shownFigure(float value, int decimals);
double shownFigure(double value, int decimals);

}  // namespace odovo
