/*
 * Draws one picture of median frame time against fade level, a curve per run. Each run is first
 * reduced to a map from level to median, and a single value axis is fitted over all those maps so
 * that the curves share one scale. Labels and grids are painted before the curves, which therefore
 * lie on top of them. Runs, series and colours are matched by index alone, so the vectors must
 * keep the same order.
 */
#include "Chart.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "ChartAxis.h"
#include "FrameStats.h"
#include "PngOutput.h"

namespace {

constexpr int ChartWidth = 960;
constexpr int ChartHeight = 640;
// The title and the subtitle's lines above the plot; the level labels, the axis name and the
// legend below it, so that the legend never lies over a curve.
constexpr int MarginLeft = 90;
constexpr int MarginRight = 30;
constexpr int MarginTop = 96;
constexpr int MarginBottom = 104;
constexpr int PlotBottom = ChartHeight - MarginBottom;

const QColor MethodColours[] = {QColor(200, 60, 40), QColor(40, 110, 200), QColor(30, 150, 70)};

// Picture rows count downwards, so fraction 0 lands on row 536 and fraction 1 on row 96; a
// fraction of 0.5 gives 316.
double Position(const ValueAxis& axis, double micros) {
  return PlotBottom - axis.Fraction(micros) * (PlotBottom - MarginTop);
}

ValueAxis AxisFor(const std::vector<std::map<int, double>>& series) {
  // When no run has a level of 1 or more, high stays 0 and AxisSpanning answers with its axis for
  // 1, so an empty chart can still be drawn.
  double low = 1e300, high = 0;
  for (const auto& s : series)
    for (const auto& [level, micros] : s) {
      // DrawSeries leaves out the same levels; counting them here would stretch the axis for
      // points that are not drawn.
      if (level < 1) continue;
      low = std::min(low, micros);
      high = std::max(high, micros);
    }
  return AxisSpanning(low, high);
}

// Level 1 sits on the left edge at 90 and level 128 on the right at 930: 127 steps share 840
// pixels, so level 64 falls near 506.7.
double LevelX(int level) {
  const double plot = ChartWidth - MarginLeft - MarginRight;
  return MarginLeft + (level - 1) * plot / 127.0;
}

QString MicrosText(double micros) {
  // Four significant digits without trailing zeros: 1500 becomes "1.5 ms" and 250 becomes "250
  // µs".
  if (micros >= 1000) return QString::number(micros / 1000, 'g', 4) + " ms";
  return QString::number(micros, 'g', 4) + " µs";
}

void DrawValueGrid(QPainter& p, const ValueAxis& axis) {
  for (const double v : axis.Ticks) {
    const int y = static_cast<int>(Position(axis, v));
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
    p.drawLine(x, MarginTop, x, PlotBottom);
    p.setPen(Qt::black);
    p.drawText(QRect(x - 20, PlotBottom + 4, 40, 18), Qt::AlignCenter, QString::number(level));
  }
}

// The title, then each line of the subtitle (which names the display, the size and the build).
void DrawLabels(QPainter& p, const std::string& subtitle, bool log) {
  QFont font = p.font();
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(0, 8, ChartWidth, 28), Qt::AlignCenter, "Lumaris: frame time per fade level");
  font.setPixelSize(13);
  font.setBold(false);
  p.setFont(font);
  const QStringList lines = QString::fromStdString(subtitle).split('\n');
  // A fourth line would start at row 92 and run into the plot, which begins at 96, so further
  // lines are dropped.
  for (int i = 0; i < lines.size() && i < 3; ++i)
    p.drawText(QRect(0, 38 + 18 * i, ChartWidth, 18), Qt::AlignCenter, lines[i]);
  p.drawText(QRect(MarginLeft, PlotBottom + 24, ChartWidth - MarginLeft - MarginRight, 22),
             Qt::AlignCenter, "fade level");
  p.save();
  // The origin moves to the middle of the left margin before the turn, so the rectangle centred on
  // it rotates about its own centre. The restore afterwards keeps the later drawing upright.
  p.translate(22, (MarginTop + PlotBottom) / 2);
  p.rotate(-90);
  p.drawText(QRect(-150, -12, 300, 24), Qt::AlignCenter,
             log ? "frame time (log scale)" : "frame time");
  p.restore();
}

void DrawSeries(QPainter& p, const ValueAxis& axis, const std::map<int, double>& series,
                const QColor& colour) {
  p.setPen(QPen(colour, 2));
  QPointF previous;
  bool first = true;
  // The map yields levels in ascending order, so the curve runs left to right. A missing level is
  // bridged by a straight line, and a single point leaves no mark.
  for (const auto& [level, micros] : series) {
    if (level < 1) continue;
    const QPointF point(LevelX(level), Position(axis, micros));
    if (!first) p.drawLine(previous, point);
    previous = point;
    first = false;
  }
}

// One row under the plot, an entry per method.
void DrawLegend(QPainter& p, const std::vector<FadeRun>& runs,
                const std::vector<std::map<int, double>>& series) {
  const int entry = (ChartWidth - MarginLeft - MarginRight) / 3;
  const int y = ChartHeight - 40;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const int x = MarginLeft + static_cast<int>(i % 3) * entry;
    p.setPen(QPen(MethodColours[i % 3], 3));
    p.drawLine(x, y + 9, x + 30, y + 9);
    p.setPen(Qt::black);
    QString text = QString::fromStdString(runs[i].Method);
    if (!runs[i].Available || series[i].empty()) {
      text += ": not available";
    } else {
      // Taken over the run's frames as a whole, whatever their level, so it can differ from the
      // median of the curve's points.
      text += ": median " + MicrosText(Median(runs[i].FrameMicros));
    }
    p.drawText(QRect(x + 38, y, entry - 44, 18), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

}  // namespace

std::string WriteChart(const std::string& file, const std::string& subtitle,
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
  p.drawRect(MarginLeft, MarginTop, ChartWidth - MarginLeft - MarginRight, PlotBottom - MarginTop);
  for (std::size_t i = 0; i < series.size(); ++i)
    DrawSeries(p, axis, series[i], MethodColours[i % 3]);
  DrawLegend(p, runs, series);
  p.end();
  return WritePng(file, image);
}
