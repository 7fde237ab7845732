# Fails unless the dynamic symbols that LIBRARY defines are exactly the two
# native methods of quellix4java.Quellix.
execute_process(COMMAND nm -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE listing
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
set(expected Java_quellix4java_Quellix_initAdaEnvironment Java_quellix4java_Quellix_solveSystemWithQLX)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}")
endif()
