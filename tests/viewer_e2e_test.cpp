// The real binary under a real X server: what a person running it sees.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/images.h"
#include "tests/support/x11_window.h"
#include "tests/viewer_process.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTitle[] = "Velkarin - lighting";
constexpr int kStartTimeoutMs = 20000;
constexpr int kChangeTimeoutMs = 10000;  // for a key's or a frame's effect to show

class Viewer : public testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "no X display: run the tests under xvfb-run";
    folder_ = makeTempFolder();
    ASSERT_FALSE(folder_.empty());
  }

  void TearDown() override {
    stopViewer(viewer_);
    if (display_ != nullptr)
      XCloseDisplay(display_);
  }

  // Starts the viewer with `args` in the test's folder, stopping one still running; its
  // window, 0 when none opened in time.
  Window start(const std::vector<std::string>& args = {}) {
    stopViewer(viewer_);
    viewer_ = startViewer(folder_, args);
    return findWindowByTitle(display_, kTitle, viewer_.pid, kStartTimeoutMs);
  }

  // Waits for the window's picture to differ from `before`: a frame has been drawn since.
  bool pictureChanges(Window window, const RgbImage& before) {
    return waitUntil([&] { return captureWindow(display_, window).rgb != before.rgb; },
                     kChangeTimeoutMs);
  }

  // Waits for the number of pixels in the plain torus colour to satisfy `holds`.
  bool torusPixels(Window window, const std::function<bool(int)>& holds) {
    return waitUntil(
        [&] { return holds(countTorusColouredPixels(captureWindow(display_, window).rgb)); },
        kChangeTimeoutMs);
  }

  // Waits for a first frame to show: anything but the black of a window not drawn in yet.
  bool somethingDrawn(Window window) {
    return waitUntil(
        [&] {
          const RgbImage picture = captureWindow(display_, window);
          return std::any_of(picture.rgb.begin(), picture.rgb.end(),
                             [](unsigned char byte) { return byte != 0; });
        },
        kChangeTimeoutMs);
  }

  // Runs the viewer with `args` until it exits by itself; its exit status, -1 if it does not.
  int runToEnd(const std::vector<std::string>& args) {
    stopViewer(viewer_);
    viewer_ = startViewer(folder_, args);
    return waitForExit(viewer_, kStartTimeoutMs);
  }

  // The picture a run with `args` ends on, the run ending with status 0.
  RgbImage shotOf(std::vector<std::string> args) {
    const std::string shot = folder_ + "/shot.png";
    args.insert(args.end(), {"--screenshot", shot});
    RgbImage image;
    EXPECT_EQ(runToEnd(args), 0) << readErrors(viewer_, 0);
    EXPECT_TRUE(readPng(shot, &image));
    return image;
  }

  // The picture of frame `frames` of a run that presses `keys`.
  RgbImage keyedShot(const std::string& keys, const std::string& frames) {
    std::vector<std::string> args = {"--frames", frames};
    if (!keys.empty()) {
      args.insert(args.end(), {"--keys", keys});
    }
    return shotOf(args);
  }

  // The results file a run wrote, parsed; an empty object when there is none.
  static nlohmann::json resultsOf(const std::string& path) {
    std::ifstream in(path);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
  }

  // "tex = N\n" with N a texture name other than 0.
  static bool isNonZeroTextureLine(const std::string& line) {
    const std::string prefix = "tex = ";
    if (line.compare(0, prefix.size(), prefix) != 0 || line.back() != '\n')
      return false;
    const std::string number = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    return !number.empty() && number[0] != '0' &&
           number.find_first_not_of("0123456789") == std::string::npos;
  }

  Display* display_ = nullptr;
  std::string folder_;
  ViewerProcess viewer_;
};

}  // namespace

TEST_F(Viewer, OpensItsWindowPrintsTheTextureLineAndKeepsRendering) {
  const Window window = start();
  ASSERT_NE(window, 0u) << "no window titled " << kTitle;
  EXPECT_EQ(readOutput(viewer_, kStartTimeoutMs), "tex = 0\n");

  const WindowGeometry geometry = windowGeometry(display_, window);
  EXPECT_EQ(geometry.x, 10);
  EXPECT_EQ(geometry.y, 60);
  EXPECT_EQ(geometry.width, 620);
  EXPECT_EQ(geometry.height, 160);
  EXPECT_EQ(windowClass(display_, window), "velkarin.Velkarin");
  // Its process and machine, as window managers and tools that end a client look them up.
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* pid = nullptr;
  ASSERT_EQ(XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), 0, 1,
                               False, AnyPropertyType, &type, &format, &count, &left, &pid),
            Success);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(*reinterpret_cast<unsigned long*>(pid), static_cast<unsigned long>(viewer_.pid));
  XFree(pid);
  XTextProperty machine{};
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  ASSERT_NE(XGetWMClientMachine(display_, window, &machine), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(machine.value)), host);
  XFree(machine.value);

  // The lights orbit on every frame, so the picture keeps changing.
  EXPECT_TRUE(pictureChanges(window, captureWindow(display_, window)));
  EXPECT_TRUE(isRunning(viewer_));
}

TEST_F(Viewer, KeysFillAndUnlightTheTorusAndEscapeQuitsWithStatusOne) {
  const Window window = start();
  ASSERT_NE(window, 0u);
  EXPECT_LT(countTorusColouredPixels(captureWindow(display_, window).rgb), 50);

  typeKeys(display_, window, "pL");
  EXPECT_TRUE(torusPixels(window, [](int count) { return count > 2000; }));

  typeKeySym(display_, window, XK_Escape);
  EXPECT_EQ(waitForExit(viewer_, 10000), 1);
}

TEST_F(Viewer, BundledMapGivesATextureAndEnvironmentMappingShowsIt) {
  std::filesystem::copy_file(VELKARIN_ASSETS "/env.ppm", folder_ + "/env.ppm");
  const Window window = start();
  ASSERT_NE(window, 0u);
  const std::string line = readOutput(viewer_, kStartTimeoutMs);
  EXPECT_TRUE(isNonZeroTextureLine(line)) << line;

  typeKeys(display_, window, "apL");  // hold the scene still, filled and unlit
  int plain = 0;
  EXPECT_TRUE(torusPixels(window, [&](int count) { return (plain = count) > 2000; }));
  typeKeys(display_, window, "e");
  EXPECT_TRUE(torusPixels(window, [&](int count) { return count < plain / 10; }))
      << "the map should cover the torus's plain colour";
}

