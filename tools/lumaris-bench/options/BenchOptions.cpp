/*
 * Turns the tool's command line into a filled set of options, or into text to print and a status
 * to end with. The options come from one table of rules, each pairing an option's spelling and
 * help with a function that checks its values and stores them. Parsing registers the rules,
 * answers help and version, then runs the storing function of every option given, in table order,
 * on options that start at their defaults. Checks that span several options come last, because
 * they need all the values stored. The first error ends the parse, and the options filled so far
 * are dropped with it.
 */
#include "BenchOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "BuildInfo.h"
#include "OptionValues.h"
#include "OutputFile.h"
#include "RenderMethods.h"

namespace {

// Upper limit of --frames, --repeat and --warmup. Their help texts spell the number out, so a
// change here must be made there too.
constexpr int MaxCount = 1000000;

// One option: how it is written, and how its values (one per occurrence, none for a flag) are
// checked and stored. Returns an error text, empty when the values hold.
struct OptionRule {
  QCommandLineOption Option;
  // Runs only for an option that was given, so a function whose option takes a value may use
  // values.last() without testing for an empty list. A flag gets an empty list and must not touch
  // it.
  std::function<std::string(const QString& name, const QStringList& values, BenchOptions&)> Store;
};

using Store = decltype(OptionRule::Store);

// The result is UTF-8, so a path stored this way must be turned back with QString::fromStdString,
// as CheckFrameFiles does.
std::string StdText(const QString& text) {
  return text.toStdString();
}

// A file that must be readable now. The member pointer says which option field to fill, so one
// function serves both pictures; when the option is repeated the last value wins.
Store StoreReadable(std::string BenchOptions::*field) {
  return [field](const QString& name, const QStringList& values, BenchOptions& options) {
    std::string error = CheckReadable(name, values.last());
    if (error.empty()) options.*field = StdText(values.last());
    return error;
  };
}

// A file that can be written; with `standardOutput`, "-" stands for standard output.
Store StoreWritable(std::string BenchOptions::*field, bool standardOutput = false) {
  return [field, standardOutput](const QString& name, const QStringList& values,
                                 BenchOptions& options) {
    // Without this test "-" would be checked as a file of that name. For an option that does not
    // allow standard output it stays an ordinary name.
    const bool toStandardOutput = standardOutput && values.last() == StandardOutputName;
    std::string error = toStandardOutput ? std::string() : CheckWritable(name, values.last());
    // "-" is stored as written: CheckTogether and the writing of the documents recognise standard
    // output by comparing with that name.
    if (error.empty()) options.*field = StdText(values.last());
    return error;
  };
}

// A count from 1 to MaxCount; --warmup has its own function because it also takes 0.
Store StoreCount(int BenchOptions::*field) {
  return [field](const QString& name, const QStringList& values, BenchOptions& options) {
    return ReadCount(name, values.last(), 1, MaxCount, &(options.*field));
  };
}

Store StoreFlag(bool BenchOptions::*field) {
  return [field](const QString&, const QStringList&, BenchOptions& options) {
    options.*field = true;
    return std::string();
  };
}

std::string StoreDepth(const QString& name, const QStringList& values, BenchOptions& options) {
  // Text that is no number becomes 0, which has no display format, so it ends in the same error as
  // an unsupported depth such as 12.
  const int depth = ParseDecimal(values.last()).value_or(0);
  const std::optional<PixelFormat> format = FormatOfDepth(depth);
  if (!format)
    return StdText(QString("--%1 takes 32, 24, 16 or 15, not '%2'").arg(name, values.last()));
  options.Depth = depth;
  options.Format = *format;
  // Tells an explicit "--depth 32" from the default of 32, which the depth alone cannot;
  // CheckTogether refuses the first on x11 and wayland.
  options.DepthGiven = true;
  return {};
}

// Largest width or height --size takes. Two sides at the limit make 268,435,456 pixels, or 1 GiB
// at four bytes a pixel, for each picture.
constexpr int MaxSide = 16384;

// Every --size in the order given, each once: WIDTHxHEIGHT.
std::string StoreSizes(const QString& name, const QStringList& values, BenchOptions& options) {
  options.Sizes.clear();
  for (const QString& value : values) {
    const QStringList sides = value.split('x');
    // Anything but two parts around a lower-case x gives 0 for both sides, and a part that is no
    // number gives 0 for its own, so the range test below catches bad form and bad range alike.
    // "800x600" gives 800 and 600; "800" and "800x600x2" both give 0 and 0.
    const PictureSize size{sides.size() == 2 ? ParseDecimal(sides[0]).value_or(0) : 0,
                           sides.size() == 2 ? ParseDecimal(sides[1]).value_or(0) : 0};
    if (size.Width < 1 || size.Height < 1 || size.Width > MaxSide || size.Height > MaxSide)
      return StdText(QString("--%1 takes WIDTHxHEIGHT, each from 1 to %2, not '%3'")
                         .arg(name)
                         .arg(MaxSide)
                         .arg(value));
    // A repeated size is dropped and the first place kept: 800x600, 640x480, 800x600 leaves two
    // runs, 800x600 first.
    if (std::find(options.Sizes.begin(), options.Sizes.end(), size) == options.Sizes.end())
      options.Sizes.push_back(size);
  }
  return {};
}

std::string StorePlatform(const QString& name, const QStringList& values, BenchOptions& options) {
  // The names are compared exactly, so "X11" is refused, unlike a method's name, which may be in
  // any case.
  if (values.last() == "offscreen") {
    options.Platform = BenchPlatform::Offscreen;
  } else if (values.last() == "x11") {
    options.Platform = BenchPlatform::X11;
  } else if (values.last() == "wayland") {
    options.Platform = BenchPlatform::Wayland;
  } else {
    return StdText(
        QString("--%1 takes offscreen, x11 or wayland, not '%2'").arg(name, values.last()));
  }
  return {};
}

std::string StoreSaveFrames(const QString& name, const QStringList& values, BenchOptions& options) {
  // Checked as a folder, which may still be missing; the files inside it are checked in
  // CheckFrameFiles, once methods, sizes and levels are known.
  std::string error = CheckWritable(name, values.last(), PathKind::Folder);
  if (error.empty()) options.SaveFrames = StdText(values.last());
  return error;
}

std::string StoreLevels(const QString& name, const QStringList& values, BenchOptions& options) {
  // Records that --levels was given, since the list has a default and its content cannot tell;
  // CheckTogether uses it to demand --save-frames.
  options.LevelsGiven = true;
  return ReadLevels(name, values.last(), &options.Levels);
}

// The method list's name of `value`, in any case; empty when there is none.
std::string MethodNamed(const QString& value) {
  // Returns the list's own spelling, not the user's: the run later compares method names exactly,
  // so "ddraw" must become "DDraw" here.
  for (const std::string& known : BenchMethodNames())
    if (value.compare(QString::fromStdString(known), Qt::CaseInsensitive) == 0) return known;
  return {};
}

// Every --method in the order given, each once, in any case ("ddraw"), named as the list names it.
std::string StoreMethods(const QString& name, const QStringList& values, BenchOptions& options) {
  // Empties the default list first, so the methods named replace it rather than add to it.
  options.Methods.clear();
  for (const QString& value : values) {
    const std::string method = MethodNamed(value);
    if (method.empty())
      return StdText(QString("--%1 takes Pixel, DIBits or DDraw, not '%2'").arg(name, value));
    if (std::find(options.Methods.begin(), options.Methods.end(), method) == options.Methods.end())
      options.Methods.push_back(method);
  }
  return {};
}

// The table's order is the order in which options are added to the parser and in which their
// values are stored, whatever the order on the command line. With two bad values, the one whose
// rule stands first here is reported.
std::vector<OptionRule> OptionRules() {
  return {
      {{"pic1", "Picture 1, a JPEG file; give --pic2 with it. Default: the program's own.", "FILE"},
       StoreReadable(&BenchOptions::Pic1)},
      {{"pic2", "Picture 2, a JPEG file; give --pic1 with it.", "FILE"},
       StoreReadable(&BenchOptions::Pic2)},
      {{"depth", "Display depth in bits: 32, 24, 16 (5-6-5) or 15 (5-5-5). Default: 32.", "BITS"},
       StoreDepth},
      {{"method",
        "Measure this method: Pixel, DIBits or DDraw, in any case; repeat the option for "
        "several. Default: all three.",
        "NAME"},
       StoreMethods},
      {{"size",
        "Scale both pictures smoothly to WIDTHxHEIGHT before the run; repeat the option to "
        "measure several sizes in turn (then --chart draws the cost per pixel against the "
        "size). Default: the pictures' own size.",
        "WxH"},
       StoreSizes},
      {{"platform",
        "offscreen, x11 for a real window on the X server named by DISPLAY, whose depth is "
        "then the depth measured, or wayland for one on the compositor named by "
        "WAYLAND_DISPLAY, at 32 bits. Default: offscreen.",
        "NAME"},
       StorePlatform},
      {{"frames",
        "Frames per fade, 1 to 1000000; past 128 the level runs back down and up. "
        "Default: 128.",
        "N"},
       StoreCount(&BenchOptions::Frames)},
      {{"repeat", "Fades per method, 1 to 1000000. Default: 1.", "R"},
       StoreCount(&BenchOptions::Repeat)},
      {{"warmup", "Untimed fades per method before the timed ones, 0 to 1000000. Default: 0.", "N"},
       [](const QString& name, const QStringList& values, BenchOptions& options) {
         // The lower limit is 0, not StoreCount's 1, because a run without warm-up fades is valid.
         return ReadCount(name, values.last(), 0, MaxCount, &options.Warmup);
       }},
      {{"quiet",
        "No progress line on standard error (shown only on a terminal, for runs over about a "
        "second)."},
       StoreFlag(&BenchOptions::Quiet)},
      {{"chart",
        "Write a PNG chart: frame time per level for each method, or with several --size the "
        "cost per pixel against the picture size.",
        "FILE"},
       StoreWritable(&BenchOptions::Chart)},
      {{"csv",
        "Write one row per frame and the summary table as CSV; - writes it to standard output "
        "(the report then goes to standard error).",
        "FILE"},
       StoreWritable(&BenchOptions::Csv, true)},
      {{"json",
        "Write the frames, the summary table and the run's context as one JSON document; - "
        "writes it to standard output (the report then goes to standard error).",
        "FILE"},
       StoreWritable(&BenchOptions::Json, true)},
      {{"verify",
        "After every frame, untimed, compare each method's result with the blend rule computed "
        "from the decoded pictures in the display's format; print the differing pixels per "
        "method and exit with status 1 if any differ."},
       StoreFlag(&BenchOptions::Verify)},
      {{"reference",
        "Also time, on the same buffers and levels, an exact kernel (the rule as arithmetic, "
        "SSE2) beside each method's table kernel, and print both and their ratio."},
       StoreFlag(&BenchOptions::Reference)},
      {{"save-frames",
        "Write a PNG of each method's result at the --levels into this folder (made if it is "
        "missing), named METHOD-LEVEL.png, so that a person can look.",
        "DIR"},
       StoreSaveFrames},
      {{"levels", "The fade levels of --save-frames, separated by commas. Default: 0,32,64,96,128.",
        "L,L,..."},
       StoreLevels},
      {{"soak",
        "Also run 10240 frames of each method after 256 warm-up frames and exit with status 1 "
        "if the heap in use grows by more than 32 KiB in both halves of the run."},
       StoreFlag(&BenchOptions::Soak)},
  };
}

// Qt names the program in the usage line only when an application object exists; the tool
// parses before it makes one.
std::string HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  // Only the first line, the usage line, is replaced; its line break lies at `end` and stays, so
  // the rest of the help follows unchanged.
  const qsizetype end = text.indexOf('\n');
  text.replace(0, end, "Usage: lumaris-bench [options]");
  return StdText(text);
}

