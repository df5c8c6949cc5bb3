// Thousands of scripted touches on the board, from a fixed seed: random presses and moves, and
// drags that sweep a part into a cell from every side. After every frame the occupancy table must
// be the one rebuilt from where the parts are, the power the one computed afresh from the
// network's links, and no part may rest unplugged on the cell an open OUT point feeds.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/PuzzleBoardFixture.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace pipe_panel_random_touch_test {

using platform::Vector2;
using platform::Vector3;

/// The table as the parts' positions give it: every part on the board frame except the one held
/// unplugged covers its cells. Counts how many parts cover each cell.
std::array<std::array<int, 5>, 5> coverage(const PipePanel& board) {
  std::array<std::array<int, 5>, 5> covered{};
  const Pipe* heldLoose = board.isHolding() && !board.isConnected() ? board.pickedPipe() : nullptr;
  for (const Pipe* pipe : board.pipes()) {
    if (pipe == heldLoose || pipe->transform().parent() != board.boardFrame()) continue;
    const Vector3 local = pipe->transform().localPosition();
    const float column = std::nearbyint(2.0f - local.x);
    const float row = std::nearbyint(-local.y);
    bool onBoard = true;
    for (const Vector2& cell : pipe->areaCovered()) {
      const float c = column + cell.x;
      const float r = row + cell.y;
      onBoard = onBoard && c >= 0 && c < 5 && r >= 0 && r < 5;
    }
    if (!onBoard) continue;
    for (const Vector2& cell : pipe->areaCovered()) {
      ++covered[static_cast<std::size_t>(row + cell.y)][static_cast<std::size_t>(column + cell.x)];
    }
  }
  return covered;
}

/// Power from the links alone: an open OUT lets its value out, a Plus part multiplies by its value
/// plus one, the branches add up, the root's OUTs compound.
float powerThrough(const ConnectPoint& out, float value, int& reached) {
  if (!out.hasConnection() || !out.connectedPipe()) return value;
  const Pipe& next = *out.connectedPipe();
  ++reached;
  const float passed = next.OP() == OP::Plus ? value * static_cast<float>(next.Value() + 1) : value;
  float sum = 0.0f;
  for (const ConnectPoint* each : next.OUTs()) sum += powerThrough(*each, passed, reached);
  return sum;
}

struct BagCase {
  const char* bag;
  std::uint64_t seed;
};
void PrintTo(const BagCase& c, std::ostream* os) { *os << c.bag; }

class RandomTouches : public PuzzleBoardFixture, public ::testing::WithParamInterface<BagCase> {
 protected:
  RandomTouches() : PuzzleBoardFixture(GetParam().bag), random(GetParam().seed) {}

  /// Somewhere worth putting a finger: on a part, on an open OUT of the network, on a cell (a
  /// little off its centre at times), or anywhere on the screen.
  Vector2 somewhere() {
    const int kind = random.range(0, 10);
    const std::vector<Pipe*> pipes = board->pipes();
    if (kind < 3) {
      const Pipe& pipe = *pipes[static_cast<std::size_t>(random.range(0, static_cast<int>(pipes.size())))];
      return screenOfWorld(pipe.transform().position());
    }
    if (kind < 6) {
      std::vector<const ConnectPoint*> open;
      for (const Pipe* pipe : pipes) {
        if (!pipe->isConnected()) continue;
        for (const ConnectPoint* out : pipe->OUTs()) {
          if (!out->hasConnection()) open.push_back(out);
        }
      }
      if (!open.empty()) {
        const ConnectPoint& out = *open[static_cast<std::size_t>(random.range(0, static_cast<int>(open.size())))];
        return screenOfWorld(out.transform().position()) + jitter(20.0f);
      }
    }
    if (kind < 9) {
      return screenAt(cell(random.range(-1, 6), random.range(-1, 6))) + jitter(kind == 8 ? 60.0f : 0.0f);
    }
    return Vector2(random.range(0.0f, static_cast<float>(platform::Screen::width())),
                   random.range(0.0f, static_cast<float>(platform::Screen::height())));
  }
  Vector2 jitter(float pixels) { return Vector2(random.range(-pixels, pixels), random.range(-pixels, pixels)); }

