/*
 * Plays the Java side of the bridge from a script and keeps a log of what was asked of it. The
 * script maps a pair of target and member to an answer, and each object handed out carries a label
 * that serves as the target of later calls, so a chain of calls is followed from label to label.
 * Calls through a reference first resolve it to its label, then record themselves, then look up
 * the answer. References stay in their table after release, marked as no longer live, which lets
 * misuse be told apart from an unknown id.
 */
#include "platform/device/FakeAndroidBridge.h"

#include <fmt/format.h>

#include <stdexcept>

namespace platform {
namespace {

const char* kindText(JavaCallKind kind) {
  switch (kind) {
    case JavaCallKind::FindClass:
      return "findClass";
    case JavaCallKind::StaticIntField:
      return "staticIntField";
    case JavaCallKind::StaticStringField:
      return "staticStringField";
    case JavaCallKind::StaticObjectField:
      return "staticObjectField";
    case JavaCallKind::CallStatic:
      return "callStatic";
    case JavaCallKind::Call:
      return "call";
    case JavaCallKind::Release:
      return "release";
  }
  // Reached only when kind holds a value outside the enum, as every named case returns above.
  return "unknown";
}

// Tells record() which texts get an argument list in parentheses; field reads, class lookups and
// releases go without.
bool isMethodCall(JavaCallKind kind) {
  return kind == JavaCallKind::CallStatic || kind == JavaCallKind::Call;
}

}  // namespace

// The device is set up with ordinary script entries, so a test can replace them afterwards.
// Scripting another SDK_INT later changes only the number: the entry for the vibration class stays
// as this constructor left it.
FakeAndroidBridge::FakeAndroidBridge(int apiLevel) {
  answer(kVersionClass, "SDK_INT", JavaValue::ofInt(apiLevel));
  // Vibration effects came with API level 26; older devices do not have the class.
  if (apiLevel < 26) {
    // The empty member is the key findClass looks under, so this makes the class lookup itself
    // fail.
    fail(kVibrationEffectClass, "",
         fmt::format("java.lang.ClassNotFoundException: {}", kVibrationEffectClass));
  }
}

// ---- Script ------------------------------------------------------------------------------------

void FakeAndroidBridge::answer(std::string target, std::string member, JavaValue value) {
  // Only a non-null object is refused here. JavaValue::ofObject turns a null reference into a null
  // value, which can be scripted as a plain answer. A live object needs a reference with a label,
  // which handOut creates when the call is made.
  if (value.type() == JavaType::Object) {
    throw std::logic_error(fmt::format(
        "FakeAndroidBridge::answer: {}.{} answers an object; script it with answerObject", target,
        member));
  }
  // Assignment replaces an earlier entry for the same target and member, whatever its kind, so the
  // last script call wins.
  script_[{std::move(target), std::move(member)}] =
      Answer{Answer::Kind::Value, std::move(value), {}};
}

void FakeAndroidBridge::answerObject(std::string target, std::string member, std::string label) {
  script_[{std::move(target), std::move(member)}] =
      Answer{Answer::Kind::Object, {}, std::move(label)};
}

void FakeAndroidBridge::fail(std::string target, std::string member, std::string error) {
  script_[{std::move(target), std::move(member)}] =
      Answer{Answer::Kind::Failure, {}, std::move(error)};
}

// ---- What happened -----------------------------------------------------------------------------

std::vector<std::string> FakeAndroidBridge::callTexts() const {
  std::vector<std::string> texts;
  texts.reserve(calls_.size());
  for (const JavaCall& call : calls_) texts.push_back(call.text);
  return texts;
}

// Works for released references too, since release() keeps their entries.
const std::string& FakeAndroidBridge::labelOf(JavaObject reference) const {
  const auto found = references_.find(reference.id);
  if (found == references_.end()) {
    throw std::logic_error(
        fmt::format("FakeAndroidBridge: reference #{} was never handed out", reference.id));
  }
  return found->second.label;
}

std::vector<std::string> FakeAndroidBridge::liveReferences() const {
  std::vector<std::string> labels;
  for (const auto& [id, reference] : references_) {  // ids grow, so this is hand-out order
    if (reference.live) labels.push_back(reference.label);
  }
  return labels;
}

// ---- AndroidBridge -----------------------------------------------------------------------------

BridgeResult<JavaObject> FakeAndroidBridge::findClass(std::string_view className) {
  const std::string name(className);
  record(JavaCallKind::FindClass, name, {}, {});
  // Only a failure entry under the empty member matters; any other kind is ignored and the class
  // is found.
  const Answer* answer = scripted(name, "");
  if (answer != nullptr && answer->kind == Answer::Kind::Failure) {
    return BridgeResult<JavaObject>::failure(answer->text);
  }
  // Each lookup hands out a new reference, even for a class found before, and each needs its own
  // release. The class name becomes the label, which is why static members are scripted under it.
  return BridgeResult<JavaObject>::success(handOut(name));
}

BridgeResult<int> FakeAndroidBridge::staticIntField(JavaObject javaClass, std::string_view field) {
  // A bad reference is noted here but reported only after record(), so a call on a null or
  // released reference still appears in the log. The other member reads and calls follow the same
  // order.
  const auto target = targetOf(javaClass);
  record(JavaCallKind::StaticIntField, nameOf(javaClass), field, {});
  const auto value = fieldValue(target, field, JavaType::Int);
  if (!value) return BridgeResult<int>::failure(value.error());
  return BridgeResult<int>::success(value.value().intValue());
}

BridgeResult<std::string> FakeAndroidBridge::staticStringField(JavaObject javaClass,
                                                               std::string_view field) {
  const auto target = targetOf(javaClass);
  record(JavaCallKind::StaticStringField, nameOf(javaClass), field, {});
  const auto value = fieldValue(target, field, JavaType::String);
  if (!value) return BridgeResult<std::string>::failure(value.error());
  return BridgeResult<std::string>::success(value.value().stringValue());
}

BridgeResult<JavaObject> FakeAndroidBridge::staticObjectField(JavaObject javaClass,
                                                              std::string_view field) {
  const auto target = targetOf(javaClass);
  record(JavaCallKind::StaticObjectField, nameOf(javaClass), field, {});
  // Unlike the int and string reads, this one does not go through fieldValue, because an object
  // entry has to hand out a new reference rather than return a stored value.
  if (!target) return BridgeResult<JavaObject>::failure(target.error());
  const Answer* answer = scripted(target.value(), field);
  if (answer == nullptr) {
    return BridgeResult<JavaObject>::failure(
        fmt::format("no field {} in {}", field, target.value()));
  }
  switch (answer->kind) {
    case Answer::Kind::Failure:
      return BridgeResult<JavaObject>::failure(answer->text);
    case Answer::Kind::Object:
      return BridgeResult<JavaObject>::success(handOut(answer->text));
    case Answer::Kind::Value:
      // A scripted null value is how an object field answers null: the read succeeds with an empty
      // reference, and nothing is added to the table.
      if (answer->value.isNull()) return BridgeResult<JavaObject>::success(JavaObject{});
      return BridgeResult<JavaObject>::failure(
          fmt::format("FakeAndroidBridge: {}.{} is scripted as {}, read as Object", target.value(),
                      field, javaTypeName(answer->value.type())));
  }
  return BridgeResult<JavaObject>::failure("FakeAndroidBridge: bad script entry");
}

BridgeResult<JavaValue> FakeAndroidBridge::callStatic(JavaObject javaClass, std::string_view method,
                                                      const std::vector<JavaValue>& arguments) {
  const auto target = targetOf(javaClass);
  record(JavaCallKind::CallStatic, nameOf(javaClass), method, arguments);
  return answerCall(target, method);
}

BridgeResult<JavaValue> FakeAndroidBridge::call(JavaObject object, std::string_view method,
                                                const std::vector<JavaValue>& arguments) {
  const auto target = targetOf(object);
  record(JavaCallKind::Call, nameOf(object), method, arguments);
  return answerCall(target, method);
}

void FakeAndroidBridge::release(JavaObject reference) {
  // Releasing a null reference is allowed and leaves no trace in the log.
  if (reference.isNull()) return;
  const auto found = references_.find(reference.id);
  if (found == references_.end()) {
    throw std::logic_error(fmt::format(
        "FakeAndroidBridge::release: reference #{} was never handed out", reference.id));
  }
  if (!found->second.live) {
    throw std::logic_error(
        fmt::format("FakeAndroidBridge::release: reference #{} ({}) was already released",
                    reference.id, found->second.label));
  }
  // Recorded only after both checks, so a release that throws is not logged.
  record(JavaCallKind::Release, found->second.label, {}, {});
  // The entry is marked, not erased: a second release is then recognised, and nameOf can still
  // give the label.
  found->second.live = false;
}

// ---- Helpers -----------------------------------------------------------------------------------

JavaObject FakeAndroidBridge::handOut(std::string label) {
  // Ids start at 1 and count up without reuse, so a released id never comes to mean another
  // object. Labels may repeat: two references labelled "vibrator" have separate ids and lifetimes
  // but share the same script entries.
  const JavaObject reference{nextId_++};
  references_[reference.id] = Reference{std::move(label), true};
  return reference;
}

// Does not fail on a bad reference, because record() needs some text for every call, including
// those about to be refused.
std::string FakeAndroidBridge::nameOf(JavaObject reference) const {
  if (reference.isNull()) return "null";
  const auto found = references_.find(reference.id);
  return found == references_.end() ? fmt::format("object#{}", reference.id) : found->second.label;
}

// A released reference gives a failure here rather than an exception, so the calling code sees it
// as a failed Java call. Only release() throws for a bad reference.
BridgeResult<std::string> FakeAndroidBridge::targetOf(JavaObject reference) const {
  if (reference.isNull()) return BridgeResult<std::string>::failure("null reference");
  const auto found = references_.find(reference.id);
  if (found == references_.end()) {
    return BridgeResult<std::string>::failure(
        fmt::format("reference #{} was never handed out", reference.id));
  }
  if (!found->second.live) {
    return BridgeResult<std::string>::failure(
        fmt::format("reference #{} ({}) was released", reference.id, found->second.label));
  }
  return BridgeResult<std::string>::success(found->second.label);
}

// Matches both strings exactly and returns null when there is no entry. The pointer leads into
// script_, which handOut does not touch, so it stays valid while an answer is being built.
const FakeAndroidBridge::Answer* FakeAndroidBridge::scripted(const std::string& target,
                                                             std::string_view member) const {
  const auto found = script_.find({target, std::string(member)});
  return found == script_.end() ? nullptr : &found->second;
}

// Builds the log line in steps: calling vibrate on "vibrator" with the long 20 gives "call
// vibrator.vibrate(20L)", a field read gives "staticIntField android.os.Build$VERSION.SDK_INT",
// and a class lookup ends after the class name.
void FakeAndroidBridge::record(JavaCallKind kind, std::string target, std::string_view member,
                               const std::vector<JavaValue>& arguments) {
  std::string text = fmt::format("{} {}", kindText(kind), target);
  if (!member.empty()) text += fmt::format(".{}", member);
  if (isMethodCall(kind)) {
    text += "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) text += ", ";
      text += argumentText(arguments[i]);
    }
    text += ")";
  }
  // The text is finished before target is moved into the entry, as it is built from target.
  calls_.push_back(
      JavaCall{kind, std::move(target), std::string(member), arguments, std::move(text)});
}

