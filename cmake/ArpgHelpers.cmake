# Small helpers so every folder declares its library, test or benchmark the same way.

# One interface target carries the warnings and the floating-point rules for every target.
add_library(arpg_warnings INTERFACE)
target_compile_options(arpg_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    # Results must be the same on every machine: no fused multiply-add.
    -ffp-contract=off)

# arpg_add_library(<name> [DIRS <dir>...] [FILES <file>...] [EXCLUDE <dir or file>...]
#                  [DEPS <target>...])
# Collects every .cpp below the given folders (so parallel work never edits a
# source list) and the files named, less what EXCLUDE names, and links the warnings target.
function(arpg_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;DEPS" ${ARGN})
    set(sources ${ARG_FILES})
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${excluded}(/.*)?$")
    endforeach()
    if(NOT sources)
        set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE arpg_warnings)
endfunction()

# arpg_add_test(<name> DIR <dir> [DEPS <target>...])
# One GoogleTest program per test folder; every *.cpp in it is a part of it.
function(arpg_add_test name)
    cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
    foreach(dir ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${dir}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} arpg_test_support GTest::gtest GTest::gmock GTest::gtest_main arpg_warnings)
    add_dependencies(${name} arpg_assets)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ARPG_ASSETS=${PROJECT_BINARY_DIR}/assets" LABELS ${name})
endfunction()

# arpg_add_bench(<name> SOURCES <file>... [DEPS <target>...])
function(arpg_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} arpg_test_support benchmark::benchmark arpg_warnings)
endfunction()

# arpg_add_fuzz(<name> SOURCES <file>... [DEPS <target>...])
# Built only with clang and ARPG_FUZZ=ON; the corpus is fuzz/corpus/<name>.
function(arpg_add_fuzz name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARPG_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} arpg_warnings)
endfunction()