  /// A drag as a hand makes it: press on a part (anywhere on its cell), sweep it in from a few
  /// cells away on one side of a target cell (mostly one an open OUT point feeds) and stop
  /// somewhere inside that cell, a few pixels a frame.
  void approachDrag() {
    const std::vector<Pipe*> pipes = board->pipes();
    Pipe& pipe = *pipes[static_cast<std::size_t>(random.range(1, static_cast<int>(pipes.size())))];
    std::vector<Vector3> targets;
    for (const Pipe* each : pipes) {
      if (!each->isConnected()) continue;
      for (const ConnectPoint* out : each->OUTs()) {
        if (!out->hasConnection()) targets.push_back(board->boardFrame()->inverseTransformPoint(out->transform().position()));
      }
    }
    const Vector3 target = targets.empty() || random.range(0, 4) == 0
                               ? cell(random.range(0, 5), random.range(0, 5))
                               : targets[static_cast<std::size_t>(random.range(0, static_cast<int>(targets.size())))];
    static const Vector3 kSides[] = {{0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
    const Vector3 side = kSides[random.range(0, 4)];
    const Vector3 grab(random.range(-0.4f, 0.4f), random.range(-0.4f, 0.4f), 0.0f);
    const Vector3 start = target + side * random.range(2.0f, 5.0f) + Vector3(side.y, side.x, 0.0f) * random.range(-1.0f, 1.0f);
    // Short of the centre on the near side, or past it, but inside the cell.
    const Vector3 stop = target + side * random.range(-0.2f, 0.48f) + Vector3(side.y, side.x, 0.0f) * random.range(-0.48f, 0.48f);
    const Vector3 home = board->boardFrame()->inverseTransformPoint(pipe.transform().position());
    finger.press(screenAt(home + grab));
    randomFrame();
    Vector3 at = home;
    for (const Vector3& next : {start, stop}) {
      const int steps = random.range(3, 12);
      for (int i = 1; i <= steps && !HasFatalFailure(); ++i) {
        finger.moveTo(screenAt(at + (next - at) * (static_cast<float>(i) / static_cast<float>(steps)) + grab));
        randomFrame();
      }
      at = next;
    }
    finger.release();
    for (int f = random.range(1, 3); f > 0 && !HasFatalFailure(); --f) randomFrame();
  }

  /// One frame of a random length: no physics step, one, or two.
  void randomFrame() {
    static constexpr double kLengths[] = {0.005, 1.0 / 60.0, 0.02, 0.04};
    step(kLengths[random.range(0, 4)]);
    ++framesRun;
    check();
  }

  void check() {
    const std::array<std::array<int, 5>, 5> covered = coverage(*board);
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 5; ++column) {
        const int count = covered[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        ASSERT_LE(count, 1) << "two parts on cell " << column << "," << row << " after frame " << framesRun;
        ASSERT_EQ(board->table5x5()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], count == 0)
            << "cell " << column << "," << row << " after frame " << framesRun << "\n" << describe();
      }
    }
    float power = 1.0f;
    int reached = 0;
    for (const ConnectPoint* out : rootPipe().OUTs()) power = powerThrough(*out, power, reached);
    ASSERT_FLOAT_EQ(board->power(), power) << "after frame " << framesRun << "\n" << describe();
    int connected = 0;
    for (const Pipe* pipe : board->pipes()) connected += pipe != &rootPipe() && pipe->isConnected();
    ASSERT_EQ(connected, reached) << "a part counts as connected outside the network, frame " << framesRun << "\n"
                                  << describe();
    ASSERT_FLOAT_EQ(readout->power(), power);
    // A part at rest on the cell an open OUT point feeds is plugged in there.
    for (const Pipe* pipe : board->pipes()) {
      if (pipe == &rootPipe() || pipe->isConnected() || pipe->isPicked() || pipe->transform().parent() != board->boardFrame())
        continue;
      const Vector3 at = PipePanel::snappedPositionOnBoard(PipePanel::mappedPosition(pipe->transform().localPosition()));
      if (PipePanel::isOutsideOfBoard(at, pipe->areaCovered())) continue;
      for (const Pipe* upstream : board->pipes()) {
        if (!upstream->isConnected() || upstream->isPicked()) continue;  // a held part's OUTs are off
        for (const ConnectPoint* out : upstream->OUTs()) {
          const Vector3 fed = PipePanel::snappedPositionOnBoard(
              PipePanel::mappedPosition(board->boardFrame()->inverseTransformPoint(out->transform().position())));
          ASSERT_FALSE(!out->hasConnection() && fed.x == at.x && fed.y == at.y)
              << pipe->name() << " lies unplugged on the cell " << upstream->name() << "'s " << out->name()
              << " feeds, frame " << framesRun << "\n" << describe();
        }
      }
    }
  }

