#include "ChartAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Steps[] = {1, 2, 5};

// The largest 1-2-5 value at or below `value`, or the smallest at or above it.
double StepBelow(double value) {
  const double decade = std::pow(10, std::floor(std::log10(value)));
  double best = decade;
  for (const double step : Steps)
    if (step * decade <= value * (1 + 1e-9)) best = step * decade;
  return best;
}

double StepAbove(double value) {
  const double decade = std::pow(10, std::floor(std::log10(value)));
  for (const double step : Steps)
    if (step * decade >= value * (1 - 1e-9)) return step * decade;
  return 10 * decade;
}

std::vector<double> LogTicks(double low, double high) {
  std::vector<double> ticks;
  for (double decade = std::pow(10, std::floor(std::log10(low))); decade <= high; decade *= 10)
    for (const double step : Steps) {
      const double tick = step * decade;
      if (tick >= low * (1 - 1e-9) && tick <= high * (1 + 1e-9)) ticks.push_back(tick);
    }
  return ticks;
}

// Linear ticks from 0: the 1-2-5 step that gives four to ten intervals up to the top.
ValueAxis LinearAxis(double high) {
  ValueAxis axis;
  double step = StepBelow(high / 4);
  if (high / step > 10) step = StepAbove(high / 10);
  axis.High = std::ceil(high / step - 1e-9) * step;
  for (int i = 0; i * step <= axis.High * (1 + 1e-9); ++i) axis.Ticks.push_back(i * step);
  return axis;
}

}  // namespace

double ValueAxis::Fraction(double value) const {
  if (Log)
    return (std::log10(std::max(value, Low)) - std::log10(Low)) /
           (std::log10(High) - std::log10(Low));
  return (value - Low) / (High - Low);
}

ValueAxis AxisSpanning(double low, double high) {
  if (!(high > 0)) return LinearAxis(1);
  low = std::max(low, 1e-3);
  if (high / low <= 20) return LinearAxis(high);
  return LogAxisSpanning(low, high);
}

ValueAxis LogAxisSpanning(double low, double high) {
  ValueAxis axis;
  axis.Log = true;
  axis.Low = StepBelow(low);
  axis.High = StepAbove(high);
  axis.Ticks = LogTicks(axis.Low, axis.High);
  return axis;
}

std::string TickText(double value) {
  // As many decimals as the value's first significant digit needs: ticks are 1, 2 or 5 times a
  // power of ten.
  const int decimals =
      value > 0 ? std::max(0, -static_cast<int>(std::floor(std::log10(value) + 1e-9))) : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
