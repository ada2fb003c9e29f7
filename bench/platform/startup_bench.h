// The first start of the device in this process, timed once before any benchmark runs.
#pragma once

// Microseconds from device start to the first presented frame; negative when none came.
double ColdStartToFirstFrameMicroseconds();
