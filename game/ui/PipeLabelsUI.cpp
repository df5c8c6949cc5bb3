#include "game/ui/PipeLabelsUI.h"

#include "framework/core/OrvelExtensions.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace {
/// Large enough for "+10" at the font size, so the text never wraps.
const platform::Vector2 kLabelSize(200.0f, 90.0f);
/// Matches the game screen's canvases, so the labels scale with the rest of the interface.
const platform::Vector2 kReferenceResolution(1080.0f, 1920.0f);
}  // namespace

PipeLabelsUI& PipeLabelsUI::build(platform::Scene& scene) {
  platform::SceneObject& canvasObject = platform::SceneObject::create<platform::RectTransform>("PipeLabelsCanvas", scene);
  canvasObject.addComponent<platform::Canvas>().setSortingOrder(kSortingOrder);
  auto& scaler = canvasObject.addComponent<platform::CanvasScaler>();
  scaler.setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(kReferenceResolution);
  scaler.setMatchWidthOrHeight(0.5f);
  return canvasObject.addComponent<PipeLabelsUI>();
}

void PipeLabelsUI::setBoard(PipePanel* board) { _board = board; }

std::string PipeLabelsUI::label(const Pipe& pipe) {
  // A Multiply part hands the whole value to each of its OUT points, so its factor is their
  // count; the bags author its value as 0, which the power computation does not read.
  if (pipe.OP() == OP::Multiply) return "x" + std::to_string(pipe.OUTs().size());
  return "+" + std::to_string(pipe.Value());
}

platform::Text* PipeLabelsUI::labelOf(const Pipe& pipe) const {
  for (const Label& each : _labels) {
    if (each.pipe.get() == &pipe) return each.text.get();
  }
  return nullptr;
}

// The game builds the player rocket, and with it the board, after this canvas.
void PipeLabelsUI::onEnable() {
  Orvel::OrvelExtensions::addListener(
      *this, Events::PLAYER_CREATED,
      Orvel::EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &PipeLabelsUI::onPlayerCreated));
}

void PipeLabelsUI::onDisable() {
  Orvel::OrvelExtensions::removeListener(
      *this, Events::PLAYER_CREATED,
      Orvel::EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &PipeLabelsUI::onPlayerCreated));
}

void PipeLabelsUI::onPlayerCreated(platform::Object*, Orvel::Event<Events::Payload::PLAYER_CREATED>& event) {
  if (platform::Transform* rocket = event.data) _playerBoard = rocket->sceneObject().getComponentInChildren<PipePanel>(true);
}

void PipeLabelsUI::lateUpdate() {
  PipePanel* board = _board ? _board.get() : _playerBoard.get();
  std::vector<Pipe*> parts;
  if (board) {
    for (Pipe* pipe : board->pipes()) {
      if (pipe != board->rootPipe()) parts.push_back(pipe);
    }
  }
  // A level load brings a new bag; the parts' values never change once authored.
  if (!matches(parts)) rebuild(parts);
  // The labels read with the grid: the race shows the network without them, over the rocket.
  const bool gridShown = board && board->isGridShown();
  for (Label& each : _labels) place(each, gridShown);
}

bool PipeLabelsUI::matches(const std::vector<Pipe*>& parts) const {
  if (parts.size() != _labels.size()) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (_labels[i].pipe.get() != parts[i] || !_labels[i].text) return false;
  }
  return true;
}

void PipeLabelsUI::rebuild(const std::vector<Pipe*>& parts) {
  for (Label& each : _labels) {
    if (platform::Text* text = each.text.get()) platform::Object::destroy(text->sceneObject());
  }
  _labels.clear();
  for (Pipe* pipe : parts) _labels.push_back(Label{pipe, &createText(*pipe)});
}

platform::Text& PipeLabelsUI::createText(const Pipe& pipe) {
  platform::SceneObject& object = platform::SceneObject::create<platform::RectTransform>("PipeLabel", transform());
  auto& rect = static_cast<platform::RectTransform&>(object.transform());
  rect.setSizeDelta(kLabelSize);
  auto& text = object.addComponent<platform::Text>();
  text.setText(label(pipe));
  text.setFontSize(kFontSize);
  text.setColor(platform::Color::white());
  // Edged in ink like the screen's texts, but opaque: white on a green or orange part reads at 4.5:1
  // with it even where the edge lies over a light part or the ground.
  text.setOutline(platform::Color(0.10f, 0.06f, 0.16f, 1.0f), static_cast<float>(kFontSize) * 0.07f);
  text.setAlignment(platform::TextAnchor::MiddleCenter);
  // The parts underneath are picked by touch.
  text.setRaycastTarget(false);
  return text;
}

platform::Vector3 PipeLabelsUI::centreOf(const Pipe& pipe) {
  // A part's cells lie at (-column, -row) from its origin in the board frame.
  const std::vector<platform::Vector2>& cells = pipe.areaCovered();
  platform::Vector3 sum;
  for (const platform::Vector2& cell : cells) sum = sum + platform::Vector3(-cell.x, -cell.y, 0.0f);
  const platform::Vector3 local = cells.empty() ? sum : sum / static_cast<float>(cells.size());
  return pipe.transform().transformPoint(local);
}

void PipeLabelsUI::place(Label& label, bool gridShown) {
  platform::Text* text = label.text.get();
  Pipe* pipe = label.pipe.get();
  if (!text) return;
  platform::Camera* camera = platform::Camera::live();
  bool shown = gridShown && pipe && camera && pipe->sceneObject().activeInHierarchy();
  platform::Vector3 point;
  if (shown) {
    point = camera->worldToScreenPoint(centreOf(*pipe));
    shown = point.z > 0.0f;
  }
  if (shown) text->transform().setPosition(platform::Vector3(point.x, point.y, 0.0f));
  if (text->sceneObject().activeSelf() != shown) text->sceneObject().setActive(shown);
}
