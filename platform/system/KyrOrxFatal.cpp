/*
 * Flushes the message before std::abort, and prints an empty line for a null text.
 */
#include "KyrOrxFatal.h"

#include <cstdio>
#include <cstdlib>

void KyrOrxFatalError(const char* text) {
  std::fprintf(stderr, "%s\n", text ? text : "");
  std::fflush(stderr);
  std::abort();
}
