// Helpers shared by the posix implementation for walking Windows paths (CP932 bytes).
// Internal to platform/posix.
#pragma once

#include "platform/PathText.h"

#include <string>

namespace gkposix {

using gkpath::HasBadNameChar;
using gkpath::IsSep;
using gkpath::SplitSeps;
using gkpath::TrimBlanks;

// Host path of the running executable; empty when it cannot be read.
std::string SelfExe();

} // namespace gkposix
