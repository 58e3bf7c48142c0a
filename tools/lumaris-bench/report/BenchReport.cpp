#include "BenchReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "FrameStats.h"

namespace {

// Null for a figure that was not measured (held as a negative number).
QJsonValue MeasuredValue(double value) {
  return value < 0 ? QJsonValue() : QJsonValue(value);
}

// Null for none, rather than an empty text that a script would have to know about.
QJsonValue TextOrNull(const std::string& text) {
  return text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(text));
}

QJsonObject SummaryObject(const FadeRun& run) {
  const FrameStats s = StatsOf(run);
  return {{"frames", s.Frames},           {"min_us", s.MinMicros},
          {"median_us", s.MedianMicros},  {"max_us", s.MaxMicros},
          {"mean_us", s.MeanMicros},      {"stddev_us", MeasuredValue(s.StddevMicros)},
          {"ns_per_px", s.NanosPerPixel}, {"fps", s.Fps},
          {"best_fps", s.BestFps},        {"kernel_share", MeasuredValue(s.KernelShare)},
          {"other_cpu", s.OtherCpuShare}, {"present_done_us", s.PresentDoneMicros}};
}

// Each thread's CPU time over the method's fades, in microseconds.
QJsonObject ThreadCpuObject(const ThreadCpu& cpu) {
  QJsonObject byName;
  for (const auto& [name, seconds] : cpu.OtherByName)
    byName[QString::fromStdString(name)] = seconds * 1e6;
  return {{"ui_thread_us", cpu.UiSeconds * 1e6},
          {"other_threads_us", cpu.OtherSeconds * 1e6},
          {"other_threads", byName}};
}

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
          {"load_avg", load},
          {"qt_version", QString::fromStdString(c.QtVersion)},
          {"compiler", QString::fromStdString(c.Compiler)},
          {"build_type", QString::fromStdString(c.BuildType)},
          {"platform", QString::fromStdString(report.Platform)}};
}

QJsonArray FrameArray(const FadeRun& run, int framesPerFade) {
  QJsonArray frames;
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    QJsonObject frame{{"repeat", static_cast<int>(i) / framesPerFade + 1},
                      {"frame", static_cast<int>(i) % framesPerFade + 1},
                      {"level", run.Levels[i]},
                      {"frame_us", run.FrameMicros[i]},
                      {"step_us", run.StepMicros[i]},
                      {"present_done_us", run.PresentDoneMicros[i]}};
    frame["kernel_us"] =
        i < run.KernelMicros.size() ? QJsonValue(run.KernelMicros[i]) : QJsonValue();
    frames.append(frame);
  }
  return frames;
}

QJsonObject PartsObject(const DDrawParts& p) {
  QJsonObject parts{{"frame_us", p.FrameMicros},     {"render_us", p.RenderMicros},
                    {"lock_us", p.LockMicros},       {"kernel_us", p.KernelMicros},
                    {"present_us", p.PresentMicros}, {"flush_us", p.FlushMicros},
                    {"label_us", p.LabelMicros}};
  if (p.Level > 0) parts["level"] = p.Level;
  return parts;
}

QJsonValue BreakdownValue(const DDrawBreakdown& breakdown) {
  if (!breakdown.Measured) return QJsonValue();
  QJsonArray levels;
  for (const DDrawParts& parts : breakdown.Levels) levels.append(PartsObject(parts));
  return QJsonObject{{"median", PartsObject(breakdown.Median)}, {"levels", levels}};
}

QJsonObject MethodObject(const FadeRun& run, int framesPerFade) {
  QJsonArray errors;
  for (const std::string& error : run.Errors) errors.append(QString::fromStdString(error));
  QJsonObject method{{"method", QString::fromStdString(run.Method)},
                     {"available", run.Available},
                     {"errors", errors}};
  method["unmeasured"] = TextOrNull(run.Unmeasured);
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
  if (!run.ReferenceMicros.empty() && !run.KernelMicros.empty()) {
    const double table = Median(run.KernelMicros), exact = Median(run.ReferenceMicros);
    method["reference"] = QJsonObject{{"table_kernel_us", table},
                                      {"exact_kernel_us", exact},
                                      {"ratio", exact > 0 ? table / exact : 0.0}};
  }
  method["frames"] = FrameArray(run, framesPerFade);
  return method;
}

QString Number(double value) {
  return QString::number(value, 'f', 3);
}

// One row of the CSV's columns; fields not given stay empty.
struct CsvRow {
  QString Record, Method, Repeat, Frame, Level, FrameUs, StepUs, KernelUs;
  QString RenderUs, LockUs, PresentUs, FlushUs, LabelUs;
  QString Frames, MinUs, MedianUs, MaxUs, Fps, BestFps, KernelShare;
  QString MeanUs, StddevUs, NsPerPx, OtherCpu, PresentDoneUs;
  QString Line() const {
    return QStringList{Record,   Method,   Repeat,   Frame,        Level,   FrameUs,     StepUs,
                       KernelUs, RenderUs, LockUs,   PresentUs,    FlushUs, LabelUs,     Frames,
                       MinUs,    MedianUs, MaxUs,    Fps,          BestFps, KernelShare, MeanUs,
                       StddevUs, NsPerPx,  OtherCpu, PresentDoneUs}
               .join(',') +
           '\n';
  }
};

