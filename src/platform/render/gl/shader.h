// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/render/gl/gl.h"

namespace platform::gl {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`. A fragment
    // source's `precision mediump float;` is compiled at full precision on a renderer that draws
    // on the processor (shader.cpp says why).
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(program_); }
    // The location of an active uniform, or -1 (as GL answers for a name it does not know).
    GLint uniform(const char* name) const;
    GLuint id() const { return program_; }

private:
    void readUniforms();
    GLuint program_ = 0;
    std::vector<std::pair<std::string, GLint>> uniforms_;  // every active uniform, read at link
};

}  // namespace platform::gl
