#pragma once
// A shader name and the named values it is drawn with ("_BaseColor", "_Alpha", ...). Materials are
// assets shared through std::shared_ptr; copying one makes an independent instance (what a
// renderer does for `MeshRenderer::material()`).
//
// A property name has one kind (colour, float, vector or texture). Reading a property that is
// absent gives the kind's default (transparent black, 0, zero, "") without a message, since
// authored shaders differ in what they expose; `hasProperty` tells. Using a name with another
// kind than it has is a programming error: logged, nothing changes.

#include <map>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class MaterialPropertyKind { Color, Float, Vector, Texture };

struct MaterialProperty {
  MaterialPropertyKind kind = MaterialPropertyKind::Float;
  Color color;
  float number = 0.0f;
  Vector3 vector;
  /// Name of a texture asset; empty for none.
  std::string texture;
};

class Material {
 public:
  /// Drawn before transparent geometry; the renderer sorts by it, then by distance.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  explicit Material(std::string name = "Material", std::string shaderName = "Standard");
  /// An instance: the same shader, queue and values, named "<name> (Instance)".
  static Material instanceOf(const Material& shared);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void setShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
  int renderQueue() const { return renderQueue_; }
  void setRenderQueue(int queue) { renderQueue_ = queue; }

  // ---- Properties ------------------------------------------------------------------------------

  bool hasProperty(std::string_view name) const;

  void setColor(std::string_view name, Color color);
  Color getColor(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setVector(std::string_view name, Vector3 value);
  Vector3 getVector(std::string_view name) const;
  void setTexture(std::string_view name, std::string textureName);
  std::string getTexture(std::string_view name) const;

  /// Every property by name, in name order: what the renderer uploads.
  const std::map<std::string, MaterialProperty, std::less<>>& properties() const {
    return properties_;
  }

 private:
  /// The property to write, or null (logged) when the name has another kind.
  MaterialProperty* writable(std::string_view name, MaterialPropertyKind kind, const char* caller);
  /// The property to read, or null when absent or (logged) of another kind.
  const MaterialProperty* readable(std::string_view name, MaterialPropertyKind kind,
                                   const char* caller) const;

  std::string name_;
  std::string shaderName_;
  int renderQueue_ = kGeometryQueue;
  std::map<std::string, MaterialProperty, std::less<>> properties_;
};

}  // namespace platform