// Leaves Options empty, which is how main knows to print the texts and end with Status. The 2
// equals main's ExitUnusable: nothing was measured.
BenchCommandLine Failure(const std::string& why) {
  BenchCommandLine result;
  result.Status = 2;
  result.Error = "lumaris-bench: " + why + "\nTry 'lumaris-bench --help' for the options.\n";
  return result;
}

// Every frame file --save-frames will write, in a folder that exists already: none may be a folder
// or a file that refuses writing, found now rather than after the whole run.
std::string CheckFrameFiles(const BenchOptions& options) {
  const QDir folder(QString::fromStdString(options.SaveFrames));
  // The empty name needs its own test: QDir takes it as the current directory, which exists. In a
  // folder still to be made there is no file to collide with.
  if (options.SaveFrames.empty() || !folder.exists()) return {};
  std::vector<std::string> tags;
  // The tag must match the text main builds from the form's picture size when it saves, or the
  // wrong names would be checked.
  for (const PictureSize& size : options.Sizes)
    tags.push_back(std::to_string(size.Width) + "x" + std::to_string(size.Height));
  // Without --size one empty tag keeps the loop below running once per method and level. Three
  // methods, two sizes and five levels check 30 names; without sizes, 15.
  if (tags.empty()) tags.emplace_back();
  for (const std::string& method : options.Methods)
    for (const std::string& tag : tags)
      for (const int level : options.Levels) {
        const QString file = folder.filePath(FrameFileName(method, level, tag));
        const QFileInfo info(file);
        // A missing file is no obstacle, and an existing one is accepted if it can be overwritten.
        if (!info.exists()) continue;
        if (!info.isFile())
          return StdText("--save-frames: cannot write '" + file + "': not a file");
        if (!info.isWritable())
          return StdText("--save-frames: cannot write '" + file + "': permission denied");
      }
  return {};
}

