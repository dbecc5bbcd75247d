# SPDX-License-Identifier: MIT
# A build for this x86-64 machine whose tests run the programs under qemu's
# user-mode emulator as the processor model max, which has AVX2 and no
# AVX-512, so that the scan takes the path that such processors take; or
# natively, where this processor takes the same paths (cmake/running.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-x86_64-static -cpu max)
# The features of that processor that the list of paths in utak.hpp
# names, as Linux names them, for the tests of the builds pinned to each
# path: AVX-512 it lacks.
set(TOMORITO_EMULATED_FEATURES sse2 avx avx2 popcnt)
