#pragma once

// Small GL objects the renderer's passes make alike.

#include <GLES3/gl3.h>

namespace platform::gl {

/// Makes `array` over a new static `buffer` of 2D positions at attribute 0: the full-frame
/// triangle, a flat square. Leaves the array bound.
inline void makePositions2D(const float* positions, GLsizeiptr bytes, GLuint& array, GLuint& buffer) {
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, bytes, positions, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
}

/// The bound texture is read bilinearly and clamped at its edges.
inline void sampleLinearClamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

/// Gives `texture` `width` × `height` texels of one channel, left undefined, read bilinearly and
/// clamped at its edges. Leaves the texture bound.
inline void allocateCoverage(GLuint texture, GLsizei width, GLsizei height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  sampleLinearClamped();
}

}  // namespace platform::gl
