#include "game/autoplay/LayoutReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameData.h"
#include "game/flow/GameStateSO.h"
#include "game/flow/GameplayManager.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "game/ui/PipeLabelsUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

namespace {

/// Below this a canvas group's alpha hides what it holds.
constexpr float kVisibleAlpha = 0.01f;
/// Frames for a phase's widgets to come in (their entrance lasts at most 0.35 s) and the bag's
/// parts to settle in their homes.
constexpr int kSettleFrames = 40;
/// Edges closer than this (points) do not count as an overlap: neighbours drawn edge to edge.
constexpr float kTouching = 0.5f;

/// Screen pixels from the lower-left to points from the top-left.
Rect toPoints(float xMin, float yMin, float xMax, float yMax) {
  const float scale = platform::Screen::pixelsPerPoint();
  const float height = static_cast<float>(platform::Screen::height());
  return Rect::minMaxRect(xMin / scale, (height - yMax) / scale, xMax / scale, (height - yMin) / scale);
}

Rect safeInPoints() {
  const Rect safe = platform::Screen::safeArea();
  return toPoints(safe.xMin(), safe.yMin(), safe.xMax(), safe.yMax());
}

Rect pointsOf(const platform::RectTransform& rect) {
  const std::array<Vector3, 4> corners = rect.worldCorners();
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vector3& corner : corners) {
    xMin = std::min(xMin, corner.x);
    xMax = std::max(xMax, corner.x);
    yMin = std::min(yMin, corner.y);
    yMax = std::max(yMax, corner.y);
  }
  return toPoints(xMin, yMin, xMax, yMax);
}

bool visible(const platform::SceneObject& object) {
  return object.activeInHierarchy() && platform::CanvasGroup::effectAt(object).alpha > kVisibleAlpha;
}

bool shows(const platform::Text& text) {
  return text.isActiveAndEnabled() && text.color().a > kVisibleAlpha &&
         text.text().find_first_not_of(" \n") != std::string::npos && visible(text.sceneObject());
}

/// The glyphs' box: the lines laid out in the text's rectangle, carried to the screen.
Rect drawnPoints(const platform::Text& text) {
  const auto& rect = static_cast<const platform::RectTransform&>(text.transform());
  const platform::TextLayout layout = text.layout();
  const Rect local = rect.rect();
  if (layout.lines().empty() || local.width <= 0.0f || local.height <= 0.0f) return pointsOf(rect);
  const auto font = text.font();
  const float size = static_cast<float>(layout.fontSize());
  float xMin = local.xMax(), xMax = local.xMin();
  for (const platform::TextLine& line : layout.lines()) {
    xMin = std::min(xMin, line.baselineStart.x);
    xMax = std::max(xMax, line.baselineStart.x + line.width);
  }
  const float yMax = layout.lines().front().baselineStart.y + font->ascent(size);
  const float yMin = layout.lines().back().baselineStart.y - font->descent(size);
  // The rectangle's corners on the screen; a local point goes there by its fractions.
  const std::array<Vector3, 4> corners = rect.worldCorners();
  const auto onScreen = [&](float x, float y) {
    const float u = (x - local.xMin()) / local.width;
    const float v = (y - local.yMin()) / local.height;
    return Vector2(corners[0].x + u * (corners[3].x - corners[0].x) + v * (corners[1].x - corners[0].x),
                   corners[0].y + u * (corners[3].y - corners[0].y) + v * (corners[1].y - corners[0].y));
  };
  const Vector2 low = onScreen(xMin, yMin);
  const Vector2 high = onScreen(xMax, yMax);
  return toPoints(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y));
}

bool cutOff(const platform::Text& text) { return !text.layout().fits(); }

std::string pathOf(const platform::Transform& transform, const platform::Transform& root) {
  std::string path = transform.sceneObject().name();
  for (const platform::Transform* at = transform.parent(); at && at != &root; at = at->parent()) {
    path = at->sceneObject().name() + "/" + path;
  }
  return path;
}

/// Whether a text shows at or below `transform`.
bool holdsText(const platform::Transform& transform) {
  const platform::SceneObject& object = transform.sceneObject();
  if (!visible(object)) return false;
  if (const platform::Text* text = object.getComponent<platform::Text>(); text && shows(*text)) return true;
  for (int i = 0; i < transform.childCount(); ++i) {
    if (holdsText(transform.child(i))) return true;
  }
  return false;
}

