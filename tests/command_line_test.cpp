// The command line, read against the README's list of options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/options.h"
#include "app/usage.h"
#include "files/file_name.h"
#include "picture/numbered_name.h"
#include "run/exit_status.h"

namespace {

// What the command line asked for, in a few words: "" for nothing, else the options set, such
// as "fps env=sky.ppm frames=40 keys=p,f,<2> glut=-display,:1", or "error: ...".
std::string asked(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"velkarin"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = argvOf(words);
  const Options o = parseOptions(static_cast<int>(words.size()), argv.data());
  // On an error no option is reported, so a case that expects an error tests only the message.
  if (!o.error.empty()) {
    return "error: " + o.error;
  }
  std::string text;
  // Each option that is set adds a space and its word. The leading space is cut at the end, so a
  // run with nothing set gives "". For example, help and fps give " help fps", which becomes "help
  // fps".
  const auto add = [&](bool on, const std::string& word) { text += on ? " " + word : ""; };
  // The order of these calls, not the command line's, fixes the word order in the expected
  // strings: {"--env-map=sky.ppm", "--fps"} reads "fps env=sky.ppm".
  add(o.help, "help");
  add(o.version, "version");
  add(o.run.fps, "fps");
  add(o.info, "info");
  add(o.run.hud, "hud");
  // A count of 0 means samples were not asked for. The word is built either way but added only
  // when on is true.
  add(o.run.samples != 0, "samples=" + std::to_string(o.run.samples));
  add(!o.run.record.empty(), "record=" + o.run.record);
  add(!o.run.replay.empty(), "replay=" + o.run.replay);
  add(o.window.fullscreen, "fullscreen");
  add(o.window.iconic, "iconic");
  add(o.window.sizeGiven,
      "size=" + std::to_string(o.window.width) + "x" + std::to_string(o.window.height));
  // Only whether a position was given shows, not the position itself. "-0+5" gives just "place".
  add(o.window.positionGiven, "place");
  add(o.run.headless, "headless");
  add(!o.run.gpu.empty(), "gpu=" + o.run.gpu);
  for (const std::string& map : o.envMaps) {
    add(true, "env=" + map);
  }
  add(o.run.frames != 0, "frames=" + std::to_string(o.run.frames));
  add(o.run.frameRate != 0, "rate=" + std::to_string(o.run.frameRate));
  // A numbered name keeps its %% as given, as in "shots=f%04d-100%%.png". A plain one is stored
  // with %% read as a percent sign, so "100%%.png" shows as "shot=100%.png".
  add(!o.run.screenshot.empty(), (o.run.everyFrame ? "shots=" : "shot=") + o.run.screenshot);
  add(!o.run.results.empty(), "results=" + o.run.results);
  // Any value below 0 means the interval was not asked for, so an asked 0 still shows as "swap=0".
  add(o.run.swapInterval >= 0, "swap=" + std::to_string(o.run.swapInterval));
  std::string keys;
  for (const ScriptKey& key : o.run.keys) {
    // Special keys show as their code in angle brackets, others as the character itself.
    // "<left><right><up><down><esc>0" gives "<1>,<2>,<3>,<4>,\x1b,0".
    keys += (keys.empty() ? "" : ",") +
            (key.special ? "<" + std::to_string(key.code) + ">" : std::string(1, char(key.code)));
  }
  add(!keys.empty(), "keys=" + keys);
  std::string glut;
  // Starting at 1 skips the program name. The comma goes before every argument but the first.
  for (std::size_t i = 1; i < o.glutArgs.size(); ++i) {
    glut += (i > 1 ? "," : "") + std::string(o.glutArgs[i]);
  }
  add(!glut.empty(), "glut=" + glut);
  EXPECT_EQ(o.glutArgs[0], std::string("velkarin"));
  return text.empty() ? "" : text.substr(1);
}

}  // namespace

