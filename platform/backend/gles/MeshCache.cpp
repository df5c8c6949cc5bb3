/*
 * Turns a mesh into GL buffers on its first request and returns the same buffers on later ones.
 * Entries are keyed by mesh address but hold only a weak handle, so the cache does not keep meshes
 * alive; releaseUnused drops those whose mesh has expired. Freeing and uploading both call GL, so
 * the context must be current, in the destructor too.
 */
#include "platform/backend/gles/MeshCache.h"

#include <vector>

namespace platform {
namespace {
constexpr int kFloatsPerVertex = 8;  // position, normal, uv
}

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) free(entry.gpu);
}

void MeshCache::free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

// The mesh must not be null. The reference stays valid until its entry is erased. A cached mesh
// keeps the instance buffer of its first call, so callers must pass the same buffer name
// throughout.
const MeshCache::GpuMesh& MeshCache::get(const std::shared_ptr<Mesh>& mesh, GLuint instanceBuffer) {
  auto found = entries_.find(mesh.get());
  if (found != entries_.end()) {
    // A new mesh can take the address of one that was freed: the weak handle tells them apart.
    if (found->second.mesh.lock() == mesh) return found->second.gpu;
    free(found->second.gpu);
    entries_.erase(found);
  }
  std::vector<float> vertices;
  vertices.reserve(static_cast<std::size_t>(mesh->vertexCount()) * kFloatsPerVertex);
  const bool hasNormals = !mesh->normals().empty();
  const bool hasUvs = !mesh->uvs().empty();
  for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
    const Vector3 p = mesh->positions()[i];
    // Missing normals become straight up and missing uvs zero, so one vertex layout serves all
    // meshes.
    const Vector3 n = hasNormals ? mesh->normals()[i] : Vector3::up();
    const Vector2 uv = hasUvs ? mesh->uvs()[i] : Vector2{};
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  // The vertex array records this binding, so it must be bound before the index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  // 8 floats make 32 bytes per vertex, with the normal at byte 12 and the uv at byte 24.
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  // Each attribute pointer captures the array buffer bound at that moment, so the switch must come
  // after the vertex attributes and before the matrix columns.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // A mat4 attribute takes four locations, one per column, at bytes 0, 16, 32 and 48 of a 64-byte
  // matrix. Divisor 1 advances them per instance, not per vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<const void*>(column * 4 * sizeof(float)));
    glVertexAttribDivisor(3 + column, 1);
  }
  // Unbinding keeps later index buffer bindings from altering this vertex array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices().size());
  ++uploads_;
  return entries_.emplace(mesh.get(), Entry{mesh, gpu}).first->second.gpu;
}

void MeshCache::releaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
