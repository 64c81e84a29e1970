# Our own targets build with strict warnings; library headers are included as system headers.
# Warnings stop the build only when SD_WARNINGS_AS_ERRORS is on (scripts/test turns it on): a plain
# build with another compiler or optimisation level must still build when that compiler warns falsely.
# g++ 12 reports false -Wrestrict errors inside std::string at -O3 (GCC bug 105329), so that one
# warning is off for the Release build.
function(sd_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${SD_WARNINGS_AS_ERRORS}>:-Werror>
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-restrict>)
endfunction()

# Keeps in `list` the sources of this build's platform: web/ folders only on the web, where the files
# named in `desktop` (relative to the calling folder) are left out.
function(sd_platform_sources list desktop)
    set(kept "")
    foreach(file ${${list}})
        file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${file})
        if(EMSCRIPTEN)
            if(NOT relative IN_LIST desktop)
                list(APPEND kept ${file})
            endif()
        elseif(NOT relative MATCHES "(^|/)web/")
            list(APPEND kept ${file})
        endif()
    endforeach()
    set(${list} ${kept} PARENT_SCOPE)
endfunction()

# sd_module(<target> [DEPS ...] [PRIVATE ...] [DESKTOP ...]): a static library from every .cpp under the
# calling folder. DEPS are what the module's headers expose to its users; PRIVATE are the libraries only
# its own sources include (the outside libraries behind the engine's types), so that its users never see
# their headers. A module's web/ folder holds its web build's side, built only there; DESKTOP names
# the files (relative to the folder) that side replaces.
function(sd_module target)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE;DESKTOP" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    sd_platform_sources(sources "${ARG_DESKTOP}")
    if(NOT sources)
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
    sd_strict_warnings(${target})
endfunction()

# sd_test(<name> DEPS ...): one test executable from every .cpp under the calling folder, run by CTest.
function(sd_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        message(STATUS "${name}: no test sources yet")
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    sd_strict_warnings(${name})
    include(GoogleTest)
    # A test's CTest name is its GoogleTest name: parameterised cases are named by their name generators,
    # never by the printed bytes of their values, so the names are the same at every build.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "${ARG_ENV}")
endfunction()
