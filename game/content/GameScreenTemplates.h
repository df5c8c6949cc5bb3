#pragma once
// The game screen and the rocket's heat bar as templates, laid out for a 1080 x 1920 portrait
// screen (the canvas scaler follows other screens from there). The pictures are drawn shapes
// (UISprites) tinted by their images' colours.
//
//   platform::instantiate(GameScreenTemplates::gameScreen());   // registers with the UIManager
//
// The game screen's objects, by name under its panel: "LevelText", "DataPanel" (with "Money",
// "PowerPanel", "SpeedMeter", "RaceButton", "Warning"), "UpgradePanel" (with "SpeedUpgrade",
// "CoolerUpgrade"), "LevelSuccess", "LevelFailure", "NextButton", "RetryButton", the settings
// switches "SoundToggle" and "VibrationToggle" (SettingsTogglesUI, on the screen's root) and the
// overlays "TapToStartTutorial", "PlugPartsTutorial", "TapToHoldTutorial".

#include "platform/math/Vector2.h"
#include "platform/scene/Template.h"

struct GameScreenTemplates {
  /// The screen size the layout is authored for, pixels.
  static constexpr platform::Vector2 kReferenceResolution{1080.0f, 1920.0f};

  /// "GameScreen": a canvas with the UIGameMenuCanvas, the race HUD, the upgrade panel, the result
  /// views and the tutorial overlays, every button bound to its handler.
  static platform::Template gameScreen();
  /// "HeatBar": the heat gauge (HeatBarUI) for the player rocket's template; the rocket moves it
  /// under the game screen's panel when it is built.
  static platform::Template heatBar();
};
