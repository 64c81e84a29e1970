#pragma once
// A linked shader program built from one vertex and one fragment body; the context's version line
// (and the float precision for OpenGL ES) is put in front of both.

#include <string>

namespace Engine
{

class GlProgram
{
public:
    /// Compiles and links; throws std::runtime_error carrying the program name and the shader log.
    GlProgram(const std::string& name, const char* versionLine, bool gles, const char* vertexBody,
              const char* fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// The OpenGL program name.
    unsigned Id() const { return program; }
    /// The location of a uniform, -1 when the program does not use it.
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
};

} // namespace Engine
