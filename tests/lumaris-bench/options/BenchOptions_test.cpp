// The benchmark's command line: every option with good values, and every kind of bad one, with
// the status and the message a user sees.
#include "BenchOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// "{dir}" in an argument stands for a fresh writable folder (its name ends in '/'), "{jpg}" for a
// readable file in it.
struct Case {
  // As typed after the program's name, which Arguments puts in front; marks such as "{dir}" are
  // still unreplaced here.
  std::vector<std::string> Args;
  int Status;           // 0 with no Output means the tool runs
  std::string Message;  // expected within Error for status 2, within Output for status 0
};

// "--mkdir PATH" among the arguments is no option of the tool: it makes the folder PATH first.
QStringList Arguments(const std::vector<std::string>& args, const TempFolder& folder) {
  // The parser gets the program's name as its first entry, as a real command line has it, so the
  // list starts with it even for a case without arguments.
  QStringList list{"lumaris-bench"};
  // Each argument is copied, since the marks are replaced in place; the case keeps its marks for
  // the failure text.
  for (std::string arg : args) {
    // The folder's name already ends in '/', so "a.jpg" follows it directly. That name must stay
    // the one the tests pass to folder.Write, or "{jpg}" would stand for a file that is not there.
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"{dir}", folder.Path()},
          std::pair<std::string, std::string>{"{jpg}", folder.Path() + "a.jpg"}}) {
      // A mark may stand inside an argument: with the folder /tmp/t/, "--save-frames={dir}new"
      // becomes "--save-frames=/tmp/t/new". Only the first occurrence of each mark is replaced, so
      // an argument can hold a mark once.
      if (const auto at = arg.find(mark); at != std::string::npos)
        arg.replace(at, mark.size(), value);
    }
    list.append(QString::fromStdString(arg));
  }
  // This runs after the marks are replaced, so PATH is a real path by now. Each "--mkdir" must
  // have a PATH behind it, because the entry after it is read unchecked.
  for (qsizetype at = list.indexOf("--mkdir"); at >= 0; at = list.indexOf("--mkdir")) {
    QDir().mkpath(list[at + 1]);
    // Both entries go, so the parser sees neither. In {"lumaris-bench", "--save-frames", DIR,
    // "--size", "20x10", "--mkdir", PATH} the mark is at 5, and removing 5 and 6 leaves the five
    // real entries.
    list.remove(at, 2);
  }
  return list;
}

// For failure texts only: no quotes are added, so an empty argument shows just as an extra blank.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

// Keeps the order of the levels and writes them as --levels takes them, so {128, 0, 64} gives
// "128,0,64" and an expected text can check order as well as content.
std::string Joined(const std::vector<int>& levels) {
  std::string text;
  for (const int level : levels) text += (text.empty() ? "" : ",") + std::to_string(level);
  return text;
}

// What the options hold, in one line, so that a failure shows every field.
std::string Summary(const BenchOptions& o) {
  // The names stay in the order the options hold them, so the expected texts also pin the order in
  // which the methods were given.
  std::string methods;
  for (const std::string& m : o.Methods) methods += (methods.empty() ? "" : ",") + m;
  std::string sizes;
  // An empty list leaves nothing between "sizes=" and the blank before "x11=", which is how a case
  // checks that no size was given.
  for (const PictureSize& size : o.Sizes)
    sizes +=
        (sizes.empty() ? "" : ",") + std::to_string(size.Width) + "x" + std::to_string(size.Height);
  // The expected texts are pieces of this line and often span neighbouring fields, such as
  // "frames=256 repeat=1", so moving a field or putting one between two others breaks them. Paths
  // show only as 0 or 1 for empty or given, because they lie in a folder that differs from case to
  // case. An offscreen run shows as x11=0 wayland=0.
  return "depth=" + std::to_string(o.Depth) + " format=" + o.Format.Describe() +
         " frames=" + std::to_string(o.Frames) + " repeat=" + std::to_string(o.Repeat) +
         " methods=" + methods + " soak=" + std::to_string(o.Soak) +
         " verify=" + std::to_string(o.Verify) + " reference=" + std::to_string(o.Reference) +
         " frames_to=" + std::to_string(!o.SaveFrames.empty()) + " levels=" + Joined(o.Levels) +
         " pics=" + std::to_string(!o.Pic1.empty()) + std::to_string(!o.Pic2.empty()) +
         " chart=" + std::to_string(!o.Chart.empty()) + " csv=" + std::to_string(!o.Csv.empty()) +
         " json=" + std::to_string(!o.Json.empty()) + " sizes=" + sizes +
         " x11=" + std::to_string(o.Platform == BenchPlatform::X11) +
         " wayland=" + std::to_string(o.Platform == BenchPlatform::Wayland) +
         " warmup=" + std::to_string(o.Warmup) + " quiet=" + std::to_string(o.Quiet);
}