// Checks that need more than one option.
std::string CheckTogether(const BenchOptions& options) {
  // True when exactly one of the two is given. Without --size main looks at Pic1 alone to decide
  // whether to use the user's pictures, so a lone --pic2 would be ignored.
  if (options.Pic1.empty() != options.Pic2.empty()) return "give both --pic1 and --pic2";
  if (options.LevelsGiven && options.SaveFrames.empty()) return "--levels needs --save-frames";
  // Both documents would run together in one stream, and neither could be read back.
  if (options.Csv == StandardOutputName && options.Json == StandardOutputName)
    return "only one of --csv and --json can write to standard output ('-')";
  // main installs the chosen format only for offscreen runs, so a depth given here would have no
  // effect on what is measured.
  if (options.Platform == BenchPlatform::X11 && options.DepthGiven)
    return "--depth is for offscreen runs; with --platform x11 the display's depth is measured";
  if (options.Platform == BenchPlatform::Wayland && options.DepthGiven)
    return "--depth is for offscreen runs; with --platform wayland the depth is 32";
  // Last, as it looks at the disk and needs the final methods, sizes and levels.
  return CheckFrameFiles(options);
}

}  // namespace

const std::vector<std::string>& BenchMethodNames() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = RenderMethodNames();
  return names;
}