TEST_F(Viewer, EveryMalformedEnvironmentMapGivesTextureZeroAndANormalRun) {
  for (const auto& file : std::filesystem::recursive_directory_iterator(VELKARIN_MALFORMED)) {
    if (!file.is_regular_file())
      continue;
    std::filesystem::copy_file(file.path(), folder_ + "/env.ppm",
                               std::filesystem::copy_options::overwrite_existing);
    const Window window = start();
    ASSERT_NE(window, 0u) << file.path();
    EXPECT_EQ(readOutput(viewer_, kStartTimeoutMs), "tex = 0\n") << file.path();
    EXPECT_TRUE(pictureChanges(window, captureWindow(display_, window))) << file.path();
    EXPECT_TRUE(isRunning(viewer_)) << file.path();
    stopViewer(viewer_);
  }
}

TEST_F(Viewer, SurvivesAStormOfRandomKeysAndStillQuitsOnEscape) {
  const Window window = start();
  ASSERT_NE(window, 0u);
  std::vector<KeySym> keys = {XK_Left,  XK_Right,  XK_Up,    XK_Down,      XK_F1,    XK_F12,
                              XK_Home,  XK_End,    XK_Prior, XK_Next,      XK_space, XK_Tab,
                              XK_comma, XK_period, XK_minus, XK_BackSpace, XK_Return};
  for (KeySym k = XK_a; k <= XK_z; ++k)
    keys.push_back(k);
  for (KeySym k = XK_A; k <= XK_Z; ++k)
    keys.push_back(k);
  for (KeySym k = XK_0; k <= XK_9; ++k)
    keys.push_back(k);
  std::mt19937 random(2026);  // fixed, so a failure can be replayed
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  for (int press = 0; press < 10000; ++press) {
    typeKeySym(display_, window, keys[pick(random)]);
  }
  EXPECT_TRUE(isRunning(viewer_));

  // Reset restarts the animation, so a running viewer shows movement again.
  typeKeys(display_, window, "r");
  EXPECT_TRUE(pictureChanges(window, captureWindow(display_, window)));
  EXPECT_TRUE(pictureChanges(window, captureWindow(display_, window)));

  typeKeySym(display_, window, XK_Escape);
  EXPECT_EQ(waitForExit(viewer_, 20000), 1);
}

TEST_F(Viewer, HelpAndVersionAnswerWithoutADisplay) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--help", "--env-map FILE"},
      {"-h", "Mouse: drag"},
      {"--version", "velkarin " VELKARIN_VERSION "\n"}};
  for (const auto& [option, text] : cases) {
    viewer_ = startViewer(folder_, {option}, {"DISPLAY"});
    EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), 0) << option;
    const std::string answer = readOutput(viewer_, 0);
    EXPECT_NE(answer.find(text), std::string::npos) << option;
    // Started by its full path, it names itself as a person would type it, in 79 columns.
    EXPECT_EQ(answer.rfind(option == "--version" ? "velkarin " : "Usage: velkarin [", 0), 0u);
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 79u) << line;
    }
    stopViewer(viewer_);
  }
}

TEST_F(Viewer, ABadCommandLineSaysWhatAndExitsWithTwoWithoutADisplay) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--env-map"},
        std::vector<std::string>{"--env-map", ""}, std::vector<std::string>{"--frames", "0"},
        std::vector<std::string>{"--frames", "-2"}, std::vector<std::string>{"--frames", "x"},
        std::vector<std::string>{"--frames", "2147483648"},
        std::vector<std::string>{"--frame-rate", "1001"},
        std::vector<std::string>{"--frame-rate", "0"}, std::vector<std::string>{"--keys", ""},
        std::vector<std::string>{"--keys", "b"}, std::vector<std::string>{"--screenshot", "a.png"},
        std::vector<std::string>{"-geometry", "100x100 "},
        std::vector<std::string>{"--headless", "--fullscreen"},
        std::vector<std::string>{"--headless", "-display", ":0"},
        std::vector<std::string>{"--headless", "-iconic"},
        std::vector<std::string>{"--gpu", "/dev/dri/renderD128"}}) {
    viewer_ = startViewer(folder_, args, {"DISPLAY"});
    const long pid = viewer_.pid;
    EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), 2) << args[0];
    const std::string errors = readErrors(viewer_, 0);
    EXPECT_NE(errors.find("'" + args[0] + "'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("--help"), std::string::npos) << errors;
    EXPECT_EQ(readOutput(viewer_, 0), "");
    EXPECT_EQ(findWindowByTitle(display_, kTitle, pid, 0), 0u);
    stopViewer(viewer_);
  }
}

namespace {

// The read end of a pipe holding the whole bundled map, its writer gone; the viewer, a child,
// inherits it and reads it as /dev/fd/N. -1 on failure.
int pipeHoldingTheBundledMap() {
  std::ifstream in(VELKARIN_ASSETS "/env.ppm", std::ios::binary);
  const std::string map(std::istreambuf_iterator<char>(in), {});
  int ends[2];
  if (pipe(ends) != 0 || fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(map.size())) < 0 ||
      write(ends[1], map.data(), map.size()) != static_cast<ssize_t>(map.size())) {
    return -1;
  }
  close(ends[1]);
  return ends[0];
}

}  // namespace

TEST_F(Viewer, ANamedMapIsReadFromAnyFolderAndARefusedOneSaysWhy) {
  const std::string tooLarge = folder_ + "/wide.ppm", hugeClaim = folder_ + "/huge.ppm";
  std::ofstream(tooLarge, std::ios::binary) << "P6\n40000 1\n255\n" << std::string(120000, 'x');
  // Refused from its header: read on, it would be refused as far shorter than it claims.
  std::ofstream(hugeClaim, std::ios::binary) << "P6\n20000 20000\n255\n" << std::string(48, 'x');
  const std::string fifo = folder_ + "/fifo.ppm", emptyFolder = folder_ + "/empty";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600) | mkdir(emptyFolder.c_str(), 0700), 0);
  const int pipeEnd = pipeHoldingTheBundledMap();
  ASSERT_GE(pipeEnd, 0);
  const std::string pipeWithData = "/dev/fd/" + std::to_string(pipeEnd);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {VELKARIN_ASSETS "/env.ppm", ""},
      {pipeWithData, ""},
      {fifo, "a pipe that nothing writes to"},  // and the start never waits for a writer
      {emptyFolder, "a folder with no PNG, JPEG or PPM map in it"},
      {VELKARIN_MALFORMED "/maximum-not-255/four_bit.ppm", "maximum value must be 255"},
      {VELKARIN_MALFORMED "/truncated/one_byte_short.ppm", "file ends before the pixel data"},
      {tooLarge, "larger than this GL accepts (max "},
      {hugeClaim, "larger than this GL accepts (max "},
      {VELKARIN_MALFORMED "/maximum-not-255/sixteen_bit.ppm",
       "maximum value must be 255: make an 8-bit map with ImageMagick's 'convert IN -depth 8"},
      {folder_ + "/missing.ppm", "No such file or directory"},
  };
  for (const auto& [map, reason] : cases) {
    viewer_ = startViewer(folder_, {"--env-map", map});
    const std::string line = readOutput(viewer_, kStartTimeoutMs);
    const std::string errors = readErrors(viewer_, 0);
    if (reason.empty()) {
      EXPECT_TRUE(isNonZeroTextureLine(line)) << line;
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_EQ(line, "tex = 0\n") << map;
      EXPECT_EQ(errors.rfind("velkarin: " + map + ": " + reason, 0), 0u) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    EXPECT_TRUE(isRunning(viewer_)) << map;
    stopViewer(viewer_);
  }
  close(pipeEnd);
}

