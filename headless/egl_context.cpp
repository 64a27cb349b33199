#include "headless/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr EGLint kMostDevices = 32;
constexpr EGLint kWindowDepthBits = 32;
constexpr EGLint kLeastDepthBits = 24;

// The device extensions' entry points, where EGL has them.
struct DeviceCalls {
  PFNEGLQUERYDEVICESEXTPROC queryDevices = nullptr;
  PFNEGLQUERYDEVICESTRINGEXTPROC queryDeviceString = nullptr;
};

bool hasExtension(const char* extensions, std::string_view name) {
  if (extensions == nullptr) {
    return false;
  }
  const std::string_view all(extensions);
  for (std::size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) {
      return true;
    }
  }
  return false;
}

const char* clientExtensions() {
  return eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
}

DeviceCalls deviceCalls() {
  DeviceCalls calls;
  if (hasExtension(clientExtensions(), "EGL_EXT_device_enumeration") &&
      hasExtension(clientExtensions(), "EGL_EXT_device_query")) {
    calls.queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    calls.queryDeviceString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(
        eglGetProcAddress("eglQueryDeviceStringEXT"));
  }
  return calls;
}

// A GPU EGL can draw on, by its render node.
struct Gpu {
  EGLDeviceEXT device;
  std::string renderNode;
};

// Every device with a render node: GPUs, not the software renderer, which has none.
std::vector<Gpu> gpus() {
  const DeviceCalls calls = deviceCalls();
  std::vector<Gpu> found;
  if (calls.queryDevices == nullptr || calls.queryDeviceString == nullptr) {
    return found;
  }
  EGLDeviceEXT devices[kMostDevices];
  EGLint count = 0;
  if (!calls.queryDevices(kMostDevices, devices, &count)) {
    return found;
  }
  for (EGLint i = 0; i < count; ++i) {
    const char* extensions = calls.queryDeviceString(devices[i], EGL_EXTENSIONS);
    if (!hasExtension(extensions, "EGL_EXT_device_drm_render_node")) {
      continue;
    }
    if (const char* node = calls.queryDeviceString(devices[i], EGL_DRM_RENDER_NODE_FILE_EXT)) {
      found.push_back({devices[i], node});
    }
  }
  return found;
}

// Two names of one file (a link to a render node, say) name one GPU.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(a, b, error);
}

std::string nodesOf(const std::vector<Gpu>& found) {
  std::string nodes;
  for (const Gpu& gpu : found) {
    nodes += (nodes.empty() ? "" : ", ") + gpu.renderNode;
  }
  return nodes.empty() ? "none" : nodes;
}

// How near a config is to a window's as Mesa makes them (8-bit RGB, no alpha, a 32-bit depth
// buffer, no stencil, one sample): lower is nearer; negative for one that will not do.
int distanceFromWindow(EGLDisplay display, EGLConfig config) {
  const auto value = [&](EGLint attribute) {
    EGLint found = 0;
    eglGetConfigAttrib(display, config, attribute, &found);
    return found;
  };
  if (value(EGL_RED_SIZE) != 8 || value(EGL_GREEN_SIZE) != 8 || value(EGL_BLUE_SIZE) != 8 ||
      value(EGL_DEPTH_SIZE) < kLeastDepthBits || value(EGL_SAMPLES) != 0) {
    return -1;
  }
  return (value(EGL_ALPHA_SIZE) != 0) + (value(EGL_DEPTH_SIZE) != kWindowDepthBits) +
         (value(EGL_STENCIL_SIZE) != 0);
}

// The pixel-buffer config for desktop GL nearest a window's.
bool chooseConfig(EGLDisplay display, EGLConfig* chosen) {
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count < 1) {
    return false;
  }
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  int nearest = -1;
  for (EGLint i = 0; i < count; ++i) {
    const int distance = distanceFromWindow(display, configs[i]);
    if (distance >= 0 && (nearest < 0 || distance < nearest)) {
      nearest = distance;
      *chosen = configs[i];
    }
  }
  return nearest >= 0;
}

