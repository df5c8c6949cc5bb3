/*
 * Draws shadow casters into a low-resolution offscreen texture, then lays that texture over the
 * picture with one shader program and one quad. A frame runs begin, the caller's own draws, end
 * and then composite: begin saves the framebuffer bindings that end puts back, and rebuilds the
 * mask only when the frame's size changes. Both end and composite finish in draw, which sets a
 * uniform and so needs the program in use already.
 */
#include "platform/backend/gles/ShadowMask.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/backend/gles/GlObjects.h"
#include "platform/backend/gles/ShaderSources.h"

namespace platform {
namespace {

constexpr int kMaskRows = 480;  // about this many texel rows, whatever the frame's height
constexpr float kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};  // a strip

}  // namespace

ShadowMask::ShadowMask()
    : plane_(std::make_unique<ShaderProgram>(
          "Shadow plane", shaders::kShadowPlaneVertex,
          std::string("#version 300 es\nprecision highp float;\n") + shaders::kFogFunction + shaders::kShadowPlaneFragment)) {
  gl::makePositions2D(kCorners, sizeof(kCorners), quadArray_, quadBuffer_);
  glBindVertexArray(0);
  glGenTextures(1, &texture_);
  glGenFramebuffers(1, &framebuffer_);
}

ShadowMask::~ShadowMask() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteVertexArrays(1, &quadArray_);
}

// The division rounds down: 1080 rows give 2 and a mask 540 rows tall, while 959 rows still give
// 1. The lower bound keeps a frame under 480 rows from making resize divide by zero.
int ShadowMask::divisorFor(int height) { return std::max(1, height / kMaskRows); }

// The blur's reach either way (under two texels), and one each for the mask's coarse outline and
// the bilinear look-up.
int ShadowMask::reach() const { return 4 * divisor_; }

void ShadowMask::resize(int width, int height) {
  frameWidth_ = width;
  frameHeight_ = height;
  divisor_ = divisorFor(height);
  // Rounded up, so a partly covered last texel still reaches the frame's edge: 1921 pixels at a
  // divisor of 2 need 961 texels, not 960.
  maskWidth_ = (width + divisor_ - 1) / divisor_;
  maskHeight_ = (height + divisor_ - 1) / divisor_;
  gl::allocateCoverage(texture_, maskWidth_, maskHeight_);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the shadow mask (" + std::to_string(maskWidth_) + " x " + std::to_string(maskHeight_) +
                             ") cannot be drawn into");
  }
}

void ShadowMask::begin(int width, int height) {
  // Both bindings are read before resize can run, because resize binds the mask's own framebuffer
  // and that would be remembered instead.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw_);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead_);
  if (width != frameWidth_ || height != frameHeight_) resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The scissor box limits glClear too, so one left on would keep old shadow outside it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(0, 0, maskWidth_, maskHeight_);
}

void ShadowMask::end() {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead_));
  glViewport(0, 0, frameWidth_, frameHeight_);
  glEnable(GL_SCISSOR_TEST);
  // An empty box rejects every fragment, so the uniforms still held from an earlier composite
  // cannot show in the picture.
  glScissor(0, 0, 0, 0);
  glUseProgram(plane_->id());
  draw();
  // The test is left off and the box empty, so a caller that enables scissoring again must set its
  // own box first.
  glDisable(GL_SCISSOR_TEST);
}

void ShadowMask::composite(const Matrix4x4& viewProjection, Vector3 eye, float centreX, float centreZ, float halfSide,
                           float height, float strength, const Fog& fog) {
  glUseProgram(plane_->id());
  glUniformMatrix4fv(plane_->uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  glUniform4f(plane_->uniform("uPlane"), centreX, centreZ, halfSide, height);
  glUniform3f(plane_->uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  glUniform2f(plane_->uniform("uFrameSize"), static_cast<float>(frameWidth_), static_cast<float>(frameHeight_));
  glUniform1f(plane_->uniform("uStrength"), strength);
  glUniform1i(plane_->uniform("uFogMode"), fog.mode);
  glUniform3f(plane_->uniform("uFogParams"), fog.params.x, fog.params.y, fog.params.z);
  glUniform3f(plane_->uniform("uFogColor"), fog.color.r, fog.color.g, fog.color.b);
  draw();
}

void ShadowMask::draw() {
  glUniform1i(plane_->uniform("uMask"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(quadArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace platform
