/*
 * Gives GlProgram a fragment shader that uses an undeclared name and checks that the constructor
 * throws, with the program's name, the stage and the driver's log in the message. Needs a GL
 * context, so it is skipped where none can be created.
 */
#include "GlFixture.h"

#include "engine/gl/GlProgram.h"

namespace Engine::Testing
{
namespace
{

using GlProgramTest = GlFixture;

TEST_F(GlProgramTest, ACompileErrorThrowsWithTheShaderLog)
{
    const char* vertex = "void main() { gl_Position = vec4(0.0); }\n";
    const char* broken = "out vec4 color; void main() { color = undefinedThing; }\n";
    try
    {
        GlProgram program("broken", window->GlslVersionLine(), window->IsGles(), vertex, broken);
        FAIL() << "a broken shader compiled";
    }
    catch (const std::runtime_error& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("broken fragment shader does not compile"), std::string::npos) << message;
        EXPECT_NE(message.find("undefinedThing"), std::string::npos) << message;
    }
}

} // namespace
} // namespace Engine::Testing