/// A panel: an image with texts drawn on it (a box, a result picture), which is what the player
/// sees as the texts' place; the texts and any boxes inside it belong to it.
bool isPanel(const platform::Transform& transform) {
  const platform::Image* image = transform.sceneObject().getComponent<platform::Image>();
  return image && image->isActiveAndEnabled() && image->color().a > kVisibleAlpha && holdsText(transform);
}

/// Walks a canvas's tree: buttons, toggles and panels with the texts inside them, then texts of
/// their own.
void collectCanvas(const platform::Canvas& canvas, const std::string& phase, std::vector<LayoutReport::Element>& out) {
  const platform::Transform& root = canvas.transform();
  const Rect safe = safeInPoints();
  const std::function<void(const platform::Transform&, LayoutReport::Element*)> walk =
      [&](const platform::Transform& transform, LayoutReport::Element* owner) {
        const platform::SceneObject& object = transform.sceneObject();
        if (!visible(object)) return;
        const auto* rect = dynamic_cast<const platform::RectTransform*>(&transform);
        LayoutReport::Element* holder = owner;
        if (rect && !owner) {
          const char* kind = object.getComponent<platform::Toggle>() ? "toggle"
                             : object.getComponent<platform::Button>() ? "button"
                             : isPanel(transform)                      ? "text"
                                                                       : nullptr;
          if (kind) {
            out.push_back({phase, kind, pathOf(transform, root), pointsOf(*rect), safe, false});
            holder = &out.back();
          }
        }
        if (const platform::Text* text = object.getComponent<platform::Text>(); text && rect && shows(*text)) {
          if (holder) {
            holder->textCutOff = holder->textCutOff || cutOff(*text);
          } else {
            out.push_back({phase, "text", pathOf(transform, root), drawnPoints(*text), safe, cutOff(*text)});
          }
        }
        // Nothing is added below a button or a panel (its texts are its own), so `holder` stays put.
        for (int i = 0; i < transform.childCount(); ++i) walk(transform.child(i), holder);
      };
  walk(root, nullptr);
}

/// The box on the screen around every renderer of the part, as the live camera sees it.
bool projectedPoints(const Pipe& pipe, const platform::Camera& camera, Rect& out) {
  bool any = false;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (platform::MeshRenderer* renderer : pipe.sceneObject().getComponentsInChildren<platform::MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const platform::Bounds bounds = renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 screen = camera.worldToScreenPoint(bounds.corner(corner));
      if (screen.z <= 0.0f) return false;  // behind the camera: not on the screen
      if (!any) {
        xMin = xMax = screen.x;
        yMin = yMax = screen.y;
        any = true;
      }
      xMin = std::min(xMin, screen.x);
      xMax = std::max(xMax, screen.x);
      yMin = std::min(yMin, screen.y);
      yMax = std::max(yMax, screen.y);
    }
  }
  if (any) out = toPoints(xMin, yMin, xMax, yMax);
  return any;
}

/// The parts a finger can take: the bag's and the board's, while the board takes touches.
void collectParts(const std::string& phase, std::vector<LayoutReport::Element>& out) {
  GameplayManager* gameplay = GameplayManager::instance();
  PipePanel* panel = gameplay ? gameplay->pipePanel() : nullptr;
  const platform::Camera* camera = platform::Camera::live();
  if (!panel || !panel->isActive() || !camera) return;
  for (Pipe* pipe : panel->pipes()) {
    if (pipe == panel->rootPipe() || !pipe->sceneObject().activeInHierarchy()) continue;
    Rect rect;
    // A part behind the camera is off the screen: reported as a point outside it.
    if (!projectedPoints(*pipe, *camera, rect)) rect = Rect(-1.0f, -1.0f, 0.0f, 0.0f);
    out.push_back({phase, "part", pipe->sceneObject().name(), rect, safeInPoints(), false});
  }
}

bool overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() - kTouching && b.xMin() < a.xMax() - kTouching && a.yMin() < b.yMax() - kTouching &&
         b.yMin() < a.yMax() - kTouching;
}

bool inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

std::string describe(const LayoutReport::Element& element) {
  return fmt::format("{0} '{1}' ({2:.1f}, {3:.1f}, {4:.1f} x {5:.1f})", element.kind, element.name, element.rect.x,
                     element.rect.y, element.rect.width, element.rect.height);
}

double rounded(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

nlohmann::json rectJson(const Rect& rect) {
  return nlohmann::json::array({rounded(rect.x), rounded(rect.y), rounded(rect.width), rounded(rect.height)});
}

}  // namespace