// A piece of Summary's line, so it must follow that line's fields and spacing. It ends with soak
// to show that the list of methods stops after DDraw.
const std::string Defaults = "frames=128 repeat=1 methods=Pixel,DIBits,DDraw soak=0";

TEST(BenchOptions, ErrorsAndHelpGiveTheirStatusAndMessage) {
  // Some arguments appear twice because the message has a changing path in its middle: one case
  // checks the text before it, the other the text after it. "--frames 0 --help" shows that help
  // wins over a bad value. 1000001 is a number out of range, while 99999999999999999999 is too
  // large even for 64 bits and is refused as no whole number. Pixel-20x10-032.png is a name that
  // follows from the default method Pixel and the default level 32, padded to three digits.
  const std::vector<Case> cases = {
      {{"--help"}, 0, "Usage: lumaris-bench [options]"},
      {{"-h"}, 0, "--depth <BITS>"},
      {{"--version"}, 0, "lumaris-bench 1."},
      {{"-v"}, 0, "build: "},
      {{"--frames", "0", "--help"}, 0, "Usage: lumaris-bench"},
      {{"--bogus"}, 2, "Unknown option 'bogus'."},
      {{"-x"}, 2, "Unknown option 'x'."},
      {{"--help-all"}, 2, "Unknown option 'help-all'."},
      {{"stray"}, 2, "unexpected argument 'stray'"},
      {{"--depth"}, 2, "Missing value after '--depth'."},
      {{"--frames"}, 2, "Missing value after '--frames'."},
      {{"--pic1"}, 2, "Missing value after '--pic1'."},
      {{"--method"}, 2, "Missing value after '--method'."},
      {{"--soak=1"}, 2, "Unexpected value after '--soak'."},
      {{"--verify=yes"}, 2, "Unexpected value after '--verify'."},
      {{"--reference=1"}, 2, "Unexpected value after '--reference'."},
      {{"--depth", "8"}, 2, "--depth takes 32, 24, 16 or 15, not '8'"},
      {{"--depth=sixteen"}, 2, "--depth takes 32, 24, 16 or 15, not 'sixteen'"},
      {{"--depth", ""}, 2, "--depth takes 32, 24, 16 or 15, not ''"},
      {{"--frames", "x"}, 2, "--frames takes a whole number from 1 to 1000000, not 'x'"},
      {{"--frames", "12x"}, 2, "--frames takes a whole number from 1 to 1000000, not '12x'"},
      {{"--frames", "1.5"}, 2, "--frames takes a whole number from 1 to 1000000, not '1.5'"},
      {{"--frames", "0"}, 2, "--frames is out of range: 0 (takes from 1 to 1000000)"},
      {{"--frames=-3"}, 2, "--frames is out of range: -3 (takes from 1 to 1000000)"},
      {{"--repeat", "1000001"}, 2, "--repeat is out of range: 1000001 (takes from 1 to 1000000)"},
      {{"--repeat", "99999999999999999999"}, 2, "--repeat takes a whole number"},
      {{"--method", "pixels"}, 2, "--method takes Pixel, DIBits or DDraw, not 'pixels'"},
      {{"--warmup", "-1"}, 2, "--warmup"},
      {{"--warmup=x"}, 2, "--warmup"},
      {{"--method", "DDraw", "--method", "GDI"},
       2,
       "--method takes Pixel, DIBits or DDraw, not 'GDI'"},
      {{"--pic1", "{dir}none.jpg", "--pic2", "{jpg}"}, 2, "--pic1: cannot read '"},
      {{"--pic1", "{jpg}", "--pic2", "{dir}none.jpg"}, 2, "none.jpg': no such file"},
      {{"--pic1", "{dir}", "--pic2", "{jpg}"}, 2, "--pic1: cannot read '"},
      {{"--pic1", "{dir}", "--pic2", "{jpg}"}, 2, "': not a file"},
      {{"--pic1", "{jpg}"}, 2, "give both --pic1 and --pic2"},
      {{"--pic2", "{jpg}"}, 2, "give both --pic1 and --pic2"},
      {{"--chart", "{dir}no/such/folder/c.png"}, 2, "--chart: cannot write '"},
      {{"--chart", "{dir}missing/c.png"}, 2, "c.png': no folder '"},
      {{"--chart", "{dir}"}, 2, "--chart: cannot write '"},
      {{"--csv", "{dir}"}, 2, "': not a file"},
      {{"--csv", "{dir}missing/f.csv"}, 2, "--csv: cannot write '"},
      {{"--json", "{dir}missing/f.json"}, 2, "--json: cannot write '"},
      {{"--json", "{dir}"}, 2, "--json: cannot write '"},
      {{"--csv"}, 2, "Missing value after '--csv'."},
      {{"--save-frames"}, 2, "Missing value after '--save-frames'."},
      {{"--save-frames", "{jpg}"}, 2, "--save-frames: cannot write '"},
      {{"--save-frames", "{jpg}"}, 2, "a.jpg': not a folder"},
      {{"--save-frames", "{dir}missing/frames"}, 2, "frames': no folder '"},
      {{"--levels", "0,64"}, 2, "--levels needs --save-frames"},
      {{"--save-frames", "{dir}", "--levels", "0,129"},
       2,
       "--levels takes fade levels from 0 to 128 separated by commas, not '0,129'"},
      {{"--save-frames", "{dir}", "--levels=-1"}, 2, "--levels takes fade levels from 0 to 128"},
      {{"--save-frames", "{dir}", "--levels", "0,,64"}, 2, "not '0,,64'"},
      {{"--save-frames", "{dir}", "--levels", "half"}, 2, "not 'half'"},
      {{"--size"}, 2, "Missing value after '--size'."},
      {{"--size", "640"}, 2, "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '640'"},
      {{"--size", "640x"}, 2, "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '640x'"},
      {{"--size", "0x480"}, 2, "not '0x480'"},
      {{"--size", "640x-1"}, 2, "not '640x-1'"},
      {{"--size", "640x480x2"}, 2, "not '640x480x2'"},
      {{"--size", "16385x10"}, 2, "not '16385x10'"},
      {{"--size", "320x300", "--size", "axb"}, 2, "not 'axb'"},
      {{"--platform", "xcb"}, 2, "--platform takes offscreen, x11 or wayland, not 'xcb'"},
      // Plain digits only: no blanks, signs or capitals that Qt's conversions would let through.
      {{"--frames", " 5"}, 2, "--frames takes a whole number from 1 to 1000000, not ' 5'"},
      {{"--frames", "5 "}, 2, "not '5 '"},
      {{"--frames", "+5"}, 2, "not '+5'"},
      {{"--repeat", "0x10"}, 2, "not '0x10'"},
      {{"--depth", " 16"}, 2, "--depth takes 32, 24, 16 or 15, not ' 16'"},
      {{"--depth", "+16"}, 2, "not '+16'"},
      {{"--size", "+10x+10"}, 2, "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '+10x+10'"},
      {{"--size", "10X10"}, 2, "not '10X10'"},
      {{"--size", " 10x10"}, 2, "not ' 10x10'"},
      {{"--size", "10x 10"}, 2, "not '10x 10'"},
      {{"--save-frames", "{dir}", "--levels", "0, 64"}, 2, "not '0, 64'"},
      {{"--save-frames", "{dir}", "--levels", "+64"}, 2, "not '+64'"},
      // A frame's file name that is a folder, found before the run rather than after it.
      {{"--save-frames", "{dir}", "--method", "DIBits", "--levels", "0,64", "--mkdir",
        "{dir}DIBits-064.png"},
       2,
       "--save-frames: cannot write '"},
      {{"--save-frames", "{dir}", "--size", "20x10", "--mkdir", "{dir}Pixel-20x10-032.png"},
       2,
       "Pixel-20x10-032.png': not a file"},
      {{"--platform", "x11", "--depth", "16"}, 2, "--depth is for offscreen runs"},
      {{"--platform", "wayland", "--depth", "16"}, 2, "--depth is for offscreen runs"},
  };
  for (const Case& c : cases) {
    // One folder for each case, so that what "--mkdir" makes for one case cannot change the result
    // of the next.
    const TempFolder folder;
    // Only the two bytes that start a JPEG, with no picture behind them: the file has to exist and
    // be readable for the parser, not to decode.
    folder.Write("a.jpg", std::string("\xFF\xD8"));
    // Arguments has finished before the parser starts, so the folders of "--mkdir" exist when the
    // paths are checked.
    const BenchCommandLine result = ParseBenchCommandLine(Arguments(c.Args, folder));
    const std::string where = "arguments: " + Joined(c.Args);
    // Help and version texts have status 0 too, so a missing Options is what tells them from a
    // run.
    EXPECT_FALSE(result.Options.has_value()) << where;
    EXPECT_EQ(result.Status, c.Status) << where;
    // Chosen by the expected status, not the one returned, so a case that ends the wrong way also
    // fails on its message and prints the text it looked in.
    const std::string& text = c.Status == 0 ? result.Output : result.Error;
    EXPECT_NE(text.find(c.Message), std::string::npos)
        << where << "\nexpected within: " << c.Message << "\ngot: " << text;
    // The other text must stay empty: help never comes with an error, nor an error with help.
    EXPECT_TRUE((c.Status == 0 ? result.Error : result.Output).empty()) << where;
    if (c.Status == 2) {
      // rfind from position 0 can match only at the very start, so 0 means that the error begins
      // with the tool's name.
      EXPECT_EQ(result.Error.rfind("lumaris-bench: ", 0), 0u) << where << ": " << result.Error;
    }
  }
}

