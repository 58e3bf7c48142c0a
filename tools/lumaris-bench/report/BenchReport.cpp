/*
 * Turns a report into CSV or JSON text, built in memory and returned as bytes. CsvText and
 * JsonText both walk the sizes and then the runs of each size, and both take a run's summary from
 * StatsOf, so the two formats agree apart from the CSV's rounding. A figure held as a negative
 * number means not measured and becomes null in JSON and an empty cell in CSV. SummaryObject and
 * AppendSummary name the same figures, as do FrameArray with PartsObject and AppendFrames, so a
 * change to one side needs its counterpart.
 */
#include "BenchReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>

#include "FrameStats.h"

namespace {

// Null for a figure that was not measured (held as a negative number).
QJsonValue MeasuredValue(double value) {
  // Zero is a real measurement and stays a number.
  return value < 0 ? QJsonValue() : QJsonValue(value);
}

// Null for none, rather than an empty text that a script would have to know about.
QJsonValue TextOrNull(const std::string& text) {
  return text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(text));
}

// Only the figures passed through MeasuredValue can come out as null; the others are written as
// StatsOf gives them.
QJsonObject SummaryObject(const FadeRun& run) {
  const FrameStats s = StatsOf(run);
  return {{"frames", s.Frames},
          {"min_us", s.MinMicros},
          {"median_us", s.MedianMicros},
          {"max_us", s.MaxMicros},
          {"mean_us", s.MeanMicros},
          {"stddev_us", MeasuredValue(s.StddevMicros)},
          {"ns_per_px", s.NanosPerPixel},
          {"mean_fps", s.MeanFps},
          {"best_fps", s.BestFps},
          {"blend_share", MeasuredValue(s.BlendShare)},
          {"floor_us", MeasuredValue(s.FloorMicros)},
          {"frame_over_floor", MeasuredValue(s.FrameOverFloor)},
          {"other_cpu", s.OtherCpuShare},
          {"present_done_us", s.PresentDoneMicros}};
}

// Each thread's CPU time over the method's fades, in microseconds.
QJsonObject ThreadCpuObject(const ThreadCpu& cpu) {
  // Times are held in seconds here but reported in microseconds like the rest: 0.25 s becomes
  // 250000.
  QJsonObject byName;
  for (const auto& [name, seconds] : cpu.OtherByName)
    byName[QString::fromStdString(name)] = seconds * 1e6;
  return {{"ui_thread_us", cpu.UiSeconds * 1e6},
          {"other_threads_us", cpu.OtherSeconds * 1e6},
          {"other_threads", byName}};
}

// The platform comes from the report itself, the other entries from its context. An unknown load
// average becomes null inside the array, so the later ones keep their positions.
QJsonObject ContextObject(const BenchReport& report) {
  const RunContext& c = report.Context;
  QJsonArray load;
  for (const double value : c.LoadAverage) load.append(MeasuredValue(value));
  return {{"date", QString::fromStdString(c.Date)},
          {"host_name", QString::fromStdString(c.HostName)},
          {"executable", QString::fromStdString(c.Executable)},
          {"cpu_model", TextOrNull(c.CpuModel)},
          {"num_cpus", c.Cpus},
          {"cpus_allowed", c.CpusAllowed},
          {"cpu_mhz", MeasuredValue(c.CpuMhz)},
          {"cpu_governor", TextOrNull(c.CpuGovernor)},
          {"load_avg", load},
          {"qt_version", QString::fromStdString(c.QtVersion)},
          {"compiler", QString::fromStdString(c.Compiler)},
          {"build_type", QString::fromStdString(c.BuildType)},
          {"platform", QString::fromStdString(report.Platform)}};
}

// Shared by single frames and by the breakdown's mean and median, so all three have the same keys.
QJsonObject PartsObject(const DDrawParts& p) {
  return {{"dispatch_us", p.DispatchMicros}, {"lock_us", p.LockMicros},
          {"blend_us", p.BlendMicros},       {"unlock_us", p.UnlockMicros},
          {"present_us", p.PresentMicros},   {"label_us", p.LabelMicros},
          {"rest_us", p.RestMicros}};
}

// The run's frames lie in one flat list, fade after fade, and repeat and frame are counted from 1.
// With 128 frames per fade, index 130 is repeat 2, frame 3. Levels, StepMicros and
// PresentDoneMicros are read without a length check and must be at least as long as FrameMicros;
// framesPerFade must not be zero.
QJsonArray FrameArray(const FadeRun& run, int framesPerFade) {
  QJsonArray frames;
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    QJsonObject frame{{"repeat", static_cast<int>(i) / framesPerFade + 1},
                      {"frame", static_cast<int>(i) % framesPerFade + 1},
                      {"level", run.Levels[i]},
                      {"frame_us", run.FrameMicros[i]},
                      {"step_us", run.StepMicros[i]},
                      {"present_done_us", run.PresentDoneMicros[i]}};
    // KernelMicros may be shorter than the frame list or empty; the key is still written, as null.
    frame["kernel_us"] =
        i < run.KernelMicros.size() ? QJsonValue(run.KernelMicros[i]) : QJsonValue();
    // The length test has to come first, since Parts may be shorter than the frame list and may
    // also have empty entries. Unlike kernel_us, the key is left out when there are no parts.
    if (i < run.Parts.size() && run.Parts[i]) frame["parts"] = PartsObject(*run.Parts[i]);
    frames.append(frame);
  }
  return frames;
}

