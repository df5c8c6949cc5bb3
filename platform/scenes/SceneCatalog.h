#pragma once
// The scenes an application ships, each a named builder that fills a fresh scene. Their build
// index is their place in registration order; the application registers "Main", the scene it
// loads first, before any other.
//
//   catalog.add("Main", [](Scene& scene) {
//     SceneObject::create("Game", scene).addComponent<GameManager>();
//     instantiate(hudTemplate, scene);
//   });

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

class SceneCatalog {
 public:
  /// Creates the scene's objects with SceneObject::create(name, scene) or instantiate(t, scene);
  /// none of their creation steps runs before the builder returns.
  using Builder = std::function<void(Scene& scene)>;

  /// The scene an application loads at start.
  static constexpr const char* kMainScene = "Main";

  /// Refused with a logged error, keeping what is registered: an empty name, a missing builder, or
  /// a name registered already.
  bool add(std::string name, Builder builder);

  bool contains(std::string_view name) const { return buildIndex(name) >= 0; }
  /// Place in registration order, or -1 for a name that is not registered.
  int buildIndex(std::string_view name) const;
  int count() const { return static_cast<int>(entries_.size()); }
  /// The name at `index`; an empty string outside 0 to count() - 1.
  const std::string& nameAt(int index) const;
  /// Null for a name that is not registered.
  const Builder* find(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };

  std::vector<Entry> entries_;
};

}  // namespace platform
