# SPDX-License-Identifier: MIT
# What every test of a build needs, the suites' and the fuzz replays' alike:
# the emulator that a cross build runs them under, checked to be there; the
# environment that tells them of the build (tomorito_test_environment); and,
# under wine, the fixture that boots a wine prefix of the tree's own before
# them (tomorito_test_fixture). Included by the root before tests/ and fuzz/.

# A cross build's tests run under its emulator: without it, every test
# would fail with a traceback.
# The emulator's program is the first word of the toolchain's command,
# but under wine, which setarch starts.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 first)
  set(package qemu-user-static)
  if(WIN32)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR -1 first)
    set(package wine64)
  endif()
  if(NOT EXISTS ${first})
    message(FATAL_ERROR "the tests of this build run under ${first}, which is missing: "
                        "Debian's ${package} has it (or configure with -DBUILD_TESTING=OFF)")
  endif()
endif()

# Each suite runs on the programs it names, the one under test first,
# through the emulator that a cross build names, which the suite puts in
# front of every run of a program: the host's Python runs the suite, as
# CTest would put the emulator in front of a target named as the command.
# -B: no bytecode is written into the source tree.
set(emulator "$<JOIN:$<TARGET_PROPERTY:tomorito,CROSSCOMPILING_EMULATOR>, >")
# The paths that the build has for its processor, and the features of the
# processor that the tests run the programs on, where an emulator's are
# named: the suites hold the programs' choice of path to them.
list(JOIN tomorito_processor_paths " " build_paths)
set(tomorito_test_environment TOMORITO_EMULATOR=${emulator} "TOMORITO_BUILD_PATHS=${build_paths}")
if(DEFINED TOMORITO_EMULATED_FEATURES)
  list(JOIN TOMORITO_EMULATED_FEATURES " " features)
  list(APPEND tomorito_test_environment "TOMORITO_PROCESSOR_FEATURES=${features}")
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND tomorito_test_environment TOMORITO_32_BITS=1)
endif()
# A tree pinned to a path tests its programs as the pinned suites below do.
if(NOT TOMORITO_SCAN STREQUAL "AUTO")
  list(APPEND tomorito_test_environment TOMORITO_PINNED=${TOMORITO_SCAN})
endif()
if(WIN32)
  list(APPEND tomorito_test_environment TOMORITO_WINDOWS=1)
endif()
if(TOMORITO_SANITIZE)
  list(APPEND tomorito_test_environment TOMORITO_SANITIZED=1)
endif()

# Under wine, the tests need a wine prefix of the build tree's own, booted
# once before them with the wine server kept running, and the server stopped
# after them: on a prefix not booted, every program that wine starts from a
# pipe writes errors about a missing display.
set(tomorito_test_fixture)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  find_program(TOMORITO_WINESERVER wineserver)
  if(NOT TOMORITO_WINESERVER)
    message(FATAL_ERROR "the tests under wine need wineserver, which is missing: "
                        "Debian's wine has it, beside wine64")
  endif()
  set(wine_environment WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=fixme-all)
  list(APPEND tomorito_test_environment ${wine_environment})
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " wine)
  add_test(NAME wine_prefix
           COMMAND sh -c "mkdir -p \"$WINEPREFIX\" && \"$0\" -p </dev/null >/dev/null 2>&1 && ${wine} wineboot </dev/null >/dev/null 2>&1"
                   ${TOMORITO_WINESERVER})
  add_test(NAME wine_stop COMMAND ${TOMORITO_WINESERVER} -k)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${wine_environment}")
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${wine_environment}")
  set(tomorito_test_fixture wine)
endif()
