# cmake -P script: installs the package, checks the installed libraries' SONAMEs, then builds and
# runs the example host project against it as a host would: from a folder that is neither the
# prefix nor the source tree, with no installation root in the environment and no JSON library to
# be found, and with no C++ standard but the one the package's targets carry. The same again,
# in a new build folder, after the whole prefix was moved elsewhere.
foreach(var BUILD_DIR WORK_DIR HOST_SOURCE GENERATOR CXX_COMPILER READELF LIBDIR PACKAGE_ROOT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunHostProject.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
set(movedPrefix "${WORK_DIR}/moved/elsewhere")
set(foreignFolder "${WORK_DIR}/foreign")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${foreignFolder}" "${WORK_DIR}/moved")

# The host project relies on the package for its standard: it must not set one of its own.
file(READ "${HOST_SOURCE}/CMakeLists.txt" hostProject)
if(hostProject MATCHES "CXX_STANDARD")
  message(FATAL_ERROR "${HOST_SOURCE}/CMakeLists.txt sets a C++ standard of its own")
endif()

function(run step)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${foreignFolder}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result}):\n${output}")
  endif()
  message(STATUS "${step}: ok")
  set(lastOutput "${output}" PARENT_SCOPE)
endfunction()

# Every installed shared library carries its major version in its SONAME.
function(check_sonames libraryFolder)
  file(GLOB libraries LIST_DIRECTORIES false "${libraryFolder}/lib*.so*")
  set(checked 0)
  foreach(library ${libraries})
    if(IS_SYMLINK "${library}")
      continue()
    endif()
    get_filename_component(file "${library}" NAME)
    string(REGEX REPLACE "\\.so\\..*$" ".so" base "${file}")
    execute_process(COMMAND "${READELF}" -d "${library}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]*)\\]")
      message(FATAL_ERROR "${file} has no SONAME")
    endif()
    set(soname "${CMAKE_MATCH_1}")
    if(NOT soname MATCHES "^${base}\\.[0-9]+$")
      message(FATAL_ERROR "${file} has the SONAME '${soname}', not ${base}.<major version>")
    endif()
    math(EXPR checked "${checked} + 1")
  endforeach()
  if(checked EQUAL 0)
    message(FATAL_ERROR "no shared library installed in ${libraryFolder}")
  endif()
  message(STATUS "SONAMEs of ${checked} libraries: ok")
endfunction()

# Configures, builds and runs the host project against the package under `packagePrefix`. The
# host must have streamed the empty model of that prefix, which this script made longer than
# every other copy: the libraries found the installation root beside themselves.
function(build_and_run_host label packagePrefix)
  set(hostBuild "${WORK_DIR}/host-build-${label}")
  run("configure host (${label})" "${CMAKE_COMMAND}" -S "${HOST_SOURCE}" -B "${hostBuild}" -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_PREFIX_PATH=${packagePrefix}"
      # The package asks only for what its installed headers and targets need.
      -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
      # The installed headers compile without a warning in a host.
      "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror ${SANITIZER_FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZER_FLAGS}")
  run("build host (${label})" "${CMAKE_COMMAND}" --build "${hostBuild}")
  run("run host (${label})" "${CMAKE_COMMAND}" -E env --unset=KEL_INSTALL_PATH "${hostBuild}/host_project")
  message(STATUS "${lastOutput}")
  file(SIZE "${packagePrefix}/${emptyModel}" expected)
  if(NOT lastOutput MATCHES "received a ${expected}-byte empty model")
    message(FATAL_ERROR "the host did not stream the ${expected}-byte empty model of ${packagePrefix}")
  endif()
endfunction()

run("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
check_sonames("${prefix}/${LIBDIR}")
set(emptyModel "${PACKAGE_ROOT_DIR}/kitdir/vardyn/kel/gui/appdevel/m/empty_model.scs")
file(APPEND "${prefix}/${emptyModel}" " (this prefix's own copy)")
build_and_run_host(installed "${prefix}")

file(RENAME "${prefix}" "${movedPrefix}")
build_and_run_host(moved "${movedPrefix}")
