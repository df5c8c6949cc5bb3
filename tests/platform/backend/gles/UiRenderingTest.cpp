// The canvases as the renderer draws them over the scene: images, fills, sprites, canvas group
// alpha, sorting, and text whose pixels fall where the core's layout put them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/backend/RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using render_test::near;

/// The render fixture with canvases at one screen pixel per unit and no camera (a black frame).
class UiRenderingTest : public render_test::RenderFixture {
 protected:
  // Makes a root object whose transform is a RectTransform and gives it a Canvas. Calls with
  // different `sortingOrder` values give separate canvases whose stacking a test can control.
  Canvas& canvas(const std::string& name, int sortingOrder = 0) {
    auto& created = SceneObject::create<RectTransform>(name).addComponent<Canvas>();
    created.setSortingOrder(sortingOrder);
    return created;
  }

  /// A rectangle of `size` centred `offset` pixels from the screen's centre.
  static RectTransform& box(const std::string& name, Transform& parent, Vector2 size, Vector2 offset = {}) {
    // Creating the object with RectTransform as its transform type is what makes this lookup
    // succeed, so the pointer is dereferenced without a test.
    auto& rect = *SceneObject::create<RectTransform>(name, parent).getComponent<RectTransform>();
    // Both anchors sit on the parent's centre. With coinciding anchors the size delta is the
    // rectangle's full size and the anchored position is its distance from that centre; stretched
    // anchors would add the parent's size instead.
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition(offset);
    rect.setSizeDelta(size);
    return rect;
  }

  // Adds an Image to a `box`, without a sprite, so it draws as a plain rectangle of `color`. Among
  // siblings the later one draws over the earlier, so the order of calls in a test is the order of
  // the layers.
  static Image& image(const std::string& name, Transform& parent, Vector2 size, Color color, Vector2 offset = {}) {
    auto& made = box(name, parent, size, offset).sceneObject().addComponent<Image>();
    made.setColor(color);
    return made;
  }

  // Probes are written as distances from this pixel. Rows count upwards: adding to y moves towards
  // the top of the screen.
  static constexpr int kCentreX = kWidth / 2;
  static constexpr int kCentreY = kHeight / 2;
};

TEST_F(UiRenderingTest, ImageCoversItsRectangle) {
  Canvas& root = canvas("Canvas");
  image("Panel", root.transform(), {60.0f, 40.0f}, Color::green());
  const Screenshot shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY), Color::green()));
  // The panel reaches 30 pixels sideways and 20 up and down from the centre. Probes at 28 and 18
  // lie inside and those at 32 and 22 outside, so each keeps two pixels clear of the edge and its
  // rounding.
  EXPECT_TRUE(near(shot.pixel(kCentreX - 28, kCentreY + 18), Color::green())) << "just inside a corner";
  EXPECT_TRUE(near(shot.pixel(kCentreX - 32, kCentreY), Color::black())) << "just outside the left edge";
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY + 22), Color::black())) << "just above the top edge";
}

TEST_F(UiRenderingTest, ShadowFallsUnderTheImageAndFadesAtItsRim) {
  Canvas& root = canvas("Canvas");
  image("Page", root.transform(), {160.0f, 240.0f}, Color::white());
  Image& card = image("Card", root.transform(), {60.0f, 40.0f}, Color::blue());
  const Color shadow{0.1f, 0.0f, 0.2f, 0.5f};
  // The card spans -20 to +20 vertically, so its shadow, moved down by 8, spans -28 to +12 before
  // the rim. The strip from -20 to -28 is where the dark middle shows below the card.
  card.setShadow(shadow, {0.0f, -8.0f});
  const Screenshot shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY), Color::blue())) << "the card covers its own shadow";
  // Just below the card: the shadow's dark middle, where both layers (45 % and 55 % of its alpha)
  // blend over the page.
  const float covered = 1.0f - (1.0f - 0.45f * shadow.a) * (1.0f - 0.55f * shadow.a);
  const Color under = shot.pixel(kCentreX, kCentreY - 24);
  // With a shadow alpha of 0.5 the layers have alphas 0.225 and 0.275, so `covered` is 1 - 0.775 *
  // 0.725, about 0.438. Over the white page red becomes 0.562 + 0.1 * 0.438, about 0.61.
  EXPECT_TRUE(near(under, Color::white() * (1.0f - covered) + shadow * covered, 0.03f));
  // In the rim beyond the offset rectangle only the faint outer layer.
  const Color rim = shot.pixel(kCentreX, kCentreY - 30);
  // Two pixels beyond the shadow's edge at -28 the page must be clearly lighter than under both
  // layers, yet still darker than bare white. Together the two bounds prove that a rim exists and
  // that it is fainter.
  EXPECT_GT(rim.r, under.r + 0.1f);
  EXPECT_LT(rim.r, 0.95f);
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY - 40), Color::white())) << "beyond the rim";
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY + 24), Color::white())) << "nothing above the card";

  // The offset stays the same, so only the zero alpha can be what removes the shadow. The probe is
  // the pixel that was darkest before.
  card.setShadow({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -8.0f});
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY - 24), Color::white())) << "no shadow without its colour";
}