TEST_F(Viewer, ALeftDragTurnsThePausedSceneAndARightDragDoesNot) {
  const Window window = start();
  ASSERT_NE(window, 0u);
  // Paused, filled and unlit: once the plain torus colour shows, every frame looks the same.
  typeKeys(display_, window, "apL");
  ASSERT_TRUE(torusPixels(window, [](int count) { return count > 2000; }));
  const RgbImage still = captureWindow(display_, window);

  dragPointer(display_, window, 3, 300, 80, 400, 120);
  // Wire-frame and filled again: after that the scene looks as before unless the drag turned it.
  typeKeys(display_, window, "p");
  EXPECT_TRUE(pictureChanges(window, still));
  typeKeys(display_, window, "p");
  EXPECT_TRUE(waitUntil([&] { return captureWindow(display_, window).rgb == still.rgb; },
                        kChangeTimeoutMs));

  dragPointer(display_, window, 1, 300, 80, 400, 120);
  EXPECT_TRUE(pictureChanges(window, still));
}

TEST_F(Viewer, FpsPrintsTheFrameRateEveryFiveSeconds) {
  viewer_ = startViewer(folder_, {"--fps"});
  EXPECT_EQ(readOutput(viewer_, kStartTimeoutMs), "tex = 0\n");
  const std::string line = readOutput(viewer_, 5000 + kStartTimeoutMs);
  EXPECT_TRUE(
      std::regex_match(line, std::regex(R"(\d+ frames in 5\.\d seconds = \d+\.\d{3} FPS; frame )"
                                        R"(times: median [\d.]+ ms, 99th percentile [\d.]+ ms, )"
                                        R"(max [\d.]+ ms\n)")))
      << line;
}

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(Viewer, AScriptedRunSavesTheFrameItEndsOnAndTheSameOnEveryRun) {
  std::filesystem::copy_file(VELKARIN_ASSETS "/env.ppm", folder_ + "/env.ppm");
  const RgbImage mapped = keyedShot("pfe", "40");
  const std::string mappedBytes = fileBytes(folder_ + "/shot.png");
  EXPECT_EQ(mapped.width, 620);
  EXPECT_EQ(mapped.height, 160);
  keyedShot("pfe", "40");
  EXPECT_EQ(fileBytes(folder_ + "/shot.png"), mappedBytes);
  EXPECT_NE(keyedShot("pf", "40").rgb, mapped.rgb);
  EXPECT_LT(countTorusColouredPixels(keyedShot("", "40").rgb), 50);  // the start's wire-frame
  // Paused at once, filled and unlit; and mapped.
  EXPECT_GT(countTorusColouredPixels(keyedShot("apL", "10").rgb), 2000);
  EXPECT_LT(countTorusColouredPixels(keyedShot("apLe", "10").rgb), 200);
  // 0 changes nothing at the start but draws at once: that frame is one of the three.
  EXPECT_EQ(keyedShot("0", "3").rgb, keyedShot("", "3").rgb);
  EXPECT_NE(keyedShot("", "4").rgb, keyedShot("", "3").rgb);
  // Each picture replaced the last whole, leaving nothing beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
  // A numbered name saves every frame, each the picture a run ending on it saves.
  const RgbImage frame37 = keyedShot("pfe", "37");
  std::filesystem::create_directory(folder_ + "/every");
  ASSERT_EQ(runToEnd({"--frames", "40", "--keys", "pfe", "--screenshot", "every/%02d.png"}), 0);
  RgbImage numbered;
  EXPECT_TRUE(readPng(folder_ + "/every/37.png", &numbered));
  EXPECT_EQ(numbered.rgb, frame37.rgb);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ + "/every"), {}), 40);
}

TEST_F(Viewer, SmoothEdgesBlendTheEdgesAndSayWhatGlGives) {
  // The flat-shaded torus's edges each blend into many new colours; asked for more samples
  // than GL has, the run says what it draws with.
  const auto colours = [&](const std::vector<std::string>& samples) {
    std::vector<std::string> args = {"-geometry", "800x400", "--keys", "p", "--frames", "40"};
    args.insert(args.end(), samples.begin(), samples.end());
    return countColours(shotOf(args).rgb);
  };
  const int jagged = colours({});
  EXPECT_GE(colours({"--samples", "4"}), 3 * jagged);
  EXPECT_GE(colours({"--samples", "2"}), 2 * jagged);
  EXPECT_GE(colours({"--samples", "16"}), 3 * jagged);
  EXPECT_TRUE(std::regex_match(readErrors(viewer_, 0),
                               std::regex("velkarin: this GL offers at most \\d+ samples a pixel; "
                                          "drawing with \\d+\n")));
}

