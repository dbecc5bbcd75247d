# SPDX-License-Identifier: MIT
# What the Linux cross builds share, included by their toolchain files once
# they have named the target: Debian's cross compiler for
# TOMORITO_CROSS_TRIPLE, its libraries and headers, and qemu's user-mode
# emulator TOMORITO_CROSS_QEMU, through which the tests run the programs, as
# binfmt_misc may not be there.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${TOMORITO_CROSS_TRIPLE}-g++)
set(CMAKE_STRIP ${TOMORITO_CROSS_TRIPLE}-strip)
set(CMAKE_FIND_ROOT_PATH /usr/${TOMORITO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${TOMORITO_CROSS_QEMU} -L /usr/${TOMORITO_CROSS_TRIPLE})
