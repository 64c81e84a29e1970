# Toolchain for the web build: Debian's emscripten, with the libraries that scripts/web builds from
# Debian's source packages into SD_WEB_DEPS (never emscripten's downloaded ports).
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/EmscriptenToolchain.cmake -DSD_WEB_DEPS=<prefix> ...
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's node does not look in Debian's node module folder, where emcc's own tools live.
set(ENV{NODE_PATH} /usr/share/nodejs)
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "env NODE_PATH=/usr/share/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
# emcmake's default emulator passes a flag that node 20 refuses; node's own fetch cannot load a .wasm
# from a file path.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node;--no-experimental-fetch CACHE FILEPATH "")

if(NOT SD_WEB_DEPS AND DEFINED ENV{SD_WEB_DEPS})
    set(SD_WEB_DEPS $ENV{SD_WEB_DEPS})
endif()
set(SD_WEB_DEPS "${SD_WEB_DEPS}" CACHE PATH "Prefix of the libraries built for the web by scripts/web")
# Our prefix first: the sysroot carries an SDL2 package that would pull in the downloading port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${SD_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${SD_WEB_DEPS})
