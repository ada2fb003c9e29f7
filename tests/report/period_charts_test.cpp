#include <gtest/gtest.h>
TEST(PeriodCharts, Placeholder) {}
