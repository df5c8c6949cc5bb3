#pragma once
// The operation of every pipe part on the screen ("+3", "x2"): coloured blocks alone do not tell
// a player which part adds and which multiplies. One text per part of the watched board, on a
// screen-space canvas of its own, placed late every frame over the part as the live camera sees
// it. A label is hidden while its part is hidden or behind the camera, or the board's grid is
// hidden (before the puzzle and in the race), and never catches a touch,
// so picking and dragging the parts underneath works as without labels. The root part, which
// only passes the base power on, has none.
//
// The board is the one set, or else the board of the player rocket the game announces.

#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace platform {
class Scene;
}

class Pipe;
class PipePanel;

class PipeLabelsUI : public platform::Component {
 public:
  /// In reference-resolution units of the canvas scaler: readable on a one-cell part.
  static constexpr int kFontSize = 56;
  /// Below the game screen's canvases, so menus and panels cover the labels.
  static constexpr int kSortingOrder = -1;

  /// A screen-space canvas scaled like the game screen, carrying the labels' component.
  static PipeLabelsUI& build(platform::Scene& scene);

  void setBoard(PipePanel* board);
  /// "+3" for a Plus part of value 3; "x2" for a Multiply part with two OUT points (a capped
  /// one, which ends the flow, reads "x0").
  static std::string label(const Pipe& pipe);
  /// The label shown over `pipe`, null for the root or a part not on the watched board.
  platform::Text* labelOf(const Pipe& pipe) const;
  std::size_t labelCount() const { return _labels.size(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  struct Label {
    platform::Ref<Pipe> pipe;
    platform::Ref<platform::Text> text;
  };

  void onPlayerCreated(platform::Object* sender, Orvel::Event<Events::Payload::PLAYER_CREATED>& event);
  /// Whether the labels are still those of exactly `parts`, in order.
  bool matches(const std::vector<Pipe*>& parts) const;
  void rebuild(const std::vector<Pipe*>& parts);
  platform::Text& createText(const Pipe& pipe);
  static void place(Label& label, bool gridShown);
  /// The middle of the cells a part covers, in the world: where its label goes.
  static platform::Vector3 centreOf(const Pipe& pipe);

  platform::Ref<PipePanel> _board;
  /// From the player rocket's announcement; used when no board was set.
  platform::Ref<PipePanel> _playerBoard;
  std::vector<Label> _labels;
};