// Null as a whole when nothing was measured, so zeros are not mistaken for timings.
QJsonValue BreakdownValue(const DDrawBreakdown& breakdown) {
  if (!breakdown.Measured) return QJsonValue();
  return QJsonObject{{"frames", breakdown.Frames},
                     {"clock_read_ns", breakdown.ClockReadNanos},
                     {"mean", PartsObject(breakdown.Mean)},
                     {"median", PartsObject(breakdown.Median)}};
}

// One method's entry. The name, availability, errors and unmeasured reason are written for every
// method; verify and reference appear only when the run has their data.
QJsonObject MethodObject(const FadeRun& run, int framesPerFade) {
  QJsonArray errors;
  for (const std::string& error : run.Errors) errors.append(QString::fromStdString(error));
  QJsonObject method{{"method", QString::fromStdString(run.Method)},
                     {"available", run.Available},
                     {"errors", errors}};
  method["unmeasured"] = TextOrNull(run.Unmeasured);
  // An unavailable method ends here, without summary, thread_cpu or frames keys, so a reader has
  // to look at available first.
  if (!run.Available) return method;
  if (run.Verified) {
    const VerifyCount& v = *run.Verified;
    method["verify"] = QJsonObject{{"frames", v.Frames},
                                   {"differing_frames", v.FramesDiffering},
                                   {"differing_pixels", static_cast<qint64>(v.DifferingPixels)},
                                   {"first_difference", TextOrNull(v.First)},
                                   {"unchecked", TextOrNull(v.Unchecked)}};
  }
  method["summary"] = SummaryObject(run);
  method["thread_cpu"] = ThreadCpuObject(run.Cpu);
  // Both lists must hold values before their medians are compared. A table median of 150 us
  // against an exact one of 100 us gives a ratio of 1.5, so above 1 the table kernel is the slower
  // one. An exact median of 0 gives 0.0 in place of a division by zero.
  if (!run.ReferenceMicros.empty() && !run.KernelMicros.empty()) {
    const double table = Median(run.KernelMicros), exact = Median(run.ReferenceMicros);
    method["reference"] = QJsonObject{{"table_kernel_us", table},
                                      {"exact_kernel_us", exact},
                                      {"ratio", exact > 0 ? table / exact : 0.0}};
  }
  method["frames"] = FrameArray(run, framesPerFade);
  return method;
}

// QString::number ignores the locale and writes a decimal point; a decimal comma would split the
// cell in two. The 'f' format also keeps large values out of exponent notation.
QString Number(double value) {
  return QString::number(value, 'f', 3);
}

// An empty cell stands for a figure that was not measured.
QString MeasuredNumber(double value, int decimals = 3) {
  return value < 0 ? QString() : QString::number(value, 'f', decimals);
}

// The CSV's columns, in order; a row fills those of its record and leaves the others empty.
const QStringList CsvColumns = {
    "record",    "width",     "height",     "method",      "repeat",      "frame",
    "level",     "frame_us",  "step_us",    "kernel_us",   "dispatch_us", "lock_us",
    "blend_us",  "unlock_us", "present_us", "label_us",    "rest_us",     "present_done_us",
    "frames",    "min_us",    "median_us",  "max_us",      "mean_us",     "stddev_us",
    "ns_per_px", "mean_fps",  "best_fps",   "blend_share", "floor_us",    "frame_over_floor",
    "other_cpu", "complete"};

using CsvRow = std::map<QString, QString>;

// Goes by CsvColumns and not by the row, so every line has the same number of cells in the
// header's order. A key missing from CsvColumns is dropped silently, so a new figure needs its
// column there too. Cells are joined without quoting and must not contain commas, quotes or line
// breaks.
QString Line(const CsvRow& row) {
  QStringList cells;
  for (const QString& column : CsvColumns) {
    const auto cell = row.find(column);
    cells.append(cell == row.end() ? QString() : cell->second);
  }
  return cells.join(',') + '\n';
}

// The cells that frame and summary rows share; record tells the two kinds apart.
CsvRow RowOf(const char* record, const SizeReport& size, const FadeRun& run) {
  return {{"record", record},
          {"width", QString::number(size.Width)},
          {"height", QString::number(size.Height)},
          {"method", QString::fromStdString(run.Method)}};
}

