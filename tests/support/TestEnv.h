// The process's environment variables, set and removed the same way on every host.
#pragma once

#include <cstdlib>
#include <string>

// Sets szName to strValue for this process and the processes it starts.
inline void SetEnv(const char* szName, const std::string& strValue) {
#ifdef _WIN32
    _putenv_s(szName, strValue.c_str());
#else
    setenv(szName, strValue.c_str(), 1);
#endif
}

// Removes szName from the environment.
inline void UnsetEnv(const char* szName) {
#ifdef _WIN32
    _putenv_s(szName, ""); // an empty value removes the variable there
#else
    unsetenv(szName);
#endif
}