TEST(BenchOptions, EveryOptionTakesBothSpellingsOfItsValue) {
  // Each text is a piece of Summary's line. A repeated --repeat or --platform takes the last
  // value, while --method, --size and --levels collect theirs and drop duplicates: "128,0,64,0"
  // gives 128,0,64. Methods match in any case but are held in one spelling, so "DIBITS" becomes
  // DIBits. Depth 15 is a 16-bit format with five bits of green. The blank after "sizes=640x480 "
  // proves that the list ends there.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "depth=32 format=32 bits, RGB masks R FF0000"},
      {{"--depth", "16"}, "depth=16 format=16 bits, RGB masks R 00F800 G 0007E0"},
      {{"--depth=15"}, "depth=15 format=16 bits, RGB masks R 007C00 G 0003E0"},
      {{"--depth=24"}, "depth=24 format=24 bits, RGB masks R FF0000"},
      {{"--depth", "32"}, "depth=32 format=32 bits, RGB masks R FF0000"},
      {{}, Defaults},
      {{"--frames", "256"}, "frames=256 repeat=1"},
      {{"--frames=1", "--repeat=5"}, "frames=1 repeat=5"},
      {{"--frames", "1000000"}, "frames=1000000"},
      {{"--repeat", "3", "--repeat", "7"}, "repeat=7"},
      {{"--method", "DDraw"}, "methods=DDraw soak"},
      {{"--method=Pixel", "--method", "DDraw"}, "methods=Pixel,DDraw soak"},
      {{"--method", "DIBits", "--method", "DIBits"}, "methods=DIBits soak"},
      {{"--method", "pixel", "--method=ddraw", "--method", "DIBITS"},
       "methods=Pixel,DDraw,DIBits soak"},
      {{"--method", "dibits", "--method", "DIBits"}, "methods=DIBits soak"},
      {{}, "warmup=0 quiet=0"},
      {{"--warmup", "3", "--quiet"}, "warmup=3 quiet=1"},
      {{"--warmup=0"}, "warmup=0 quiet=0"},
      {{"--soak"}, "soak=1 verify=0 reference=0"},
      {{"--verify"}, "soak=0 verify=1 reference=0"},
      {{"--reference"}, "soak=0 verify=0 reference=1 frames_to=0 levels=0,32,64,96,128"},
      {{"--save-frames", "{dir}"}, "frames_to=1 levels=0,32,64,96,128"},
      {{"--save-frames={dir}new", "--levels", "128,0,64,0"}, "frames_to=1 levels=128,0,64"},
      {{"--save-frames", "{dir}", "--levels=5"}, "frames_to=1 levels=5"},
      {{"--pic1", "{jpg}", "--pic2={jpg}"}, "pics=11"},
      {{"--chart", "{dir}c.png"}, "chart=1 csv=0 json=0"},
      {{"--chart={jpg}"}, "chart=1"},
      {{"--csv", "{dir}f.csv", "--json={dir}f.json"}, "chart=0 csv=1 json=1"},
      {{}, "sizes= x11=0"},
      {{"--size", "640x480"}, "sizes=640x480 "},
      {{"--size=1920x1080", "--size", "320x300", "--size", "1920x1080"},
       "sizes=1920x1080,320x300 "},
      {{"--platform", "x11"}, "depth=32 format=32 bits, RGB masks R FF0000"},
      {{"--platform=x11"}, "x11=1"},
      {{"--platform", "x11", "--platform", "offscreen"}, "x11=0"},
      {{"--platform", "wayland"}, "x11=0 wayland=1"},
      {{"--platform", "wayland", "--platform", "x11"}, "x11=1 wayland=0"},
  };
  for (const auto& [args, expected] : cases) {
    const TempFolder folder;
    folder.Write("a.jpg", std::string("\xFF\xD8"));
    const BenchCommandLine result = ParseBenchCommandLine(Arguments(args, folder));
    const std::string where = "arguments: " + Joined(args);
    // ASSERT rather than EXPECT, because Options is dereferenced below. A failure here ends the
    // whole test, so the cases after it do not run.
    ASSERT_TRUE(result.Options.has_value()) << where << ": " << result.Error;
    EXPECT_EQ(result.Status, 0) << where;
    // A command line that leads to a run prints nothing, which is how a caller tells it from help
    // with the same status 0.
    EXPECT_TRUE(result.Output.empty() && result.Error.empty()) << where;
    const std::string summary = Summary(*result.Options);
    EXPECT_NE(summary.find(expected), std::string::npos)
        << where << "\nexpected within: " << expected << "\ngot: " << summary;
  }
}