TEST_F(UiRenderingTest, HalfFilledBarIsHalfFilled) {
  struct Case {
    const char* name;
    int origin;
    int filledX;  // a pixel that shows the fill
    int emptyX;   // one that does not
  };
  const Case cases[] = {
      {"filled from the left", 0, kCentreX - 25, kCentreX + 25},
      {"filled from the right", 1, kCentreX + 25, kCentreX - 25},
  };
  Canvas& root = canvas("Canvas");
  Image& bar = image("Bar", root.transform(), {100.0f, 20.0f}, Color::yellow());
  bar.setType(Image::Type::Filled);
  bar.setFillMethod(Image::FillMethod::Horizontal);
  // Half of the 100 pixel bar is 50, so the fill runs from one end exactly to the centre column.
  // The probes 25 pixels to either side sit in the middle of each half.
  bar.setFillAmount(0.5f);
  for (const Case& c : cases) {
    // One bar serves both cases, so the second also shows that a new origin takes effect on a bar
    // that has already been drawn.
    bar.setFillOrigin(c.origin);
    const Screenshot shot = draw();
    EXPECT_TRUE(near(shot.pixel(c.filledX, kCentreY), Color::yellow())) << c.name;
    EXPECT_TRUE(near(shot.pixel(c.emptyX, kCentreY), Color::black())) << c.name;
    // The edge of the fill is the middle of the bar.
    EXPECT_TRUE(near(shot.pixel(c.origin == 0 ? kCentreX - 2 : kCentreX + 2, kCentreY), Color::yellow())) << c.name;
    // Probing two pixels to each side pins the edge closely: from the left, a fill of 0.47 would
    // end at -3 and one of 0.53 at +3, and either would fail.
    EXPECT_TRUE(near(shot.pixel(c.origin == 0 ? kCentreX + 2 : kCentreX - 2, kCentreY), Color::black())) << c.name;
  }
}

TEST_F(UiRenderingTest, RadialFillSweepsClockwiseFromItsOrigin) {
  Canvas& root = canvas("Canvas");
  Image& dial = image("Dial", root.transform(), {100.0f, 100.0f}, Color::white());
  dial.setType(Image::Type::Filled);
  dial.setFillMethod(Image::FillMethod::Radial360);
  dial.setFillOrigin(2);  // top
  // A quarter turn clockwise from the top covers just the upper-right quadrant. A sweep the other
  // way would light the upper left, and one that goes too far would light the lower right.
  dial.setFillAmount(0.25f);
  const Screenshot shot = draw();
  // This point is about 57 pixels from the centre, farther than the half width of 50, so the sweep
  // has to fill the square out to its corners and not just a disc.
  EXPECT_TRUE(near(shot.pixel(kCentreX + 40, kCentreY + 40), Color::white())) << "the upper-right corner is swept";
  EXPECT_TRUE(near(shot.pixel(kCentreX - 20, kCentreY + 20), Color::black())) << "upper left";
  EXPECT_TRUE(near(shot.pixel(kCentreX + 20, kCentreY - 20), Color::black())) << "lower right";
}

