# Runs the file-driven solver on a copy of an example system with an input
# and an output file as arguments, and checks that it asked nothing, that
# the report holds the timing summary and that the expected number of
# solutions was appended to the input file.
#   cmake -DSOLVER=... -DEXAMPLE=... -DWORK=... -DCOUNT=... -P run_quellix_solve.cmake
get_filename_component(name "${EXAMPLE}" NAME)
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${EXAMPLE}" "${WORK}/${name}")
file(REMOVE "${WORK}/${name}.out")
execute_process(COMMAND "${SOLVER}" "${WORK}/${name}" "${WORK}/${name}.out"
                INPUT_FILE /dev/null OUTPUT_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quellix_solve ended with ${rc}: ${said}")
endif()
if(NOT said STREQUAL "")
  message(FATAL_ERROR "quellix_solve asked or said: ${said}")
endif()
file(READ "${WORK}/${name}.out" report)
string(FIND "${report}" "TIMING INFORMATION SUMMARY" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no timing summary in the report:\n${report}")
endif()
file(READ "${WORK}/${name}" appended)
string(FIND "${appended}" "\nTHE SOLUTIONS :\n${COUNT} " at)
if(at EQUAL -1)
  message(FATAL_ERROR "not ${COUNT} solutions appended:\n${appended}")
endif()
