# cmake -P script: compiles a one-line host of each installed element header and fails when the
# header brings in the model's implementation, the change recorder, the element slabs or the
# element table: those are the library's own, and a host reaches them only through calls.
foreach(var CXX_COMPILER INCLUDE_DIRS HEADERS WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "HostHeaders.cmake needs -D${var}=...")
  endif()
endforeach()

set(forbidden
  "orv/ModelImpl.hpp"
  "orv/detail/ChangeRecorder.hpp"
  "orv/detail/ElementHeap.hpp"
  "orv/detail/ElementTable.hpp")

set(includeFlags "")
foreach(dir IN LISTS INCLUDE_DIRS)
  list(APPEND includeFlags "-I${dir}")
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures "")
foreach(header IN LISTS HEADERS)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(host "${WORK_DIR}/${name}.cpp")
  file(WRITE "${host}" "#include <${header}>\n")
  execute_process(COMMAND "${CXX_COMPILER}" -std=c++20 ${includeFlags} -fsyntax-only -H "${host}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(APPEND failures "${header} does not compile alone:\n${output}\n")
    continue()
  endif()
  foreach(internal IN LISTS forbidden)
    string(FIND "${output}" "/${internal}\n" at)
    if(NOT at EQUAL -1)
      string(APPEND failures "${header} includes ${internal}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH HEADERS count)
message(STATUS "${count} element headers compile alone and keep the core's machinery to the library")
