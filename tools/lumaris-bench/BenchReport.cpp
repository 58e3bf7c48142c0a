/*
 * Writes a finished BenchReport as CSV or JSON, building the whole text in memory before WriteText
 * opens the file. Both forms take their summary figures from StatsOf, and both number frames from
 * the index in the run and the frames per fade. They differ in how they show a missing value: CSV
 * leaves the cell empty, while JSON has null for some values and leaves other keys out.
 */
#include "BenchReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "FrameStats.h"

namespace {

// A negative share means there is none; it becomes null so that it can't be read as a measured 0.
QJsonValue ShareValue(double share) {
  return share < 0 ? QJsonValue() : QJsonValue(share);
}

QJsonObject SummaryObject(const FadeRun& run) {
  const FrameStats s = StatsOf(run);
  return {{"frames", s.Frames},
          {"min_us", s.MinMicros},
          {"median_us", s.MedianMicros},
          {"max_us", s.MaxMicros},
          {"fps", s.Fps},
          {"best_fps", s.BestFps},
          {"kernel_share", ShareValue(s.KernelShare)}};
}

QJsonArray FrameArray(const FadeRun& run, int framesPerFade) {
  QJsonArray frames;
  // FrameMicros sets the length; Levels, StepMicros and PresentDoneMicros are indexed without a
  // check and must be at least as long.
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    // Repeat and frame both count from 1: with 128 frames per fade, index 130 is repeat 2, frame
    // 3. framesPerFade must not be 0.
    QJsonObject frame{{"repeat", static_cast<int>(i) / framesPerFade + 1},
                      {"frame", static_cast<int>(i) % framesPerFade + 1},
                      {"level", run.Levels[i]},
                      {"frame_us", run.FrameMicros[i]},
                      {"step_us", run.StepMicros[i]},
                      {"present_done_us", run.PresentDoneMicros[i]}};
    // KernelMicros may be shorter or empty; the key is still written, with null, so all frames
    // have the same keys.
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
  // Parts with no positive level, as a median over several levels may be, go without the key.
  if (p.Level > 0) parts["level"] = p.Level;
  return parts;
}

QJsonValue BreakdownValue(const DDrawBreakdown& breakdown) {
  // Null tells a breakdown that was not measured from one measured with an empty list of levels.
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
  // A method that could not run keeps its name and errors but gets no summary or frames.
  if (!run.Available) return method;
  if (run.Verified) {
    const VerifyCount& v = *run.Verified;
    method["verify"] = QJsonObject{{"frames", v.Frames},
                                   {"differing_frames", v.FramesDiffering},
                                   {"differing_pixels", static_cast<qint64>(v.DifferingPixels)},
                                   {"first_difference", QString::fromStdString(v.First)},
                                   {"unchecked", QString::fromStdString(v.Unchecked)}};
  }
  method["summary"] = SummaryObject(run);
  // Needs both kernel timings. Medians of 50 for the table and 200 for the exact kernel give a
  // ratio of 0.25, so below 1 the table is faster; an exact median of 0 gives 0.0 instead of a
  // division by zero.
  if (!run.ReferenceMicros.empty() && !run.KernelMicros.empty()) {
    const double table = Median(run.KernelMicros), exact = Median(run.ReferenceMicros);
    method["reference"] = QJsonObject{{"table_kernel_us", table},
                                      {"exact_kernel_us", exact},
                                      {"ratio", exact > 0 ? table / exact : 0.0}};
  }
  method["frames"] = FrameArray(run, framesPerFade);
  return method;
}

bool WriteText(const std::string& file, const QByteArray& text) {
  QFile out(QString::fromStdString(file));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // QFile buffers its writes, so a full disk may show only at the flush; success needs the full
  // byte count and a good flush.
  return out.write(text) == text.size() && out.flush();
}

QString Number(double value) {
  // QString::number ignores the user's locale, so the decimal sign is a point and can't split a
  // CSV cell.
  return QString::number(value, 'f', 3);
}

// One row of the CSV's columns; fields not given stay empty.
struct CsvRow {
  QString Record, Method, Repeat, Frame, Level, FrameUs, StepUs, KernelUs;
  QString RenderUs, LockUs, PresentUs, FlushUs, LabelUs;
  QString Frames, MinUs, MedianUs, MaxUs, Fps, BestFps, KernelShare;
  QString PresentDoneUs;
  // Joins all 21 columns, so a row has 20 commas however few fields are set. Nothing is quoted: a
  // field must hold no comma or line break.
  QString Line() const {
    return QStringList{Record,   Method,   Repeat, Frame,     Level,   FrameUs,     StepUs,
                       KernelUs, RenderUs, LockUs, PresentUs, FlushUs, LabelUs,     Frames,
                       MinUs,    MedianUs, MaxUs,  Fps,       BestFps, KernelShare, PresentDoneUs}
               .join(',') +
           '\n';
  }
};

// The names must stay in the order in which CsvRow::Line lists its fields; a new column has to go
// into both at the same place.
const char* CsvHeader =
    "record,method,repeat,frame,level,frame_us,step_us,kernel_us,render_us,lock_us,present_us,"
    "flush_us,label_us,frames,min_us,median_us,max_us,fps,best_fps,kernel_share,present_done_us\n";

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
    // Past the end of KernelMicros the cell stays empty, where FrameArray writes null.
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
  // Without this, a method that did not run would get a summary row with no run behind it.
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
  // Four decimals, as the share lies between 0 and 1; a negative one leaves the cell empty.
  if (s.KernelShare >= 0) row.KernelShare = QString::number(s.KernelShare, 'f', 4);
  text += row.Line();
}

}  // namespace

bool WriteCsv(const std::string& file, const BenchReport& report) {
  // Rows of three kinds share the one header: frames of all runs, then DDraw parts by level, then
  // summaries. The record column tells them apart. The breakdown's median goes only into the JSON.
  QString text = CsvHeader;
  for (const FadeRun& run : report.Runs) AppendFrames(text, run, report.FramesPerFade);
  for (const DDrawParts& parts : report.Breakdown.Levels) AppendParts(text, parts);
  for (const FadeRun& run : report.Runs) AppendSummary(text, run);
  return WriteText(file, text.toUtf8());
}

bool WriteJson(const std::string& file, const BenchReport& report) {
  QJsonArray methods;
  for (const FadeRun& run : report.Runs) methods.append(MethodObject(run, report.FramesPerFade));
  // QJsonObject sorts its keys, so the file lists them alphabetically and not in the order given
  // here.
  const QJsonObject document{
      {"tool", "lumaris-bench"},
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
  return WriteText(file, QJsonDocument(document).toJson(QJsonDocument::Indented));
}
