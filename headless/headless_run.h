// A run with no window: its frames drawn through EGL into a buffer of the window's size, and a
// loop of its own in place of GLUT's.
#pragma once

#include <string>

#include "run/exit_status.h"
#include "run/run_state.h"
#include "scene/scene_state.h"

// The context (on the GPU named, or as openEglContext chooses), with its buffer of `width` by
// `height` that stands in for the window, and the calls the run makes of its window handed to
// it. None to go on, or the status to end with, having said why.
Outcome openHeadless(RunState& run, const std::string& gpu, int width, int height);

// Runs the frames, the timers and the signal look as GLUT's loop does for a window; ends only
// by exit, when the run ends.
[[noreturn]] void runHeadlessLoop(RunState& run, SceneState& scene);
