/*
 * Turns a std::type_info into readable text: the mangled name is demangled first, then the short
 * form is cut from that result.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string qualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // With a null buffer __cxa_demangle allocates with malloc, so the result must go to std::free,
  // not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string shortTypeName(const std::type_info& type) {
  const std::string full = qualifiedTypeName(type);
  // The last "::" outside template arguments separates the namespaces from the name.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // In "platform::Ref<a::B>" start becomes 10 at depth 0; the inner "::" sits at depth 1,
    // leaving "Ref<a::B>".
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace platform
