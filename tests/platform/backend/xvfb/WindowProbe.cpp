// A real window for tests under a virtual display: it shows one of a few known scenes, tells the
// harness (xvfb-window-test.sh) when it is on screen, takes whatever real input the harness sends
// through X, and checks what changed on screen itself, from the pixels it drew.
//
//   window_probe --scene button|puzzle --ready FILE --before PNG --after PNG [--plugs N]
//                [--frames-after-input N]
//
// Scene "button": a button in the middle of the window and a label "Taps 0" above it; the ready
// file holds the click on the button for the harness ('@' actions). The probe succeeds (exit 0)
// once the label says "Taps 1" and its pixels on screen differ from the ones shown before.
// Scene "puzzle": the game's "Puzzle" scene. The ready file holds a drag of a part from the bag onto
// the free OUT point at the end of the network; once the part plugs in (its log line written),
// the probe writes the next drag, N times (--plugs, default 1). It succeeds once N parts plugged in
// and the power text's pixels on screen differ from the ones shown before.
// Either fails (exit 1) when that does not happen within N frames (default 600) of the harness
// saying it sent the input. Bad options: 2.
//
// The probe and the harness wait for each other, never for time: the probe writes the number of
// frames it has run to FILE.frame after every frame (the harness holds a drag still for frames,
// not seconds), and the harness writes the steps it has sent to FILE.sent.

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/content/PowerReadout.h"
#include "game/content/PuzzleScene.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"

#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/Screenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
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
  int framesAfterInput = 600;
  int plugs = 1;
};

/// What a scene shows and how the probe knows the input arrived.
struct ProbeScene {
  /// The rectangle to compare, in screen pixels.
  std::function<Rect()> watchedArea;
  std::function<bool()> changed;
  /// The harness's next steps, in screen pixels from the lower-left (the probe turns them into
  /// window points); empty while there is nothing new to send.
  std::function<std::vector<std::pair<Vector2, Vector2>>()> nextSteps;
};

Rect areaOf(const RectTransform& rect) {
  const auto corners = rect.worldCorners();
  return Rect::minMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

RectTransform& place(const std::string& name, Transform& parent, Vector2 offset, Vector2 size) {
  auto& rect = *SceneObject::create<RectTransform>(name, parent).getComponent<RectTransform>();
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setAnchoredPosition(offset);
  rect.setSizeDelta(size);
  return rect;
}

ProbeScene buildButtonScene(Engine&, const ProbeOptions&) {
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
  scene.watchedArea = [labelRef] { return areaOf(labelRef->rectTransform()); };
  scene.changed = [labelRef] { return labelRef->text() == "Taps 1"; };
  Ref<RectTransform> buttonRef(&buttonRect);
  auto sent = std::make_shared<bool>(false);
  scene.nextSteps = [buttonRef, sent] {
    std::vector<std::pair<Vector2, Vector2>> steps;
    if (*sent) return steps;
    *sent = true;
    const Rect area = areaOf(*buttonRef);
    steps.emplace_back(area.center(), area.center());
    return steps;
  };
  return scene;
}

/// The puzzle as the game shows it; the harness drags parts as a player would.
struct PuzzleProbe {
  int wanted = 1;
  /// Log lines of parts plugging in, counted from the board's own log.
  int plugged = 0;
  /// The plug-ins already answered with a next drag.
  int answered = -1;
};

ProbeScene buildPuzzleProbe(Engine& engine, const ProbeOptions& options) {
  buildPuzzleScene(engine.activeScene());
  auto probe = std::make_shared<PuzzleProbe>();
  probe->wanted = options.plugs;
  Log::setSink([probe](LogLevel level, const std::string& message) {
    if (message.find("' connected to '") != std::string::npos) ++probe->plugged;
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "Error: " : "", message.c_str());
  });
  ProbeScene scene;
  scene.watchedArea = [] {
    const auto* text = findObjectOfType<Text>();
    return text ? areaOf(text->rectTransform()) : Rect();
  };
  scene.changed = [probe] {
    const auto* readout = findObjectOfType<PowerReadout>();
    const auto* text = findObjectOfType<Text>();
    return probe->plugged >= probe->wanted && readout && text && text->text() == PowerReadout::label(readout->power()) &&
           readout->power() != 1.0f;
  };
  scene.nextSteps = [probe] {
    std::vector<std::pair<Vector2, Vector2>> steps;
    const PipePanel* board = findObjectOfType<PipePanel>();
    if (!board || !board->camera() || probe->answered == probe->plugged || probe->plugged >= probe->wanted) return steps;
    // The end of the network: the free OUT point of the part plugged in last (the root's at first).
    std::set<const ConnectPoint*> taken;
    const Pipe* last = board->rootPipe();
    for (const Pipe* pipe : board->pipes()) {
      if (pipe->isConnected() && pipe->targetOUT()) taken.insert(pipe->targetOUT());
    }
    for (const Pipe* pipe : board->pipes()) {
      if (pipe != board->rootPipe() && pipe->isConnected() && pipe->targetOUT() && taken.count(pipe->targetOUT())) {
        bool feedsAnother = false;
        for (const ConnectPoint* out : pipe->OUTs()) feedsAnother = feedsAnother || taken.count(out) > 0;
        if (!feedsAnother) last = pipe;
      }
    }
    const ConnectPoint* free = nullptr;
    for (const ConnectPoint* out : last ? last->OUTs() : std::vector<ConnectPoint*>{}) {
      if (!free && !taken.count(out)) free = out;
    }
    const Pipe* part = nullptr;
    for (const Pipe* pipe : board->pipes()) {
      if (!part && pipe != board->rootPipe() && !pipe->isConnected()) part = pipe;
    }
    if (!free || !part) return steps;
    const Camera& camera = *board->camera();
    const auto screen = [&camera](Vector3 world) {
      const Vector3 point = camera.worldToScreenPoint(world);
      return Vector2(point.x, point.y);
    };
    probe->answered = probe->plugged;
    steps.emplace_back(screen(part->transform().position()), screen(free->transform().position()));
    return steps;
  };
  return scene;
}

