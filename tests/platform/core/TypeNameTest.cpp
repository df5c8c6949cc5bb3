/*
 * Checks that type names come out readable, as full names with their namespaces and as short ones.
 * One table of types runs through both functions that take a type_info, and the template forms are
 * then checked on a single type.
 */
#include "platform/core/TypeName.h"

#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

namespace naming::inner {
struct Thing {};
template <typename T>
struct Box {
  struct Lid {};
};
}  // namespace naming::inner

struct GlobalThing {};

namespace {
struct Hidden {};
}  // namespace

namespace platform {
namespace {

TEST(TypeNameTest, NamesTypesAsWrittenInSource) {
  struct Case {
    const std::type_info& type;
    const char* qualified;
    const char* shortName;
  };
  // The short name drops only what stands before the last part of the name. Template arguments
  // keep their namespaces, as in Box<naming::inner::Thing>, while Lid loses the Box<int> that
  // encloses it.
  const Case cases[] = {
      {typeid(naming::inner::Thing), "naming::inner::Thing", "Thing"},
      {typeid(GlobalThing), "GlobalThing", "GlobalThing"},
      {typeid(naming::inner::Box<naming::inner::Thing>), "naming::inner::Box<naming::inner::Thing>",
       "Box<naming::inner::Thing>"},
      // Both toolchains' demanglers close nested arguments with "> >".
      {typeid(naming::inner::Box<naming::inner::Box<int>>), "naming::inner::Box<naming::inner::Box<int> >",
       "Box<naming::inner::Box<int> >"},
      {typeid(naming::inner::Box<int>::Lid), "naming::inner::Box<int>::Lid", "Lid"},
      {typeid(Hidden), "(anonymous namespace)::Hidden", "Hidden"},
      {typeid(int), "int", "int"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qualifiedTypeName(c.type), c.qualified);
    EXPECT_EQ(shortTypeName(c.type), c.shortName);
  }
  EXPECT_EQ(shortTypeName<naming::inner::Thing>(), "Thing");
  EXPECT_EQ(qualifiedTypeName<naming::inner::Thing>(), "naming::inner::Thing");
}

}  // namespace
}  // namespace platform
