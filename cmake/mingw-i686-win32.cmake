# The shipped 32-bit program: Debian's MinGW-w64 with the win32 thread model, whose runtime
# needs nothing newer than Windows 2000, for any i686 processor (no SSE or SSE2, doubles on
# the x87).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CORVALE_MINGW_TRIPLET i686-w64-mingw32)
set(CORVALE_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CMAKE_C_FLAGS_INIT "-march=i686")
set(CMAKE_CXX_FLAGS_INIT "-march=i686")
