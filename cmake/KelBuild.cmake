# Build helpers shared by every folder of the project.
include(GNUInstallDirs)

set(KEL_WARNING_FLAGS -Wall -Wextra -Wpedantic)
# GCC 12 reports -Wrestrict on std::string's operator+ with a literal once it is inlined at -O2 and
# above, a known false positive of that compiler; later versions do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KEL_WARNING_FLAGS -Wno-restrict)
endif()
if(KEL_WARNINGS_AS_ERRORS)
  list(APPEND KEL_WARNING_FLAGS -Werror)
endif()

# KEL_SANITIZER_FLAGS: the flags of the sanitizer build, also handed to the host project that the
# package test builds, which links against the instrumented libraries. The fuzz build (KEL_FUZZ)
# is an AddressSanitizer and UndefinedBehaviorSanitizer build whose code also carries libFuzzer's
# coverage instrumentation; only the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt).
if(KEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KEL_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  if(NOT KEL_SANITIZE STREQUAL "")
    message(FATAL_ERROR "KEL_FUZZ brings its own sanitizers: leave KEL_SANITIZE empty")
  endif()
  set(KEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link)
elseif(KEL_SANITIZE STREQUAL "address")
  set(KEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(KEL_SANITIZE STREQUAL "thread")
  set(KEL_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(KEL_SANITIZE STREQUAL "")
  set(KEL_SANITIZER_FLAGS "")
else()
  message(FATAL_ERROR "KEL_SANITIZE must be empty, 'address' or 'thread', not '${KEL_SANITIZE}'")
endif()
add_compile_options(${KEL_SANITIZER_FLAGS})
add_link_options(${KEL_SANITIZER_FLAGS})

function(kel_apply_warnings target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE ${KEL_WARNING_FLAGS})
  endif()
endfunction()

# Adds every direct subfolder of `dir` that holds a CMakeLists.txt, in name order.
function(kel_add_subdirectories dir)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt")
  list(SORT children)
  foreach(child ${children})
    get_filename_component(sub "${child}" DIRECTORY)
    add_subdirectory("${dir}/${sub}")
  endforeach()
endfunction()

function(kel_install_target target)
  install(TARGETS ${target} EXPORT kel_gui_appdevelTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

# A platform stand-in library: headers under include/, sources listed, exported as
# kel_gui_appdevel::<name>; a shared one is versioned like the package (SONAME lib<name>.so.<major>).
#   kel_platform_library(<name> [INTERFACE] SOURCES ... PUBLIC_DEPS ... PRIVATE_DEPS ...)
function(kel_platform_library name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    set(scope PUBLIC)
    kel_apply_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  add_library(kel_gui_appdevel::${name} ALIAS ${name})
  # The headers are C++20: a host that links the target compiles them as such.
  target_compile_features(${name} ${scope} cxx_std_20)
  target_include_directories(${name} ${scope}
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} ${scope} ${ARG_PUBLIC_DEPS})
  install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  kel_install_target(${name})
endfunction()

# A part of the system's shared library: its headers under include/ and the sources given.
#   kel_system_part(SOURCES ... PUBLIC_DEPS ... PRIVATE_DEPS ...)
function(kel_system_part)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  target_sources(kel_gui_appdevel PRIVATE ${ARG_SOURCES})
  target_include_directories(kel_gui_appdevel PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(kel_gui_appdevel PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

# A GoogleTest executable registered with CTest, one test per case, and listed in the build
# folder's test-binaries.txt (see the top-level CMakeLists.txt).
#   kel_add_test(<name> SOURCES ... LIBS ...)
function(kel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kel_apply_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY KEL_TEST_BINARIES "$<TARGET_FILE:${name}>")
endfunction()

# A Google Benchmark executable (not run by the tests).
#   kel_add_benchmark(<name> SOURCES ... LIBS ...)
function(kel_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kel_apply_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