// Objects are shown by label instead of the "object#3" form of JavaValue::toString, so expected
// texts do not depend on how many references were handed out before.
std::string FakeAndroidBridge::argumentText(const JavaValue& value) const {
  return value.type() == JavaType::Object ? nameOf(value.objectValue()) : value.toString();
}

// A bad target is reported before the script is consulted. An object entry hands out a new
// reference on each call, so calling the same method twice leaves two references to release.
BridgeResult<JavaValue> FakeAndroidBridge::answerCall(const BridgeResult<std::string>& target,
                                                      std::string_view method) {
  if (!target) return BridgeResult<JavaValue>::failure(target.error());
  const Answer* answer = scripted(target.value(), method);
  if (answer == nullptr) return BridgeResult<JavaValue>::success(JavaValue());
  switch (answer->kind) {
    case Answer::Kind::Failure:
      return BridgeResult<JavaValue>::failure(answer->text);
    case Answer::Kind::Object:
      return BridgeResult<JavaValue>::success(JavaValue::ofObject(handOut(answer->text)));
    case Answer::Kind::Value:
      return BridgeResult<JavaValue>::success(answer->value);
  }
  return BridgeResult<JavaValue>::failure("FakeAndroidBridge: bad script entry");
}

// No conversion takes place: the scripted type must equal the wanted one. An Int entry read as
// String fails, and so does a null value.
BridgeResult<JavaValue> FakeAndroidBridge::fieldValue(const BridgeResult<std::string>& target,
                                                      std::string_view field, JavaType wanted) {
  if (!target) return BridgeResult<JavaValue>::failure(target.error());
  const Answer* answer = scripted(target.value(), field);
  if (answer == nullptr) {
    return BridgeResult<JavaValue>::failure(
        fmt::format("no field {} in {}", field, target.value()));
  }
  if (answer->kind == Answer::Kind::Failure) return BridgeResult<JavaValue>::failure(answer->text);
  if (answer->kind != Answer::Kind::Value || answer->value.type() != wanted) {
    // The kind is checked first because an object entry leaves its value at the default, whose
    // type would be named "null" in the message.
    const char* scriptedType =
        answer->kind == Answer::Kind::Object ? "Object" : javaTypeName(answer->value.type());
    return BridgeResult<JavaValue>::failure(
        fmt::format("FakeAndroidBridge: {}.{} is scripted as {}, read as {}", target.value(), field,
                    scriptedType, javaTypeName(wanted)));
  }
  return BridgeResult<JavaValue>::success(answer->value);
}

}  // namespace platform