TEST(CommandLine, ReadsEveryOptionAndHandsGlutItsOwn) {
  // Shared message prefixes; the frames bound 2147483647 is the largest 32-bit int, which the
  // cases append.
  const std::string notFrames = "error: option '--frames' takes a whole number from 1 to ";
  const std::string badGeometry =
      "error: option '-geometry' takes WxH, +X+Y or WxH+X+Y, each side from 1 to 16384, not ";
  // Each case pairs the words after the program name with what asked() should return for them.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, ""},
      {{"--help"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      {{"--env-map", "maps/sky.ppm"}, "env=maps/sky.ppm"},
      {{"--env-map=sky.ppm", "--fps"}, "fps env=sky.ppm"},
      {{"-display", ":1", "--fps", "-geometry", "300x80+0+0", "-sync", "-iconic"},
       "fps iconic size=300x80 place glut=-display,:1,-geometry,300x80+0+0,-sync"},
      {{"-geometry", "=300X80"}, "size=300x80 glut=-geometry,=300X80"},
      {{"-geometry", "-0+5"}, "place glut=-geometry,-0+5"},
      {{"-geometry", "16384x1"}, "size=16384x1 glut=-geometry,16384x1"},
      // Without a window: its size, and nothing only a window can take.
      {{"--headless", "-geometry", "300x80+1+2", "--gpu", "/dev/dri/renderD129"},
       "size=300x80 place headless gpu=/dev/dri/renderD129 glut=-geometry,300x80+1+2"},
      {{"--headless", "--fullscreen"},
       "error: option '--fullscreen' needs a window, and '--headless' draws without one"},
      {{"-geometry", "-0+5", "-sync", "--headless", "-iconic"},
       "error: option '-sync' needs a window, and '--headless' draws without one"},
      {{"--gpu", "/dev/dri/renderD128"}, "error: option '--gpu' needs '--headless'"},
      {{"--he"}, "error: option '--he' is ambiguous; it could be '--help' or '--headless'"},
      {{"-geometry", "0x10"}, badGeometry + "'0x10'"},
      {{"-geometry", "16385x10+0+0"}, badGeometry + "'16385x10+0+0'"},
      {{"-geometry", "100x100 "}, badGeometry + "'100x100 '"},
      {{"-geometry", "100x100+1+1z"}, badGeometry + "'100x100+1+1z'"},
      {{"-geometry", "abc"}, badGeometry + "'abc'"},
      {{"-geometry", "100"}, badGeometry + "'100'"},
      {{"-geometry", "200x100+5"}, badGeometry + "'200x100+5'"},
      {{"-geometry", "x100"}, badGeometry + "'x100'"},
      {{"-geometry", "="}, badGeometry + "'='"},
      {{"--display", ":2", "-direct"}, "glut=-display,:2,-direct"},
      {{"--keys", "pfe", "--frames", "40", "--screenshot", "a.png"},
       "frames=40 shot=a.png keys=p,f,e"},
      {{"--keys=<left><right><up><down><esc>0"}, "keys=<1>,<2>,<3>,<4>,\x1b,0"},
      {{"--frames=2147483647", "--frame-rate", "1000", "--info", "--fullscreen"},
       "info fullscreen frames=2147483647 rate=1000"},
      {{"--frame-rate", "1"}, "rate=1"},
      {{"--hud", "--samples", "16", "--record", "a.txt", "--replay", "b.txt", "--screenshot", "c"},
       "hud samples=16 record=a.txt replay=b.txt shot=c"},
      {{"--samples", "1"}, "error: option '--samples' takes a whole number from 2 to 16, not '1'"},
      {{"--bogus"}, "error: unknown option '--bogus'"},
      {{"--fr", "2"},
       "error: option '--fr' is ambiguous; it could be '--frames' or '--frame-rate'"},
      {{"-f"},
       "error: option '-f' is ambiguous; it could be '--fps', '--frames', '--frame-rate' or "
       "'--fullscreen'"},
      {{"--fps=1"}, "error: option '--fps' takes no value"},
      {{"-sync=1"}, "error: option '-sync' takes no value"},
      {{"--fps", "-x"}, "error: unknown option '-x'"},
      {{"--env-map"}, "error: option '--env-map' needs an argument"},
      {{"--env-map", ""}, "error: option '--env-map' needs a file name"},
      {{"--env-map="}, "error: option '--env-map' needs a file name"},
      {{"-display"}, "error: option '-display' needs an argument"},
      {{""}, "error: a map needs a file name"},
      {{"brass.png", "--env-map", "sky.ppm", "jade.png"}, "env=sky.ppm env=brass.png env=jade.png"},
      {{"--fps", "--", "-x.png"}, "fps env=-x.png"},
      {{"--frames", "0"}, notFrames + "2147483647, not '0'"},
      {{"--frames", "-1"}, notFrames + "2147483647, not '-1'"},
      {{"--frames", "2147483648"}, notFrames + "2147483647, not '2147483648'"},
      {{"--frames", "4x"}, notFrames + "2147483647, not '4x'"},
      {{"--frame-rate", "1001"},
       "error: option '--frame-rate' takes a whole number from 1 to "
       "1000, not '1001'"},
      {{"--keys", ""}, "error: option '--keys' needs at least one key"},
      {{"--keys", "pb"}, "error: option '--keys' has an unknown key 'b' in 'pb'"},
      {{"--keys", "p<home>"}, "error: option '--keys' has an unknown key '<home>' in 'p<home>'"},
      {{"--keys", "<left"}, "error: option '--keys' has an unknown key '<left' in '<left'"},
      {{"--keys", "p\xC3\xA9"},
       "error: option '--keys' has an unknown key '\xC3\xA9' in 'p\xC3\xA9'"},
      {{"--keys", "\xE2\x82"},
       "error: option '--keys' has an unknown key '\xE2\x82' in '\xE2\x82'"},
      {{"--keys", "\xC3p"}, "error: option '--keys' has an unknown key '\xC3' in '\xC3p'"},
      {{"--screenshot", "a.png"}, "error: option '--screenshot' needs '--frames' or '--replay'"},
      {{"--frames", "9", "--screenshot="}, "error: option '--screenshot' needs a file name"},
      // A picture of every frame: one number, with its zeros; %% a percent sign either way.
      {{"--frames", "9", "--screenshot", "f%04d-100%%.png", "--results", "-"},
       "frames=9 shots=f%04d-100%%.png results=-"},
      {{"--frames", "9", "--screenshot", "%d"}, "frames=9 shots=%d"},
      {{"--frames", "9", "--screenshot", "100%%.png"}, "frames=9 shot=100%.png"},
      {{"--frames", "9", "--screenshot", "%s.png"},
       "error: option '--screenshot' takes a frame number as %d or %0Nd (N up to 19) and a "
       "percent sign as %%, not '%s.png'"},
      {{"--frames", "9", "--screenshot", "%"},
       "error: option '--screenshot' takes a frame number as %d or %0Nd (N up to 19) and a "
       "percent sign as %%, not '%'"},
      {{"--frames", "9", "--screenshot", "%020d"},
       "error: option '--screenshot' takes a frame number as %d or %0Nd (N up to 19) and a "
       "percent sign as %%, not '%020d'"},
      {{"--frames", "9", "--screenshot", "%d-%d"},
       "error: option '--screenshot' takes one frame number, not '%d-%d'"},
      {{"--swap-interval", "0", "--results", "r.json"}, "results=r.json swap=0"},
      {{"--swap-interval", "9"},
       "error: option '--swap-interval' takes a whole number from 0 to 8, not '9'"},
      {{"--results="}, "error: option '--results' needs a file name"},
  };
  // PrintToString names the failing case's arguments in the message.
  for (const auto& [args, expected] : cases) {
    EXPECT_EQ(asked(args), expected) << testing::PrintToString(args);
  }
}

TEST(CommandLine, ANumberedPictureNameTakesEachFramesNumber) {
  // Each case is a name, a frame number and the file name it gives. The widths act as in printf:
  // "%3d" pads 7 to "  7", and "%02d" leaves 123 whole rather than cutting it.
  const std::vector<std::tuple<std::string, std::int64_t, std::string>> cases = {
      {"f%04d-100%%.png", 37, "f0037-100%.png"},
      {"%d", 2147483648, "2147483648"},
      {"%3d.png", 7, "  7.png"},
      {"%02d", 123, "123"},
      {"a%%d%d", 5, "a%d5"},
  };
  for (const auto& [name, frame, expected] : cases) {
    EXPECT_EQ(numberedName(name, frame), expected) << name;
    // And back: the file's name holds the frame that names it, among the numbers it holds.
    const std::vector<std::int64_t> frames = framesNamingIt(expected);
    EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end()) << expected;
  }
  // Digits in a folder count too, and leading zeros drop: "shot2/0003.png" gives 2 and 3.
  EXPECT_EQ(framesNamingIt("shot2/0003.png"), (std::vector<std::int64_t>{2, 3}));
  // Here nothing comes back: neither the folder's 0 nor the 20-digit number, which is past
  // std::int64_t's range.
  EXPECT_EQ(framesNamingIt("0/none-12345678901234567890.png"), std::vector<std::int64_t>{});
}

