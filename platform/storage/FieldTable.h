#pragma once
// A class lists its public fields once, by name and type; reading and writing them by name and the
// JSON text of the object come from that list. Data objects and the save files are built on it.
//
//   struct Score {
//     int level = 1;
//     float money = 0;
//     static const platform::FieldTable<Score>& fields() {
//       static const platform::FieldTable<Score> table{
//           platform::field("level", &Score::level),
//           platform::field("money", &Score::money),
//       };
//       return table;
//     }
//   };
//
// A derived class starts its table with its base's: `FieldTable<Derived> table{Base::fields(),
// {field("extra", &Derived::extra)}}` lists the base's fields first, then its own, each in the
// order given.
//
// Field types: 32-bit and 64-bit signed integers, float, double, bool, std::string, and enums,
// which are held as their int value. A FieldValue also holds the engine's Vector2 and Color and,
// as an AnyValue, any other type: those come from the fields that data objects keep beside their
// table (ranges, colours, lists of records) and are read and written by name through them.
//
// JSON text, as `toJson` writes it: one object without whitespace, one member per field named
// exactly as the field, in table order. Integers in decimal, booleans as true/false, strings
// JSON-escaped with UTF-8 passing through (bytes that are not UTF-8 become U+FFFD, with a
// warning), floats and doubles in the shortest form that reads back to the same value, -0 as
// "-0.0". A float or double that is not a finite number has no JSON form: it is written as null
// with a warning, and reading null leaves the field as it is.
//
// Reading (`overwriteFromJson`) sets only the fields that appear as members and ignores members
// without a field. A member that does not fit its field is skipped with a warning naming it and
// the rest still load: a string or null for a number, a fraction or an out-of-range number for an
// integer, a number beyond the float range for a float. Integer fields accept numbers written
// with a fraction or exponent when their value is a whole number in range ("5.0", "1e3"); float
// fields accept every number in range, integers included. A number beyond the range of a double
// ("1e400") is refused by the JSON parser itself: the whole text is then an error.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/TypeName.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/storage/AnyValue.h"
#include "platform/storage/Result.h"

namespace platform {

// Values ---------------------------------------------------------------------------------------------

/// The kinds of value a field holds, in the order of FieldValue's alternatives. A table's own
/// fields are of the first six.
enum class FieldType { Int, Long, Float, Double, Bool, String, Vector2, Color, Other };

/// A field's value: int (32-bit), long long (64-bit), float, double, bool, string, Vector2, Color
/// or any other type.
using FieldValue = std::variant<int, long long, float, double, bool, std::string, Vector2, Color, AnyValue>;

/// "int", "long long", "float", "double", "bool", "string", "Vector2", "Color" or "other".
const char* fieldTypeName(FieldType type);
FieldType fieldTypeOf(const FieldValue& value);
/// The type of the value for messages: its kind's name, or the held type's for other values.
std::string fieldValueTypeName(const FieldValue& value);

// Fields ---------------------------------------------------------------------------------------------

/// One field of `Owner`: its name, its type and how to read and write it on an object.
template <typename Owner>
class Field {
 public:
  using Getter = std::function<FieldValue(const Owner&)>;
  /// Stores a value already known to be of the field's type; fails only for a value the member
  /// cannot hold (an int outside an enum's range).
  using Setter = std::function<Result<void>(Owner&, const FieldValue&)>;

  Field(std::string name, FieldType type, Getter get, Setter set)
      : name_(std::move(name)), type_(type), get_(std::move(get)), set_(std::move(set)) {}

  /// A base class's field, seen as a field of the derived class.
  template <typename Base, typename = std::enable_if_t<std::is_base_of_v<Base, Owner> && !std::is_same_v<Base, Owner>>>
  Field(const Field<Base>& base)
      : name_(base.name()),
        type_(base.type()),
        get_([get = base.getter()](const Owner& object) { return get(object); }),
        set_([set = base.setter()](Owner& object, const FieldValue& value) { return set(object, value); }) {}

  const std::string& name() const { return name_; }
  FieldType type() const { return type_; }
  FieldValue get(const Owner& object) const { return get_(object); }
  Result<void> set(Owner& object, const FieldValue& value) const { return set_(object, value); }
  const Getter& getter() const { return get_; }
  const Setter& setter() const { return set_; }

