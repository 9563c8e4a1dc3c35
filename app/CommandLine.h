// The programs' informational options, answered before start-up.
#pragma once

// --help or --version among the arguments: prints to standard output and returns the
// exit status. Otherwise returns -1 and the program starts as usual.
int AnswerInfoOption(int argc, const char* const* argv);
