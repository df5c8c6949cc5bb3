#pragma once
// A Java bridge for tests that pretends to be an Android device of a given API level. It records
// every call in order and answers from a script:
//
//   FakeAndroidBridge java(30);  // android.os.Build$VERSION.SDK_INT answers 30
//   java.answerObject(AndroidBridge::kActivityClass, "currentActivity", "activity");
//   java.answerObject("activity", "getSystemService", "vibrator");
//   java.answer("vibrator", "hasVibrator", JavaValue::ofBool(true));
//
// A script entry is keyed by target and member: the target is a class name, or the label of an
// object the fake handed out ("vibrator" above). Unscripted methods answer null, as a void method
// does; unscripted fields fail, as a missing field does. Every class is found, except one whose
// lookup is scripted to fail (member ""); below API level 26 android.os.VibrationEffect is not. A
// reference that is released twice, or that the fake never handed out, throws std::logic_error:
// that is a fault in the code under test.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/AndroidBridge.h"

namespace platform {

enum class JavaCallKind {
  FindClass,
  StaticIntField,
  StaticStringField,
  StaticObjectField,
  CallStatic,
  Call,
  Release
};

struct JavaCall {
  JavaCallKind kind;
  /// The class name; for calls on an object and for releases, the object's label.
  std::string target;
  /// The field or method; empty for findClass and release.
  std::string member;
  std::vector<JavaValue> arguments;
  /// One line: "callStatic android.os.VibrationEffect.createOneShot(20L, 250)", objects shown by
  /// their labels.
  std::string text;
};

class FakeAndroidBridge : public AndroidBridge {
 public:
  static constexpr const char* kVersionClass = "android.os.Build$VERSION";
  static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";

  explicit FakeAndroidBridge(int apiLevel);

  // ---- Script --------------------------------------------------------------------------------

  /// `member` of `target` answers `value` (not an object: use answerObject for those).
  void answer(std::string target, std::string member, JavaValue value);
  /// `member` of `target` answers a new reference to an object labelled `label`, a fresh one on
  /// every call, as Java hands out.
  void answerObject(std::string target, std::string member, std::string label);
  /// `member` of `target` fails with `error`, as a thrown Java exception does; with an empty
  /// member, finding the class `target` fails.
  void fail(std::string target, std::string member, std::string error);

  // ---- What happened -------------------------------------------------------------------------

  const std::vector<JavaCall>& calls() const { return calls_; }
  /// The `text` of every call, in order.
  std::vector<std::string> callTexts() const;
  void clearCalls() { calls_.clear(); }
  /// The label of a reference the fake handed out; throws std::logic_error for any other.
  const std::string& labelOf(JavaObject reference) const;
  /// Labels of the references not released yet, in the order they were handed out.
  std::vector<std::string> liveReferences() const;

  // ---- AndroidBridge -------------------------------------------------------------------------

  bool isAvailable() const override { return true; }
  BridgeResult<JavaObject> findClass(std::string_view className) override;
  BridgeResult<int> staticIntField(JavaObject javaClass, std::string_view field) override;
  BridgeResult<std::string> staticStringField(JavaObject javaClass,
                                              std::string_view field) override;
  BridgeResult<JavaObject> staticObjectField(JavaObject javaClass, std::string_view field) override;
  BridgeResult<JavaValue> callStatic(JavaObject javaClass, std::string_view method,
                                     const std::vector<JavaValue>& arguments) override;
  BridgeResult<JavaValue> call(JavaObject object, std::string_view method,
                               const std::vector<JavaValue>& arguments) override;
  void release(JavaObject reference) override;

 private:
  struct Answer {
    enum class Kind { Value, Object, Failure } kind = Kind::Value;
    JavaValue value;
    /// The object label, or the failure's message.
    std::string text;
  };
  struct Reference {
    std::string label;
    bool live = true;
  };
  using Key = std::pair<std::string, std::string>;

  JavaObject handOut(std::string label);
  /// The label of any reference handed out, released or not; "object#<id>" for others.
  std::string nameOf(JavaObject reference) const;
  /// The label of a live reference, or the reason the reference cannot be used.
  BridgeResult<std::string> targetOf(JavaObject reference) const;
  const Answer* scripted(const std::string& target, std::string_view member) const;
  void record(JavaCallKind kind, std::string target, std::string_view member,
              const std::vector<JavaValue>& arguments);
  std::string argumentText(const JavaValue& value) const;
  /// Answers a method call on `target` from the script.
  BridgeResult<JavaValue> answerCall(const BridgeResult<std::string>& target,
                                     std::string_view method);
  /// The scripted value of a field, checked to be of the kind it is read as.
  BridgeResult<JavaValue> fieldValue(const BridgeResult<std::string>& target,
                                     std::string_view field, JavaType wanted);

  std::map<Key, Answer> script_;
  std::vector<JavaCall> calls_;
  std::map<std::uint64_t, Reference> references_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
