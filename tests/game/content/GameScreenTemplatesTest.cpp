/*
 * Builds the game screen from its template and checks the result from outside: where its pictures
 * lie and what its labels say. The fixture fixes the screen at 1080 by 1920 and adds the storage
 * modules before a test instantiates the template. One test runs a frame and then walks the object
 * tree to measure the pictures. The other sets a device language, initializes the texts and builds
 * a fresh screen for each language, in that order.
 */
#include "game/content/GameScreenTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/localization/Localization.h"
#include "framework/ui/UIBaseMenuCanvas.h"
#include "game/ui/GameLocalization.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class GameScreenTemplatesTest : public EngineFixture {
 protected:
  GameScreenTemplatesTest() {
    // The corner checks below use these same two numbers as their limits, so change them together.
    platform::Screen::setSize(1080, 1920);
    // Preferences takes a reference to this module, so the data directory has to be added first.
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));  // the settings switches
  }

  // Depth first, a parent before its children. It follows transforms and does not ask whether an
  // object is active, so hidden panels are measured too.
  static void collect(platform::SceneObject& object, std::vector<platform::SceneObject*>& into) {
    into.push_back(&object);
    for (int i = 0; i < object.transform().childCount(); ++i) collect(object.transform().child(i).sceneObject(), into);
  }

  TemporaryDirectory directory;
};

TEST_F(GameScreenTemplatesTest, EveryPictureOfTheScreenLiesOnTheReferenceScreen) {
  platform::SceneObject& screen = platform::instantiate(GameScreenTemplates::gameScreen());
  screen.setActive(true);  // without a menu manager it would wait for one to show it
  step();
  const auto* scaler = screen.getComponent<platform::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution(), GameScreenTemplates::kReferenceResolution);
  auto* canvas = screen.getComponent<UIGameMenuCanvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->menu(), nullptr);
  EXPECT_EQ(canvas->menu()->sceneObject().name(), "Panel");

  std::vector<platform::SceneObject*> objects;
  collect(screen, objects);
  int pictures = 0;
  for (platform::SceneObject* object : objects) {
    if (!object->getComponent<platform::Image>()) continue;
    ++pictures;
    // Index 0 is read as the lower limit and index 2 as the upper one, so these two corners bound
    // an unrotated rectangle.
    const auto corners = static_cast<const platform::RectTransform&>(object->transform()).worldCorners();
    EXPECT_GE(corners[0].x, 0.0f) << object->name();
    EXPECT_GE(corners[0].y, 0.0f) << object->name();
    EXPECT_LE(corners[2].x, 1080.0f) << object->name();
    EXPECT_LE(corners[2].y, 1920.0f) << object->name();
  }
  // Without this count the loop would also pass on a screen with no pictures at all.
  EXPECT_GT(pictures, 10);
}

TEST_F(GameScreenTemplatesTest, TheLabelsAreInTheDeviceLanguage) {
  struct Case {
    const char* locale;
    const char* level;
    const char* power;
    const char* next;
    const char* tapToStart;
    const char* speed;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "Level 1", "POWER: 0", "NEXT", "TAP TO START", "SPEED"},
      {"de_DE.UTF-8", "Level 1", "KRAFT: 0", "WEITER", "TIPPEN ZUM STARTEN", "TEMPO"},
      {"el_GR.UTF-8", "Επίπεδο 1", "ΙΣΧΥΣ: 0", "ΕΠΟΜΕΝΟ", "ΠΑΤΗΣΤΕ ΓΙΑ ΕΝΑΡΞΗ", "ΤΑΧΥΤΗΤΑ"},
  };
  auto& device = platform::Device::current();
  device.setPlatform(platform::DevicePlatform::Desktop);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Language, then texts, then screen: the labels are read straight after instantiation, with no
    // frame run in between.
    device.setLanguage(platform::SystemLanguage::fromLocaleName(c.locale).value());
    GameLocalization::initialize();
    platform::SceneObject& screen = platform::instantiate(GameScreenTemplates::gameScreen());
    // A wrong path gives a text that names it, so the comparison fails readably instead of
    // dereferencing null.
    const auto text = [&screen](const char* path) {
      platform::Transform* found = screen.transform().find(path);
      const platform::Text* label = found ? found->sceneObject().getComponent<platform::Text>() : nullptr;
      return label ? label->text() : std::string("<no label at ") + path + ">";
    };
    EXPECT_EQ(text("Panel/LevelText"), c.level);
    EXPECT_EQ(text("Panel/DataPanel/PowerPanel/PowerText"), c.power);
    EXPECT_EQ(text("Panel/NextButton/Label"), c.next);
    EXPECT_EQ(text("Panel/TapToStartTutorial/Text"), c.tapToStart);
    EXPECT_EQ(text("Panel/UpgradePanel/SpeedUpgrade/Title"), c.speed);
    // Removed at once, so that one language's screen is gone before the next is built.
    platform::Object::destroyImmediate(screen);
  }
}

}  // namespace
