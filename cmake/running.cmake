# SPDX-License-Identifier: MIT
# Where a cross build's programs run for its tests. A toolchain names the
# emulator that runs them (CMAKE_CROSSCOMPILING_EMULATOR), unless one of the
# two probes below finds that they run here as they would under it; one whose
# programs this machine may run as they are (TOMORITO_CROSS_MAY_RUN_HERE:
# i386, which an x86-64 Linux kernel usually runs) has a small program
# built and linked as the programs are, and run here once at configure
# time. Where it runs and says it is of the build's width, the tests run
# the programs natively, with no emulator, so that the suites that an
# emulator's own address space breaks (memory, the pipe's peaks) run in
# that build too; elsewhere they run under the emulator.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR AND TOMORITO_CROSS_MAY_RUN_HERE)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/runs-here)
  file(WRITE ${probe}/runs-here.cpp
       "#include <iostream>\nint main() { std::cout << sizeof(void*); }\n")
  set(probe_compile)
  set(probe_link)
  if(tomorito_link STREQUAL "static-pie")
    set(probe_compile -fPIE)
    set(probe_link -static-pie)
  elseif(tomorito_link STREQUAL "static")
    set(probe_link -static)
  endif()
  try_compile(probe_built ${probe}/build SOURCES ${probe}/runs-here.cpp
              COMPILE_DEFINITIONS ${probe_compile} LINK_OPTIONS ${probe_link}
              COPY_FILE ${probe}/runs-here)
  set(probe_said)
  if(probe_built)
    execute_process(COMMAND ${probe}/runs-here RESULT_VARIABLE probe_status
                    OUTPUT_VARIABLE probe_said ERROR_QUIET)
  endif()
  if(probe_built AND probe_status EQUAL 0 AND probe_said STREQUAL CMAKE_SIZEOF_VOID_P)
    message(STATUS "This machine runs the ${CMAKE_SYSTEM_PROCESSOR} programs: "
                   "the tests run them natively")
    set(CMAKE_CROSSCOMPILING_EMULATOR "")
  else()
    message(STATUS "This machine does not run the ${CMAKE_SYSTEM_PROCESSOR} programs: "
                   "the tests run them under ${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
endif()

# A build for this machine whose emulator stands for another model of its
# processor (a toolchain that names TOMORITO_EMULATED_FEATURES: x86-64-avx2)
# has a small program, which names each path of utak.hpp and whether the
# processor runs it, run here once at configure time, natively and under
# the emulator. Where both say the same, this processor takes the paths
# that the model takes, and the tests run the programs natively, as they
# would run under the emulator, only sooner; elsewhere, as on a processor
# with AVX-512, under the emulator.
if(CMAKE_CROSSCOMPILING_EMULATOR AND DEFINED TOMORITO_EMULATED_FEATURES)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/same-paths)
  file(WRITE ${probe}/same-paths.cpp
       "#include <iostream>\n#include \"utak.hpp\"\n"
       "int main() { for (const ut u : utak) { std::cout << neve(u) << ' ' << fut_itt(u) << '\\n'; } }\n")
  try_compile(probe_built ${probe}/build SOURCES ${probe}/same-paths.cpp
              CMAKE_FLAGS -DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}
              CXX_STANDARD 17 COPY_FILE ${probe}/same-paths)
  set(here_said)
  set(emulated_said)
  if(probe_built)
    execute_process(COMMAND ${probe}/same-paths RESULT_VARIABLE here_status
                    OUTPUT_VARIABLE here_said ERROR_QUIET)
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${probe}/same-paths
                    RESULT_VARIABLE emulated_status OUTPUT_VARIABLE emulated_said ERROR_QUIET)
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  if(probe_built AND here_status EQUAL 0 AND emulated_status EQUAL 0
     AND NOT here_said STREQUAL "" AND here_said STREQUAL emulated_said)
    message(STATUS "This processor runs the paths that ${emulator} runs: "
                   "the tests run the programs natively")
    set(CMAKE_CROSSCOMPILING_EMULATOR "")
  else()
    message(STATUS "This processor does not run the paths that ${emulator} runs: "
                   "the tests run the programs under it")
  endif()
endif()
