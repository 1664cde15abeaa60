# The shipped 64-bit program: Debian's MinGW-w64 with the win32 thread model, whose runtime
# needs nothing newer than Windows XP x64 / Server 2003.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CORVALE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CORVALE_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
