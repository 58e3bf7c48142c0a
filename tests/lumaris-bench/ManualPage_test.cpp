// The manual page and --help cannot drift apart: both list the same options with the same value
// names, and groff reads the page without a warning.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <set>
#include <string>

#include "BenchOptions.h"

namespace {

using OptionSet = std::set<std::string>;  // "--name VALUE", or "--name" for a flag

QString ManualPage() {
  QFile in(LUMARIS_BENCH_MANUAL_PAGE);
  if (!in.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(in.readAll());
}

// The line after each .TP of the OPTIONS section, such as .BI \-\-pic1 " FILE".
OptionSet ManualOptions(const QString& page) {
  const qsizetype start = page.indexOf("\n.SH OPTIONS\n");
  const qsizetype end = page.indexOf("\n.SH ", start + 1);
  const QStringList lines = page.mid(start, end - start).split('\n');
  OptionSet options;
  const QRegularExpression name(R"re(\\-\\-([a-z0-9\\-]+))re");
  const QRegularExpression value(R"re(^\.BI \S+ " ([^"]+)"$)re");
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != ".TP") continue;
    const QString& term = lines[i + 1];
    const QRegularExpressionMatch option = name.match(term);
    if (!option.hasMatch()) continue;
    std::string entry = "--" + option.captured(1).remove('\\').toStdString();
    const QRegularExpressionMatch v = value.match(term);
    if (v.hasMatch()) entry += " " + v.captured(1).toStdString();
    options.insert(entry);
  }
  return options;
}

// The option column of --help, such as "  --pic1 <FILE>    Picture 1...".
OptionSet HelpOptions(const std::string& help) {
  OptionSet options;
  const QRegularExpression line(R"re(^  (?:-\w, )?--([a-z0-9-]+)(?: <([^>]+)>)?  )re",
                                QRegularExpression::MultilineOption);
  auto matches = line.globalMatch(QString::fromStdString(help));
  while (matches.hasNext()) {
    const QRegularExpressionMatch m = matches.next();
    std::string entry = "--" + m.captured(1).toStdString();
    if (!m.captured(2).isEmpty()) entry += " " + m.captured(2).toStdString();
    options.insert(entry);
  }
  return options;
}

std::string Listed(const OptionSet& options) {
  std::string text;
  for (const std::string& option : options) text += "  " + option + "\n";
  return text;
}

TEST(ManualPage, ListsExactlyTheOptionsOfHelp) {
  const QString page = ManualPage();
  ASSERT_FALSE(page.isEmpty()) << LUMARIS_BENCH_MANUAL_PAGE;
  const OptionSet help = HelpOptions(ParseBenchCommandLine({"lumaris-bench", "--help"}).Output);
  ASSERT_GE(help.size(), 15u) << Listed(help);
  const OptionSet manual = ManualOptions(page);
  EXPECT_EQ(manual, help) << "manual page:\n" << Listed(manual) << "--help:\n" << Listed(help);
}

TEST(ManualPage, GroffReadsItWithoutAWarning) {
  QProcess groff;
  groff.start("groff", {"-man", "-ww", "-z", LUMARIS_BENCH_MANUAL_PAGE});
  ASSERT_TRUE(groff.waitForFinished(60000)) << "groff did not run";
  EXPECT_EQ(groff.exitCode(), 0);
  EXPECT_EQ(groff.readAllStandardError().toStdString(), "");
}

}  // namespace