std::vector<LayoutReport::Element> LayoutReport::collect(const std::string& phase) {
  std::vector<Element> elements;
  for (platform::Canvas* canvas : platform::findObjectsOfType<platform::Canvas>()) {
    if (!canvas->isRootCanvas()) continue;
    // A part's label belongs to its part, which is listed with its projected bounds.
    if (canvas->getComponent<PipeLabelsUI>()) continue;
    collectCanvas(*canvas, phase, elements);
  }
  collectParts(phase, elements);
  return elements;
}

LayoutReport::Run LayoutReport::play(platform::Engine& engine, PipeCatalog catalog) {
  Run run;
  AutoPlayer bot(engine, std::move(catalog));
  const auto settle = [&engine] {
    for (int i = 0; i < kSettleFrames; ++i) engine.advance(AutoPlayer::SECONDS_PER_FRAME);
  };
  const auto take = [&run](const char* phase) {
    const std::vector<Element> found = collect(phase);
    run.elements.insert(run.elements.end(), found.begin(), found.end());
  };
  // Adds what a later moment of a phase shows that was not listed yet; the parts stay as listed.
  const auto takeMore = [&run](const char* phase) {
    for (const Element& later : collect(phase)) {
      const auto listed = std::find_if(run.elements.begin(), run.elements.end(), [&later](const Element& element) {
        return element.phase == later.phase && element.name == later.name;
      });
      if (later.kind != "part" && listed == run.elements.end()) run.elements.push_back(later);
    }
  };
  // Each step waits for its phase to be on and the camera's move to be over.
  const auto idleIn = [&engine](GamePhase phase) {
    const int limit = static_cast<int>(5.0 / AutoPlayer::SECONDS_PER_FRAME);
    for (int i = 0; i < limit; ++i) {
      GameplayManager* gameplay = GameplayManager::instance();
      if (gameplay && gameplay->rocket() && !gameplay->isBusy() &&
          GameData::current().gameState().gamePhase == phase) {
        return true;
      }
      engine.advance(AutoPlayer::SECONDS_PER_FRAME);
    }
    return false;
  };
  if (!idleIn(GamePhase::InitialPhase)) {
    run.failures.push_back("the level did not load");
    return run;
  }
  settle();
  take("initial");
  if (!bot.tapToStart() || !idleIn(GamePhase::PuzzlePhase)) {
    run.failures.push_back("the puzzle did not begin");
    return run;
  }
  settle();
  take("puzzle");
  if (bot.buildNetwork() < 2.0f) {
    run.failures.push_back("the board's power did not reach 2");
    return run;
  }
  // What the puzzle shows once the power allows a race (the RACE button) must keep clear of the
  // bag's parts where they wait: it joins the phase, the parts as they were.
  settle();
  takeMore("puzzle");
  if (!bot.startRace()) {
    run.failures.push_back("the race did not begin");
    return run;
  }
  settle();
  take("race");
  // And what the race shows while the first hold runs the start sequence (its gauge).
  bot.holdFor(kSettleFrames);
  takeMore("race");
  bot.liftFinger();
  if (!bot.flyToFinish()) {
    run.failures.push_back("the level was not won");
    return run;
  }
  settle();
  take("end");
  return run;
}

std::string LayoutReport::line(const Element& element) {
  nlohmann::ordered_json json;
  json["phase"] = element.phase;
  json["kind"] = element.kind;
  json["name"] = element.name;
  json["rect"] = rectJson(element.rect);
  json["safe"] = rectJson(element.safe);
  return json.dump();
}

std::vector<std::string> LayoutReport::problems(const std::vector<Element>& elements) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    const std::string where = element.phase + ": " + describe(element);
    if (!inside(element.rect, element.safe)) {
      found.push_back(fmt::format("{0} is not inside the safe area ({1:.1f}, {2:.1f}, {3:.1f} x {4:.1f})", where,
                                  element.safe.x, element.safe.y, element.safe.width, element.safe.height));
    }
    if (element.kind != "text" &&
        (element.rect.width < MIN_TOUCH_POINTS - 0.05f || element.rect.height < MIN_TOUCH_POINTS - 0.05f)) {
      found.push_back(fmt::format("{0} is smaller than a {1:g} x {1:g} point touch target", where, MIN_TOUCH_POINTS));
    }
    if (element.textCutOff) found.push_back(where + " has a text that does not fit its box");
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      const Element& other = elements[j];
      if (other.phase != element.phase) continue;
      if (element.kind == "part" && other.kind == "part") continue;  // parts plug in side by side
      if (overlap(element.rect, other.rect)) found.push_back(where + " overlaps " + describe(other));
    }
  }
  return found;
}
