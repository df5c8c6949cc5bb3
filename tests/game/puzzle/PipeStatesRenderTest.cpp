// The puzzle's states must read without telling colours apart: a connected part's collar and an
// open OUT point's ring are drawn, and each stands out from what it lies on by a contrast of at
// least 3:1 for typical vision and under the simulations of the three dichromacies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "game/GameRenderFixture.h"
#include "game/content/PuzzleScene.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipeMarkers.h"
#include "game/puzzle/PipePanel.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "support/ColourVision.h"

namespace {

using colour_vision::contrastRatio;
using colour_vision::simulate;
using colour_vision::Vision;
using platform::Color;
using platform::Vector2;
using platform::Vector3;

/// Writes `shot` as `vision` sees it, top row first, for a person to look at.
void writeSeenAs(const platform::Screenshot& shot, Vision vision, const std::string& path) {
  std::vector<std::uint8_t> rows(shot.pixels().size());
  const int stride = shot.width() * 4;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const Color seen = simulate(shot.pixel(x, y), vision);
      std::uint8_t* out = &rows[static_cast<std::size_t>((shot.height() - 1 - y) * stride + x * 4)];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround((&seen.r)[c] * 255.0f));
      out[3] = 255;
    }
  }
  ASSERT_NE(stbi_write_png(path.c_str(), shot.width(), shot.height(), 4, rows.data(), stride), 0) << path;
}

TEST(ColourVisionTest, TheSimulationsKeepGreysAndMergeWhatEachDeficiencyConfuses) {
  for (Vision vision : colour_vision::kVisions) {
    SCOPED_TRACE(colour_vision::nameOf(vision));
    for (float grey : {0.0f, 0.5f, 1.0f}) {
      const Color seen = simulate(Color(grey, grey, grey, 1.0f), vision);
      EXPECT_NEAR(seen.r, grey, 0.01f);
      EXPECT_NEAR(seen.g, grey, 0.01f);
      EXPECT_NEAR(seen.b, grey, 0.01f);
    }
  }
  const auto distance = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
  const Color red(0.8f, 0.3f, 0.2f, 1.0f), green(0.45f, 0.5f, 0.2f, 1.0f);
  EXPECT_LT(distance(simulate(red, Vision::Deuteranopia), simulate(green, Vision::Deuteranopia)),
            0.5f * distance(red, green));
  EXPECT_NEAR(contrastRatio(Color::white(), Color::black()), 21.0f, 0.01f);
}

class PipeStatesRenderTest : public GameRenderFixture {
 protected:
  PipeStatesRenderTest() {
    buildPuzzleScene(mainScene);
    engine.runFrames(3);
    board = platform::findObjectOfType<PipePanel>();
  }

  Vector2 screenOf(Vector3 world) const {
    const Vector3 point = board->camera()->worldToScreenPoint(world);
    return Vector2(point.x, point.y);
  }

  /// The median colour of a part's body, by luminance, over the screen box of its renderers.
  Color bodyColour(const platform::Screenshot& shot, Pipe& part) const {
    std::vector<Color> pixels;
    for (platform::MeshRenderer* body : part.sceneObject().getComponentsInChildren<platform::MeshRenderer>()) {
      if (body->sceneObject().name() != part.sceneObject().name() &&
          body->sceneObject().name().rfind("Cell", 0) != 0) {
        continue;  // the body's cells only: not the markers or the connection points
      }
      const platform::Bounds bounds = body->bounds();
      const Vector2 low = screenOf(bounds.center - bounds.extents * 0.6f);
      const Vector2 high = screenOf(bounds.center + bounds.extents * 0.6f);
      for (int y = int(std::min(low.y, high.y)); y <= int(std::max(low.y, high.y)); ++y) {
        for (int x = int(std::min(low.x, high.x)); x <= int(std::max(low.x, high.x)); ++x) {
          pixels.push_back(shot.pixel(x, y));
        }
      }
    }
    EXPECT_FALSE(pixels.empty()) << part.sceneObject().name();
    if (pixels.empty()) return Color::black();
    std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end(),
                     [](Color a, Color b) { return colour_vision::luminance(a) < colour_vision::luminance(b); });
    return pixels[pixels.size() / 2];
  }

  /// Drags a part from the bag onto the root's open OUT point, as a finger would.
  void plug(Pipe& part) {
    platform::ScriptedInput finger(engine);
    finger.press(screenOf(part.transform().position()));
    engine.runFrames(2);
    finger.moveTo(screenOf(board->rootPipe()->OUTs()[0]->transform().position()));
    engine.runFrames(3);
    finger.release();
    engine.runFrames(3);
  }

  PipePanel* board = nullptr;
};

TEST_F(PipeStatesRenderTest, CollarsAndRingsStandOutUnderEveryColourVision) {
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->camera(), nullptr);
  std::vector<Pipe*> bag;
  for (Pipe* part : board->pipes()) {
    if (part != board->rootPipe()) bag.push_back(part);
  }
  ASSERT_GE(bag.size(), 2u);
  Pipe& plugged = *bag[0];
  Pipe& loose = *bag[1];
  plug(plugged);
  ASSERT_TRUE(plugged.isConnected());
  ASSERT_FALSE(loose.isConnected());

  PipeMarkers* markers = plugged.sceneObject().getComponent<PipeMarkers>();
  ASSERT_NE(markers, nullptr);
  ASSERT_NE(markers->collar(), nullptr);
  ASSERT_TRUE(markers->collar()->activeInHierarchy()) << "a connected part shows its collar";
  ASSERT_FALSE(loose.sceneObject().getComponent<PipeMarkers>()->collar()->activeInHierarchy());
  platform::SceneObject* ring = nullptr;
  for (ConnectPoint* out : plugged.OUTs()) {
    if (markers->ringShown(*out)) ring = markers->ringOf(*out);
  }
  ASSERT_NE(ring, nullptr) << "the plugged part's free end shows where the next part goes";

  const platform::Screenshot shot = draw();
  const platform::Camera& camera = *board->camera();
  const Color body = bodyColour(shot, plugged);
  const Color collar = colourAt(shot, camera, markers->collar()->transform().position());
  // Halfway across the ring's band, at whatever size its pulse has it now; its hole shows the cell.
  const Color ringBand = colourAt(shot, camera, ring->transform().transformPoint(Vector3(0.31f, 0.0f, 0.0f)));
  const Color cell = colourAt(shot, camera, ring->transform().position());

  // The pictures a person checks this by: build/tests/colour-vision/.
  std::filesystem::create_directories("colour-vision");
  ASSERT_TRUE(shot.writePng("colour-vision/board.png").ok());
  writeSeenAs(shot, Vision::Deuteranopia, "colour-vision/board-deuteranopia.png");

  for (Vision vision : colour_vision::kVisions) {
    SCOPED_TRACE(colour_vision::nameOf(vision));
    EXPECT_GE(contrastRatio(simulate(collar, vision), simulate(body, vision)), 3.0f)
        << "collar (" << collar.r << ", " << collar.g << ", " << collar.b << ") on the body (" << body.r << ", "
        << body.g << ", " << body.b << ")";
    EXPECT_GE(contrastRatio(simulate(ringBand, vision), simulate(cell, vision)), 3.0f)
        << "ring (" << ringBand.r << ", " << ringBand.g << ", " << ringBand.b << ") on its cell (" << cell.r << ", "
        << cell.g << ", " << cell.b << ")";
  }
}

}  // namespace