TEST_F(Viewer, ScriptedKeysDoWhatTypedOnesDoAndUnpressedOnesAreNamed) {
  EXPECT_EQ(runToEnd({"--keys", "xxxxxx<left>", "--frames", "4"}), 0);
  EXPECT_EQ(
      readErrors(viewer_, 0),
      "velkarin: --frames 4 ended the run before these --keys were pressed: x\u00d74<left>\n");
  // The screen, photographed from outside, shows what the pictures show once the same keys,
  // arrows too, are typed into a paused viewer.
  const RgbImage paused = keyedShot("ap", "3");
  const RgbImage stepped = keyedShot("ap<right><right><right><right>ssss", "20");
  const Window window = start({"--keys", "ap"});
  ASSERT_NE(window, 0u);
  const auto shows = [&](const RgbImage& image) {
    return waitUntil([&] { return captureWindow(display_, window).rgb == image.rgb; },
                     kChangeTimeoutMs);
  };
  ASSERT_TRUE(shows(paused));
  for (int press = 0; press < 4; ++press) {
    typeKeySym(display_, window, XK_Right);
  }
  typeKeys(display_, window, "ssss");
  EXPECT_TRUE(shows(stepped));
  EXPECT_NE(stepped.rgb, paused.rgb);
}

TEST_F(Viewer, GlutsGeometryPlacesAndSizesTheWindow) {
  const std::vector<std::pair<std::string, WindowGeometry>> cases = {
      {"300x200+30+40", {30, 40, 300, 200}},
      {"+30+40", {30, 40, 620, 160}},
      {"300x200", {10, 60, 300, 200}},
  };
  for (const auto& [geometry, expected] : cases) {
    const Window window = start({"-geometry", geometry});
    ASSERT_NE(window, 0u) << geometry;
    const WindowGeometry g = windowGeometry(display_, window);
    EXPECT_EQ(std::vector<int>({g.x, g.y, g.width, g.height}),
              std::vector<int>({expected.x, expected.y, expected.width, expected.height}))
        << geometry;
    stopViewer(viewer_);
  }
}

TEST_F(Viewer, AScriptedRunQuitsOnEscapeAndSaysWhyAPictureCannotBeSaved) {
  EXPECT_EQ(runToEnd({"--keys", "p<esc>", "--frames", "9", "--screenshot", folder_ + "/a.png",
                      "--results", "quit.json", "--fps"}),
            1);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/a.png"));
  EXPECT_EQ(resultsOf(folder_ + "/quit.json")["exit_status"], 1);
  // Escape ends it as a cut is said: how far it got, and the whole run's line.
  EXPECT_EQ(readErrors(viewer_, 0), "velkarin: quit after 1 of 9 frames\n");
  EXPECT_TRUE(std::regex_match(readOutput(viewer_, 0),
                               std::regex(R"(tex = 0\n1 frame in \d+\.\d{3} seconds = .* FPS\n)")));
  std::filesystem::remove(folder_ + "/quit.json");
  const std::string fifo = folder_ + "/fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A name that can never be written is refused before the first of its frames is drawn (a
  // run of this many would outlast the wait); one that fails at the end still says why.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {folder_ + "/no/such/folder/a.png", "No such file or directory"},
      {folder_, "Is a directory"},
      {fifo, "a pipe or socket that nothing reads from"},
      {"/dev/full", "No space left on device"},
  };
  // The results file is refused where the picture is, and so is a numbered picture's folder.
  for (const auto& [file, reason] : cases) {
    const std::string frames = file == "/dev/full" ? "2" : "100000000";
    for (const std::string option : {"--screenshot", "--results"}) {
      EXPECT_EQ(runToEnd({"--frames", frames, option, file}), 1) << file;
      EXPECT_EQ(readErrors(viewer_, 0), "velkarin: " + file + ": " + reason + "\n");
    }
  }
  // A numbered sequence whose third picture cannot be written names it once, tries no later
  // frame again, and ends with status 1.
  const std::string sequence = folder_ + "/sequence";
  ASSERT_EQ(mkdir(sequence.c_str(), 0700) | mkdir((sequence + "/3.png").c_str(), 0700), 0);
  EXPECT_EQ(runToEnd({"--frames", "5", "--screenshot", sequence + "/%d.png"}), 1);
  EXPECT_EQ(readErrors(viewer_, 0),
            "velkarin: " + sequence + "/3.png: Is a directory; no more pictures saved\n");
  for (const char* saved : {"1.png", "2.png"}) {
    EXPECT_TRUE(std::filesystem::exists(sequence + "/" + saved)) << saved;
  }
  for (const char* tried : {"4.png", "5.png"}) {
    EXPECT_FALSE(std::filesystem::exists(sequence + "/" + tried)) << tried;
  }
  std::filesystem::remove_all(sequence);
  const std::string numbered = folder_ + "/no/such/folder/%d.png";
  EXPECT_EQ(runToEnd({"--frames", "100000000", "--screenshot", numbered}), 1);
  EXPECT_EQ(readErrors(viewer_, 0),
            "velkarin: " + folder_ + "/no/such/folder/1.png: No such file or directory\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(Viewer, APictureGoesThroughLinksAndIntoDevicesAndKeepsItsFilesMode) {
  const std::string target = folder_ + "/target.png";
  const std::string link = folder_ + "/link.png";
  std::ofstream(target) << "an older picture";
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(symlink("target.png", link.c_str()), 0);
  ASSERT_EQ(runToEnd({"--frames", "2", "--screenshot", link}), 0) << readErrors(viewer_, 0);
  RgbImage image;
  EXPECT_TRUE(readPng(target, &image));
  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // A device is written into, never replaced, even by the superuser.
  ASSERT_EQ(runToEnd({"--frames", "2", "--screenshot", "/dev/null"}), 0);
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

TEST_F(Viewer, ARunCutShortSaysHowFarItGotWritesItsResultsAndEndsWithANonZeroStatus) {
  // A map from a pipe whose writer never writes: a scripted run waits for it before its first
  // frame, so a signal then comes before any frame, without a race.
  const std::string stalled = folder_ + "/stalled.png";
  ASSERT_EQ(mkfifo(stalled.c_str(), 0600), 0);
  const int writer = open(stalled.c_str(), O_RDWR);  // held open, never written
  ASSERT_GE(writer, 0);
  const std::vector<std::string> budget = {"--frames", "100000000", "--screenshot", "s.png"};
  const struct {
    int signal;  // 0: the window closed
    std::string words;
    std::vector<std::string> args;
    bool beforeFirstFrame;
    std::string cut;  // how far it got, as said
  } cases[] = {
      {SIGINT, "interrupted (SIGINT)", budget, false, R"(\d+ of 100000000 frames?)"},
      {SIGTERM, "terminated (SIGTERM)", budget, false, R"(\d+ of 100000000 frames?)"},
      {SIGHUP, "hung up (SIGHUP)", budget, false, R"(\d+ of 100000000 frames?)"},
      {0, "window closed", budget, false, R"(\d+ of 100000000 frames?)"},
      {SIGINT,
       "interrupted (SIGINT)",
       {"--frames", "5", "--env-map", stalled},
       true,
       "0 of 5 frames"},
      {SIGTERM, "terminated (SIGTERM)", {}, false, R"(\d+ frames?)"},  // no budget at all
  };
  for (const auto& test : cases) {
    std::vector<std::string> args = test.args;
    args.insert(args.end(), {"--fps", "--results", "cut.json"});
    std::filesystem::remove(folder_ + "/cut.json");
    const Window window = start(args);
    ASSERT_NE(window, 0u) << test.words;
    if (!test.beforeFirstFrame) {
      ASSERT_TRUE(somethingDrawn(window)) << test.words;
    }
    if (test.signal != 0) {
      kill(viewer_.pid, test.signal);
    } else {
      closeWindow(display_, window);
    }
    const int status = test.signal != 0 ? 128 + test.signal : 1;
    EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), status) << test.words;
    const std::string words = std::regex_replace(test.words, std::regex(R"([()])"), R"(\$&)");
    const std::string errors = readErrors(viewer_, 0);
    EXPECT_TRUE(
        std::regex_match(errors, std::regex("velkarin: " + words + " after " + test.cut + R"(\n)")))
        << errors;
    const std::string output = readOutput(viewer_, 0);
    const std::string line = test.beforeFirstFrame
                                 ? R"(0 frames in 0\.000 seconds = 0\.000 FPS\n)"
                                 : R"(tex = 0\n\d+ frames? in \d+\.\d{3} seconds = .* FPS.*\n)";
    EXPECT_TRUE(std::regex_match(output, std::regex(line))) << output;
    EXPECT_EQ(resultsOf(folder_ + "/cut.json")["exit_status"], status) << test.words;
    stopViewer(viewer_);
  }
  close(writer);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/s.png"));
}

