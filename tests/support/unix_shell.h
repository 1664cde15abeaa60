// Programs started through a Unix shell under Wine, for what only the Unix environment
// decides (the locale: an environment block handed to CreateProcessW does not reach it).
#pragma once

#include <windows.h>

#include <string>

namespace corvale::testing {

// Wine's path converters are there.
bool UnderWine();

// The Unix path of a Windows path; empty when there is none.
std::wstring UnixPath(const std::wstring& windowsPath);

// This process's id on the Unix side, which unlike the Windows one no other Wine prefix
// repeats; empty when there is none.
std::wstring UnixProcessId();

// Runs `sh -c script`. Wine gives a process started this way no handle to wait on, so the
// caller learns of its end by other means. False, with the system's code, when it did not start.
bool StartUnixShell(const std::wstring& script, DWORD* error = nullptr);

} // namespace corvale::testing
