/*
 * Checks that a JavaValue remembers which Java kind it was made as, shows that kind in its text
 * and refuses to be read as another. Values come from the named factories, and the typed readers
 * throw std::logic_error on a mismatch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/device/JavaValue.h"

namespace platform {
namespace {

TEST(JavaValueTest, KeepsTheExactKindAndShowsItInText) {
  // The text tells kinds apart: 20L is a long, 0.5f a float, and a string keeps its quotes. A
  // default JavaObject becomes Null, not an Object, while an empty int array stays an IntArray.
  const struct {
    JavaValue value;
    JavaType type;
    const char* text;
  } cases[] = {
      {JavaValue(), JavaType::Null, "null"},
      {JavaValue::ofBool(true), JavaType::Bool, "true"},
      {JavaValue::ofInt(-1), JavaType::Int, "-1"},
      {JavaValue::ofLong(20), JavaType::Long, "20L"},
      {JavaValue::ofFloat(0.5f), JavaType::Float, "0.5f"},
      {JavaValue::ofDouble(0.25), JavaType::Double, "0.25"},
      {JavaValue::ofString("vibrator"), JavaType::String, "\"vibrator\""},
      {JavaValue::ofObject(JavaObject{7}), JavaType::Object, "object#7"},
      {JavaValue::ofObject(JavaObject{}), JavaType::Null, "null"},
      {JavaValue::ofLongArray({0, 25, 125}), JavaType::LongArray, "[0L, 25L, 125L]"},
      {JavaValue::ofIntArray({50, 0, 50}), JavaType::IntArray, "[50, 0, 50]"},
      {JavaValue::ofIntArray({}), JavaType::IntArray, "[]"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(test.value.type(), test.type) << test.text;
    EXPECT_EQ(test.value.toString(), test.text);
  }
}

TEST(JavaValueTest, AnIntIsNotALong) {
  // Java chooses vibrate(long) or another overload by these kinds, so they never convert.
  EXPECT_NE(JavaValue::ofInt(20), JavaValue::ofLong(20));
  EXPECT_EQ(JavaValue::ofLong(20), JavaValue::ofLong(20));
  EXPECT_EQ(JavaValue::ofLong(20).longValue(), 20);
  // Caught by hand because the message is checked too: it must name both the wanted and the held
  // kind.
  try {
    (void)JavaValue::ofLong(20).intValue();
    ADD_FAILURE() << "a long was read as an int";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "JavaValue: read as int but holds long");
  }
  EXPECT_THROW((void)JavaValue().stringValue(), std::logic_error);
  // Arrays are as strict as single values, even when the element, 1, would fit both kinds.
  EXPECT_THROW((void)JavaValue::ofIntArray({1}).longArrayValue(), std::logic_error);
}

}  // namespace
}  // namespace platform
