# Cross build for 32-bit Windows with Debian's MinGW-w64. The tests are built with the posix
# thread model; the shipped program is built alongside with the win32
# one (mingw-i686-win32.cmake), which links no winpthreads.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CORVALE_MINGW_TRIPLET i686-w64-mingw32)
set(CORVALE_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Code for any i686 processor, as the program's: no SSE or SSE2, doubles on the x87, so that
# the tests run the program's arithmetic as it runs there.
set(CMAKE_C_FLAGS_INIT "-march=i686")
set(CMAKE_CXX_FLAGS_INIT "-march=i686")
set(CORVALE_PROGRAM_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/mingw-i686-win32.cmake)
