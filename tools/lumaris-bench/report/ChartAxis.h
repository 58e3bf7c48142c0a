#pragma once
// The value axis of the benchmark's charts: bounds and ticks on the 1-2-5 steps that span the
// data and no more, on a log scale when the values differ by more than a factor of 20.
#include <string>
#include <vector>

struct ValueAxis {
  bool Log = false;
  double Low = 0;
  double High = 1;
  // From Low to High: on a log scale each 1, 2 or 5 times a power of ten, on a linear one evenly
  // spaced by such a step.
  std::vector<double> Ticks;

  // Where `value` lies between Low (0) and High (1).
  double Fraction(double value) const;
};

// The axis for values from `low` to `high` (both > 0 on a log scale).
ValueAxis AxisSpanning(double low, double high);
// The same on a log scale whatever the values' ratio (both > 0).
ValueAxis LogAxisSpanning(double low, double high);

// A tick's value as a person writes it, with no exponent: "0.05", "0.2", "1", "20000".
std::string TickText(double value);
