#include "platform/render/gl/shader.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/render/gl/software_renderer.h"

namespace platform::gl {

namespace {
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
// A renderer that draws on the processor (llvmpipe) works half precision out by converting to and
// from full precision around each operation, textures' reads included, which costs it about a
// sixth of its processor time in a level: there a fragment stage's half-precision default is
// raised to full. On a GPU half precision is the fast path, and it stays.
std::string atRendererPrecision(const char* fragmentSource) {
    std::string source = fragmentSource;
    constexpr std::string_view kHalf = "precision mediump float;";
    const auto at = source.find(kHalf);
    if (at != std::string::npos && drawsOnTheProcessor())
        source.replace(at, kHalf.size(), "precision highp float;\nprecision highp sampler2D;");
    return source;
}
}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, atRendererPrecision(fragmentSource).c_str(), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Detached, the stages' own compiled forms are freed; the linked program keeps what it needs.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    readUniforms();
    return true;
}

GLint Shader::uniform(const char* name) const {
    for (const auto& [known, location] : uniforms_)
        if (std::strcmp(known.c_str(), name) == 0) return location;
    return -1;
}

void Shader::readUniforms() {
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    uniforms_.clear();
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {0};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        uniforms_.emplace_back(name, glGetUniformLocation(program_, name));
    }
}

}  // namespace platform::gl
