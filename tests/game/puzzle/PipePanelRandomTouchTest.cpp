// Thousands of scripted touches on the board, from a fixed seed: after every frame the occupancy
// table must be the one rebuilt from where the parts are, and the power the one computed afresh
// from the network's links.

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
