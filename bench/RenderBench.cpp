// Frame time of drawn scenes at the game's window size (540 x 960), the game's own scenes among
// them: the "Puzzle" scene (the board with its bag and the power text; then with a part plugged
// in, smoke at its end), the whole game before the first tap (rocket, pad, tower, shadows, sky,
// ground, HUD) and in a race against two opponents, the finger held and let go by the heat, or
// held at the top speed with the speed lines streaming past:
// the engine's own frame (the render data walk of the core: lifecycle, particles, layout), the
// renderer's GL submission, and the whole frame to the finished picture (glFinish), in an
// offscreen window, or in a real one when DISPLAY is set (run under xvfb-run for Mesa's software
// renderer behind an X server).
//
// Counters per frame: draw_calls, engine_ms (the core's frame), submit_ms (the renderer's CPU
// work), frame_ms (everything, to the finished picture). PIPEROCKET_BENCH_SCREENSHOT=FILE writes
// the stress scene's last frame, to look at (PIPEROCKET_BENCH_PUZZLE_SCREENSHOT and
// PIPEROCKET_BENCH_PLUGGED_SCREENSHOT the puzzle's, PIPEROCKET_BENCH_START_SCREENSHOT,
// PIPEROCKET_BENCH_RACE_SCREENSHOT and PIPEROCKET_BENCH_TOP_SPEED_SCREENSHOT the game's).

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <memory>
#include <functional>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/MainScene.h"
#include "game/content/PuzzleScene.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/race/Rocket.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/Screenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Find.h"
#include "platform/render/Camera.h"
#include "platform/render/Keyframes.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/audio/AudioSystem.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Environment.h"
#include "platform/storage/TextAssets.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;
using BenchClock = std::chrono::steady_clock;

constexpr int kBoxes = 1000;
constexpr int kParticlesPerSystem = 1000;

double millisecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

void buildSky() {
  auto sky = std::make_shared<Material>("Sky", "Skybox/Gradient");
  sky->setColor("_TopColor", {0.25f, 0.45f, 0.9f, 1.0f});
  sky->setColor("_BottomColor", {0.95f, 0.75f, 0.6f, 1.0f});
  RenderSettings::setSkybox(sky);
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::Linear);
  RenderSettings::setFogDistances(10.0f, 90.0f);
  RenderSettings::setFogColor({0.9f, 0.8f, 0.75f, 1.0f});
}

void buildCamera(Vector3 position, Vector3 euler) {
  auto& object = SceneObject::create("Main Camera");
  object.setTag(Camera::kMainCameraTag);
  object.transform().setPosition(position);
  object.transform().setEulerAngles(euler);
  object.addComponent<Camera>();
  SceneObject::create("Sun").addComponent<Light>(LightType::Directional).transform().setEulerAngles({50.0f, 30.0f, 0.0f});
}

ParticleSystem& buildSmoke(Vector3 position, Color color) {
  ParticleSettings settings;
  settings.startLifetime = 2.0f;
  settings.startSpeed = {2.0f, 4.0f};
  settings.startSize = {0.6f, 1.4f};
  settings.startColor = color;
  settings.maxParticles = kParticlesPerSystem;
  settings.rateOverTime = kParticlesPerSystem / 2.0f;  // two seconds of births: always full
  settings.shape.type = ParticleShapeType::Cone;
  settings.shape.radius = 0.5f;
  settings.simulationSpace = ParticleSpace::World;
  settings.sizeOverLifetime = FloatCurve{{0.0f, 0.5f}, {1.0f, 2.5f}};
  settings.colorOverLifetime = Gradient{{0.0f, Color::white()}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}}};
  auto& object = SceneObject::create("Smoke");
  object.transform().setPosition(position);
  object.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone's axis points up
  auto& system = object.addComponent<ParticleSystem>(settings);
  return system;
}

