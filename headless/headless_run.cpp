#include "headless/headless_run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "files/complaint.h"
#include "headless/egl_context.h"
#include "render/glut_drawing.h"
#include "run/kept_session.h"
#include "run/run.h"
#include "run/run_end.h"
#include "run/run_maps.h"

namespace {

// The size of the buffer that stands in for the window: the process's one.
PixelSize size;

// The run the exit handler finishes the kept session of.
RunState* keptRun = nullptr;

// Nothing shows the frame: it is handed to GL, whose driver draws it while the next is built,
// as a window's swap lets it, and holds back a frame that runs too far ahead.
void finishFrame() {
  glFlush();
}

PixelSize bufferSize() {
  return size;
}

void noTitle(const std::string&) {}

void atExitFinishRecord() {
  finishRecord(*keptRun);
}

// A timer of the loop: when it is next due, if it runs.
struct Timer {
  bool running = false;
  double due = 0.0;
};

void startTimer(Timer& timer, double now, double seconds) {
  timer.running = true;
  timer.due = now + seconds;
}

bool isDue(const Timer& timer, double now) {
  return timer.running && now >= timer.due;
}

double millisecondsToSeconds(unsigned ms) {
  return ms / 1000.0;
}

// Sleeps until the first timer is due, or the signal look's tenth of a second has passed.
void restUntilDue(const Timer& maps, const Timer& pace, double now) {
  double until = now + windowLookSeconds();
  for (const Timer* timer : {&maps, &pace}) {
    if (timer->running) {
      until = std::min(until, timer->due);
    }
  }
  if (until > now) {
    std::this_thread::sleep_for(std::chrono::duration<double>(until - now));
  }
}

}  // namespace

Outcome openHeadless(RunState& run, const std::string& gpu, int width, int height) {
  const HeadlessContext context = openEglContext(gpu, width, height);
  if (!context.problem.empty()) {
    complain("cannot draw without a display: " + context.problem);
    return ExitStatus::CannotDraw;
  }
  if (!context.note.empty()) {
    complain(context.note);
  }
  size = {width, height};
  drawWithoutGlut();
  useWindow(run, {finishFrame, bufferSize, bufferSize, noTitle, lookUpEgl, context.platform});
  return std::nullopt;
}

void runHeadlessLoop(RunState& run, SceneState& scene) {
  Timer maps;
  Timer pace;
  if (const unsigned first = startMapWatch(run); first > 0) {
    startTimer(maps, secondsNow(), millisecondsToSeconds(first));
  }
  beginRun(run, false);
  if (keepsSession(run)) {
    keptRun = &run;
    std::atexit(atExitFinishRecord);
  }
  if (pacesItsFrames(run)) {
    startTimer(pace, secondsNow(), 0.0);
  }
  for (;;) {
    stopIfAsked(run);
    const double now = secondsNow();
    if (takeMapsHurried(run)) {
      startTimer(maps, now, millisecondsToSeconds(kMapAwaitedMs));
    }
    if (isDue(maps, now)) {
      startTimer(maps, now, millisecondsToSeconds(mapTimerTick(run, scene)));
    }
    if (isDue(pace, now)) {
      startTimer(pace, now, paceTick(run, scene));
    }
    switch (idleFrame(run)) {
      case IdleFrame::Run:
        runFrame(run, scene);
        break;
      case IdleFrame::Plain:
        plainFrame(run, scene);
        break;
      case IdleFrame::None:
        restUntilDue(maps, pace, secondsNow());
        break;
    }
  }
}
