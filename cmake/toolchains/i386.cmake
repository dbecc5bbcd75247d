# SPDX-License-Identifier: MIT
# A cross build for i386, 32-bit little-endian, with Debian's cross compiler.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOMORITO_CROSS_TRIPLE i686-linux-gnu)
set(TOMORITO_CROSS_QEMU qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# An x86-64 Linux kernel usually runs its programs as they are: where it
# does, the tests run them natively (cmake/running.cmake).
set(TOMORITO_CROSS_MAY_RUN_HERE ON)