// Only the GL thread takes signals: every other thread of the viewer (the map reader's, the
// driver's) has them blocked, so that a signal can neither race with the run's record nor
// land during a file's hidden rename. And a person's run never waits for a map: one that does
// not come leaves the window drawing and Escape acting at once.
TEST_F(Viewer, OnlyTheGlThreadTakesSignalsAndAPersonsRunNeverWaitsForAMap) {
  const std::string stalled = folder_ + "/stalled.png";
  ASSERT_EQ(mkfifo(stalled.c_str(), 0600), 0);
  const int writer = open(stalled.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  std::ofstream(folder_ + "/env.ppm", std::ios::binary)
      << std::ifstream(VELKARIN_ASSETS "/env.ppm", std::ios::binary).rdbuf();
  stopViewer(viewer_);
  viewer_ = startViewer(folder_, {"env.ppm", "stalled.png"});
  const Window window = findWindowByTitle(display_, std::string(kTitle) + " - env.ppm (1/2)",
                                          viewer_.pid, kStartTimeoutMs);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(readOutput(viewer_, kStartTimeoutMs), "tex = 1\n");
  std::vector<std::string> threads;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(viewer_.pid) + "/task")) {
    if (task.path().filename() == std::to_string(viewer_.pid)) {
      continue;
    }
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line) && line.rfind("SigBlk:", 0) != 0) {
    }
    const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
    const unsigned long long stops =
        (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
    EXPECT_EQ(blocked & stops, stops) << task.path();
    threads.push_back(task.path().filename());
  }
  EXPECT_FALSE(threads.empty()) << "the map reader's thread is there";

  typeKeySym(display_, window, XK_Next);  // onto the map that never comes
  const RgbImage before = captureWindow(display_, window);
  EXPECT_TRUE(pictureChanges(window, before)) << "the window drew on";
  typeKeySym(display_, window, XK_Escape);
  EXPECT_EQ(waitForExit(viewer_, kChangeTimeoutMs), 1);
  close(writer);
}

// A window destroyed by another client while frames are drawn: the X error ends the run in
// the viewer's words, with its results, never a hang inside Xlib.
TEST_F(Viewer, AWindowDestroyedUnderTheRunEndsItWithItsResultsNeverAHang) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frames", "100000000", "--results", "x.json"},
        std::vector<std::string>{}}) {
    const Window window = start(args);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(somethingDrawn(window));
    XDestroyWindow(display_, window);
    XSync(display_, False);
    EXPECT_EQ(waitForExit(viewer_, kChangeTimeoutMs), 1) << args.size();
    const std::string errors = readErrors(viewer_, 0);
    EXPECT_EQ(errors.rfind("velkarin: the X server refused a request: ", 0), 0u) << errors;
    if (!args.empty()) {
      EXPECT_EQ(resultsOf(folder_ + "/x.json")["exit_status"], 1);
    }
    stopViewer(viewer_);
  }
}

