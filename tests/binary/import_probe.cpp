// A program that imports what the shipped ones must not: a function the program takes at run
// time, one Windows 2000 added, and an export of the i386 msvcrt only. The import check is
// run on it and must refuse each.
#include <windows.h>

extern "C" int* __cdecl __p__commode();

int main() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    LARGE_INTEGER size{}, at{};
    GetFileSizeEx(input, &size);
    SetFilePointerEx(input, at, nullptr, FILE_BEGIN);
    return *__p__commode();
}
