/*
 * Turns the runs of several picture sizes into one line per method on a log-log chart and hands
 * the finished image to the PNG writer. A first pass reduces each run to a point and gathers the
 * extremes of both values; the two axes are built from those extremes, so nothing can be drawn
 * before that pass ends. Frame and grid go down first, then lines, dots and legend, and the size
 * labels last so that they stay on top. The position of a run within its size ties it to a method,
 * so every size must list its runs in the same order.
 */
#include "SizeChart.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ChartAxis.h"
#include "PngOutput.h"

namespace {

constexpr int Width = 900;
constexpr int Height = 560;
// With the width and height above, this puts the plot between x 90 and 700 and between y 70 and
// 490.
constexpr QMargins Margins(90, 70, 200, 70);  // the legend stands right of the plot

const QColor Colours[] = {QColor(200, 60, 40), QColor(40, 110, 200), QColor(30, 150, 70)};

// A value to a position between `from` and `to` on a log scale over whole decades.
struct LogAxis {
  double Low = 1;
  double High = 10;
  double From = 0;
  double To = 1;

  static LogAxis Spanning(double low, double high, double from, double to) {
    // Rounds outwards to powers of ten: values from 3 to 40 give an axis from 1 to 100. Both
    // values must be above zero, since they go through a logarithm.
    return {std::pow(10, std::floor(std::log10(low))), std::pow(10, std::ceil(std::log10(high))),
            from, to};
  }
  double At(double value) const {
    // On an axis from 1 to 100 drawn from 490 to 70, the value 10 gives t = 0.5 and lands at 280.
    const double t = (std::log10(value) - std::log10(Low)) / (std::log10(High) - std::log10(Low));
    return From + t * (To - From);
  }
};

// The picture size runs along a log scale in megapixels, on 1-2-5 ticks.
struct SizeAxis {
  ValueAxis Axis;
  double From = 0;
  double To = 1;
  double At(double megapixels) const { return From + Axis.Fraction(megapixels) * (To - From); }
};

struct Point {
  double Megapixels;
  double Nanos;
  QString Size;  // WIDTHxHEIGHT, beside the point
};

QString NanosText(double nanos) {
  return QString::number(nanos, 'g', 3) + " ns";
}

void DrawFrame(QPainter& p, const QRect& plot, const std::string& subtitle) {
  QFont font = p.font();
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(0, 8, Width, 28), Qt::AlignCenter,
             "Lumaris: cost per pixel against picture size");
  font.setPixelSize(14);
  font.setBold(false);
  p.setFont(font);
  p.drawText(QRect(0, 36, Width, 24), Qt::AlignCenter, QString::fromStdString(subtitle));
  p.drawText(QRect(plot.left(), Height - 36, plot.width(), 24), Qt::AlignCenter,
             "picture size in megapixels (log scale)");
  // The axis title is drawn in turned coordinates around its own centre; without the restore
  // below, the plot's border and everything after it would be turned too.
  p.save();
  p.translate(22, plot.center().y());
  p.rotate(-90);
  p.drawText(QRect(-160, -12, 320, 24), Qt::AlignCenter, "median frame per pixel (log scale)");
  p.restore();
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawRect(plot);
}

void DrawGrid(QPainter& p, const QRect& plot, const SizeAxis& x, const LogAxis& y) {
  // The tolerance of 1.001 keeps the top line when repeated multiplication leaves it a hair above
  // High. From 1 to 100 the lines are 1, 2, 5, 10, 20, 50 and 100; the inner break drops 200 and
  // 500.
  for (double decade = y.Low; decade <= y.High * 1.001; decade *= 10) {
    for (const double v : {decade, 2 * decade, 5 * decade}) {
      if (v > y.High * 1.001) break;
      const int at = static_cast<int>(y.At(v));
      p.setPen(QColor(225, 225, 225));
      p.drawLine(plot.left(), at, plot.right(), at);
      p.setPen(Qt::black);
      p.drawText(QRect(0, at - 10, plot.left() - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                 NanosText(v));
    }
  }
  for (const double tick : x.Axis.Ticks) {
    const int at = static_cast<int>(x.At(tick));
    p.setPen(QColor(225, 225, 225));
    p.drawLine(at, plot.top(), at, plot.bottom());
    p.setPen(Qt::black);
    p.drawText(QRect(at - 40, plot.bottom() + 4, 80, 18), Qt::AlignCenter,
               QString::fromStdString(TickText(tick)));
  }
}

// Each point's size beside it, unless a point of the same size already has its label close by:
// the methods' points of one size often lie near each other.
void DrawSizeLabels(QPainter& p, const std::vector<std::vector<Point>>& series, const SizeAxis& x,
                    const LogAxis& y) {
  constexpr double Apart = 14;
  std::vector<std::pair<QString, double>> placed;
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(QColor(70, 70, 70));
  for (const std::vector<Point>& points : series) {
    for (const Point& point : points) {
      const double at = y.At(point.Nanos);
      // Labels of different sizes never suppress each other. For one size, points at heights 200
      // and 210 share a label, while 200 and 214 get one each, as the distance must be below 14.
      const bool crowded = std::any_of(placed.begin(), placed.end(), [&](const auto& label) {
        return label.first == point.Size && std::abs(label.second - at) < Apart;
      });
      if (crowded) continue;
      placed.emplace_back(point.Size, at);
      p.drawText(QRectF(x.At(point.Megapixels) + 7, at - 18, 90, 14),
                 Qt::AlignLeft | Qt::AlignVCenter, point.Size);
    }
  }
}

}  // namespace

