/*
 * Exercises two implementations of the bridge to Java: the desktop one, which refuses calls with a
 * fixed error, and a fake that plays back scripted answers and logs what was asked. With the fake,
 * a test first scripts answers by label and member, then looks up classes, follows the returned
 * references from call to call and releases them. The log and the list of live references are
 * state that builds up over a test, so their expected contents depend on the exact order of the
 * calls. Failures travel inside a BridgeResult and turn into exceptions only when the value is
 * taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/DesktopAndroidBridge.h"
#include "platform/device/FakeAndroidBridge.h"

namespace platform {
namespace {

constexpr const char* kLocaleClass = "java.util.Locale";
constexpr const char* kEffectClass = "android.os.VibrationEffect";

// ---- Desktop -----------------------------------------------------------------------------------

TEST(DesktopAndroidBridgeTest, EveryCallReportsNotAndroid) {
  DesktopAndroidBridge java;
  EXPECT_FALSE(java.isAvailable());
  // A made-up handle is enough here, because the expected error is about the platform and not
  // about the reference.
  const JavaObject anything{1};
  const std::vector<std::string> errors = {
      java.findClass(kLocaleClass).error(),
      java.staticIntField(anything, "SDK_INT").error(),
      java.staticStringField(anything, "RELEASE").error(),
      java.staticObjectField(anything, "currentActivity").error(),
      java.callStatic(anything, "getDefault", {}).error(),
      java.call(anything, "vibrate", {JavaValue::ofLong(20)}).error(),
  };
  for (const std::string& error : errors) EXPECT_EQ(error, "not Android");

  const BridgeResult<JavaObject> locale = java.findClass(kLocaleClass);
  EXPECT_FALSE(locale.ok());
  // A failed result offers two ways out: valueOr() gives the fallback, while value() throws a
  // BridgeError carrying the same text as error().
  EXPECT_EQ(locale.valueOr(JavaObject{}), JavaObject{});
  try {
    (void)locale.value();
    // Reached only if value() returns; without this line the test would pass when nothing is
    // thrown.
    ADD_FAILURE() << "a failed call gave a value";
  } catch (const BridgeError& error) {
    EXPECT_STREQ(error.what(), "not Android");
  }
  java.release(anything);  // nothing to give back, and no harm
}

// ---- Fake --------------------------------------------------------------------------------------

TEST(FakeAndroidBridgeTest, RecordsCallsInOrderAndAnswersTheApiLevel) {
  FakeAndroidBridge java(26);
  // The label given to an object answer is the target name for further scripting: currentActivity
  // yields "activity", whose getSystemService yields "vibrator", whose hasVibrator yields true.
  java.answerObject(AndroidBridge::kActivityClass, "currentActivity", "activity");
  java.answerObject("activity", "getSystemService", "vibrator");
  java.answer("vibrator", "hasVibrator", JavaValue::ofBool(true));
  java.answerObject(kEffectClass, "createOneShot", "effect");
  EXPECT_TRUE(java.isAvailable());

  const JavaObject player = java.findClass(AndroidBridge::kActivityClass).value();
  const JavaObject activity = java.staticObjectField(player, "currentActivity").value();
  const JavaObject vibrator =
      java.call(activity, "getSystemService", {JavaValue::ofString("vibrator")})
          .value()
          .objectValue();
  const JavaObject version = java.findClass("android.os.Build$VERSION").value();
  // No answer was scripted for SDK_INT; the fake takes it from the API level given to its
  // constructor.
  EXPECT_EQ(java.staticIntField(version, "SDK_INT").value(), 26);
  const JavaObject effects = java.findClass(kEffectClass).value();
  EXPECT_TRUE(java.call(vibrator, "hasVibrator", {}).value().boolValue());
  const JavaValue effect =
      java.callStatic(effects, "createOneShot", {JavaValue::ofLong(20), JavaValue::ofInt(250)})
          .value();
  EXPECT_TRUE(java.call(vibrator, "vibrate", {effect}).value().isNull());  // unscripted: void
  // The result is dropped because this call is made for its log entry, which shows how an array
  // and a negative int are written.
  java.call(vibrator, "vibrate", {JavaValue::ofLongArray({0, 25, 200, 25}), JavaValue::ofInt(-1)});
  // Releasing the effect takes it off the list of live references checked at the end, while its
  // label still appears in the log.
  java.release(effect.objectValue());

  // In the log, strings are quoted, longs carry an L, ints stand bare and objects appear by their
  // label, so a wrong argument type shows up as a text difference.
  EXPECT_EQ(java.callTexts(),
            (std::vector<std::string>{
                "findClass com.piperocket.platform.GameActivity",
                "staticObjectField com.piperocket.platform.GameActivity.currentActivity",
                "call activity.getSystemService(\"vibrator\")",
                "findClass android.os.Build$VERSION",
                "staticIntField android.os.Build$VERSION.SDK_INT",
                "findClass android.os.VibrationEffect",
                "call vibrator.hasVibrator()",
                "callStatic android.os.VibrationEffect.createOneShot(20L, 250)",
                "call vibrator.vibrate(effect)",
                "call vibrator.vibrate([0L, 25L, 200L, 25L], -1)",
                "release effect",
            }));
  // Index 7 is the eighth entry above, createOneShot. The structured record keeps the argument
  // types apart, so a long 20 and an int 250 can be compared as values.
  const JavaCall& oneShot = java.calls()[7];
  EXPECT_EQ(oneShot.kind, JavaCallKind::CallStatic);
  EXPECT_EQ(oneShot.target, kEffectClass);
  EXPECT_EQ(oneShot.member, "createOneShot");
  EXPECT_EQ(oneShot.arguments,
            (std::vector<JavaValue>{JavaValue::ofLong(20), JavaValue::ofInt(250)}));
  // The references are listed in the order they were handed out, whether they came from a class
  // lookup, a static field or a method call.
  EXPECT_EQ(java.liveReferences(),
            (std::vector<std::string>{AndroidBridge::kActivityClass, "activity", "vibrator",
                                      "android.os.Build$VERSION", kEffectClass}));
}

TEST(FakeAndroidBridgeTest, EveryObjectAnswerIsAFreshReference) {
  FakeAndroidBridge java(30);
  java.answerObject(kLocaleClass, "getDefault", "locale");
  java.answer("locale", "toString", JavaValue::ofString("tr_TR"));
  java.answer("locale", "getLanguage", JavaValue::ofString("tr"));

  const JavaObject localeClass = java.findClass(kLocaleClass).value();
  const JavaObject first = java.callStatic(localeClass, "getDefault", {}).value().objectValue();
  const JavaObject second = java.callStatic(localeClass, "getDefault", {}).value().objectValue();
  // Both references stand for the same scripted object and answer alike, but they are distinct
  // handles and each needs its own release.
  EXPECT_NE(first, second);
  EXPECT_EQ(java.labelOf(first), "locale");
  EXPECT_EQ(java.labelOf(second), "locale");
  EXPECT_EQ(java.call(first, "toString", {}).value().stringValue(), "tr_TR");
  EXPECT_EQ(java.call(second, "getLanguage", {}).value().stringValue(), "tr");

  java.release(first);
  java.release(second);
  java.release(localeClass);
  java.release(JavaObject{});  // null: nothing happens, nothing is recorded
  EXPECT_TRUE(java.liveReferences().empty());
  // The last entry is still the release of the class, which shows that releasing null left no
  // record.
  EXPECT_EQ(java.calls().back().text, "release java.util.Locale");
}

TEST(FakeAndroidBridgeTest, ScriptedFailuresAndMisuseAreReported) {
  FakeAndroidBridge java(19);
  java.fail(kLocaleClass, "getDefault", "java.lang.SecurityException: no locale");
  const JavaObject localeClass = java.findClass(kLocaleClass).value();
  const JavaObject version = java.findClass(FakeAndroidBridge::kVersionClass).value();

  // The scripted failure is stored in the result, so the call itself does not throw; only value()
  // does.
  const BridgeResult<JavaValue> locale = java.callStatic(localeClass, "getDefault", {});
  EXPECT_EQ(locale.error(), "java.lang.SecurityException: no locale");
  EXPECT_THROW((void)locale.value(), BridgeError);

  // An unscripted field is an error, whereas an unscripted method call succeeds with a null value,
  // as a void method would.
  EXPECT_EQ(java.staticIntField(version, "RELEASE").error(),
            "no field RELEASE in android.os.Build$VERSION");
  // SDK_INT does have a value, but reading it as the wrong type is reported instead of being
  // converted.
  EXPECT_EQ(
      java.staticStringField(version, "SDK_INT").error(),
      "FakeAndroidBridge: android.os.Build$VERSION.SDK_INT is scripted as int, read as String");
  EXPECT_EQ(java.call(JavaObject{}, "getLanguage", {}).error(), "null reference");

  java.release(localeClass);
  // Using a released reference gives an error that names it. It is number 1 because the locale
  // class was the first reference handed out. The refused call is logged all the same.
  EXPECT_EQ(java.callStatic(localeClass, "getDefault", {}).error(),
            "reference #1 (java.util.Locale) was released");
  EXPECT_EQ(java.calls().back().text, "callStatic java.util.Locale.getDefault()");
  // Releasing a reference twice, or one that was never handed out, throws at once, unlike a bad
  // call, which returns an error.
  EXPECT_THROW(java.release(localeClass), std::logic_error);
  EXPECT_THROW(java.release(JavaObject{999}), std::logic_error);
  // Object answers have to go through answerObject(), which makes a fresh reference for each call;
  // a ready-made handle is refused.
  EXPECT_THROW(java.answer("locale", "clone", JavaValue::ofObject(version)), std::logic_error);
}

TEST(FakeAndroidBridgeTest, OldDevicesHaveNoVibrationEffects) {
  // The effect class exists from API level 26, so 25 and 26 test both sides of that limit.
  FakeAndroidBridge oldDevice(25);
  EXPECT_EQ(oldDevice.findClass(kEffectClass).error(),
            "java.lang.ClassNotFoundException: android.os.VibrationEffect");
  // A failed lookup hands out no reference, so there is nothing to release, but it is still
  // logged.
  EXPECT_TRUE(oldDevice.liveReferences().empty());
  EXPECT_EQ(oldDevice.callTexts(),
            std::vector<std::string>{"findClass android.os.VibrationEffect"});

  FakeAndroidBridge newDevice(26);
  EXPECT_TRUE(newDevice.findClass(kEffectClass).ok());

  // Class lookups can be scripted to fail too; without this, the fake finds names it was told
  // nothing about, as with the locale class above.
  newDevice.fail("com.example.Missing", "",
                 "java.lang.ClassNotFoundException: com.example.Missing");
  EXPECT_FALSE(newDevice.findClass("com.example.Missing").ok());
}

}  // namespace
}  // namespace platform
