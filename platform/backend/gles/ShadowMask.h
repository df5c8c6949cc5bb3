#pragma once
// The soft edge of the planar shadows. What casts is drawn flattened, in white, into a small
// offscreen mask (one texel for every `divisor` frame pixels each way, the divisor growing with the
// frame so that the penumbra keeps its share of the picture); then one square laid on the shadow
// plane darkens the picture under it by the mask, blurred as it is read, times the shadow
// strength. That square is depth-tested like the ground it lies on, so what stands nearer hides
// the shadow, and being one flat square it darkens each pixel once, however many casters overlap.
//
// The mask is drawn before the frame's picture and the square kept to the area the caller names,
// so the cost follows the shadows' size on screen. Needs a current GLES 3 context.

#include <memory>

#include <GLES3/gl3.h>

#include "platform/backend/gles/ShaderProgram.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

class ShadowMask {
 public:
  /// Pixels of the frame, from its lower left corner (GL's window coordinates).
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
  };
  /// The fog the square is covered by, as the lit shaders' fog uniforms hold it.
  struct Fog {
    int mode = 0;    // 0 off, 1 linear, 2 exponential, 3 exponential squared
    Vector3 params;  // start, end, density
    Color color;
  };

  ShadowMask();
  ~ShadowMask();
  ShadowMask(const ShadowMask&) = delete;
  ShadowMask& operator=(const ShadowMask&) = delete;

  /// Frame pixels per mask texel, each way, for a frame `height` pixels tall.
  static int divisorFor(int height);
  /// How far, in frame pixels, the blur carries a shadow's edge out of its outline.
  int reach() const;

  /// Binds the mask, cleared, for a `width` x `height` frame, and its viewport: what is drawn now
  /// with a colour of 1 is shadow. The framebuffer bound before is remembered.
  void begin(int width, int height);
  /// Binds the framebuffer and viewport of `begin` again, and has the mask read once by a draw
  /// that covers nothing: a software renderer finishes the mask there, before the picture is
  /// begun, rather than stopping halfway through the picture where the square first reads it.
  void end();
  /// Blends the shadow over the bound picture: a square `halfSide` each way round (`centreX`,
  /// `centreZ`) at world `height`, seen through `viewProjection` from `eye`. The depth, stencil,
  /// scissor, culling and blending state are the caller's.
  void composite(const Matrix4x4& viewProjection, Vector3 eye, float centreX, float centreZ, float halfSide,
                 float height, float strength, const Fog& fog);

 private:
  void resize(int width, int height);
  void draw();

  std::unique_ptr<ShaderProgram> plane_;
  GLuint quadArray_ = 0, quadBuffer_ = 0;
  GLuint texture_ = 0, framebuffer_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  int maskWidth_ = 0, maskHeight_ = 0;
  int divisor_ = 1;
  GLint previousDraw_ = 0, previousRead_ = 0;
};

}  // namespace platform