std::string WriteSizeChart(const std::string& file, const std::string& subtitle,
                           const std::vector<SizedRuns>& sizes) {
  if (sizes.empty()) return "no size measured a frame";
  // The first size decides how many methods there are; runs beyond that count in later sizes are
  // left out by the loop's second bound.
  std::vector<std::vector<Point>> series(sizes.front().Runs.size());
  double lowMegapixels = 1e300, highMegapixels = 0, lowNanos = 1e300, highNanos = 0;
  for (const SizedRuns& size : sizes) {
    for (std::size_t m = 0; m < size.Runs.size() && m < series.size(); ++m) {
      const FrameStats s = StatsOf(size.Runs[m]);
      // Zero has no place on a log scale. A run left out here makes no gap: the line joins the
      // points before and after it.
      if (s.Frames == 0 || s.NanosPerPixel <= 0) continue;
      const double megapixels = static_cast<double>(size.Runs[m].Pixels) / 1e6;
      series[m].push_back({megapixels, s.NanosPerPixel, QString::fromStdString(size.Size)});
      lowMegapixels = std::min(lowMegapixels, megapixels);
      highMegapixels = std::max(highMegapixels, megapixels);
      lowNanos = std::min(lowNanos, s.NanosPerPixel);
      highNanos = std::max(highNanos, s.NanosPerPixel);
    }
  }
  // Still 0 when every run was skipped; the lows would then still hold their huge starting values
  // and no axis could be made from them.
  if (highNanos <= 0) return "no size measured a frame";
  const QRect plot(QPoint(Margins.left(), Margins.top()),
                   QPoint(Width - Margins.right(), Height - Margins.bottom()));
  const SizeAxis x{LogAxisSpanning(lowMegapixels, highMegapixels), static_cast<double>(plot.left()),
                   static_cast<double>(plot.right())};
  // Bottom comes before top because y grows downwards in the image, so higher costs end up higher
  // in the picture.
  const LogAxis y = LogAxis::Spanning(lowNanos, highNanos, plot.bottom(), plot.top());

  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawFrame(p, plot, subtitle);
  DrawGrid(p, plot, x, y);
  for (std::size_t m = 0; m < series.size(); ++m) {
    const QColor colour = Colours[m % 3];
    p.setPen(QPen(colour, 2));
    p.setBrush(colour);
    for (std::size_t i = 0; i < series[m].size(); ++i) {
      const QPointF at(x.At(series[m][i].Megapixels), y.At(series[m][i].Nanos));
      p.drawEllipse(at, 4, 4);
      // Joins the points in the order the sizes were given, without sorting them by megapixels.
      if (i > 0)
        p.drawLine(QPointF(x.At(series[m][i - 1].Megapixels), y.At(series[m][i - 1].Nanos)), at);
    }
    // Entries are 24 pixels apart, at y 80, 104 and so on. A method without points still gets its
    // entry, which keeps colour and position tied to its index.
    const int legendY = plot.top() + 10 + 24 * static_cast<int>(m);
    p.drawLine(plot.right() + 16, legendY + 9, plot.right() + 46, legendY + 9);
    p.setPen(Qt::black);
    p.drawText(QRect(plot.right() + 54, legendY, 140, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(sizes.front().Runs[m].Method));
  }
  DrawSizeLabels(p, series, x, y);
  // Painting has to end before the image is read for saving.
  p.end();
  return WritePng(file, image);
}
