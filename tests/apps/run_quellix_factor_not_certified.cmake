# Runs the file-driven solver on a polynomial in two unknowns without
# witness points, a constant, and checks that it exits with 3, that the
# report ends with the line that the factorization is not certified and
# that no factor file was written.
#   cmake -DSOLVER=... -DWORK=... -P run_quellix_factor_not_certified.cmake
set(input "${WORK}/constant")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${input}" "1 2\n 3 + 0*x1*x2;\n")
file(REMOVE "${input}.out" "${input}_f1")
execute_process(COMMAND "${SOLVER}" "${input}" "${input}.out"
                INPUT_FILE /dev/null ERROR_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "quellix_solve ended with ${rc}: ${said}")
endif()
if(NOT said STREQUAL "quellix_solve: the factorization is not certified\n")
  message(FATAL_ERROR "quellix_solve said: ${said}")
endif()
file(READ "${input}.out" report)
string(FIND "${report}" "The factorization is not certified." at)
if(at EQUAL -1)
  message(FATAL_ERROR "the report does not say so:\n${report}")
endif()
if(EXISTS "${input}_f1")
  message(FATAL_ERROR "a factor file")
endif()
