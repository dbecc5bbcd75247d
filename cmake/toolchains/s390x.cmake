# SPDX-License-Identifier: MIT
# A cross build for s390x, 64-bit big-endian, with Debian's cross compiler.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TOMORITO_CROSS_TRIPLE s390x-linux-gnu)
set(TOMORITO_CROSS_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