TEST_F(UiRenderingTest, SpriteShowsItsTexture) {
  auto texture = std::make_shared<Texture>("Two", 2, 1);
  texture->setPixel(0, 0, Color::red());
  texture->setPixel(1, 0, Color::blue());
  Canvas& root = canvas("Canvas");
  // The white tint leaves the texture's own colours unchanged. Each of the two texels is stretched
  // to 50 pixels, and the probes at 40 stay well away from the middle, where filtering could mix
  // them.
  Image& picture = image("Picture", root.transform(), {100.0f, 50.0f}, Color::white());
  picture.setSprite(Sprite::create(texture));
  Screenshot shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX - 40, kCentreY), Color::red()));
  EXPECT_TRUE(near(shot.pixel(kCentreX + 40, kCentreY), Color::blue()));

  // Changed pixels reach the screen.
  texture->setPixel(0, 0, Color::green());
  // Only the texture was written to; neither the sprite nor the image is touched, so the renderer
  // has to pick up the change from the texture itself.
  shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX - 40, kCentreY), Color::green()));
}

/// A sliced picture of corners `corner` pixels wide (curved alpha, a straight middle pixel) and
/// the whole picture it stands for, `width` x `height`, made by repeating that middle pixel.
struct SlicedPicture {
  // Made from the small texture, with borders that tell the image which parts keep their size.
  std::shared_ptr<Sprite> sliced;
  // Made from a texture of the full size, so it needs no slicing and serves as the reference.
  std::shared_ptr<Sprite> whole;
};

// Builds the small texture first and then copies the large one from it pixel by pixel, so both
// hold the same values. `corner` must be at least 1, because the alpha formula divides by it.
SlicedPicture slicedPicture(int corner, int width, int height) {
  const int side = 2 * corner + 1;
  auto small = std::make_shared<Texture>("Sliced", side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Any alpha will do, as long as each pixel differs from its neighbours.
      const float dx = static_cast<float>(std::abs(x - corner)), dy = static_cast<float>(std::abs(y - corner));
      // For a corner of 9 the middle pixel computes to 1.2 and is clamped to 1, the middle of an
      // edge gets 1.2 - 0.05 * 81 / 9 = 0.75, and an outermost corner gets 1.2 - 0.05 * 162 / 9 =
      // 0.3.
      small->setPixel(x, y, Color(1.0f, 1.0f, 1.0f, std::clamp(1.2f - 0.05f * (dx * dx + dy * dy) / corner, 0.0f, 1.0f)));
    }
  }
  auto whole = std::make_shared<Texture>("Whole", width, height);
  // Maps a position along the large picture to one along the small. With a corner of 9 and a
  // length of 120, 0 to 8 map to themselves, 9 to 110 all map to 9, and 111 to 119 map to 10 to
  // 18.
  const auto from = [corner](int at, int length) {
    if (at < corner) return at;
    if (at >= length - corner) return at - (length - (2 * corner + 1));
    return corner;
  };
  for (int y = 0; y < height; ++y) {
    // Each axis is mapped on its own, so corners are copied unchanged, edges repeat along one axis
    // and the middle repeats along both.
    for (int x = 0; x < width; ++x) whole->setPixel(x, y, small->getPixel(from(x, width), from(y, height)));
  }
  // The extra half puts the cut through the centre of the middle pixel. For a corner of 9 the
  // borders are 9.5 of 19 pixels each, which leaves a stretched part of no width in the source, so
  // it shows that one pixel's value without blending in its neighbours.
  const float border = static_cast<float>(corner) + 0.5f;
  return {Sprite::sliced(small, {border, border, border, border}), Sprite::create(whole)};
}

/// The largest difference of a colour channel between two frames, in 1/255ths.
int largestDifference(const Screenshot& a, const Screenshot& b) {
  int largest = 0;
  // The loop is bounded by `a` alone, so `b` must hold at least as many values; here both are
  // frames of the same fixture.
  for (std::size_t i = 0; i < a.pixels().size(); ++i) {
    largest = std::max(largest, std::abs(static_cast<int>(a.pixels()[i]) - static_cast<int>(b.pixels()[i])));
  }
  return largest;
}

