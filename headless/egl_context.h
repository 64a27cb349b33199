// A GL context with no window system: EGL on a GPU's render node (EGL's device platform) where
// there is one, else on Mesa's surfaceless platform (its software renderer, or the first GPU).
// Desktop GL's compatibility profile, current on this thread, drawing into a pixel buffer of
// the window's size made as Mesa makes a window's: 8-bit RGB, no alpha, a 32-bit depth buffer.
// A window-system buffer and not a framebuffer object, since GL draws those upside down from a
// window's, and a line's pixels may then differ from the window's where it is rounded.
#pragma once

#include <string>

#include "scene/gl_headers.h"

struct HeadlessContext {
  std::string platform;  // how it draws, in words: "EGL device /dev/dri/renderD128"
  std::string problem;   // why there is no context; empty when there is one
  std::string note;      // why the GPU chosen was passed over for the software renderer
};

// The context, on the GPU whose render node is `gpu` (a path, as /dev/dri/renderD128), or, with
// `gpu` empty, on the first GPU with a render node, else (or where that GPU gives no context)
// on the surfaceless platform; its buffer `width` by `height` pixels.
HeadlessContext openEglContext(const std::string& gpu, int width, int height);

// GL's entry points beyond 1.1, as EGL looks them up.
GlEntry lookUpEgl(const char* name);