// EGL's errors, by the names its headers give them, from EGL_SUCCESS (0x3000) on.
const char* const kEglErrors[] = {
    "EGL_SUCCESS",       "EGL_NOT_INITIALIZED", "EGL_BAD_ACCESS",        "EGL_BAD_ALLOC",
    "EGL_BAD_ATTRIBUTE", "EGL_BAD_CONFIG",      "EGL_BAD_CONTEXT",       "EGL_BAD_CURRENT_SURFACE",
    "EGL_BAD_DISPLAY",   "EGL_BAD_MATCH",       "EGL_BAD_NATIVE_PIXMAP", "EGL_BAD_NATIVE_WINDOW",
    "EGL_BAD_PARAMETER", "EGL_BAD_SURFACE",     "EGL_CONTEXT_LOST",
};

// What failed, and EGL's error for it: by its name, or its number where EGL has no name for it.
std::string eglWords(const std::string& what) {
  const EGLint error = eglGetError();
  if (error == EGL_SUCCESS) {
    return what;  // EGL refused nothing: what it has does not fit
  }
  const EGLint index = error - EGL_SUCCESS;
  if (index >= 0 && index < static_cast<EGLint>(std::size(kEglErrors))) {
    return what + " (" + kEglErrors[index] + ")";
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
  return what + " (EGL error " + code + ")";
}

// Desktop GL's compatibility profile, the fixed-function pipeline the viewer draws with, made
// current on a pixel buffer of the window's size.
void makeContext(EGLDisplay display, int width, int height, HeadlessContext& context) {
  EGLConfig config = nullptr;
  if (!eglBindAPI(EGL_OPENGL_API) || !chooseConfig(display, &config)) {
    context.problem = eglWords(context.platform +
                               " offers no desktop GL with 8-bit RGB and a "
                               "depth buffer in a pixel buffer");
    return;
  }
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  const EGLSurface surface = eglCreatePbufferSurface(display, config, size);
  if (surface == EGL_NO_SURFACE) {
    context.problem = eglWords(context.platform + " made no pixel buffer of " +
                               std::to_string(width) + " × " + std::to_string(height));
    return;
  }
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  const EGLContext made = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (made == EGL_NO_CONTEXT) {
    context.problem = eglWords(context.platform + " made no GL compatibility context");
    return;
  }
  if (!eglMakeCurrent(display, surface, surface, made)) {
    context.problem = eglWords(context.platform + " could not make its context current");
  }
}

// A context on `display`, of the platform named in words.
HeadlessContext openOn(EGLDisplay display, const std::string& platform, int width, int height) {
  HeadlessContext context;
  context.platform = platform;
  EGLint major = 0;
  EGLint minor = 0;
  if (display == EGL_NO_DISPLAY) {
    context.problem = eglWords(platform + " gave no display");
  } else if (!eglInitialize(display, &major, &minor)) {
    context.problem = eglWords(platform + " could not be initialised");
  } else {
    makeContext(display, width, height, context);
  }
  return context;
}

// Mesa's surfaceless platform: its software renderer, or the first GPU it finds.
HeadlessContext openSurfaceless(int width, int height) {
  if (!hasExtension(clientExtensions(), "EGL_MESA_platform_surfaceless")) {
    return {"", "EGL here has neither a GPU to draw on nor Mesa's surfaceless platform", ""};
  }
  return openOn(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
                "EGL surfaceless", width, height);
}

}  // namespace

HeadlessContext openEglContext(const std::string& gpu, int width, int height) {
  const std::vector<Gpu> found = gpus();
  for (const Gpu& candidate : found) {
    if (!gpu.empty() && !sameFile(gpu, candidate.renderNode)) {
      continue;
    }
    HeadlessContext context =
        openOn(eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, candidate.device, nullptr),
               "EGL device " + candidate.renderNode, width, height);
    if (!gpu.empty() || context.problem.empty()) {
      return context;
    }
    // A GPU this user cannot draw on (its node closed to them, say) leaves the software one.
    HeadlessContext software = openSurfaceless(width, height);
    if (software.problem.empty()) {
      software.note = context.problem + "; drawing on the surfaceless platform instead";
    }
    return software;
  }
  if (!gpu.empty()) {
    return {"",
            "no GPU EGL can draw on has the render node " + gpu +
                " (those it has: " + nodesOf(found) + ")",
            ""};
  }
  return openSurfaceless(width, height);
}

GlEntry lookUpEgl(const char* name) {
  return reinterpret_cast<GlEntry>(eglGetProcAddress(name));
}
