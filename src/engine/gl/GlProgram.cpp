/*
 * Builds a shader program from two bodies that share one header, and reports a failed compile or
 * link as an exception carrying the driver's log. A destructor does not run when its constructor
 * throws, so each failing step deletes the GL objects made before it. An OpenGL context must be
 * current throughout.
 */
#include "engine/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace Engine
{
namespace
{

// The reported length counts the closing null. At least one byte is allocated so an empty log
// still yields a valid string, and returning through c_str() cuts the text at the null.
std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

// Returns a compiled shader the caller must delete; on failure the log is read before the shader
// is deleted.
GLuint Compile(const std::string& name, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("[Gl] " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const std::string& name, const char* versionLine, bool gles, const char* vertexBody,
                     const char* fragmentBody)
{
    // GLSL wants the version line ahead of everything else, and ES fragment shaders have no
    // default float precision.
    const std::string header = std::string(versionLine) + "\n" + (gles ? "precision highp float;\n" : "");
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, header + vertexBody);
    GLuint fragment = 0;
    try
    {
        fragment = Compile(name, GL_FRAGMENT_SHADER, header + fragmentBody);
    }
    catch (...)
    {
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // OpenGL only marks an attached shader for deletion, so both live on until the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error("[Gl] " + name + " program does not link: " + log.c_str());
    }
}

GlProgram::~GlProgram()
{
    glDeleteProgram(program);
}

int GlProgram::Uniform(const char* name) const
{
    return glGetUniformLocation(program, name);
}

} // namespace Engine
