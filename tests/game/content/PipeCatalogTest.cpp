/*
 * Checks the pipe content from both ends: the authored JSON must load into usable bags and shapes,
 * and broken JSON must be refused with a ConfigurationError. The authored tests walk from the
 * levels to their bags and from each part to its shape's cells. The bad content tests write files
 * into a temporary directory and load a catalog from there. The template tests instantiate parts
 * in an engine and compare them with the shapes the catalog holds.
 */
#include "game/content/PipeCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/ConfigurationError.h"
#include "game/content/PipeTemplates.h"
#include "game/flow/GameData.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/EngineFixture.h"

namespace pipe_catalog_test {

using platform::Vector2;
using platform::Vector3;

const std::string kAssetRoot = PIPEROCKET_SOURCE_DIR "/assets";

PipeCatalog authored() { return PipeCatalog::load(platform::TextAssets(kAssetRoot)); }

TEST(PipeCatalogTest, EveryLevelsBagLoadsWithPartsOffTheBoardAtHome) {
  const PipeCatalog catalog = authored();
  const std::unique_ptr<GameData> data = GameData::load(platform::TextAssets(kAssetRoot));
  for (const LevelSO* level : data->levels()) {
    const PipeBagSpec bag = catalog.bag(level->pipeBagTemplate);
    EXPECT_FALSE(bag.parts.empty()) << bag.name;
    for (const PipePartSpec& part : bag.parts) {
      // The file gives a home as x and y only, so the bag area's height is added and its depth
      // filled in before the point is mapped to board cells. The shape's cells go into the check
      // too, as the origin alone would not tell where the rest of the part lies.
      const Vector3 home(part.home.x, part.home.y + PipeTemplates::BAG_AREA_Y, PipeTemplates::BAG_AREA_Z);
      EXPECT_TRUE(PipePanel::isOutsideOfBoard(PipePanel::mappedPosition(home), catalog.shape(part.shape).cells))
          << bag.name << " has a part at home on the board";
    }
  }
}

TEST(PipeCatalogTest, BagsOfferTheAuthoredPuzzles) {
  const PipeCatalog catalog = authored();
  const auto hasCapped = [](const PipeBagSpec& bag) {
    for (const PipePartSpec& part : bag.parts) {
      if (part.capped) return true;
    }
    return false;
  };
  const auto hasBoth = [](const PipeBagSpec& bag) {
    bool plus = false;
    bool multiply = false;
    for (const PipePartSpec& part : bag.parts) {
      // A Plus part of value 0 does not count as an addition, while a Multiply part counts
      // whatever its value: a bag of Plus 0 and Multiply 2 gives false.
      plus = plus || (part.op == OP::Plus && part.value > 0);
      multiply = multiply || part.op == OP::Multiply;
    }
    return plus && multiply;
  };
  EXPECT_FALSE(hasBoth(catalog.bag("PipeBag1")));  // the easy one: Plus parts only
  EXPECT_TRUE(hasBoth(catalog.bag("PipeBag2")));   // the order of Plus and Multiply matters
  EXPECT_TRUE(hasCapped(catalog.bag("PipeBag3")));  // a dead end
}

// Bad content ---------------------------------------------------------------------------------------

class BadContent : public ::testing::Test {
 protected:
  // The real shapes are copied in so that a bad bag fails on its own account. A test that needs
  // broken shapes overwrites Pipes.json afterwards.
  BadContent() {
    std::ifstream shapes(kAssetRoot + "/data/pipes/Pipes.json");
    write("Pipes.json", std::string(std::istreambuf_iterator<char>(shapes), std::istreambuf_iterator<char>()));
  }
  void write(const std::string& name, const std::string& text) { directory.write("data/pipes/" + name, text); }
  // Loading the catalog and fetching the bag both happen inside the try, so an error from either
  // comes back as its message. An empty result means nothing was refused, and the callers'
  // searches in it then fail. Other exception types pass through.
  std::string errorOf(const std::string& bag) {
    try {
      PipeCatalog::load(platform::TextAssets(directory.path())).bag(bag);
    } catch (const Orvel::ConfigurationError& error) {
      return error.what();
    }
    return "";
  }
  TemporaryDirectory directory;
};

struct BadBag {
  const char* name;
  const char* text;
  // A fragment that must occur in the error, not its whole text.
  const char* message;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case by its name
// instead of dumping the struct's bytes.
void PrintTo(const BadBag& c, std::ostream* os) { *os << c.name; }


class BadBags : public BadContent, public ::testing::WithParamInterface<BadBag> {};

TEST_P(BadBags, AreRefusedNamingFileAndMember) {
  write("Bad.json", GetParam().text);
  const std::string message = errorOf("Bad");
  EXPECT_NE(message.find("data/pipes/Bad.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Content, BadBags,
    ::testing::Values(
        BadBag{"NotJson", "{", "not valid JSON"},
        BadBag{"NoParts", R"({"parts": []})", "parts must be a list of at least one part"},
        BadBag{"UnknownShape", R"({"parts": [{"shape": "Pipe_9", "op": "Plus", "value": 1, "home": [0, 0]}]})",
               "parts[0]: shape must name a PipeType"},
        BadBag{"UnknownOperation", R"({"parts": [{"shape": "Pipe_1", "op": "Minus", "value": 1, "home": [0, 0]}]})",
               "parts[0]: op must be"},
        BadBag{"FractionalValue", R"({"parts": [{"shape": "Pipe_1", "op": "Plus", "value": 1.5, "home": [0, 0]}]})",
               "value must be a whole number"},
        BadBag{"Typo", R"({"parts": [{"shape": "Pipe_1", "op": "Plus", "valeu": 1, "home": [0, 0]}]})",
               "unknown member \"valeu\""},
        BadBag{"MissingHome", R"({"parts": [{"shape": "Pipe_1", "op": "Plus", "value": 1}]})", "missing \"home\""}),
    [](const ::testing::TestParamInfo<BadBag>& each) { return std::string(each.param.name); });

TEST_F(BadContent, AMissingBagAndANameOutsideTheFolderAreRefused) {
  EXPECT_NE(errorOf("PipeBag77").find("data/pipes/PipeBag77.json"), std::string::npos);
  EXPECT_NE(errorOf("../levels/Level01").find("is not a bag name"), std::string::npos);
}

TEST_F(BadContent, ShapesMustBeCompleteAndTriggersSmall) {
  write("Pipes.json", R"({"pointSize": 0.6, "shapes": []})");
  EXPECT_THROW(PipeCatalog::load(platform::TextAssets(directory.path())), Orvel::ConfigurationError);
  // The trigger size is now 0.4 and Pipe_1 is listed, so what remains wrong is the absence of the
  // other types, and the error must name Pipe_2_Left.
  write("Pipes.json", R"({"pointSize": 0.4, "shapes": [{"type": "Pipe_1", "cells": [[0, 0]], "outs": [[0, 1]]}]})");
  try {
    PipeCatalog::load(platform::TextAssets(directory.path()));
    FAIL();
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_NE(std::string(error.what()).find("Pipe_2_Left is missing"), std::string::npos) << error.what();
  }
}

// The part templates --------------------------------------------------------------------------------

using PipeTemplatesTest = EngineFixture;

TEST_F(PipeTemplatesTest, PartsHaveTheirINAtTheOriginAndOUTsWhereTheNextPartGoes) {
  const PipeCatalog catalog = authored();
  const PipeType types[] = {PipeType::Pipe_1,          PipeType::Pipe_2_Left, PipeType::Pipe_2_Right,
                            PipeType::Pipe_2_Vertical, PipeType::Pipe_2,      PipeType::Pipe3};
  for (PipeType type : types) {
    platform::SceneObject& object = platform::instantiate(PipeTemplates::pipePart(type, OP::Plus, 2));
    const Pipe& pipe = *object.getComponent<Pipe>();
    const PipeShape& shape = catalog.shape(type);
    EXPECT_EQ(pipe.type(), type);
    EXPECT_EQ(pipe.Value(), 2);
    EXPECT_EQ(pipe.areaCovered().size(), shape.cells.size());
    ASSERT_NE(pipe.connectPointIN(), nullptr);
    EXPECT_EQ(pipe.connectPointIN()->transform().localPosition(), Vector3::zero());
    // A mismatch has to stop the test here, because the loop below indexes OUTs() by the shape's
    // count.
    ASSERT_EQ(pipe.OUTs().size(), shape.outs.size()) << PipeCatalog::nameOf(type);
    for (std::size_t i = 0; i < shape.outs.size(); ++i) {
      // The next part's origin on the OUT point sits in the cell the offset names.
      const Vector3 out = pipe.OUTs()[i]->transform().localPosition();
      // The part's origin is taken to be at (2, 0, 0), and the mapped OUT must equal the authored
      // offset itself: an offset of (0, 1) has to give (0, 1, 0).
      const Vector3 mapped = PipePanel::mappedPosition(Vector3(2.0f, 0.0f, 0.0f) + out);
      EXPECT_EQ(mapped, Vector3(shape.outs[i].x, shape.outs[i].y, 0.0f));
    }
    for (const ConnectPoint* point : object.getComponentsInChildren<ConnectPoint>()) {
      EXPECT_EQ(point->sceneObject().layer(), PipeTemplates::CONNECT_POINT_LAYER);
      EXPECT_TRUE(point->collider()->isTrigger());
      EXPECT_LT(point->collider()->size().x, 0.5f);
    }
    EXPECT_EQ(object.layer(), PipeTemplates::PIPE_LAYER);
    platform::Object::destroyImmediate(object);
  }
  // The last argument caps the part, which leaves it without an OUT, so nothing can be joined on
  // after it.
  platform::SceneObject& capped = platform::instantiate(PipeTemplates::pipePart(PipeType::Pipe_1, OP::Plus, 3, true));
  EXPECT_TRUE(capped.getComponent<Pipe>()->OUTs().empty());
}

}  // namespace pipe_catalog_test
