// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#pragma once

#include <string>

#include "platform/render/gl/gl.h"

namespace platform::gl {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace platform::gl