// The manual's EXIT STATUS section gives every status the viewer exits with, and no other:
// each is the first word of the line after a .TP (".B 128 + n" for a signal's).
TEST(CommandLine, TheManualListsEveryExitStatusAndNoOther) {
  // The manual's path is fixed when the test is built, from the VELKARIN_SOURCE macro.
  std::ifstream in(VELKARIN_SOURCE "/docs/velkarin.1");
  const std::string manual(std::istreambuf_iterator<char>(in), {});
  // Without this section the assertion below ends the test before any parsing.
  const std::size_t start = manual.find(".SH EXIT STATUS");
  ASSERT_NE(start, std::string::npos);
  // The section runs up to the next ".SH " heading. If there is none, find gives npos, the length
  // overflows to a huge value, and substr takes the rest of the manual.
  std::istringstream section(manual.substr(start, manual.find(".SH ", start + 1) - start));
  std::set<int> listed;
  bool tagged = false;
  // tagged holds whether the line before was ".TP". Only that line's next line is read as a
  // status.
  for (std::string line; std::getline(section, line);) {
    if (tagged) {
      // The number after the first space is read. stoi skips the leading space and stops at the
      // first non-digit, so ".B 128 + n" gives 128.
      listed.insert(std::stoi(line.substr(line.find(' '))));
    }
    // This is set after the check so that it governs only the following line.
    tagged = line == ".TP";
  }
  std::set<int> statuses;
  // The statuses are compared as sets, so order and repeats do not matter, but a status missing on
  // either side fails.
  for (const ExitStatus status : kExitStatuses) {
    statuses.insert(statusCode(status));
  }
  EXPECT_EQ(listed, statuses);
}

