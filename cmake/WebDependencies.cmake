# The libraries of the web build, under the same target names the desktop build gets from Debian's
# packages: scripts/web-deps builds them for emscripten into SD_WEB_DEPS; the header-only ones are
# links to the machine's headers there. OpenGL ES 3 (WebGL 2), OpenAL (over Web Audio) and the
# browser's fetch come with emscripten; there is no libcurl and no epoxy on the web.
if(NOT SD_WEB_DEPS OR NOT EXISTS ${SD_WEB_DEPS}/.complete)
    message(FATAL_ERROR "SD_WEB_DEPS (${SD_WEB_DEPS}) holds no complete web library prefix: run scripts/web-deps")
endif()
set(web_include ${SD_WEB_DEPS}/include)
set(web_lib ${SD_WEB_DEPS}/lib)

# Every compile and link of the web build throws real exceptions (without the flag a throw aborts).
add_compile_options(-fexceptions)
# Its libc++ has the coroutines only as the TS (engine/core/Coroutine.h), which clang marks deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(sd_web_library name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
        INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

find_package(Threads REQUIRED)
find_package(fmt REQUIRED CONFIG PATHS ${web_lib}/cmake NO_DEFAULT_PATH)
find_package(spdlog REQUIRED CONFIG PATHS ${web_lib}/cmake NO_DEFAULT_PATH)
sd_web_library(glm::glm INCLUDES ${web_include})
sd_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
sd_web_library(CLI11::CLI11 INCLUDES ${web_include})
sd_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
sd_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a OPTIONS -sUSE_SDL=0)
sd_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet
    LIBS "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
sd_web_library(PkgConfig::IMGUI INCLUDES "${web_include}/imgui;${web_include}/imgui/backends"
    LIBS ${web_lib}/libimgui.a DEFINES IMGUI_IMPL_OPENGL_ES3)
# The OpenGL calls are written against epoxy's header; on the web a stand-in of that header brings
# in OpenGL ES 3.
sd_web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/src/engine/web/include
    OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
# OpenAL over Web Audio, with a stand-in of the extension header the desktop gets from OpenAL Soft.
sd_web_library(OpenAL::OpenAL INCLUDES ${PROJECT_SOURCE_DIR}/src/engine/web/include OPTIONS -lopenal)
# stb's implementations are compiled once here (the desktop gets them from Debian's libstb).
add_library(sd_web_stb STATIC ${PROJECT_SOURCE_DIR}/src/engine/web/StbLibrary.c)
target_include_directories(sd_web_stb SYSTEM PUBLIC ${web_include} ${web_include}/stb)
sd_web_library(PkgConfig::STB LIBS sd_web_stb)