TEST_F(UiRenderingTest, ASlicedSpriteDrawsTheWholePictureItStandsFor) {
  struct Case {
    const char* name;
    float scale;  // of the canvas: screen pixels per unit
    Image::Type type;
    Image::FillMethod fill;
    float amount;
    bool shadow;
  };
  // At a scale of 0.37 the 120 x 70 picture covers 44.4 x 25.9 pixels, so its edges fall between
  // whole pixels and sampling is tested away from the one-to-one case.
  const Case cases[] = {
      {"one pixel per unit", 1.0f, Image::Type::Simple, Image::FillMethod::Horizontal, 1.0f, false},
      {"with a shadow", 1.0f, Image::Type::Simple, Image::FillMethod::Horizontal, 1.0f, true},
      {"scaled down, with a shadow", 0.37f, Image::Type::Simple, Image::FillMethod::Horizontal, 1.0f, true},
      {"filled part way across", 1.0f, Image::Type::Filled, Image::FillMethod::Horizontal, 0.6f, false},
      {"filled part way up", 0.37f, Image::Type::Filled, Image::FillMethod::Vertical, 0.6f, false},
  };
  const SlicedPicture picture = slicedPicture(9, 120, 70);
  // Stops the test here, before a null sprite could be handed to the image.
  ASSERT_NE(picture.sliced, nullptr);
  Canvas& root = canvas("Canvas");
  image("Page", root.transform(), {160.0f, 240.0f}, Color(0.8f, 0.9f, 1.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale goes on an empty holder at the centre, so the picture shrinks about the centre
    // while the page behind it keeps its size.
    RectTransform& holder = box("Holder", root.transform(), {0.0f, 0.0f});
    holder.setLocalScale({c.scale, c.scale, 1.0f});
    Image& shown = image("Picture", holder, {120.0f, 70.0f}, Color(0.9f, 0.3f, 0.1f));
    shown.setType(c.type);
    shown.setFillMethod(c.fill);
    shown.setFillAmount(c.amount);
    if (c.shadow) shown.setShadow({0.1f, 0.0f, 0.2f, 0.5f}, {0.0f, -12.0f});
    // The same image is drawn twice with just the sprite exchanged, so tint, scale, fill and
    // shadow are equal in both frames and a difference can come only from the slicing.
    shown.setSprite(picture.sliced);
    const Screenshot sliced = draw();
    shown.setSprite(picture.whole);
    const Screenshot whole = draw();
    // One step of 255 is allowed for rounding, since the two sprites reach the same colour through
    // different texture coordinates.
    EXPECT_LE(largestDifference(sliced, whole), 1);
    // Two frames without the picture would also match, so this checks that it is there. The centre
    // is covered in the filled cases too, as 0.6 passes the middle from either end.
    const Color centre = sliced.pixel(kCentreX, kCentreY);
    EXPECT_FALSE(near(centre, Color(0.8f, 0.9f, 1.0f))) << "the picture is drawn: " << centre.r << " " << centre.g << " " << centre.b;
    // Removes the holder and its picture at once, so the next case starts from the page alone.
    // `holder` and `shown` must not be used after this.
    SceneObject::destroyImmediate(holder.sceneObject());
  }
}

TEST_F(UiRenderingTest, CanvasGroupAlphaFadesItsSubtree) {
  Canvas& root = canvas("Canvas");
  RectTransform& group = box("Group", root.transform(), {100.0f, 100.0f});
  // The alpha is set on the parent, which has no graphic of its own, while the child's colour
  // stays opaque. White at half alpha over the black frame then gives the expected 0.5 grey.
  group.sceneObject().addComponent<CanvasGroup>().setAlpha(0.5f);
  image("Faded", group, {40.0f, 40.0f}, Color::white());
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), {0.5f, 0.5f, 0.5f, 1.0f}, 0.03f));
}

TEST_F(UiRenderingTest, HigherSortingOrderDrawsOnTop) {
  // The canvas that belongs on top is created first, so drawing in order of creation would let the
  // larger blue image hide the red one. The probe at 30 lies outside red's half width of 20 and
  // inside blue's 40.
  Canvas& top = canvas("Top", 5);
  Canvas& bottom = canvas("Bottom", 0);
  image("Red", top.transform(), {40.0f, 40.0f}, Color::red());
  image("Blue", bottom.transform(), {80.0f, 80.0f}, Color::blue());
  const Screenshot shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY), Color::red()));
  EXPECT_TRUE(near(shot.pixel(kCentreX + 30, kCentreY), Color::blue()));
}

