#pragma once
// One linked GLSL ES 3.00 program with its uniform locations looked up once. Compile and link
// errors throw std::runtime_error with the driver's log, naming the program.

#include <string>
#include <string_view>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace platform {

class ShaderProgram {
 public:
  ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  const std::string& name() const { return name_; }
  GLuint id() const { return program_; }
  /// -1 for a uniform the program does not use (GL ignores writes to -1).
  GLint uniform(const char* uniformName);

 private:
  std::string name_;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