// Adds one row per frame, numbered and bounded as in FrameArray. Kernel and part cells stay empty
// where the run has no such data.
void AppendFrames(QString& text, const SizeReport& size, const FadeRun& run, int framesPerFade) {
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    CsvRow row = RowOf("frame", size, run);
    row["repeat"] = QString::number(static_cast<int>(i) / framesPerFade + 1);
    row["frame"] = QString::number(static_cast<int>(i) % framesPerFade + 1);
    row["level"] = QString::number(run.Levels[i]);
    row["frame_us"] = Number(run.FrameMicros[i]);
    row["step_us"] = Number(run.StepMicros[i]);
    row["present_done_us"] = Number(run.PresentDoneMicros[i]);
    if (i < run.KernelMicros.size()) row["kernel_us"] = Number(run.KernelMicros[i]);
    if (i < run.Parts.size() && run.Parts[i]) {
      const DDrawParts& p = *run.Parts[i];
      row["dispatch_us"] = Number(p.DispatchMicros);
      row["lock_us"] = Number(p.LockMicros);
      row["blend_us"] = Number(p.BlendMicros);
      row["unlock_us"] = Number(p.UnlockMicros);
      row["present_us"] = Number(p.PresentMicros);
      row["label_us"] = Number(p.LabelMicros);
      row["rest_us"] = Number(p.RestMicros);
    }
    text += Line(row);
  }
}

// Adds a single row for the run, or none when the method was unavailable. The complete flag
// describes the whole report, not this method, and is repeated on each summary row.
void AppendSummary(QString& text, const SizeReport& size, const FadeRun& run, bool complete) {
  if (!run.Available) return;
  const FrameStats s = StatsOf(run);
  CsvRow row = RowOf("summary", size, run);
  row["frames"] = QString::number(s.Frames);
  row["min_us"] = Number(s.MinMicros);
  row["median_us"] = Number(s.MedianMicros);
  row["max_us"] = Number(s.MaxMicros);
  row["mean_us"] = Number(s.MeanMicros);
  row["stddev_us"] = MeasuredNumber(s.StddevMicros);
  row["ns_per_px"] = Number(s.NanosPerPixel);
  row["mean_fps"] = Number(s.MeanFps);
  row["best_fps"] = Number(s.BestFps);
  // Shares get more decimals than times because they are small: 0.01234 would shrink to 0.012 with
  // three.
  row["blend_share"] = MeasuredNumber(s.BlendShare, 4);
  row["floor_us"] = MeasuredNumber(s.FloorMicros);
  row["frame_over_floor"] = MeasuredNumber(s.FrameOverFloor);
  row["other_cpu"] = QString::number(s.OtherCpuShare, 'f', 6);
  row["present_done_us"] = Number(s.PresentDoneMicros);
  row["complete"] = complete ? "true" : "false";
  text += Line(row);
}

QJsonObject SizeObject(const SizeReport& size, int framesPerFade) {
  QJsonArray methods;
  for (const FadeRun& run : size.Runs) methods.append(MethodObject(run, framesPerFade));
  // The casts pick one QJsonValue constructor: where std::int64_t is long and qint64 is long long,
  // the plain value would be ambiguous.
  return {
      {"pictures", QJsonObject{{"width", size.Width}, {"height", size.Height}}},
      {"methods", methods},
      {"ddraw_breakdown", BreakdownValue(size.Breakdown)},
      {"peak_resident_kib", QJsonObject{{"loaded", static_cast<qint64>(size.PeakLoadedKiB)},
                                        {"after_fades", static_cast<qint64>(size.PeakAfterKiB)}}}};
}

}  // namespace

// The header is written once, even when there are no sizes. Within a size, the frame rows of all
// methods come before the first summary row, hence the two loops.
QByteArray CsvText(const BenchReport& report) {
  QString text = CsvColumns.join(',') + '\n';
  // A run stopped by a signal is still written with what it holds, only marked as not complete.
  const bool complete = report.StoppedBy.empty();
  for (const SizeReport& size : report.Sizes) {
    for (const FadeRun& run : size.Runs) AppendFrames(text, size, run, report.FramesPerFade);
    for (const FadeRun& run : size.Runs) AppendSummary(text, size, run, complete);
  }
  return text.toUtf8();
}

QByteArray JsonText(const BenchReport& report) {
  QJsonArray sizes;
  for (const SizeReport& size : report.Sizes) sizes.append(SizeObject(size, report.FramesPerFade));
  // QJsonObject keeps its keys sorted, so the output does not follow the order written here; the
  // sizes, methods and frames are arrays and do keep theirs.
  const QJsonObject document{
      {"tool", "lumaris-bench"},
      {"context", ContextObject(report)},
      {"version", QString::fromStdString(report.Version)},
      {"build", QString::fromStdString(report.Build)},
      {"complete", report.StoppedBy.empty()},
      {"stopped_by", TextOrNull(report.StoppedBy)},
      {"display",
       QJsonObject{{"depth", report.Depth}, {"format", QString::fromStdString(report.Format)}}},
      {"frames_per_fade", report.FramesPerFade},
      {"repeat", report.Repeat},
      {"warmup", report.Warmup},
      {"units",
       QJsonObject{
           {"time", "microseconds (_us)"},
           {"mean_fps", "frames per second, the mean: frames over the time of all fades"},
           {"blend_share", "median over the frames of the blend's share of each frame, 0 to 1"},
           {"frame_over_floor",
            "the median frame over a pass reading two buffers of the frame's bytes and "
            "writing a third"},
           {"memory", "KiB (_kib)"}}},
      {"sizes", sizes},
  };
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}
