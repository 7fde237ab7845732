# GCC 12.2 at -O1 and -O2 drops the null initialisation of a handle that is
# then assigned from a call that raises (`owned l; l.s = f();`): its
# dead-store pass takes the assignment for a store that kills the earlier
# one, although the exception's cleanup reads the handle, so the destructor
# walks stack garbage. The library has guarded handles of that shape.
#
#   quellix_check_dead_store_defect(<result> <flags>...)
# builds the two translation units of cmake/dead_store_defect/ with the
# compiler, the flags of the build type and <flags> (the project's own
# compile options), runs the program, and sets <result> to the options that
# keep the null stores: -fno-tree-dse when the program does not print
# "caught", else nothing. The result is printed and cached per compiler and
# flags, so a reconfigure with the same ones does not build it again.
function(quellix_check_dead_store_defect result)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${ARGN}")
  string(SHA1 key "${CMAKE_CXX_COMPILER};${CMAKE_CXX_COMPILER_VERSION};${flags}")
  if(NOT QUELLIX_DEAD_STORE_KEY STREQUAL key)
    set(options ${ARGN})
    set(link_options "")
    foreach(option IN LISTS options)
      if(option MATCHES "^-fsanitize=")
        list(APPEND link_options "${option}")
      endif()
    endforeach()
    set(dir "${PROJECT_SOURCE_DIR}/cmake/dead_store_defect")
    set(CMAKE_TRY_COMPILE_CONFIGURATION "${CMAKE_BUILD_TYPE}")
    try_run(run_result compiled
      SOURCES "${dir}/main.cpp" "${dir}/list.cpp"
      COMPILE_DEFINITIONS ${options}
      LINK_OPTIONS ${link_options}
      CXX_STANDARD 20
      CXX_STANDARD_REQUIRED ON
      COMPILE_OUTPUT_VARIABLE compile_output
      RUN_OUTPUT_VARIABLE run_output)
    if(NOT compiled)
      message(FATAL_ERROR "the dead-store check does not compile:\n${compile_output}")
    endif()
    if(run_result STREQUAL "0" AND run_output MATCHES "^caught")
      set(found "")
    else()
      set(found "-fno-tree-dse")
    endif()
    set(QUELLIX_DEAD_STORE_OPTIONS "${found}" CACHE INTERNAL "options against the dead-store defect")
    set(QUELLIX_DEAD_STORE_KEY "${key}" CACHE INTERNAL "compiler and flags of the dead-store check")
  endif()
  if(QUELLIX_DEAD_STORE_OPTIONS)
    message(STATUS "Dead stores before a raising call: dropped by this compiler "
                   "(${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, ${CMAKE_BUILD_TYPE}); "
                   "compiling with -fno-tree-dse")
  else()
    message(STATUS "Dead stores before a raising call: kept by this compiler "
                   "(${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, ${CMAKE_BUILD_TYPE}); "
                   "no defect")
  endif()
  set(${result} "${QUELLIX_DEAD_STORE_OPTIONS}" PARENT_SCOPE)
endfunction()
