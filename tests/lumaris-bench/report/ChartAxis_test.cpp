// The charts' value axis spans the data on 1-2-5 steps, leaving no empty decade.
#include "ChartAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

bool OnStep(double value) {
  if (value == 0) return true;
  const double decade = std::pow(10, std::floor(std::log10(value) + 1e-9));
  const double step = value / decade;
  return std::abs(step - 1) < 1e-9 || std::abs(step - 2) < 1e-9 || std::abs(step - 5) < 1e-9;
}

TEST(ChartAxis, SpansTheDataOnOneTwoFiveSteps) {
  struct Case {
    double DataLow, DataHigh;
    bool Log;
    double Low, High;
    std::size_t Ticks;
  };
  const std::vector<Case> cases = {
      {500, 15000, true, 500, 20000, 6},  // 500 1k 2k 5k 10k 20k: no 100..500 decade below
      {380, 9100, true, 200, 10000, 6},   // 200 500 1k 2k 5k 10k
      {100, 100000, true, 100, 100000, 10},
      {400, 7000, false, 0, 7000, 8},  // a factor below 20: linear from 0, steps of 1000
      {210, 960, false, 0, 1000, 6},   // steps of 200
      {3.2, 3.9, false, 0, 4, 9},      // steps of 0.5
      {0, 0, false, 0, 1, 0},          // no data: an empty linear axis
  };
  for (const Case& c : cases) {
    const ValueAxis axis = AxisSpanning(c.DataLow, c.DataHigh);
    const std::string where =
        "data " + std::to_string(c.DataLow) + " to " + std::to_string(c.DataHigh);
    EXPECT_EQ(axis.Log, c.Log) << where;
    EXPECT_DOUBLE_EQ(axis.Low, c.Low) << where;
    EXPECT_DOUBLE_EQ(axis.High, c.High) << where;
    if (c.Ticks > 0) {
      EXPECT_EQ(axis.Ticks.size(), c.Ticks) << where;
      EXPECT_DOUBLE_EQ(axis.Ticks.front(), axis.Low) << where;
      EXPECT_DOUBLE_EQ(axis.Ticks.back(), axis.High) << where;
    }
    // Log ticks are themselves 1, 2 or 5 times a power of ten; linear ones evenly spaced by such
    // a step.
    for (std::size_t i = 1; i < axis.Ticks.size(); ++i) {
      const double step = axis.Ticks[i] - axis.Ticks[i - 1];
      EXPECT_GT(step, 0) << where;
      EXPECT_TRUE(OnStep(axis.Log ? axis.Ticks[i] : step)) << where << ", tick " << axis.Ticks[i];
      if (!axis.Log) {
        EXPECT_NEAR(step, axis.Ticks[1] - axis.Ticks[0], 1e-9) << where;
      }
    }
    if (c.DataHigh > 0) {
      EXPECT_LE(axis.Fraction(c.DataHigh), 1.0) << where;
      EXPECT_GE(axis.Fraction(c.DataLow), 0.0) << where;
      // The data fills most of the height: the top is within one 1-2-5 step of the highest value.
      EXPECT_GT(axis.Fraction(c.DataHigh), axis.Log ? 0.7 : 0.5) << where;
    }
  }
}

// Tick labels carry no exponent ("1e+04" says nothing to most readers of a chart).
TEST(ChartAxis, TickTextHasNoExponent) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.01, "0.01"}, {0.02, "0.02"}, {0.05, "0.05"}, {0.1, "0.1"},     {0.2, "0.2"}, {1, "1"},
      {2, "2"},       {5, "5"},       {10, "10"},     {20000, "20000"}, {0, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(TickText(value), text) << value;
  const ValueAxis megapixels = LogAxisSpanning(0.096, 2.07);  // 320x300 to 1920x1080
  EXPECT_TRUE(megapixels.Log);
  EXPECT_DOUBLE_EQ(megapixels.Low, 0.05);
  EXPECT_DOUBLE_EQ(megapixels.High, 5);
}

}  // namespace
