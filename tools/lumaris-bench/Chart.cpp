/*
 * Draws one PNG from a set of runs. WriteChart reduces each run to its median time per level, fits
 * one value axis to all of those series so that they share a scale, and then paints onto a fixed
 * 960 by 600 image. ValueAxis and LevelX turn times and levels into pixels for the grids and the
 * curves alike, which keeps lines and ticks aligned. The painting order matters: the labels leave
 * behind the small font that the ticks and legend use, and the legend comes last so that its box
 * lies over the curves.
 */
#include "Chart.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "FrameStats.h"

namespace {

constexpr int ChartWidth = 960;
constexpr int ChartHeight = 600;
constexpr int MarginLeft = 90;
constexpr int MarginRight = 30;
constexpr int MarginTop = 70;
constexpr int MarginBottom = 70;

// Indexed by run number modulo 3 for both curve and legend, so a fourth run would share the first
// one's colour.
const QColor MethodColours[] = {QColor(200, 60, 40), QColor(40, 110, 200), QColor(30, 150, 70)};

// Frame time to a vertical pixel, on a log scale across decades or linear from 0.
struct ValueAxis {
  bool Log = false;
  double Low = 0;
  double High = 1;

  // Pixel rows grow downward, so the result is subtracted from the bottom edge: Low lands on y 530
  // and High on y 70, with 460 pixels between them.
  double Position(double micros) const {
    const double plot = ChartHeight - MarginTop - MarginBottom;
    // On the log scale a time below Low is raised to Low first, because the logarithm of zero has
    // no finite value to place.
    const double t = Log ? (std::log10(std::max(micros, Low)) - std::log10(Low)) /
                               (std::log10(High) - std::log10(Low))
                         : (micros - Low) / (High - Low);
    return ChartHeight - MarginBottom - t * plot;
  }
};

// Picks limits that enclose every series. Times from 35 to 1200 differ by a factor of about 34, so
// the axis is logarithmic from 10 to 10000; times from 200 to 340 give a linear axis from 0 to
// 400.
ValueAxis AxisFor(const std::vector<std::map<int, double>>& series) {
  double low = 1e300, high = 0;
  for (const auto& s : series)
    for (const auto& [level, micros] : s) {
      low = std::min(low, micros);
      high = std::max(high, micros);
    }
  // With no times, or only zeros, the default linear axis from 0 to 1 is used, which avoids taking
  // the logarithm of zero below.
  if (high <= 0) return {};
  ValueAxis axis;
  // Methods that differ by more than a factor of 20 are only readable on a log scale.
  axis.Log = high / std::max(low, 1e-3) > 20;
  if (axis.Log) {
    axis.Low = std::pow(10, std::floor(std::log10(std::max(low, 1e-3))));
    axis.High = std::pow(10, std::ceil(std::log10(high)));
  } else {
    // The step is the power of ten at or below the highest time, and the top is rounded up to a
    // multiple of it: 340 has step 100 and top 400.
    const double step = std::pow(10, std::floor(std::log10(high)));
    axis.High = std::ceil(high / step) * step;
  }
  return axis;
}

// Levels 1 to 128 span the 840 pixels of the plot in 127 equal gaps, level 1 at x 90 and level 128
// at x 930. Level 0 would fall left of the frame.
double LevelX(int level) {
  const double plot = ChartWidth - MarginLeft - MarginRight;
  return MarginLeft + (level - 1) * plot / 127.0;
}

QString MicrosText(double micros) {
  if (micros >= 1000) return QString::number(micros / 1000, 'g', 4) + " ms";
  return QString::number(micros, 'g', 4) + " µs";
}

void DrawValueGrid(QPainter& p, const ValueAxis& axis) {
  std::vector<double> ticks;
  if (axis.Log) {
    // Decades labelled, with 2 and 5 between them so values can be read off.
    for (double v = axis.Low; v <= axis.High * 1.001; v *= 10) {
      // The 2 and 5 ticks are added only below High, so the last decade adds just its own line.
      // The loop's small tolerance keeps that line even when repeated multiplication has rounded
      // slightly upward.
      ticks.push_back(v);
      if (v * 2 < axis.High) ticks.push_back(v * 2);
      if (v * 5 < axis.High) ticks.push_back(v * 5);
    }
  } else {
    for (int i = 0; i <= 5; ++i) ticks.push_back(axis.Low + i * (axis.High - axis.Low) / 5);
  }
  for (const double v : ticks) {
    const int y = static_cast<int>(axis.Position(v));
    p.setPen(QColor(225, 225, 225));
    p.drawLine(MarginLeft, y, ChartWidth - MarginRight, y);
    p.setPen(Qt::black);
    p.drawText(QRect(0, y - 10, MarginLeft - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
               MicrosText(v));
  }
}

void DrawLevelGrid(QPainter& p) {
  for (int level : {1, 16, 32, 48, 64, 80, 96, 112, 128}) {
    const int x = static_cast<int>(LevelX(level));
    p.setPen(QColor(235, 235, 235));
    p.drawLine(x, MarginTop, x, ChartHeight - MarginBottom);
    p.setPen(Qt::black);
    p.drawText(QRect(x - 20, ChartHeight - MarginBottom + 4, 40, 18), Qt::AlignCenter,
               QString::number(level));
  }
}

// Must run before the grids and the legend, since it leaves the painter with the 12 pixel font
// they draw with.
void DrawLabels(QPainter& p, const std::string& subtitle, bool log) {
  QFont font = p.font();
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(0, 8, ChartWidth, 28), Qt::AlignCenter, "Lumaris: frame time per fade level");
  font.setPixelSize(14);
  font.setBold(false);
  p.setFont(font);
  p.drawText(QRect(0, 36, ChartWidth, 24), Qt::AlignCenter, QString::fromStdString(subtitle));
  p.drawText(QRect(MarginLeft, ChartHeight - 40, ChartWidth - MarginLeft - MarginRight, 24),
             Qt::AlignCenter, "fade level");
  // The rotation is kept between save and restore, or everything drawn later would be turned too.
  // The origin moves to the middle of the plot's height, so the text rectangle is centred on zero.
  p.save();
  p.translate(22, (MarginTop + ChartHeight - MarginBottom) / 2);
  p.rotate(-90);
  p.drawText(QRect(-150, -12, 300, 24), Qt::AlignCenter,
             log ? "frame time (log scale)" : "frame time");
  p.restore();
  font.setPixelSize(12);
  p.setFont(font);
}

void DrawSeries(QPainter& p, const ValueAxis& axis, const std::map<int, double>& series,
                const QColor& colour) {
  p.setPen(QPen(colour, 2));
  QPointF previous;
  bool first = true;
  for (const auto& [level, micros] : series) {
    // Level 0 has no place on the horizontal axis, so it is left out of the curve.
    if (level < 1) continue;
    const QPointF point(LevelX(level), axis.Position(micros));
    // Joins neighbouring measured levels in the map's ascending order, bridging levels that were
    // not measured. A series with a single point draws nothing.
    if (!first) p.drawLine(previous, point);
    previous = point;
    first = false;
  }
}

// Expects series[i] to belong to runs[i], as WriteChart builds them.
void DrawLegend(QPainter& p, const std::vector<FadeRun>& runs,
                const std::vector<std::map<int, double>>& series) {
  const int x = ChartWidth - MarginRight - 230;
  int y = MarginTop + 10;
  p.setPen(QColor(180, 180, 180));
  p.setBrush(QColor(255, 255, 255, 230));
  // One 24 pixel row for each run plus 8 of padding: three runs make a box 80 pixels high.
  p.drawRect(x - 10, y - 6, 230, 24 * static_cast<int>(runs.size()) + 8);
  for (std::size_t i = 0; i < runs.size(); ++i, y += 24) {
    const QColor colour = MethodColours[i % 3];
    p.setPen(QPen(colour, 3));
    p.drawLine(x, y + 9, x + 30, y + 9);
    p.setPen(Qt::black);
    QString text = QString::fromStdString(runs[i].Method);
    if (!runs[i].Available || series[i].empty()) {
      text += ": not available";
    } else {
      // This median is over all frames of the run, not over the per-level medians that the curve
      // shows.
      text += ": median " + MicrosText(Median(runs[i].FrameMicros));
    }
    p.drawText(QRect(x + 38, y, 190, 18), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

}  // namespace

bool WriteChart(const std::string& file, const std::string& subtitle,
                const std::vector<FadeRun>& runs) {
  std::vector<std::map<int, double>> series;
  for (const FadeRun& run : runs) series.push_back(MedianByLevel(run));
  const ValueAxis axis = AxisFor(series);

  QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawLabels(p, subtitle, axis.Log);
  DrawValueGrid(p, axis);
  DrawLevelGrid(p);
  p.setPen(Qt::black);
  p.drawRect(MarginLeft, MarginTop, ChartWidth - MarginLeft - MarginRight,
             ChartHeight - MarginTop - MarginBottom);
  for (std::size_t i = 0; i < series.size(); ++i)
    DrawSeries(p, axis, series[i], MethodColours[i % 3]);
  DrawLegend(p, runs, series);
  // Painting has to end before the image is saved, so that the painter no longer holds it.
  p.end();
  return image.save(QString::fromStdString(file), "PNG");
}