/// 1,000 boxes on a floor in five materials, two smoke columns of 1,000 particles each, sky, fog,
/// a light and a small HUD.
void buildStressScene() {
  buildSky();
  buildCamera({0.0f, 26.0f, -22.0f}, {40.0f, 0.0f, 0.0f});
  const Color colors[5] = {{0.9f, 0.3f, 0.2f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f}, {0.2f, 0.4f, 0.9f, 1.0f},
                           {0.95f, 0.8f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.85f, 1.0f}};
  std::shared_ptr<Material> materials[5];
  for (int i = 0; i < 5; ++i) {
    materials[i] = std::make_shared<Material>("Box " + std::to_string(i));
    materials[i]->setColor("_BaseColor", colors[i]);
  }
  auto mesh = Mesh::box({0.8f, 1.0f, 0.8f});
  for (int i = 0; i < kBoxes; ++i) {
    const int column = i % 40;
    const int row = i / 40;
    auto& object = SceneObject::create("Box");
    const float height = 0.5f + static_cast<float>((i * 7) % 5);
    object.transform().setPosition({static_cast<float>(column) - 19.5f, height * 0.5f, static_cast<float>(row) * 1.2f});
    object.transform().setLocalScale({1.0f, height, 1.0f});
    object.addComponent<MeshRenderer>(mesh, materials[(i * 3) % 5]);
  }
  ParticleSystem& grey = buildSmoke({-6.0f, 5.0f, 6.0f}, {0.75f, 0.75f, 0.8f, 0.35f});
  ParticleSystem& orange = buildSmoke({6.0f, 5.0f, 10.0f}, {1.0f, 0.6f, 0.2f, 0.4f});
  // Frame-sized steps, as play would go: a single long step would give every particle one age.
  for (int i = 0; i < 150; ++i) {
    grey.simulate(1.0f / 60.0f);
    orange.simulate(1.0f / 60.0f);
  }

  auto& canvasObject = SceneObject::create<RectTransform>("HUD");
  auto& scaler = canvasObject.addComponent<CanvasScaler>();
  scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution({1080.0f, 1920.0f});
  canvasObject.addComponent<Canvas>();
  auto& label = *SceneObject::create<RectTransform>("Power", canvasObject.transform()).getComponent<RectTransform>();
  label.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  label.setAnchoredPosition({0.0f, -120.0f});
  label.setSizeDelta({900.0f, 120.0f});
  Text& text = label.sceneObject().addComponent<Text>();
  text.setText("Power 1000");
  text.setFontSize(80);
  text.setAlignment(TextAnchor::MiddleCenter);
  text.setColor(Color::white());
}

/// A HUD-like screen of texts and bars over the sky: the UI pass's cost.
void buildUiScene() {
  buildSky();
  buildCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
  auto& canvasObject = SceneObject::create<RectTransform>("Screen");
  auto& scaler = canvasObject.addComponent<CanvasScaler>();
  scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution({1080.0f, 1920.0f});
  canvasObject.addComponent<Canvas>();
  for (int i = 0; i < 30; ++i) {
    auto& row = *SceneObject::create<RectTransform>("Row", canvasObject.transform()).getComponent<RectTransform>();
    row.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    row.setAnchoredPosition({0.0f, -60.0f - 60.0f * static_cast<float>(i)});
    row.setSizeDelta({1000.0f, 50.0f});
    Image& bar = row.sceneObject().addComponent<Image>();
    bar.setColor({0.1f, 0.1f, 0.2f, 0.6f});
    auto& label = *SceneObject::create<RectTransform>("Label", row).getComponent<RectTransform>();
    label.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.setSizeDelta({0.0f, 0.0f});
    Text& text = label.sceneObject().addComponent<Text>();
    text.setText("Upgrade " + std::to_string(i) + ": speed +12%, heat -5%");
    text.setFontSize(36);
    text.setColor(Color::white());
  }
}

/// Fills the engine's active scene; the engine is there for the modules a scene needs. It may
/// hand back what to do before each frame (a finger that plays), or nothing.
using SceneBuild = std::function<std::function<void()>(Engine&)>;

