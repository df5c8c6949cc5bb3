#pragma once
// The game's own scenes drawn by the real renderer into an offscreen window of a phone's size
// (SDL's "offscreen" driver: no display needed), with the modules the app runs with. Checks read
// the picture back and look at colours with tolerances, never at exact bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/flow/GameData.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/Screenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "support/EngineFixture.h"

class GameRenderFixture : public EngineFixture {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  GameRenderFixture() {
    platform::Screen::setSize(window.drawableWidth(), window.drawableHeight());
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));
    engine.addModule(std::make_unique<platform::PhysicsWorld>());
    engine.addModule(GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets")));
  }

  /// Runs a frame, draws it and reads it back.
  platform::Screenshot draw() {
    step();
    renderer.render(window.drawableWidth(), window.drawableHeight());
    return platform::Screenshot::capture(window.drawableWidth(), window.drawableHeight());
  }

  /// The colour at a world point as `camera` sees it: the median of the 3 x 3 pixels there, by
  /// luminance, so that one edge pixel does not decide.
  static platform::Color colourAt(const platform::Screenshot& shot, const platform::Camera& camera,
                                  platform::Vector3 world) {
    const platform::Vector3 screen = camera.worldToScreenPoint(world);
    std::vector<platform::Color> around;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) around.push_back(shot.pixel(int(screen.x) + dx, int(screen.y) + dy));
    }
    std::nth_element(around.begin(), around.begin() + 4, around.end(), [](platform::Color a, platform::Color b) {
      return a.r * 0.2126f + a.g * 0.7152f + a.b * 0.0722f < b.r * 0.2126f + b.g * 0.7152f + b.b * 0.0722f;
    });
    return around[4];
  }

  TemporaryDirectory directory;
  platform::SdlWindow window{platform::SdlWindow::Options{"game render test", kWidth, kHeight, true, true, {}}};
  platform::GlesRenderer renderer;
};