TEST_F(Viewer, AScriptedRunNamesTheRendererReportsItsFrameRateAndKeepsItsPace) {
  ASSERT_EQ(runToEnd({"--frames", "200", "--fps", "--info", "--results", "r.json",
                      "--swap-interval", "1"}),
            0);
  const std::string info = readOutput(viewer_, 0);
  std::smatch figures;
  ASSERT_TRUE(std::regex_match(
      info, figures,
      std::regex(R"(GL_VENDOR = .+\nGL_RENDERER = (.+)\nGL_VERSION = .+\ntex = 0\n)"
                 R"(200 frames in (\d+\.\d{3}) seconds = (\d+\.\d{3}) FPS; frame times: )"
                 R"(median ([\d.]+) ms, 99th percentile ([\d.]+) ms, max ([\d.]+) ms\n)")))
      << info;
  const double seconds = std::stod(figures[2]);
  EXPECT_NEAR(std::stod(figures[3]) * seconds, 200.0, 1.0);
  EXPECT_LE(std::stod(figures[4]), std::stod(figures[5]));
  EXPECT_LE(std::stod(figures[5]), std::stod(figures[6]));
  EXPECT_LE(std::stod(figures[6]), seconds * 1000.0);
  // Xvfb's GLX offers no swap control: said once, and the results say nothing was obtained.
  const std::string noSwapControl =
      "velkarin: this display offers no way to set the swap interval; swapping as it does\n";
  EXPECT_EQ(readErrors(viewer_, 0), noSwapControl);
  const nlohmann::json results = resultsOf(folder_ + "/r.json");
  EXPECT_EQ(results["gl"]["renderer"], figures[1].str());
  EXPECT_EQ(results["window"], nlohmann::json({{"width", 620}, {"height", 160}}));
  EXPECT_EQ(results["swap_interval"],
            nlohmann::json({{"asked", 1}, {"obtained", nullptr}, {"extension", nullptr}}));
  EXPECT_EQ(results["frames"], 200);
  EXPECT_NEAR(results["fps"].get<double>() * results["seconds"].get<double>(), 200.0, 1.0);
  EXPECT_LE(results["frame_time_ms"]["median"], results["frame_time_ms"]["p99"]);
  EXPECT_LE(results["frame_time_ms"]["p99"], results["frame_time_ms"]["max"]);
  EXPECT_EQ(results["exit_status"], 0);
  // How the run was made, beside its figures; one clock reading for the line and the file.
  for (const char* field : {"version", "samples", "options", "format_version", "started_at",
                            "machine", "command_line", "environment", "frames_asked", "picture",
                            "fullscreen", "first_frame_seconds", "picture_seconds"}) {
    EXPECT_TRUE(results.contains(field)) << field;
  }
  for (const char* field : {"system", "release", "cpu", "cpus"}) {
    EXPECT_TRUE(results["machine"].contains(field)) << field;
  }
  EXPECT_EQ(results["frames_asked"], 200);
  EXPECT_EQ(results["environment"]["DISPLAY"], std::getenv("DISPLAY"));
  EXPECT_EQ(results["fps"].get<double>(), std::stod(figures[3]));
  EXPECT_NEAR(results["seconds"].get<double>(), seconds, 0.0005);

  // Zero is asked as any other interval: no waiting for refreshes, and said where not offered.
  ASSERT_EQ(runToEnd({"--frames", "2", "--swap-interval", "0", "--results", "r0.json"}), 0);
  EXPECT_EQ(readErrors(viewer_, 0), noSwapControl);
  EXPECT_EQ(resultsOf(folder_ + "/r0.json")["swap_interval"]["asked"], 0);

  // Paced: a load can slow the run, never hurry it past its grid; its rate is a benchmark's.
  ASSERT_EQ(runToEnd({"--frames", "120", "--fps", "--frame-rate", "60"}), 0);
  const std::string lines = readOutput(viewer_, 0);
  std::smatch last;
  ASSERT_TRUE(std::regex_search(
      lines, last, std::regex(R"((?:^|\n)120 frames in (\d+\.\d{3}) seconds = [\d.]+ FPS;.*\n$)")))
      << lines;
  EXPECT_GE(std::stod(last[1]), 2.0 - 0.002) << lines;  // 120 periods of a sixtieth
}

TEST_F(Viewer, FullscreenFillsTheScreenAndTheProjectionFollows) {
  const Window window = start({"--fullscreen"});
  ASSERT_NE(window, 0u);
  const int screen = DefaultScreen(display_);
  ASSERT_TRUE(waitUntil(
      [&] {
        const WindowGeometry g = windowGeometry(display_, window);
        return g.x == 0 && g.y == 0 && g.width == DisplayWidth(display_, screen) &&
               g.height == DisplayHeight(display_, screen);
      },
      kChangeTimeoutMs));
  typeKeys(display_, window, "apL");
  // Many times the ~7,000 pixels the torus covers in the usual window.
  EXPECT_TRUE(torusPixels(window, [](int count) { return count > 50000; }));

  // In a scripted run, from the first frame on: the unlit wire-frame of frame 1 spans the
  // screen (in the usual window its torus colour covers some 3,300 pixels).
  const std::string shot = folder_ + "/full.png";
  ASSERT_EQ(runToEnd({"--fullscreen", "--keys", "L", "--frames", "1", "--screenshot", shot}), 0);
  RgbImage image;
  ASSERT_TRUE(readPng(shot, &image));
  EXPECT_EQ(image.width, DisplayWidth(display_, screen));
  EXPECT_GT(countTorusColouredPixels(image.rgb), 20000);
}

TEST_F(Viewer, APacedRunDrawsTypedKeysAtOnce) {
  // Twenty tilts typed into a run paced at one frame a second show long before twenty frames
  // could have passed.
  const std::string tilted = folder_ + "/tilted.png";
  ASSERT_EQ(
      runToEnd({"--keys", "apL" + std::string(20, 'x'), "--frames", "44", "--screenshot", tilted}),
      0);
  RgbImage expected;
  ASSERT_TRUE(readPng(tilted, &expected));
  const Window window = start({"--keys", "apL", "--frame-rate", "1"});
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(torusPixels(window, [](int count) { return count > 2000; }));
  typeKeys(display_, window, std::string(20, 'x'));
  EXPECT_TRUE(waitUntil([&] { return captureWindow(display_, window).rgb == expected.rgb; },
                        kChangeTimeoutMs));

  // Nor does one typed just after a paced frame wait for the next, a second later, nor for the
  // run's tenth-of-a-second look between frames: lighting switched off shows the torus's plain
  // colour within 100 ms.
  const Window lit = start({"--keys", "p", "--frame-rate", "1"});
  ASSERT_NE(lit, 0u);
  ASSERT_TRUE(pictureChanges(lit, captureWindow(display_, lit)));  // the orbiting lights moved
  typeKeys(display_, lit, "L");
  constexpr int kWellBeforeTheNextFrameMs = 100;
  EXPECT_TRUE(
      waitUntil([&] { return countTorusColouredPixels(captureWindow(display_, lit).rgb) > 2000; },
                kWellBeforeTheNextFrameMs));
}

