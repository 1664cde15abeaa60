# Cross build for 64-bit Windows with Debian's MinGW-w64. The tests are built with the posix
# thread model; the shipped program is built alongside with the win32
# one (mingw-x86_64-win32.cmake), which links no winpthreads.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CORVALE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CORVALE_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CORVALE_PROGRAM_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64-win32.cmake)
