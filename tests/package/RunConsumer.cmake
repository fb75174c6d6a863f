# cmake -P script: installs the package, checks the installed libraries' SONAMEs, then builds and
# runs a host program against it as a host would: from a folder that is neither the prefix nor the
# source tree, with no installation root in the environment and no JSON library to be found. The
# same again after the whole prefix was moved elsewhere.
foreach(var BUILD_DIR WORK_DIR CONSUMER_SOURCE GENERATOR CXX_COMPILER READELF LIBDIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunConsumer.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
set(movedPrefix "${WORK_DIR}/moved/elsewhere")
set(foreignFolder "${WORK_DIR}/foreign")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${foreignFolder}" "${WORK_DIR}/moved")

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

# Configures, builds and runs the consumer against the package under `packagePrefix`.
function(build_and_run_consumer label packagePrefix)
  set(consumerBuild "${WORK_DIR}/consumer-build-${label}")
  run("configure consumer (${label})" "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${consumerBuild}" -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_PREFIX_PATH=${packagePrefix}"
      # The package asks only for what its installed headers and targets need.
      -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
      "-DCMAKE_CXX_FLAGS=${SANITIZER_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZER_FLAGS}")
  run("build consumer (${label})" "${CMAKE_COMMAND}" --build "${consumerBuild}")
  run("run consumer (${label})" "${CMAKE_COMMAND}" -E env --unset=KEL_INSTALL_PATH "${consumerBuild}/kel_consumer")
  message(STATUS "${lastOutput}")
endfunction()

run("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
check_sonames("${prefix}/${LIBDIR}")
build_and_run_consumer(installed "${prefix}")

file(RENAME "${prefix}" "${movedPrefix}")
build_and_run_consumer(moved "${movedPrefix}")
