// The edition of the program being linked: one definition per program in app/editions/,
// which app/Main.cpp alone reads and hands to the application object.
#pragma once

#include "services/Edition.h"

extern const StEDITION G_EDITION;