void runScene(benchmark::State& state, const SceneBuild& build, const char* screenshotVariable) {
  LogCapture quiet;
  const bool display = std::getenv("DISPLAY") != nullptr;
  SdlWindow window(SdlWindow::Options{"bench", 540, 960, !display, false, {}});
  window.setSwapInterval(0);
  GlesRenderer renderer;
  Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
  engine.createScene("Bench");
  Screen::setSize(window.drawableWidth(), window.drawableHeight());
  const std::function<void()> beforeFrame = build(engine);
  engine.advance(1.0 / 60.0);

  double engineMs = 0.0, submitMs = 0.0, frameMs = 0.0;
  for (auto _ : state) {
    if (beforeFrame) beforeFrame();
    const BenchClock::time_point start = BenchClock::now();
    engine.advance(1.0 / 60.0);
    engineMs += millisecondsSince(start);
    const BenchClock::time_point submit = BenchClock::now();
    renderer.render(window.drawableWidth(), window.drawableHeight());
    submitMs += millisecondsSince(submit);
    glFinish();
    window.swap();
    frameMs += millisecondsSince(start);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
  state.counters["engine_ms"] = engineMs / frames;
  state.counters["submit_ms"] = submitMs / frames;
  state.counters["frame_ms"] = frameMs / frames;
  state.counters["particles"] = renderer.lastFrame().particlesDrawn;
  if (const char* path = std::getenv(screenshotVariable)) {
    renderer.render(window.drawableWidth(), window.drawableHeight());
    (void)Screenshot::capture(window.drawableWidth(), window.drawableHeight()).writePng(path);
  }
}

/// As the game starts it: the connection points are triggers of the physics world.
std::function<void()> buildPuzzle(Engine& engine) {
  engine.addModule(std::make_unique<PhysicsWorld>());
  buildPuzzleScene(engine.activeScene());
  // The board and its bag are set up on the first frames.
  for (int i = 0; i < 5; ++i) engine.advance(1.0 / 60.0);
  return {};
}

/// The whole game as a player sees it: the game scene with a level's pads, tower, ground and
/// clouds, the player rocket with its board and the opponents. Saves go to a fresh directory.
GameData& loadGame(Engine& engine) {
  std::string directory = (std::filesystem::temp_directory_path() / "piperocket-render-bench-XXXXXX").string();
  if (!mkdtemp(directory.data())) throw std::runtime_error("no temporary directory");
  auto& saves = engine.addModule(std::make_unique<DataDirectory>(directory));
  engine.addModule(std::make_unique<Preferences>(saves));
  engine.addModule(std::make_unique<PhysicsWorld>());
  engine.addModule(std::make_unique<AudioSystem>());
  GameData& data =
      engine.addModule(GameData::load(TextAssets(TextAssets::rootFrom(Environment::process()))));
  SceneCatalog catalog;
  registerMainScene(catalog);
  engine.addModule(std::make_unique<SceneLoading>(std::move(catalog)));
  SceneLoading::current().loadScene(SceneCatalog::kMainScene);
  for (int i = 0; i < 5; ++i) engine.advance(1.0 / 60.0);
  return data;
}

/// The level before the first tap: the rocket on its pad beside the tower, shadows on the pad.
std::function<void()> buildStart(Engine& engine) {
  loadGame(engine);
  for (int i = 0; i < 60; ++i) engine.advance(1.0 / 60.0);
  return {};
}

/// The race of the third level (two opponents beside the player), climbing with the finger held
/// and let go by the heat as the bot plays; the target is out of reach so the race never ends.
/// At the top speed: the heat's limit lifted and the finger kept down, so that the climb stays
/// at its fastest, the speed lines streaming past at their densest and longest.
std::function<void()> buildRace(Engine& engine, bool atTopSpeed) {
  GameData& data = loadGame(engine);
  for (LevelSO* level : data.levels()) level->targetDistance = 1.0e7f;
  if (atTopSpeed) data.config().holdTimeRange = {1.0f, 1.0e6f};
  GameManager& game = *GameManager::instance();
  for (int i = 1; i < 3; ++i) game.nextLevel();
  engine.advance(1.0 / 60.0);
  GameplayManager& gameplay = *GameplayManager::instance();
  auto finger = std::make_shared<ScriptedInput>(engine);
  const Vector2 middle(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
  finger->press(middle);
  engine.advance(1.0 / 60.0);
  finger->release();
  for (int i = 0; i < 70; ++i) engine.advance(1.0 / 60.0);
  gameplay.switchState(GamePhase::RacePhase);
  for (int i = 0; i < 70; ++i) engine.advance(1.0 / 60.0);
  Ref<Rocket> rocket(gameplay.rocket());
  finger->press(middle);
  auto holding = std::make_shared<bool>(true);
  const auto play = [finger, holding, rocket, middle, atTopSpeed] {
    const Rocket* flying = rocket.get();
    if (flying == nullptr || atTopSpeed) return;
    if (*holding && flying->heat() >= AutoPlayer::RELEASE_HEAT) {
      finger->release();
      *holding = false;
    } else if (!*holding && flying->heat() <= AutoPlayer::PRESS_HEAT) {
      finger->press(middle);
      *holding = true;
    }
  };
  for (int i = 0; i < 300; ++i) {  // past the start shake and into the climb
    play();
    engine.advance(1.0 / 60.0);
  }
  for (int i = 0; i < 1200 && atTopSpeed && rocket && rocket->velocity().y < rocket->rocketInfo().maxSpeed; ++i) {
    engine.advance(1.0 / 60.0);
  }
  return play;
}

/// The same with a part dragged from the bag onto the root's OUT point, as a finger would: the
/// plugged part and the smoke at the network's free end are drawn too.
std::function<void()> buildPluggedPuzzle(Engine& engine) {
  buildPuzzle(engine);
  PipePanel* board = findObjectOfType<PipePanel>();
  if (!board || !board->camera() || board->pipes().size() < 2) return {};
  const Camera& camera = *board->camera();
  const auto screen = [&camera](Vector3 world) {
    const Vector3 point = camera.worldToScreenPoint(world);
    return Vector2(point.x, point.y);
  };
  ScriptedInput finger(engine);
  finger.press(screen(board->pipes()[1]->transform().position()));
  engine.runFrames(2);
  finger.moveTo(screen(board->rootPipe()->OUTs()[0]->transform().position()));
  engine.runFrames(3);
  finger.release();
  // Long enough for the smoke to fill.
  engine.runFrames(120);
  return {};
}

void BM_PuzzleScene(benchmark::State& state) { runScene(state, buildPuzzle, "PIPEROCKET_BENCH_PUZZLE_SCREENSHOT"); }
BENCHMARK(BM_PuzzleScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PuzzleScenePlugged(benchmark::State& state) {
  runScene(state, buildPluggedPuzzle, "PIPEROCKET_BENCH_PLUGGED_SCREENSHOT");
}
BENCHMARK(BM_PuzzleScenePlugged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartScene(benchmark::State& state) { runScene(state, buildStart, "PIPEROCKET_BENCH_START_SCREENSHOT"); }
BENCHMARK(BM_StartScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RaceScene(benchmark::State& state) {
  runScene(state, [](Engine& engine) { return buildRace(engine, false); }, "PIPEROCKET_BENCH_RACE_SCREENSHOT");
}
BENCHMARK(BM_RaceScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RaceSceneAtTopSpeed(benchmark::State& state) {
  runScene(state, [](Engine& engine) { return buildRace(engine, true); }, "PIPEROCKET_BENCH_TOP_SPEED_SCREENSHOT");
}
BENCHMARK(BM_RaceSceneAtTopSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StressScene(benchmark::State& state) {
  runScene(state, [](Engine&) { buildStressScene(); return std::function<void()>{}; }, "PIPEROCKET_BENCH_SCREENSHOT");
}
BENCHMARK(BM_StressScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UiScene(benchmark::State& state) {
  runScene(state, [](Engine&) { buildUiScene(); return std::function<void()>{}; }, "PIPEROCKET_BENCH_UI_SCREENSHOT");
}
BENCHMARK(BM_UiScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