TEST_F(UiRenderingTest, CanvasDrawsOverTheScene) {
  // The background is blue and the box white, so red at the centre can come only from the badge.
  camera({0.0f, 0.0f, -5.0f}, Color::blue());
  shape("Box", Mesh::box(), material(Color::white()), Vector3::zero());
  Canvas& root = canvas("Canvas");
  image("Badge", root.transform(), {20.0f, 20.0f}, Color::red());
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), Color::red()));
}

TEST_F(UiRenderingTest, TextPixelsLieInTheRectangleTheCoreComputed) {
  // At one screen pixel per canvas unit, and at two (glyphs are made at the size they cover).
  for (const float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    auto& canvasObject = SceneObject::create<RectTransform>("Canvas");
    canvasObject.addComponent<CanvasScaler>().setScaleFactor(scale);
    Canvas& root = canvasObject.addComponent<Canvas>();
    // The size is divided by the scale so that the label covers 150 x 50 screen pixels in both
    // rounds. The font size follows the same way: 28 at scale 1 and 14 at scale 2. The offset is
    // not divided, so it is 10 pixels and then 20.
    RectTransform& area = box("Label", root.transform(), {150.0f / scale, 50.0f / scale}, {0.0f, 10.0f});
    Text& label = area.sceneObject().addComponent<Text>();
    label.setText("Power 42");
    label.setFontSize(static_cast<int>(28.0f / scale));
    label.setAlignment(TextAnchor::MiddleCenter);
    label.setColor(Color::white());
    const Screenshot shot = draw();

    const TextLayout layout = label.layout();
    // The checks below read the first line only, so the text must not have wrapped.
    ASSERT_EQ(layout.lines().size(), 1u);
    const TextLine& line = layout.lines()[0];
    // The layout is in the label's local units. This matrix brings it to screen pixels, canvas
    // scale included, so it can be compared with the screenshot.
    const Matrix4x4 toScreen = area.localToWorldMatrix();
    const Vector3 start = toScreen.multiplyPoint3x4({line.baselineStart.x, line.baselineStart.y, 0.0f});
    const Vector3 end = toScreen.multiplyPoint3x4({line.baselineStart.x + line.width, line.baselineStart.y, 0.0f});
    int lit = 0;
    // The bounds start inverted, so the first lit pixel sets all four of them.
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // White text on black makes red alone a measure of coverage; the faint edges of glyphs,
        // below one half, are left out.
        if (shot.pixel(x, y).r < 0.5f) continue;
        ++lit;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
      }
    }
    // Has to stop the test, because without lit pixels the bounds would still be inverted and the
    // comparisons below would mean nothing.
    ASSERT_GT(lit, 100) << "the text is drawn";
    // Ink starts at the pen (plus the first glyph's small bearing) and ends by the measured width.
    EXPECT_GE(left, static_cast<int>(start.x) - 1);
    EXPECT_LE(left, static_cast<int>(start.x) + 4);
    EXPECT_LE(right, static_cast<int>(end.x) + 1);
    EXPECT_GE(right, static_cast<int>(end.x) - 6);
    // Between the descender and the ascender around the baseline, inside the rectangle.
    const auto font = label.font();
    const float size = static_cast<float>(layout.fontSize());
    // The font's measures are in canvas units and need the scale, while `start.y` is already in
    // pixels. Descent is a positive distance below the baseline, hence the subtraction.
    EXPECT_GE(bottom, static_cast<int>(start.y - font->descent(size) * scale) - 1);
    EXPECT_LE(top, static_cast<int>(start.y + font->ascent(size) * scale) + 1);
    // Corner 0 serves as the lower left and corner 2 as the upper right.
    const auto corners = area.worldCorners();
    EXPECT_GE(left, static_cast<int>(corners[0].x));
    EXPECT_LE(right, static_cast<int>(corners[2].x));
    EXPECT_GE(bottom, static_cast<int>(corners[0].y));
    EXPECT_LE(top, static_cast<int>(corners[2].y));
    // Each round builds its own canvas, and this one has to be gone by the next draw, or its text
    // would be counted along with the new.
    Object::destroy(canvasObject);
  }
}

