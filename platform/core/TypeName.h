#pragma once
// Readable names of C++ types for messages: "Orvel::Dispatcher" and its short form "Dispatcher".

#include <string>
#include <typeinfo>

namespace platform {

/// The namespace-qualified name of a type, as written in source ("Orvel::Dispatcher").
std::string qualifiedTypeName(const std::type_info& type);
/// The name without namespaces ("Dispatcher"); template arguments are kept.
std::string shortTypeName(const std::type_info& type);

template <typename T>
std::string qualifiedTypeName() {
  return qualifiedTypeName(typeid(T));
}

template <typename T>
std::string shortTypeName() {
  return shortTypeName(typeid(T));
}

}  // namespace platform