using SceneBuilder = ProbeScene (*)(Engine&, const ProbeOptions&);

/// The scenes a probe can show, by name; null for an unknown name.
SceneBuilder sceneBuilder(const std::string& name) {
  if (name == "button") return buildButtonScene;
  if (name == "puzzle") return buildPuzzleProbe;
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
    else if (name == "--frames-after-input") options.framesAfterInput = std::atoi(value.c_str());
    else if (name == "--plugs") options.plugs = std::atoi(value.c_str());
    else return "unknown option '" + name + "'";
  }
  if (!sceneBuilder(options.scene)) return "--scene must be 'button' or 'puzzle', not '" + options.scene + "'";
  if (options.plugs < 1) return "--plugs needs a positive number of parts";
  if (options.readyFile.empty() || options.beforePng.empty() || options.afterPng.empty()) {
    return "--ready, --before and --after are needed";
  }
  if (options.framesAfterInput < 1) return "--frames-after-input needs a positive number of frames";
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

/// Writes `text` to `path` whole: under another name first, then renamed, so a reader never sees half.
void writeWhole(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  std::ofstream(partial) << text;
  std::rename(partial.c_str(), path.c_str());
}

/// The file's text without its last line end; empty when there is none.
std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

int run(const ProbeOptions& options) {
  SdlWindow window(SdlWindow::Options{"window probe", 540, 960, false, false, {}});
  window.setSwapInterval(1);
  GlesRenderer renderer;
  Engine engine;
  // The pipe parts' connection points are triggers.
  engine.addModule(std::make_unique<PhysicsWorld>());
  engine.createScene("Probe");
  window.updateScreen();
  const ProbeScene scene = sceneBuilder(options.scene)(engine, options);

  auto drawFrame = [&] {
    const SdlWindow::Requests requests = window.pumpEvents(engine);
    engine.frame();
    renderer.render(window.drawableWidth(), window.drawableHeight());
    return requests;
  };
  auto capture = [&] { return Screenshot::capture(window.drawableWidth(), window.drawableHeight()); };

  std::optional<Screenshot> before;
  int framesSinceChange = -1;
  std::string stepsWritten;  // the harness's steps, as last written
  int framesSinceSent = -1;  // frames since the harness said it sent them; -1 until it has
  for (int frame = 0; framesSinceSent <= options.framesAfterInput; ++frame) {
    if (drawFrame().quit) break;
    writeWhole(options.readyFile + ".frame", std::to_string(frame + 1) + "\n");
    if (framesSinceSent >= 0) {
      ++framesSinceSent;
    } else if (!stepsWritten.empty() && readText(options.readyFile + ".sent") == stepsWritten) {
      framesSinceSent = 0;
    }
    if (frame == 10) {
      before = capture();
      if (!before->writePng(options.beforePng)) return 1;
    }
    if (before) {
      // The harness sends input from now on, in window points from the top-left; it runs each new
      // content of the ready file once.
      const auto steps = scene.nextSteps();
      if (!steps.empty()) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window.handle(), &windowWidth, &windowHeight);
        const auto point = [&](Vector2 pixel) {
          const float x = pixel.x * static_cast<float>(windowWidth) / static_cast<float>(window.drawableWidth());
          const float y = (static_cast<float>(window.drawableHeight()) - pixel.y) * static_cast<float>(windowHeight) /
                          static_cast<float>(window.drawableHeight());
          return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
        };
        std::string text;
        for (const auto& [from, to] : steps) {
          text += (from.x == to.x && from.y == to.y) ? "click " + point(from) : "drag " + point(from) + " " + point(to);
          text += ";";
        }
        writeWhole(options.readyFile, text + "\n");
        stepsWritten = text;
        framesSinceSent = -1;
      }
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
  Log::error("[probe] No change within {0} frames of the input", options.framesAfterInput);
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