TEST_F(UiRenderingTest, BoldTextIsHeavierAndAShadowFallsUnderIt) {
  Canvas& root = canvas("Canvas");
  RectTransform& area = box("Title", root.transform(), {150.0f, 60.0f});
  Text& title = area.sceneObject().addComponent<Text>();
  title.setText("LEVEL 1");
  title.setFontSize(32);
  title.setAlignment(TextAnchor::MiddleCenter);
  title.setColor(Color::white());
  // Ink counted per colour: white glyphs, red shadow.
  const auto ink = [&](bool red) {
    // Draws a new frame on each call, so the count reflects the title's settings at that moment.
    const Screenshot shot = draw();
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Color c = shot.pixel(x, y);
        // White glyphs fail the red test because their green is high, and the red shadow fails the
        // white test because it has no green, so no pixel counts as both.
        count += red ? (c.r > 0.4f && c.g < 0.2f) : (c.g > 0.5f);
      }
    }
    return count;
  };
  const int regular = ink(false);
  ASSERT_GT(regular, 100);
  const float width = title.preferredWidth();
  title.setBold(true);
  const int heavy = ink(false);
  // Written in whole numbers: for 1000 regular pixels the bold text must show more than 1100 and
  // fewer than 2000.
  EXPECT_GT(heavy, regular * 11 / 10) << "the heading's strokes are wider";
  EXPECT_LT(heavy, regular * 2) << "but the same glyphs";
  EXPECT_EQ(title.preferredWidth(), width) << "measures unchanged: layouts do not move";

  // Without a shadow no pixel may count as red, so whatever is counted after the next step comes
  // from the shadow.
  EXPECT_EQ(ink(true), 0);
  title.setShadow(Color::red(), {2.0f, -3.0f});
  EXPECT_GT(ink(true), regular / 4) << "the shadow shows beside the glyphs it lies under";
}

TEST_F(UiRenderingTest, ChangedTextShowsOnTheNextFrame) {
  Canvas& root = canvas("Canvas");
  RectTransform& area = box("Label", root.transform(), {150.0f, 50.0f});
  Text& label = area.sceneObject().addComponent<Text>();
  label.setFontSize(28);
  label.setAlignment(TextAnchor::MiddleLeft);
  label.setColor(Color::white());
  label.setText("1");
  auto inked = [&](const Screenshot& shot) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) count += shot.pixel(x, y).r > 0.5f ? 1 : 0;
    }
    return count;
  };
  // The first text is drawn before it is changed, so glyph geometry kept from that frame would
  // show up as an unchanged count.
  const int one = inked(draw());
  label.setText("1888");
  const int more = inked(draw());
  // Needed beside the next check, which a blank first frame would make trivial.
  EXPECT_GT(one, 0);
  EXPECT_GT(more, one * 2) << "three more glyphs, each with more ink than a 1";
}

TEST_F(UiRenderingTest, PlainImagesAndTextShareOneDrawCall) {
  Canvas& root = canvas("Canvas");
  image("Back", root.transform(), {100.0f, 60.0f}, Color::blue());
  // The label sits between two plain images in drawing order and overlaps both, so the three can
  // share one call only if glyphs and plain rectangles use the same texture.
  Text& label = box("Label", root.transform(), {100.0f, 30.0f}).sceneObject().addComponent<Text>();
  label.setText("Go");
  image("Front", root.transform(), {10.0f, 10.0f}, Color::red(), {40.0f, 0.0f});
  // The picture itself is not needed; drawing fills in the counters read below.
  draw();
  // Confirms that all three graphics were drawn, so the single draw call is not the result of one
  // being skipped.
  EXPECT_EQ(renderer.lastFrame().uiGraphics, 3);
  EXPECT_EQ(renderer.lastFrame().drawCalls, 1) << "one texture for glyphs and plain rectangles";
}

}  // namespace
}  // namespace platform