std::string BenchVersionText() {
  return "lumaris-bench " + BenchVersion() + "\nbuild: " + BuildDescription() + "\n";
}

BenchCommandLine ParseBenchCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Renders the fade up (levels 1..128) with \"Pixel\", \"DIBits\" and \"DDraw\" on the real "
      "form, headless, and prints frame times in microseconds.");
  // Qt's own help option would also offer --help-all, for Qt options the tool does not take.
  const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Show the version and build and exit.");
  parser.addOption(help);
  parser.addOption(version);
  const std::vector<OptionRule> rules = OptionRules();
  for (const OptionRule& rule : rules) parser.addOption(rule.Option);

  // parse() reports a failure and returns, where process() would print and exit by itself. It
  // skips the first argument as the program's name, so the list must include it.
  if (!parser.parse(arguments)) return Failure(StdText(parser.errorText()));
  BenchCommandLine result;
  // Answered before values are checked, so "--help --depth 7" still shows the help; an unknown
  // option has already failed above.
  if (parser.isSet(help)) {
    result.Output = HelpText(parser);
    return result;
  }
  if (parser.isSet(version)) {
    result.Output = BenchVersionText();
    return result;
  }
  if (!parser.positionalArguments().isEmpty())
    return Failure(
        StdText(QString("unexpected argument '%1'").arg(parser.positionalArguments()[0])));
  BenchOptions options;
  for (const OptionRule& rule : rules) {
    // An option not given keeps its default.
    if (!parser.isSet(rule.Option)) continue;
    const std::string error =
        rule.Store(rule.Option.names().first(), parser.values(rule.Option), options);
    if (!error.empty()) return Failure(error);
  }
  // Runs after the loop so that the order of options does not matter: --levels may stand before or
  // after --save-frames.
  if (const std::string error = CheckTogether(options); !error.empty()) return Failure(error);
  // Setting Options marks success; main goes on to the run only when it is set.
  result.Options = options;
  return result;
}
