#pragma once
// Sets a standalone puzzle going, as the gameplay manager does in a level: attaches the bag to
// the board, initializes the board and activates it for touches.

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class PipePanel;

class PuzzleStarter : public platform::Component {
 public:
  void setBoard(PipePanel* board);
  /// Name of the bag's data file under data/pipes/.
  void setBagName(std::string name) { _bagName = std::move(name); }

 protected:
  void start() override;

 private:
  platform::Ref<PipePanel> _board;
  std::string _bagName;
};
