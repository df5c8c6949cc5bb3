/*
 * Compiles both stages, links them and then answers uniform lookups from a cache. Construction
 * either yields a linked program or throws after deleting the GL objects it made, so an existing
 * instance can be used at once. Construction, destruction and first lookups of a uniform need the
 * context current.
 */
#include "platform/backend/gles/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace platform {
namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte is kept, so an empty log still reads as a valid, empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

GLuint compile(const std::string& programName, GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a zero byte.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader, so it is read before the shader is deleted.
    const std::string log = shaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + programName + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
  const GLuint vertex = compile(name_, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  // The vertex shader is a bare GL name that nothing else would release if the fragment stage
  // throws.
  try {
    fragment = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // GL only marks attached shaders for deletion; they go away with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program_, static_cast<GLsizei>(text.size()), nullptr, text.data());
    // The destructor does not run when a constructor throws, so the program is deleted here.
    glDeleteProgram(program_);
    throw std::runtime_error("shader '" + name_ + "' does not link: " + text.data());
  }
}

ShaderProgram::~ShaderProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

GLint ShaderProgram::uniform(const char* uniformName) {
  auto found = uniforms_.find(uniformName);
  if (found != uniforms_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, uniformName);
  // A location of -1 is cached too, so an absent uniform is asked of the driver just once.
  uniforms_.emplace(uniformName, location);
  return location;
}

}  // namespace platform
