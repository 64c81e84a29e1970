#pragma once
// The web build's stand-in for epoxy's header: the browser's WebGL 2 is OpenGL ES 3.0, whose calls
// emscripten links directly, so the engine's drawing code includes the same header on every build.

#include <GLES3/gl3.h>