  /// The parts and the last log lines, for a failure message.
  std::string describe() const {
    std::ostringstream text;
    for (const Pipe* pipe : board->pipes()) {
      const Vector3 local = pipe->transform().localPosition();
      const ConnectPoint* target = pipe->targetOUT();
      text << pipe->name() << " at (" << local.x << ", " << local.y << ") " << (pipe->isConnected() ? "Connected" : "Idle")
           << (pipe->isPicked() ? ", picked" : "") << ", last plugged into "
           << (target && target->pipe() ? target->pipe()->name() : std::string("nothing")) << "\n";
    }
    text << (board->isHolding() ? "holding" : "not holding") << (board->isConnected() ? ", plugged\n" : "\n");
    if (log) {
      const std::vector<platform::LogEntry>& lines = log->entries();
      for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) text << lines[i].text << "\n";
    }
    return text.str();
  }

  platform::Random random;
  int framesRun = 0;
  const platform::LogCapture* log = nullptr;
};

TEST_P(RandomTouches, TableAndPowerAlwaysFollowTheParts) {
  platform::LogCapture quiet;  // thousands of drop and plug lines, shown only on a failure
  log = &quiet;
  int plugIns = 0;
  int touches = 0;
  for (; touches < 2500 && !HasFatalFailure(); ++touches) {
    if (random.range(0, 3) == 0) {
      approachDrag();
      continue;
    }
    finger.press(somewhere());
    const int moves = random.range(0, 4);
    for (int i = 0; i < moves && !HasFatalFailure(); ++i) {
      if (random.range(0, 3) > 0) randomFrame();
      finger.moveTo(somewhere());
      for (int f = random.range(0, 3); f > 0 && !HasFatalFailure(); --f) randomFrame();
      plugIns += board->isConnected();
    }
    finger.release();
    for (int f = random.range(0, 3); f > 0 && !HasFatalFailure(); --f) randomFrame();
    if (random.range(0, 50) == 0) {  // the phase ends in the middle of a drag now and then
      board->deactivate();
      check();
      randomFrame();
      board->activate();
    }
  }
  EXPECT_EQ(touches, 2500);
  EXPECT_GT(plugIns, 50) << "the touches hardly ever plugged anything in";
  log = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Bags, RandomTouches,
                         ::testing::Values(BagCase{"PipeBag2", 0x9e3779b97f4a7c15ull}, BagCase{"PipeBag3", 42},
                                           BagCase{"PipeBag4", 2026}),
                         [](const ::testing::TestParamInfo<BagCase>& each) { return std::string(each.param.bag); });

}  // namespace pipe_panel_random_touch_test