TEST(BenchOptions, HelpListsEveryOptionOnce) {
  const BenchCommandLine result = ParseBenchCommandLine({"lumaris-bench", "--help"});
  // Held as std::string, not as the literal's pointer, so that a blank can be appended below. The
  // value's placeholder is part of the text searched for, so renaming one in the help means
  // changing it here.
  for (const std::string option :
       {"--help", "--version", "--pic1 <FILE>", "--pic2 <FILE>", "--depth <BITS>",
        "--method <NAME>", "--size <WxH>", "--platform <NAME>", "--frames <N>", "--repeat <R>",
        "--chart <FILE>", "--csv <FILE>", "--json <FILE>", "--verify", "--reference",
        "--save-frames <DIR>", "--levels <L,L,...>", "--soak"}) {
    // The blank ends the name, so "--help" would not be found in a longer name such as
    // "--help-all". It also means that a description which mentions "--verify" followed by a blank
    // counts as a second listing.
    const auto first = result.Output.find(option + " ");
    EXPECT_NE(first, std::string::npos) << option << " missing in:\n" << result.Output;
    // The search goes on one character past the first find. If there was none, npos + 1 wraps to 0
    // and the whole text is searched again in vain, so a missing option fails only the check
    // above.
    EXPECT_EQ(result.Output.find(option + " ", first + 1), std::string::npos) << option;
  }
}

}  // namespace
