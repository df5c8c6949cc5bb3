/*
 * Treats a material as a set of named, typed properties beside a name, a shader and a render
 * queue. Values are written and read back by name, a name holds on to the kind it was first given,
 * and an instance takes over everything once without staying linked to its source. Where messages
 * matter, the log capture opens after the set-up, so it counts just the calls under test.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Material.h"

namespace platform {
namespace {

TEST(MaterialTest, PropertiesKeepTheirValuesByName) {
  Material material("Rocket", "Lit");
  material.setColor("_BaseColor", Color(0.2f, 0.4f, 0.6f, 1.0f));
  material.setColor("_EmissionColor", Color::black());
  material.setFloat("_Alpha", 0.25f);
  material.setVector("_Wind", {1.0f, 0.0f, 2.0f});
  material.setTexture("_MainTex", "rocket_albedo");
  material.setColor("_BaseColor", Color::red());

  EXPECT_EQ(material.getColor("_BaseColor"), Color::red()) << "a second write replaces the first";
  EXPECT_EQ(material.getColor("_EmissionColor"), Color::black());
  EXPECT_EQ(material.getFloat("_Alpha"), 0.25f);
  EXPECT_EQ(material.getVector("_Wind"), Vector3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(material.getTexture("_MainTex"), "rocket_albedo");
  EXPECT_TRUE(material.hasProperty("_Alpha"));
  // Six writes under five names: the second write to _BaseColor replaces and does not add.
  EXPECT_EQ(material.properties().size(), 5u);
  EXPECT_EQ(material.shaderName(), "Lit");
  EXPECT_EQ(material.renderQueue(), Material::kGeometryQueue);
}

TEST(MaterialTest, MissingPropertiesReadAsDefaultsQuietly) {
  const Material material("Sky");
  LogCapture log;
  EXPECT_FALSE(material.hasProperty("_TopColor"));
  EXPECT_EQ(material.getColor("_TopColor"), Color());
  EXPECT_EQ(material.getFloat("_Distance"), 0.0f);
  EXPECT_EQ(material.getVector("_Wind"), Vector3());
  EXPECT_EQ(material.getTexture("_MainTex"), "");
  EXPECT_TRUE(log.entries().empty());
}

TEST(MaterialTest, UsingANameAsAnotherKindIsRefusedWithAMessage) {
  Material material("Glow");
  material.setFloat("_Alpha", 0.5f);
  LogCapture log;
  material.setColor("_Alpha", Color::white());
  EXPECT_EQ(material.getFloat("_Alpha"), 0.5f) << "the float is kept";
  EXPECT_EQ(material.getColor("_Alpha"), Color()) << "and reads as no colour";
  // One error comes from the refused setColor and one from reading the float as a colour; getFloat
  // between them logs nothing. The setter ran first, so its message is entry 0.
  ASSERT_EQ(log.count(LogLevel::Error), 2u);
  EXPECT_EQ(
      log.entries()[0].text,
      "[Material::setColor] '_Alpha' of material 'Glow' is a float, not a colour; left as it was");
}

TEST(MaterialTest, AnInstanceIsAnIndependentCopy) {
  Material shared("Rocket", "Lit");
  shared.setColor("_BaseColor", Color::blue());
  shared.setRenderQueue(Material::kTransparentQueue);
  Material instance = Material::instanceOf(shared);
  EXPECT_EQ(instance.name(), "Rocket (Instance)");
  EXPECT_EQ(instance.shaderName(), "Lit");
  EXPECT_EQ(instance.renderQueue(), Material::kTransparentQueue);
  EXPECT_EQ(instance.getColor("_BaseColor"), Color::blue());
  instance.setColor("_BaseColor", Color::red());
  instance.setFloat("_Alpha", 1.0f);
  // The instance overwrote one property and added another; neither may show in the source.
  EXPECT_EQ(shared.getColor("_BaseColor"), Color::blue());
  EXPECT_FALSE(shared.hasProperty("_Alpha"));
}

}  // namespace
}  // namespace platform