 private:
  std::string name_;
  FieldType type_;
  Getter get_;
  Setter set_;
};

namespace detail {

template <typename Member>
inline constexpr bool unsupportedFieldType = false;

template <typename Member>
constexpr FieldType fieldTypeFor() {
  if constexpr (std::is_same_v<Member, bool>) {
    return FieldType::Bool;
  } else if constexpr (std::is_enum_v<Member>) {
    static_assert(sizeof(std::underlying_type_t<Member>) <= sizeof(int),
                  "field: an enum field must fit in an int");
    return FieldType::Int;
  } else if constexpr (std::is_integral_v<Member> && std::is_signed_v<Member> && sizeof(Member) == 4) {
    return FieldType::Int;
  } else if constexpr (std::is_integral_v<Member> && std::is_signed_v<Member> && sizeof(Member) == 8) {
    return FieldType::Long;
  } else if constexpr (std::is_same_v<Member, float>) {
    return FieldType::Float;
  } else if constexpr (std::is_same_v<Member, double>) {
    return FieldType::Double;
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return FieldType::String;
  } else {
    static_assert(unsupportedFieldType<Member>,
                  "field: a field is a 32- or 64-bit signed integer, float, double, bool, std::string or enum");
    return FieldType::Int;
  }
}

template <typename Member>
FieldValue toFieldValue(const Member& member) {
  constexpr FieldType type = fieldTypeFor<Member>();
  if constexpr (std::is_enum_v<Member>) {
    return FieldValue(std::in_place_type<int>, static_cast<int>(static_cast<std::underlying_type_t<Member>>(member)));
  } else if constexpr (type == FieldType::Int) {
    return FieldValue(std::in_place_type<int>, static_cast<int>(member));
  } else if constexpr (type == FieldType::Long) {
    return FieldValue(std::in_place_type<long long>, static_cast<long long>(member));
  } else {
    return FieldValue(std::in_place_type<Member>, member);
  }
}

template <typename Member>
Result<void> storeFieldValue(Member& member, const FieldValue& value) {
  constexpr FieldType type = fieldTypeFor<Member>();
  if constexpr (std::is_enum_v<Member>) {
    using Underlying = std::underlying_type_t<Member>;
    const int number = std::get<int>(value);
    const bool fits = std::is_signed_v<Underlying>
                          ? number >= static_cast<long long>(std::numeric_limits<Underlying>::min()) &&
                                number <= static_cast<long long>(std::numeric_limits<Underlying>::max())
                          : number >= 0 && static_cast<unsigned long long>(number) <=
                                               static_cast<unsigned long long>(std::numeric_limits<Underlying>::max());
    if (!fits) return Failure{std::to_string(number) + " is outside the range of the enum"};
    member = static_cast<Member>(static_cast<Underlying>(number));
  } else if constexpr (type == FieldType::Int) {
    member = static_cast<Member>(std::get<int>(value));
  } else if constexpr (type == FieldType::Long) {
    member = static_cast<Member>(std::get<long long>(value));
  } else {
    member = std::get<Member>(value);
  }
  return {};
}

/// Reads the fields of one object for the JSON writer, which does not know the object's type.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual FieldValue get(std::size_t index) const = 0;
};

/// Writes the fields of one object for the JSON reader.
class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual Result<void> set(std::size_t index, const FieldValue& value) = 0;
};

/// The names and types of a table, and everything that works on them alone: lookups, type checks
/// and the JSON text. Kept out of the template so that this header stays free of the JSON library.
class FieldLayout {
 public:
  struct Slot {
    std::string name;
    FieldType type;
  };

  /// Throws std::logic_error when two fields share a name.
  FieldLayout(std::string ownerName, std::vector<Slot> slots);

  std::optional<std::size_t> indexOf(std::string_view name) const;
  const Slot& slot(std::size_t index) const { return slots_[index]; }
  Failure unknownField(std::string_view name) const;
  /// Fails when `value` is not of the field's type, naming the field and both types.
  Result<void> checkType(std::size_t index, const FieldValue& value) const;
  /// A setter's failure, said with the field's name.
  Failure storeFailed(std::size_t index, const std::string& reason) const;