TEST_F(Viewer, AKeptSessionReplaysIntoThePictureItEndedOn) {
  const std::string kept = folder_ + "/kept.txt";
  const std::string seen = folder_ + "/seen.png";
  const Window window =
      start({"--record", kept, "--frames", "150", "--frame-rate", "30", "--screenshot", seen});
  ASSERT_NE(window, 0u);
  typeKeys(display_, window, "pf");
  typeKeySym(display_, window, XK_Right);
  dragPointer(display_, window, 1, 300, 80, 360, 110);
  typeKeys(display_, window, "ass");
  ASSERT_EQ(waitForExit(viewer_, kStartTimeoutMs), 0);
  const std::string session = fileBytes(kept);
  EXPECT_EQ(session.substr(session.size() - 8), "end 150\n");
  EXPECT_EQ(runToEnd({"--replay", kept, "--screenshot", folder_ + "/replayed.png"}), 0);
  EXPECT_EQ(fileBytes(folder_ + "/replayed.png"), fileBytes(seen)) << fileBytes(kept);

  // Killed mid-session, the viewer leaves whole lines that replay up to the last of them.
  const Window second = start({"--record", kept, "--frame-rate", "30"});
  ASSERT_NE(second, 0u);
  typeKeys(display_, second, "pfe");
  ASSERT_TRUE(waitUntil([&] { return fileBytes(kept).find(" key e\n") != std::string::npos; },
                        kChangeTimeoutMs));
  kill(viewer_.pid, SIGKILL);
  stopViewer(viewer_);
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_NE(entry.path().filename().string().rfind(".velkarin-", 0), 0u) << entry.path();
  }
  EXPECT_EQ(runToEnd({"--replay", kept}), 0);
  EXPECT_NE(readErrors(viewer_, 0).find("cut short"), std::string::npos);

  // A malformed session is refused by its line before any window opens.
  std::ofstream(kept) << "velkarin-session 1\n9 key p\n8 key f\n";
  viewer_ = startViewer(folder_, {"--replay", kept});
  const long pid = viewer_.pid;
  EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), 2);
  EXPECT_EQ(readErrors(viewer_, 0), "velkarin: " + kept +
                                        ": line 3: frame 8 comes before the frame of the event "
                                        "above it\n");
  EXPECT_EQ(findWindowByTitle(display_, kTitle, pid, 0), 0u);
}

namespace {

bool samePixel(const RgbImage& a, const RgbImage& b, std::size_t at) {
  return std::equal(&a.rgb[at], &a.rgb[at + 3], &b.rgb[at]);
}

}  // namespace

TEST_F(Viewer, TheReadoutIsTheSameOnEveryRunAndChangesThePictureOnlyWhereItStands) {
  std::filesystem::copy_file(VELKARIN_ASSETS "/env.ppm", folder_ + "/env.ppm");
  const RgbImage readout = shotOf({"--keys", "pfe", "--frames", "40", "--hud"});
  EXPECT_EQ(shotOf({"--keys", "pfe", "--frames", "40", "--hud"}).rgb, readout.rgb);
  const RgbImage plain = keyedShot("pfe", "40");
  // The switches stand in the top left corner, the figures in the top right; the torus and
  // its marker, in the middle, are left as they were.
  int differing[2] = {};  // in the switches' box and in the figures' box
  for (std::size_t at = 0; at < plain.rgb.size(); at += 3) {
    const int x = static_cast<int>(at / 3 % plain.width);
    const int y = static_cast<int>(at / 3 / plain.width);
    if (!samePixel(plain, readout, at)) {
      ++differing[x < plain.width / 2 ? 0 : 1];
      EXPECT_TRUE((x < 160 && y < 152) || (x >= 490 && y < 90)) << x << "," << y;
    }
  }
  EXPECT_GT(differing[0], 500);
  EXPECT_GT(differing[1], 500);
}

TEST_F(Viewer, TheReadoutGreysALightSwitchedOffAndKeepsItsFontInALowWindow) {
  const RgbImage plain = keyedShot("pfe", "40");
  const RgbImage readout = shotOf({"--keys", "pfe", "--frames", "40", "--hud"});
  // Within the figures' box, a light switched off after the first frame is not as it was.
  const RgbImage lightOff = shotOf({"--keys", "pfe1", "--frames", "40", "--hud"});
  int changedInFigures = 0;
  for (std::size_t at = 0; at < plain.rgb.size(); at += 3) {
    const bool inFigures = at / 3 % plain.width >= static_cast<std::size_t>(plain.width / 2);
    changedInFigures +=
        inFigures && !samePixel(plain, readout, at) && !samePixel(lightOff, readout, at);
  }
  EXPECT_GT(changedInFigures, 5);
  // The top of the switches' box is the same in a window too low to hold the font.
  const RgbImage low = shotOf({"--keys", "pfe", "--frames", "40", "--hud", "-geometry", "300x60"});
  for (int y = 4; y < 48; ++y) {
    for (int x = 4; x < 50; ++x) {
      ASSERT_TRUE(std::equal(&low.rgb[(static_cast<std::size_t>(y) * low.width + x) * 3],
                             &low.rgb[(static_cast<std::size_t>(y) * low.width + x) * 3 + 3],
                             &readout.rgb[(static_cast<std::size_t>(y) * readout.width + x) * 3]))
          << x << "," << y;
    }
  }
}

TEST_F(Viewer, TheShownMapIsReadAgainWhenItsFileChangesAndAHalfWrittenOneIsNotShown) {
  // The bundled map, and the same with every colour inverted: two pictures of one size.
  const std::string bundled = fileBytes(VELKARIN_ASSETS "/env.ppm");
  std::string inverted = bundled;
  const std::size_t pixels = bundled.size() - 256 * 256 * 3;  // past the header
  for (std::size_t at = pixels; at < inverted.size(); ++at) {
    inverted[at] = static_cast<char>(255 - static_cast<unsigned char>(inverted[at]));
  }
  const std::string map = folder_ + "/painted.ppm";
  const auto write = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  write(map, bundled);
  // Paused at once, then filled and mapped: from the fourth frame on, the picture a run of
  // ten frames ends on, which the window is seen to reach.
  const RgbImage still = shotOf({"--env-map", "painted.ppm", "--keys", "apfe", "--frames", "10"});
  const Window window = start({"--env-map", "painted.ppm", "--keys", "apfe"});
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(waitUntil([&] { return captureWindow(display_, window).rgb == still.rgb; },
                        kChangeTimeoutMs));

  // Half-written, as an editor's save is for a moment: said once, and the last picture stays.
  write(map, inverted.substr(0, inverted.size() / 2));
  std::string errors;
  ASSERT_TRUE(waitUntil(
      [&] {
        return (errors += readErrors(viewer_, 0)).find("showing it as it was") != errors.npos;
      },
      kChangeTimeoutMs))
      << errors;
  EXPECT_TRUE(waitUntil([&] { return captureWindow(display_, window).rgb == still.rgb; },
                        kChangeTimeoutMs));
  // Left broken for a while: the file is looked at again every second, and the change it is
  // stays said once. (Waiting is the point here: nothing is to come.)
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  // Rewritten in place, then replaced by a rename: each shown within a few seconds.
  write(map, inverted);
  EXPECT_TRUE(pictureChanges(window, still));
  write(folder_ + "/saved.tmp", bundled);
  ASSERT_EQ(std::rename((folder_ + "/saved.tmp").c_str(), map.c_str()), 0);
  EXPECT_TRUE(waitUntil([&] { return captureWindow(display_, window).rgb == still.rgb; },
                        kChangeTimeoutMs));
  errors += readErrors(viewer_, 0);
  EXPECT_EQ(errors,
            "velkarin: painted.ppm: file ends before the pixel data; showing it as it was\n");
}