const char* CsvHeader =
    "record,method,repeat,frame,level,frame_us,step_us,kernel_us,render_us,lock_us,present_us,"
    "flush_us,label_us,frames,min_us,median_us,max_us,fps,best_fps,kernel_share,mean_us,stddev_us,"
    "ns_per_px,other_cpu,present_done_us\n";

void AppendFrames(QString& text, const FadeRun& run, int framesPerFade) {
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    CsvRow row;
    row.Record = "frame";
    row.Method = QString::fromStdString(run.Method);
    row.Repeat = QString::number(static_cast<int>(i) / framesPerFade + 1);
    row.Frame = QString::number(static_cast<int>(i) % framesPerFade + 1);
    row.Level = QString::number(run.Levels[i]);
    row.FrameUs = Number(run.FrameMicros[i]);
    row.StepUs = Number(run.StepMicros[i]);
    row.PresentDoneUs = Number(run.PresentDoneMicros[i]);
    if (i < run.KernelMicros.size()) row.KernelUs = Number(run.KernelMicros[i]);
    text += row.Line();
  }
}

void AppendParts(QString& text, const DDrawParts& p) {
  CsvRow row;
  row.Record = "ddraw_parts";
  row.Method = "DDraw";
  row.Level = QString::number(p.Level);
  row.FrameUs = Number(p.FrameMicros);
  row.KernelUs = Number(p.KernelMicros);
  row.RenderUs = Number(p.RenderMicros);
  row.LockUs = Number(p.LockMicros);
  row.PresentUs = Number(p.PresentMicros);
  row.FlushUs = Number(p.FlushMicros);
  row.LabelUs = Number(p.LabelMicros);
  text += row.Line();
}

void AppendSummary(QString& text, const FadeRun& run) {
  if (!run.Available) return;
  const FrameStats s = StatsOf(run);
  CsvRow row;
  row.Record = "summary";
  row.Method = QString::fromStdString(run.Method);
  row.Frames = QString::number(s.Frames);
  row.MinUs = Number(s.MinMicros);
  row.MedianUs = Number(s.MedianMicros);
  row.MaxUs = Number(s.MaxMicros);
  row.Fps = Number(s.Fps);
  row.BestFps = Number(s.BestFps);
  if (s.KernelShare >= 0) row.KernelShare = QString::number(s.KernelShare, 'f', 4);
  row.MeanUs = Number(s.MeanMicros);
  if (s.StddevMicros >= 0) row.StddevUs = Number(s.StddevMicros);
  row.NsPerPx = Number(s.NanosPerPixel);
  row.OtherCpu = QString::number(s.OtherCpuShare, 'f', 6);
  row.PresentDoneUs = Number(s.PresentDoneMicros);
  text += row.Line();
}

}  // namespace

QByteArray CsvText(const BenchReport& report) {
  QString text = CsvHeader;
  for (const FadeRun& run : report.Runs) AppendFrames(text, run, report.FramesPerFade);
  for (const DDrawParts& parts : report.Breakdown.Levels) AppendParts(text, parts);
  for (const FadeRun& run : report.Runs) AppendSummary(text, run);
  return text.toUtf8();
}

QByteArray JsonText(const BenchReport& report) {
  QJsonArray methods;
  for (const FadeRun& run : report.Runs) methods.append(MethodObject(run, report.FramesPerFade));
  const QJsonObject document{
      {"tool", "lumaris-bench"},
      {"context", ContextObject(report)},
      {"version", QString::fromStdString(report.Version)},
      {"build", QString::fromStdString(report.Build)},
      {"display",
       QJsonObject{{"depth", report.Depth}, {"format", QString::fromStdString(report.Format)}}},
      {"pictures", QJsonObject{{"width", report.Width}, {"height", report.Height}}},
      {"frames_per_fade", report.FramesPerFade},
      {"repeat", report.Repeat},
      {"units", QJsonObject{{"time", "microseconds (_us)"},
                            {"fps", "frames per second"},
                            {"kernel_share", "median kernel time over median frame time, 0 to 1"},
                            {"memory", "KiB (_kib)"}}},
      {"methods", methods},
      {"ddraw_breakdown", BreakdownValue(report.Breakdown)},
      {"peak_resident_kib", QJsonObject{{"loaded", static_cast<qint64>(report.PeakLoadedKiB)},
                                        {"after_fades", static_cast<qint64>(report.PeakAfterKiB)}}},
  };
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}
