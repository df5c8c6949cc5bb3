// A real window for tests under a virtual display: it shows one of a few known scenes, tells the
// harness (xvfb-window-test.sh) when it is on screen, takes whatever real input the harness sends
// through X, and checks what changed on screen itself, from the pixels it drew.
//
//   window_probe --scene button --ready FILE --before PNG --after PNG [--timeout SECONDS]
//
// Scene "button": a button in the middle of the window and a label "Taps 0" above it; the ready
// file holds the click on the button for the harness ('@' actions). The probe succeeds (exit 0) once the label says "Taps 1" and its pixels on screen differ from the ones
// shown before; it fails (exit 1) when that does not happen within the timeout. Bad options: 2.

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/Screenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

struct ProbeOptions {
  std::string scene;
  std::string readyFile;
  std::string beforePng;
  std::string afterPng;
  double timeoutSeconds = 20.0;
};

/// What a scene shows and how the probe knows the input arrived.
struct ProbeScene {
  /// The rectangle to compare, in screen pixels.
  std::function<Rect()> watchedArea;
  std::function<bool()> changed;
  /// Where the harness's pointer goes, in screen pixels (from the lower-left).
  std::function<Vector2()> target;
};

RectTransform& place(const std::string& name, Transform& parent, Vector2 offset, Vector2 size) {
  auto& rect = *SceneObject::create<RectTransform>(name, parent).getComponent<RectTransform>();
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setAnchoredPosition(offset);
  rect.setSizeDelta(size);
  return rect;
}

ProbeScene buildButtonScene() {
  auto& canvas = SceneObject::create<RectTransform>("Canvas").addComponent<Canvas>();
  RectTransform& labelRect = place("Label", canvas.transform(), {0.0f, 150.0f}, {400.0f, 80.0f});
  Text& label = labelRect.sceneObject().addComponent<Text>();
  label.setText("Taps 0");
  label.setFontSize(48);
  label.setAlignment(TextAnchor::MiddleCenter);
  label.setColor(Color::white());
  RectTransform& buttonRect = place("Button", canvas.transform(), {0.0f, 0.0f}, {240.0f, 120.0f});
  buttonRect.sceneObject().addComponent<Image>().setColor({0.2f, 0.5f, 0.9f, 1.0f});
  auto& button = buttonRect.sceneObject().addComponent<Button>();
  Ref<Text> labelRef(&label);
  auto taps = std::make_shared<int>(0);
  button.onClick().addListener([labelRef, taps] {
    if (Text* text = labelRef.get()) text->setText("Taps " + std::to_string(++*taps));
  });
  ProbeScene scene;
  scene.watchedArea = [labelRef] {
    const auto corners = labelRef->rectTransform().worldCorners();
    return Rect::minMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  };
  scene.changed = [labelRef] { return labelRef->text() == "Taps 1"; };
  Ref<RectTransform> buttonRef(&buttonRect);
  scene.target = [buttonRef] {
    const auto corners = buttonRef->worldCorners();
    return Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  };
  return scene;
}

using SceneBuilder = ProbeScene (*)();

/// The scenes a probe can show, by name; null for an unknown name.
SceneBuilder sceneBuilder(const std::string& name) {
  if (name == "button") return buildButtonScene;
  return nullptr;
}

std::optional<std::string> parse(const std::vector<std::string>& arguments, ProbeOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size()) return name + " needs a value";
    const std::string& value = arguments[++i];
    if (name == "--scene") options.scene = value;
    else if (name == "--ready") options.readyFile = value;
    else if (name == "--before") options.beforePng = value;
    else if (name == "--after") options.afterPng = value;
    else if (name == "--timeout") options.timeoutSeconds = std::atof(value.c_str());
    else return "unknown option '" + name + "'";
  }
  if (!sceneBuilder(options.scene)) return "--scene must be 'button', not '" + options.scene + "'";
  if (options.readyFile.empty() || options.beforePng.empty() || options.afterPng.empty()) {
    return "--ready, --before and --after are needed";
  }
  if (!(options.timeoutSeconds > 0.0)) return "--timeout needs a positive number of seconds";
  return std::nullopt;
}

/// How many pixels of `area` differ clearly between two pictures of the same size.
int changedPixels(const Screenshot& before, const Screenshot& after, Rect area) {
  int changed = 0;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
      const Color a = before.pixel(x, y);
      const Color b = after.pixel(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.5f) ++changed;
    }
  }
  return changed;
}

int run(const ProbeOptions& options) {
  SdlWindow window(SdlWindow::Options{"window probe", 540, 960, false, false});
  window.setSwapInterval(1);
  GlesRenderer renderer;
  Engine engine;
  engine.createScene("Probe");
  window.updateScreen();
  const ProbeScene scene = sceneBuilder(options.scene)();

  auto drawFrame = [&] {
    const SdlWindow::Requests requests = window.pumpEvents(engine);
    engine.frame();
    renderer.render(window.drawableWidth(), window.drawableHeight());
    return requests;
  };
  auto capture = [&] { return Screenshot::capture(window.drawableWidth(), window.drawableHeight()); };

  std::optional<Screenshot> before;
  int framesSinceChange = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
  for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
    if (drawFrame().quit) break;
    if (frame == 10) {
      before = capture();
      if (!before->writePng(options.beforePng)) return 1;
      // The harness sends input from now on, to the target in window points from the top-left.
      int windowWidth = 0, windowHeight = 0;
      SDL_GetWindowSize(window.handle(), &windowWidth, &windowHeight);
      const Vector2 target = scene.target();
      const float x = target.x * static_cast<float>(windowWidth) / static_cast<float>(window.drawableWidth());
      const float y = (static_cast<float>(window.drawableHeight()) - target.y) * static_cast<float>(windowHeight) /
                      static_cast<float>(window.drawableHeight());
      std::ofstream(options.readyFile) << "click " << static_cast<int>(x) << " " << static_cast<int>(y) << "\n";
    }
    if (before && framesSinceChange < 0 && scene.changed()) framesSinceChange = 0;
    if (framesSinceChange >= 0 && ++framesSinceChange > 3) {
      const Screenshot after = capture();
      if (Result<void> written = after.writePng(options.afterPng); !written) {
        Log::error("[probe] {0}", written.error());
        return 1;
      }
      const int changed = changedPixels(*before, after, scene.watchedArea());
      if (changed < 50) {
        Log::error("[probe] The input arrived but only {0} pixels of the watched area changed on screen", changed);
        return 1;
      }
      Log::info("[probe] {0} pixels of the watched area changed on screen", changed);
      return 0;
    }
    window.swap();
  }
  Log::error("[probe] No change within {0} seconds", options.timeoutSeconds);
  if (before) (void)capture().writePng(options.afterPng);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  ProbeOptions options;
  if (const auto error = parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::fprintf(stderr, "window_probe: %s\n", error->c_str());
    return 2;
  }
  try {
    return run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_probe: %s\n", error.what());
    return 1;
  }
}