// Each option's words start in one column, two spaces at least from its names: names too long
// for that stand alone, their words on the next line.
TEST(CommandLine, EveryOptionsWordsInHelpStartInOneColumnClearOfItsNames) {
  // The column, counted from the start of a line, where every option's words begin.
  constexpr std::size_t kColumn = 24;
  const std::string help = usageText("velkarin");
  for (const OptionHelp& option : optionHelp()) {
    // The names follow two spaces. They are ended by a space when their words share the line, or
    // by a newline when they stand alone.
    const std::size_t at = help.find("  " + option.names + " ");
    const std::size_t alone = help.find("  " + option.names + "\n");
    // The search that failed gave npos, so min picks the one that matched. line is the index just
    // past the names.
    const std::size_t line = std::min(at, alone) + 2 + option.names.size();
    // The assertion comes before any use of line, which is meaningless when neither search
    // matched.
    ASSERT_NE(std::min(at, alone), std::string::npos) << option.names;
    const std::size_t lineStart = help.rfind('\n', line) + 1;
    // This skips the spaces after the names, and the newline too when the names stand alone, to
    // reach the first letter of the words.
    const std::size_t words = help.find_first_not_of(" \n", line);
    const std::size_t wordsLine = help.rfind('\n', words) + 1;
    // The column is measured from the start of the line the words are on, so words moved to a line
    // of their own must also begin at column 24.
    EXPECT_EQ(words - wordsLine, kColumn) << option.names;
    // When the words share the names' line, at least two spaces must part them. Names ending at
    // column 7 leave 17 spaces before column 24. Words on a later line pass by the first test.
    EXPECT_TRUE(wordsLine != lineStart || words - line >= 2) << option.names;
  }
}