  std::string toJson(const FieldReader& object) const;
  Result<void> overwriteFromJson(FieldWriter& object, std::string_view text) const;

 private:
  std::string ownerName_;
  std::vector<Slot> slots_;
  /// The members' names as JSON strings, with their quotes.
  std::vector<std::string> quotedNames_;
};

}  // namespace detail

/// A field of `Owner` held in the member `member`.
template <typename Owner, typename Member>
Field<Owner> field(std::string name, Member Owner::*member) {
  return Field<Owner>(
      std::move(name), detail::fieldTypeFor<Member>(),
      [member](const Owner& object) { return detail::toFieldValue(object.*member); },
      [member](Owner& object, const FieldValue& value) { return detail::storeFieldValue(object.*member, value); });
}

// Tables ---------------------------------------------------------------------------------------------

template <typename T>
class FieldTable {
 public:
  FieldTable(std::initializer_list<Field<T>> fields) : FieldTable(std::vector<Field<T>>(fields)) {}

  /// The base's fields first, then `fields`.
  template <typename Base, typename = std::enable_if_t<std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>>>
  FieldTable(const FieldTable<Base>& base, std::initializer_list<Field<T>> fields)
      : FieldTable(concatenate(base, fields)) {}

  // Queries --------------------------------------------------------------------------------------

  const std::vector<Field<T>>& fields() const { return fields_; }
  std::size_t size() const { return fields_.size(); }
  bool contains(std::string_view name) const { return layout_.indexOf(name).has_value(); }

  // By name --------------------------------------------------------------------------------------

  Result<FieldValue> get(const T& object, std::string_view name) const {
    const std::optional<std::size_t> index = layout_.indexOf(name);
    if (!index) return layout_.unknownField(name);
    return fields_[*index].get(object);
  }

  /// Fails, leaving the object as it was, for an unknown name or a value of another type.
  Result<void> set(T& object, std::string_view name, const FieldValue& value) const {
    const std::optional<std::size_t> index = layout_.indexOf(name);
    if (!index) return layout_.unknownField(name);
    if (Result<void> checked = layout_.checkType(*index, value); !checked) return checked;
    if (Result<void> stored = fields_[*index].set(object, value); !stored) {
      return layout_.storeFailed(*index, stored.error());
    }
    return {};
  }

  // JSON -----------------------------------------------------------------------------------------

  std::string toJson(const T& object) const {
    const Reader reader(*this, object);
    return layout_.toJson(reader);
  }

  /// Fails, changing nothing, when the text is not JSON or not an object; members that do not fit
  /// their field are skipped with a warning (see the top of this file).
  Result<void> overwriteFromJson(T& object, std::string_view text) const {
    Writer writer(*this, object);
    return layout_.overwriteFromJson(writer, text);
  }

 private:
  class Reader final : public detail::FieldReader {
   public:
    Reader(const FieldTable& table, const T& object) : table_(table), object_(object) {}
    FieldValue get(std::size_t index) const override { return table_.fields_[index].get(object_); }

   private:
    const FieldTable& table_;
    const T& object_;
  };

  class Writer final : public detail::FieldWriter {
   public:
    Writer(const FieldTable& table, T& object) : table_(table), object_(object) {}
    Result<void> set(std::size_t index, const FieldValue& value) override {
      return table_.fields_[index].set(object_, value);
    }

   private:
    const FieldTable& table_;
    T& object_;
  };

  explicit FieldTable(std::vector<Field<T>> fields) : layout_(shortTypeName<T>(), slotsOf(fields)), fields_(std::move(fields)) {}

  template <typename Base>
  static std::vector<Field<T>> concatenate(const FieldTable<Base>& base, std::initializer_list<Field<T>> own) {
    std::vector<Field<T>> all(base.fields().begin(), base.fields().end());
    all.insert(all.end(), own.begin(), own.end());
    return all;
  }

  static std::vector<detail::FieldLayout::Slot> slotsOf(const std::vector<Field<T>>& fields) {
    std::vector<detail::FieldLayout::Slot> slots;
    slots.reserve(fields.size());
    for (const Field<T>& each : fields) slots.push_back({each.name(), each.type()});
    return slots;
  }

  detail::FieldLayout layout_;
  std::vector<Field<T>> fields_;
};

}  // namespace platform