namespace {

// A map of its own for a folder to step to: a diagonal blend of two colours, 64 × 64.
void writeBlendMap(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n64 64\n255\n";
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      out << static_cast<char>(x * 4) << static_cast<char>(200) << static_cast<char>(y * 4);
    }
  }
}

}  // namespace

TEST_F(Viewer, AHeadlessRunDrawsTheWindowsPicturesWithNoDisplayAtAll) {
  std::filesystem::copy_file(VELKARIN_ASSETS "/env.ppm", folder_ + "/env.ppm");
  std::filesystem::create_directory(folder_ + "/maps");
  std::filesystem::copy_file(VELKARIN_ASSETS "/env.ppm", folder_ + "/maps/a.ppm");
  writeBlendMap(folder_ + "/maps/b.ppm");
  const std::string session = VELKARIN_SOURCE "/tests/sessions/explored.txt";
  // Each run's picture, windowed and headless: the headless one with DISPLAY unset, or naming
  // a server that is not there.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "5"},
      {"-geometry", "1200x600", "--samples", "4", "--keys", "pfe", "--frames", "250"},
      {"--hud", "--keys", "pL3", "--frames", "30"},
      {"maps", "--keys", "fe<pagedown>", "--frames", "9"},
      {"--replay", session},
      {"--keys", "pfe<right>c", "--frames", "12", "--screenshot", "every/%02d.png"},
  };
  const std::vector<std::vector<std::string>> noDisplay = {{"DISPLAY"}, {"DISPLAY=:4242"}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::vector<std::string>& args = cases[i];
    const bool numbered = args.back() == "every/%02d.png";
    const std::string picture = numbered ? "every/07.png" : "shot.png";
    std::vector<std::string> windowed = args;
    if (!numbered) {
      windowed.insert(windowed.end(), {"--screenshot", "shot.png"});
    }
    std::filesystem::remove_all(folder_ + "/every");
    std::filesystem::create_directory(folder_ + "/every");
    ASSERT_EQ(runToEnd(windowed), 0) << args[0] << readErrors(viewer_, 0);
    RgbImage seen;
    ASSERT_TRUE(readPng(folder_ + "/" + picture, &seen));
    std::vector<std::string> headless = windowed;
    headless.insert(headless.begin(), "--headless");
    viewer_ = startViewer(folder_, headless, noDisplay[i % noDisplay.size()]);
    ASSERT_EQ(waitForExit(viewer_, kStartTimeoutMs), 0) << args[0] << readErrors(viewer_, 0);
    RgbImage drawn;
    ASSERT_TRUE(readPng(folder_ + "/" + picture, &drawn));
    ASSERT_EQ(drawn.rgb.size(), seen.rgb.size()) << "case " << i << ": " << args[0];
    std::size_t differing = 0;
    for (std::size_t at = 0; at < seen.rgb.size(); at += 3) {
      differing += samePixel(seen, drawn, at) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u) << "pixels differ in case " << i << ": " << args[0];
  }
}

TEST_F(Viewer, AHeadlessRunSaysHowItDrawsAndEndsAsAWindowedRunDoes) {
  ASSERT_EQ(runToEnd({"--headless", "--frames", "3", "--info", "--results", "r.json",
                      "--swap-interval", "1", "-geometry", "300x200+5+5"}),
            0);
  EXPECT_EQ(readErrors(viewer_, 0),
            "velkarin: -geometry's position is ignored: '--headless' has no window to place\n"
            "velkarin: option '--swap-interval' has no effect with '--headless': its frames are "
            "never shown\n");
  // GL's three lines, then how EGL draws: on the software renderer, or a GPU's render node.
  std::istringstream info(readOutput(viewer_, 0));
  std::vector<std::string> lines;
  for (std::string line; std::getline(info, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 5u) << info.str();
  EXPECT_EQ(lines[0].rfind("GL_VENDOR = ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("GL_VERSION = ", 0), 0u);
  const std::string platform = lines[3].substr(std::string("platform = ").size());
  EXPECT_TRUE(platform == "EGL surfaceless" ||
              platform.rfind("EGL device /dev/dri/renderD", 0) == 0)
      << lines[3];
  EXPECT_EQ(lines[4], "tex = 0");
  const nlohmann::json results = resultsOf(folder_ + "/r.json");
  EXPECT_EQ(results["gl"]["platform"], platform);
  EXPECT_EQ(results["window"], nlohmann::json({{"width", 300}, {"height", 200}}));
  EXPECT_EQ(results["options"]["headless"], true);

  // With no --frames it runs until a signal, which it answers as a windowed run does.
  viewer_ = startViewer(folder_, {"--headless", "--results", "r.json"}, {"DISPLAY"});
  ASSERT_TRUE(waitUntil(
      [&] {
        return std::filesystem::exists(folder_ + "/r.json") &&
               readOutput(viewer_, 100).find("tex = ") != std::string::npos;
      },
      kStartTimeoutMs));
  kill(viewer_.pid, SIGTERM);
  EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), 128 + SIGTERM);
  EXPECT_NE(readErrors(viewer_, 0).find("terminated (SIGTERM) after "), std::string::npos);
  EXPECT_EQ(resultsOf(folder_ + "/r.json")["exit_status"], 128 + SIGTERM);

  // Where EGL finds no driver to draw with, the viewer says so, by EGL's name for the error.
  viewer_ = startViewer(folder_, {"--headless", "--frames", "2"},
                        {"DISPLAY", "LIBGL_DRIVERS_PATH=" + folder_ + "/no-drivers"});
  EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), 1);
  const std::string noDriver = readErrors(viewer_, 0);
  EXPECT_NE(noDriver.find("velkarin: cannot draw without a display: "), std::string::npos);
  EXPECT_NE(noDriver.find(" (EGL_NOT_INITIALIZED)\n"), std::string::npos) << noDriver;

  // A GPU that is not there is named, with those that are.
  viewer_ = startViewer(folder_, {"--headless", "--gpu", folder_ + "/no-such-node"}, {"DISPLAY"});
  EXPECT_EQ(waitForExit(viewer_, kStartTimeoutMs), 1);
  EXPECT_NE(readErrors(viewer_, 0)
                .find("cannot draw without a display: no GPU EGL can draw on "
                      "has the render node " +
                      folder_ + "/no-such-node"),
            std::string::npos);
}
