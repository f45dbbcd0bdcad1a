/*
 * Flushes the C++ and C output streams by hand before std::_Exit, which runs no destructors or
 * atexit handlers.
 */
#include "KyrOrxExitForNox.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

void KyrOrxExitForNox(int code, int) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

void kyrvqko() {}
