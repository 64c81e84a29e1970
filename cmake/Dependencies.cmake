# Every library comes from a Debian package (see scripts/setup); nothing is downloaded.
if(EMSCRIPTEN)
    # The web build: the same target names over libraries built for emscripten (scripts/web-deps).
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenAL REQUIRED)
find_package(SDL2 REQUIRED)
# Debian's BulletConfig.cmake carries relative include paths; pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# The window's drawing: OpenGL through epoxy, the interface through Dear ImGui (its SDL2 and OpenGL3
# backends are inside Debian's libimgui), PNG writing through stb.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET GLOBAL imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
if(SD_BUILD_TESTS OR SD_BUILD_BENCH)
    find_package(GTest REQUIRED)
endif()
if(SD_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
# Loopback HTTP servers in tests and benchmarks: Debian's cpp-httplib is a compiled library whose
# feature macros change its types, so it is used through its pkg-config target only.
if(SD_BUILD_TESTS OR SD_BUILD_BENCH)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
