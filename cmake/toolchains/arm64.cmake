# SPDX-License-Identifier: MIT
# A cross build for arm64, 64-bit little-endian, with Debian's cross compiler.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TOMORITO_CROSS_TRIPLE aarch64-linux-gnu)
set(TOMORITO_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
