/*
 * Builds a new material on every call, so recolouring one result leaves the others alone; the
 * plastic variant starts from the plain one and adds its highlight.
 */
#include "game/content/ColoredMaterial.h"

#include "platform/render/Material.h"

std::shared_ptr<platform::Material> coloredMaterial(const char* name, platform::Color color) {
  auto material = std::make_shared<platform::Material>(name);
  material->setColor("_BaseColor", color);
  return material;
}

std::shared_ptr<platform::Material> plasticMaterial(const char* name, platform::Color color, float specular) {
  auto material = coloredMaterial(name, color);
  material->setFloat("_Specular", specular);
  material->setFloat("_Shininess", 32.0f);
  return material;
}
