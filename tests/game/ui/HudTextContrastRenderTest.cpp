// Every text of the game screen reads against what is behind it: drawn by the real renderer over
// the game at a phone's size, on the first level of each sky (dawn, noon, sunset, high up), the
// pixels just outside each letter stand at least 4.5:1 from the letters' colour, for typical
// vision and under the three dichromacy simulations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameRenderFixture.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/MainScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/LevelManager.h"
#include "game/race/DefaultRocket.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Find.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ColourVision.h"

namespace {

using colour_vision::contrastRatio;
using colour_vision::simulate;
using colour_vision::Vision;
using platform::Color;

/// Share of the pixels round a text's letters that may fall short (anti-aliasing, a letter's own
/// neighbour): the rest must read.
constexpr float kAllowedShortfall = 0.1f;

class HudTextContrastRenderTest : public GameRenderFixture {
 protected:
  /// The game at saved level `number`, its start screen shown.
  explicit HudTextContrastRenderTest(int number = 1) {
    platform::SceneCatalog catalog;
    registerMainScene(catalog);
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
    for (int i = 0; i < 30 && (!GameManager::instance() || GameManager::instance()->loads() == 0); ++i) step();
    for (int level = 1; level < number; ++level) {
      GameManager::instance()->nextLevel();
      step();
    }
    engine.runFrames(120);
  }

  /// The frame as it stands, drawn again without running a frame.
  platform::Screenshot redraw() {
    renderer.render(window.drawableWidth(), window.drawableHeight());
    return platform::Screenshot::capture(window.drawableWidth(), window.drawableHeight());
  }

  /// The worst contrast a text keeps with the pixels two pixels out from its letters, over the
  /// visions, after the allowed shortfall; 0 when too few of its letters show to tell. Its letters
  /// are found by drawing the frame once more with the text in magenta.
  float readability(const platform::Screenshot& shot, platform::Text& text, std::string& why) {
    const Color colour = text.color();
    text.setColor(Color(1.0f, 0.0f, 1.0f, colour.a));
    const platform::Screenshot marked = redraw();
    text.setColor(colour);
    const auto magenta = [](Color c) { return c.r > 0.7f && c.b > 0.7f && c.g < 0.25f; };

    const int w = shot.width(), h = shot.height();
    std::vector<int> distance(static_cast<std::size_t>(w * h), 99);  // to the nearest letter pixel
    std::vector<Color> letters;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (magenta(marked.pixel(x, y)) && !magenta(shot.pixel(x, y))) {
          distance[static_cast<std::size_t>(y * w + x)] = 0;
          letters.push_back(shot.pixel(x, y));
        }
      }
    }
    if (letters.size() < 20) {
      why = "only " + std::to_string(letters.size()) + " pixels of its letters show";
      return 0.0f;
    }
    std::nth_element(letters.begin(), letters.begin() + letters.size() / 2, letters.end(),
                     [](Color a, Color b) { return colour_vision::luminance(a) < colour_vision::luminance(b); });
    const Color fill = letters[letters.size() / 2];  // as drawn
    for (int pass = 1; pass <= 2; ++pass) {
      std::vector<int> next = distance;
      for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
          int& mine = next[static_cast<std::size_t>(y * w + x)];
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              mine = std::min(mine, distance[static_cast<std::size_t>((y + dy) * w + x + dx)] + 1);
            }
          }
        }
      }
      distance = next;
    }
    float worst = 1e9f;
    for (Vision vision : colour_vision::kVisions) {
      std::vector<float> ratios;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (distance[static_cast<std::size_t>(y * w + x)] != 2) continue;
          ratios.push_back(contrastRatio(simulate(fill, vision), simulate(shot.pixel(x, y), vision)));
        }
      }
      std::sort(ratios.begin(), ratios.end());
      const float kept = ratios[static_cast<std::size_t>(kAllowedShortfall * static_cast<float>(ratios.size()))];
      if (kept < worst) why = colour_vision::nameOf(vision);
      worst = std::min(worst, kept);
    }
    return worst;
  }

  /// Every shown text of the game screen must read; returns how many were looked at.
  int expectEveryTextReads(const char* phase) {
    step();
    const platform::Screenshot shot = redraw();
    int looked = 0;
    for (platform::Text* text : platform::findObjectsOfType<platform::Text>()) {
      if (text->text().empty() || !text->enabled() || text->renderColor().a < 0.95f) continue;
      std::string why;
      const float contrast = readability(shot, *text, why);
      if (contrast == 0.0f) continue;  // covered or fading: nothing to read now
      ++looked;
      EXPECT_GE(contrast, 4.5f) << phase << ": '" << text->text() << "' (" << text->sceneObject().name() << ") with "
                                << why;
    }
    return looked;
  }
};

/// On the first level of each sky.
class HudTextContrastOnEverySkyTest : public ::testing::WithParamInterface<int>, public HudTextContrastRenderTest {
 protected:
  HudTextContrastOnEverySkyTest() : HudTextContrastRenderTest(GetParam()) {}
};

TEST_P(HudTextContrastOnEverySkyTest, EveryTextReadsOnTheStartScreenAndOverThePuzzle) {
  ASSERT_EQ(LevelManager::instance()->level(), GetParam());
  EXPECT_GE(expectEveryTextReads("start screen"), 5) << "level, money, the upgrades, TAP TO START";

  platform::ScriptedInput finger(engine);
  finger.press(platform::Vector2(kWidth * 0.5f, kHeight * 0.62f));
  step();
  step();
  finger.release();
  engine.runFrames(150);
  EXPECT_GE(expectEveryTextReads("puzzle"), 3) << "level, power, RACE";
}

// The speed lines stream past the rocket at speed; the readouts at the top and the place beside
// the climb stay readable over them.
TEST_F(HudTextContrastRenderTest, EveryTextReadsInTheRaceThroughTheSpeedLines) {
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.playUntil(AutoPlayer::Stage::Race));
  auto* rocket = dynamic_cast<DefaultRocket*>(GameplayManager::instance()->rocket());
  ASSERT_NE(rocket, nullptr);
  const platform::ParticleSystem* lines = rocket->warpSpeedVFX();
  ASSERT_NE(lines, nullptr);
  platform::ScriptedInput finger(engine);
  finger.press(platform::Vector2(kWidth * 0.5f, kHeight * 0.5f));  // on up to speed
  for (int frame = 0; frame < 300 && lines->particleCount() < 20 && rocket->heat() < 0.9f; ++frame) step();
  EXPECT_GE(lines->particleCount(), 20) << "the climb is fast enough for speed lines";
  EXPECT_GE(expectEveryTextReads("race"), 3) << "level, speed, place";
  finger.release();
  step();
}

INSTANTIATE_TEST_SUITE_P(EverySky, HudTextContrastOnEverySkyTest, ::testing::Values(1, 4, 7, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
