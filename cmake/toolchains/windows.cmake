# SPDX-License-Identifier: MIT
# A cross build for 64-bit Windows, with Debian's MinGW-w64 compiler (the
# POSIX threads one) over msvcrt; the tests run the programs under wine64,
# with address randomisation off (setarch -R), under which wine failed no
# launch.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_STRIP x86_64-w64-mingw32-strip)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/setarch x86_64 -R /usr/lib/wine/wine64)
