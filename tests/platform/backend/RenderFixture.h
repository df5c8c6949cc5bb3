#pragma once
// A running engine drawn by the real renderer into a small offscreen window (SDL's "offscreen"
// video driver: no display needed), with helpers that build the scenes the render tests look at.
// Checks read pixels back and hold on any conforming driver: colours within tolerances, never
// byte-exact pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/Screenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace render_test {

/// Whether two colours agree channel by channel (alpha ignored) within `tolerance` (0..1).
inline ::testing::AssertionResult near(platform::Color actual, platform::Color expected, float tolerance = 0.06f) {
  const float dr = actual.r - expected.r, dg = actual.g - expected.g, db = actual.b - expected.b;
  if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance && std::abs(db) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
                                       << tolerance << " of (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

class RenderFixture : public EngineFixture {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 240;

 protected:
  RenderFixture() { platform::Screen::setSize(window.drawableWidth(), window.drawableHeight()); }

  /// Runs a frame, draws it and reads it back.
  platform::Screenshot draw() {
    step();
    renderer.render(window.drawableWidth(), window.drawableHeight());
    return platform::Screenshot::capture(window.drawableWidth(), window.drawableHeight());
  }

  /// A perspective camera at `position` looking along +z, clearing to `background`.
  platform::Camera& camera(platform::Vector3 position = {0.0f, 0.0f, -5.0f},
                           platform::Color background = platform::Color::black()) {
    auto& object = platform::SceneObject::create("Camera");
    object.transform().setPosition(position);
    auto& created = object.addComponent<platform::Camera>();
    created.setClearFlags(platform::CameraClearFlags::SolidColor);
    created.setBackgroundColor(background);
    return created;
  }

  static std::shared_ptr<platform::Material> material(platform::Color color, const std::string& shader = "Unlit") {
    auto made = std::make_shared<platform::Material>("Test", shader);
    made->setColor("_BaseColor", color);
    return made;
  }

  static platform::MeshRenderer& shape(const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                                       std::shared_ptr<platform::Material> withMaterial, platform::Vector3 position) {
    auto& object = platform::SceneObject::create(name);
    object.transform().setPosition(position);
    return object.addComponent<platform::MeshRenderer>(std::move(mesh), std::move(withMaterial));
  }

  platform::SdlWindow window{platform::SdlWindow::Options{"render test", kWidth, kHeight, true, true, {}}};
  platform::GlesRenderer renderer;
};

}  // namespace render_test
