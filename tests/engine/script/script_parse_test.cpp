// Reading scripts: words, comments and quotes, argument checks, line numbers and the app phases a
// command needs. Uses a small table of its own so the parser is tested apart from the commands.
#include <gtest/gtest.h>

#include "engine/script/script.h"

namespace bw {
namespace {

using P = AppPhase;

// The parsing tests only read scripts and run nothing, so the actions stay empty and what matters
// is each command's arguments, the phases it is allowed in and the phase it leads to. That next
// phase is the fourth value; an empty one leaves the phase as it was.
CommandTable fixtureTable() {
  CommandTable t;
  t.add({"screen", {{"W", ArgType::Pixels}, {"H", ArgType::Pixels}}, {P::NotLaunched}, {}, {}});
  t.add({"seed", {{"N", ArgType::Seed}}, {P::NotLaunched}, {}, {}});
  t.add({"launch", {}, {P::NotLaunched}, P::Running, {}});
  t.add({"wait", {{"S", ArgType::Seconds}}, {P::Running, P::Background}, {}, {}});
  t.add({"tap",
         {{"X", ArgType::Number}, {"Y", ArgType::Number}, {"F", ArgType::Count, true}},
         {P::Running},
         {},
         {}});
  t.add({"background", {}, {P::Running}, P::Background, {}});
  t.add({"foreground", {}, {P::Background}, P::Running, {}});
  t.add({"note", {{"TEXT", ArgType::Rest}}, {P::Running, P::Background}, {}, {}});
  t.add({"say", {{"WHO", ArgType::Word}}, {P::NotLaunched, P::Running}, {}, {}});
  return t;
}

// Splits a line that must be readable. A refusal is reported without ending the test, so the
// comparisons after it still run.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::string error;
  EXPECT_TRUE(splitScriptLine(line, out, error)) << line << ": " << error;
  return out;
}

TEST(ScriptWords, SplitsOnSpacesAndDropsComments) {
  using W = std::vector<std::string>;
  EXPECT_EQ(words("tap 1 2"), (W{"tap", "1", "2"}));
  // Tabs and a trailing carriage return separate words just as spaces do, so a line from a CRLF
  // file does not end in a word with \r stuck to it.
  EXPECT_EQ(words("  tap\t1   2\r"), (W{"tap", "1", "2"}));
  EXPECT_EQ(words("tap 1 2 # a comment 3"), (W{"tap", "1", "2"}));
  EXPECT_EQ(words("tap 1 2# touching"), (W{"tap", "1", "2"}));
  EXPECT_EQ(words("# only a comment"), W{});
  EXPECT_EQ(words(""), W{});
  EXPECT_EQ(words(R"(say "two words # not a comment")"), (W{"say", "two words # not a comment"}));
  EXPECT_EQ(words(R"(say "a \"quote\" and \\ " x)"), (W{"say", R"(a "quote" and \ )", "x"}));
  // An empty pair of quotes is a word of no characters, not a missing word.
  EXPECT_EQ(words(R"(say "")"), (W{"say", ""}));
}

TEST(ScriptWords, RefusesBrokenQuotes) {
  // In turn: a quote that is never closed, text touching the closing quote, and a last quote that
  // is escaped and so closes nothing.
  for (std::string_view line : {R"(say "open)", R"(say "a"b)", R"(say "ends with \")"}) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_FALSE(splitScriptLine(line, out, error)) << line;
    EXPECT_FALSE(error.empty());
  }
}

struct ArgCase {
  const char* line;
  bool accepted;
  double value;  // the first argument's number when accepted
};

// The `wait` and `tap` cases launch first because those commands need a running app. Without that
// line a refusal would come from the phase and say nothing about the argument.
TEST(ScriptArgs, ChecksEachArgumentType) {
  const ArgCase cases[] = {
      {"screen 1920 1080", true, 1920},
      {"screen 1 16384", true, 1},
      {"screen 0 768", false, 0},
      {"screen 16385 768", false, 0},
      {"screen 19.5 768", false, 0},
      {"screen -5 768", false, 0},
      {"screen 1300x768 1", false, 0},
      {"seed 18446744073709551615", true, 18446744073709551615.0},
      {"seed 18446744073709551616", false, 0},
      {"seed -1", false, 0},
      {"launch\nwait 0", true, 0},
      {"launch\nwait 3600", true, 3600},
      {"launch\nwait 3600.5", false, 0},
      {"launch\nwait -0.1", false, 0},
      {"launch\nwait nan", false, 0},
      {"launch\nwait inf", false, 0},
      {"launch\ntap -20.5 1e2", true, -20.5},
      {"launch\ntap 1 2 2147483647", true, 1},
      {"launch\ntap 1 2 2147483648", false, 0},
      {"launch\ntap 1 2 -1", false, 0},
      {"launch\ntap 1,5 2", false, 0},
      {"launch\ntap 0x10 2", false, 0},
      {"launch\ntap -1000000 1000000", true, -1000000},
      {"launch\ntap 1e308 -1e308", false, 0},
      {"launch\ntap 1000000.5 2", false, 0},
  };
  const CommandTable table = fixtureTable();
  for (const ArgCase& c : cases) {
    ParsedScript parsed = parseScript(c.line, table);
    EXPECT_EQ(!parsed.error, c.accepted)
        << c.line << (parsed.error ? ": " + parsed.error->message : "");
    // An error leaves the command list empty, so back() is reached only when there is none.
    if (c.accepted && !parsed.error) {
      // The tested command is on the last line, hence back(). The highest seed, 2^64 - 1, has no
      // exact double and rounds to 2^64, so this value check cannot tell the two apart; the
      // refused 18446744073709551616 is what pins the limit.
      EXPECT_EQ(parsed.script.commands.back().number(0), c.value) << c.line;
    }
  }
}

// A huge unreadable line: its message shows the start of the word and its size, not all of it.
TEST(ScriptArgs, EchoesOnlyTheStartOfAHugeWord) {
  // Sixteen bytes short of the line limit leaves room for `tap ` and ` 1` around the word: 4 +
  // 4080 + 2 is 4086, under 4096. The line is then refused for its word and not for its length.
  const std::string huge(kMaxScriptLineBytes - 16, 'x');
  for (const std::string& line : {huge, "launch\ntap " + huge + " 1"}) {
    ParsedScript parsed = parseScript(line, fixtureTable());
    ASSERT_TRUE(parsed.error);
    EXPECT_LT(parsed.error->message.size(), 200u);
    EXPECT_NE(parsed.error->message.find(std::to_string(huge.size()) + " bytes"), std::string::npos)
        << parsed.error->message;
  }
}

TEST(ScriptArgs, KeepsOptionalAndRestArguments) {
  ParsedScript parsed = parseScript("launch\ntap 1 2\ntap 1 2 3\nnote\nnote a \"b c\" d",
                                    fixtureTable());
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  const auto& cmds = parsed.script.commands;
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_FALSE(cmds[1].has(2));
  // whole() gives its second argument when the word at that index was left out.
  EXPECT_EQ(cmds[1].whole(2, 0), 0u);
  EXPECT_EQ(cmds[2].whole(2), 3u);
  EXPECT_TRUE(cmds[3].args.empty());
  // A Rest argument keeps one entry per word, and a quoted run counts as one: a, then b c, then d.
  ASSERT_EQ(cmds[4].args.size(), 3u);
  EXPECT_EQ(cmds[4].text(1), "b c");
}

TEST(ScriptParse, RecordsLineNumbersPastCommentsAndBlankLines) {
  ParsedScript parsed = parseScript("# journey\n\nlaunch\r\n   \n  tap 1 2 # go\nwait 1",
                                    fixtureTable());
  ASSERT_FALSE(parsed.error);
  std::vector<int> lines;
  for (const auto& c : parsed.script.commands) lines.push_back(c.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 5, 6}));
  EXPECT_EQ(parsed.script.commands[1].name, "tap");
}

TEST(ScriptParse, EmptyScriptIsValid) {
  for (std::string_view text : {"", "\n\n", "# nothing to do\n"}) {
    ParsedScript parsed = parseScript(text, fixtureTable());
    EXPECT_FALSE(parsed.error);
    EXPECT_TRUE(parsed.script.commands.empty());
  }
}

struct ErrorCase {
  // A string_view carries its own length, so a script here can hold a NUL. Read as a plain C
  // string, the last case would end at `ta`.
  std::string_view script;
  int line;
  const char* message;  // a part of the message that explains the fault
};

TEST(ScriptParse, ReportsTheFirstBadLineWithAClearMessage) {
  const ErrorCase cases[] = {
      {"launch\ntapp 1 2", 2, "unknown command `tapp`"},
      {"launch\n\ntap 1", 3, "`tap` takes `tap X Y [F]`: Y is missing"},
      {"launch\ntap 1 2 3 4", 2, "unexpected `4`"},
      {"launch\ntap one 2", 2, "`tap`: X must be a number from -1000000 to 1000000, got `one`"},
      {"screen 1300", 1, "H is missing"},
      {"launch\nscreen 1920 1080", 2, "`screen` must come before `launch` (line 1)"},
      {"# hi\nlaunch\nlaunch", 3, "`launch` again: the app was launched on line 2"},
      {"tap 1 2", 1, "`tap` before `launch`"},
      {"wait 1", 1, "`wait` before `launch`"},
      {"launch\nbackground\ntap 1 2", 3,
       "in the background (since line 2): put `foreground` first"},
      {"launch\nbackground\nbackground", 3, "`background` while the app is in the background"},
      {"launch\nforeground", 2, "`foreground` while the app is in the foreground"},
      {"launch\nsay \"open", 2, "not closed"},
      {"launch\ntap 1 2\ntap 1 x\ntap y 2", 3, "got `x`"},
      {std::string_view("launch\nta\0p 1 2", 15), 2, "NUL"},
  };
  const CommandTable table = fixtureTable();
  for (const ErrorCase& c : cases) {
    ParsedScript parsed = parseScript(c.script, table);
    ASSERT_TRUE(parsed.error) << c.script;
    EXPECT_EQ(parsed.error->line, c.line) << c.script;
    EXPECT_NE(parsed.error->message.find(c.message), std::string::npos)
        << c.script << "\n  message: " << parsed.error->message;
    // The lines before the bad one were readable, yet none of their commands is handed out with
    // the error.
    EXPECT_TRUE(parsed.script.commands.empty());
  }
}

// A line may hold 4096 bytes; one more is refused with its line number and its size.
TEST(ScriptParse, ALineMayHoldUpToItsLimit) {
  const CommandTable table = fixtureTable();
  // `note ` is 5 bytes, so the filler brings the line to exactly the size asked for. The newline
  // added after it below does not count towards the limit.
  const auto noteOf = [](size_t bytes) { return "note " + std::string(bytes - 5, 'x'); };
  ParsedScript longest = parseScript("launch\n" + noteOf(kMaxScriptLineBytes) + "\n", table);
  ASSERT_FALSE(longest.error) << longest.error->message;
  EXPECT_EQ(longest.script.commands.back().text(0).size(), kMaxScriptLineBytes - 5);

  ParsedScript over = parseScript("launch\n# fine\n" + noteOf(kMaxScriptLineBytes + 1), table);
  ASSERT_TRUE(over.error);
  EXPECT_EQ(over.error->line, 3);
  EXPECT_EQ(over.error->message, "the line is 4097 bytes, over the 4096 a line may hold");
  // A comment is no exception: the limit is on what is read, not on what is used.
  EXPECT_TRUE(parseScript("#" + std::string(kMaxScriptLineBytes, ' '), table).error);
}

TEST(ScriptParse, PhasesFollowBackgroundAndForeground) {
  // `wait` and `note` are allowed in both phases, while `tap` must wait for `foreground`. The
  // second `background` is accepted because the app has come back in between.
  ParsedScript parsed = parseScript(
      "launch\nbackground\nwait 2\nnote away\nforeground\ntap 1 2\nbackground\nforeground",
      fixtureTable());
  EXPECT_FALSE(parsed.error) << parsed.error->message;
}

TEST(CommandTable, AddedCommandReplacesOneOfTheSameName) {
  CommandTable table = fixtureTable();
  table.add({"tap", {{"X", ArgType::Number}}, {P::Running}, {}, {}});
  EXPECT_EQ(table.find("tap")->usage(), "tap X");
  EXPECT_EQ(table.find("note")->usage(), "note [TEXT...]");
  EXPECT_EQ(table.find("nothing"), nullptr);
  // The new `tap` takes one argument, so the 2 that the old form accepted is now refused.
  EXPECT_TRUE(parseScript("launch\ntap 1 2", table).error);
}

}  // namespace
}  // namespace bw
