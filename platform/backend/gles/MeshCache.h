#pragma once
// GPU copies of meshes: a vertex array with interleaved position, normal and uv, and an index
// buffer, uploaded the first time a mesh is drawn. Meshes are immutable, so an upload is never
// repeated; `releaseUnused` frees the buffers of meshes that no longer exist.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/render/Mesh.h"

namespace platform {

class MeshCache {
 public:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// The mesh's buffers, uploaded now if this is its first draw. Its vertex array reads one model
  /// matrix per instance (locations 3 to 6) from `instanceBuffer`.
  const GpuMesh& get(const std::shared_ptr<Mesh>& mesh, GLuint instanceBuffer);
  /// Frees the buffers of every mesh destroyed since.
  void releaseUnused();
  std::size_t size() const { return entries_.size(); }
  /// Uploads since the cache was made: a mesh drawn every frame counts once.
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    GpuMesh gpu;
  };
  static void free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace platform
