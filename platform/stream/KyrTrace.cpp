/*
 * Stores a channel's texts and settings, and counts live channels in one process-wide integer
 * raised by the constructor and lowered by the destructor.
 */
#include "KyrTrace.h"

namespace {
int gAlive = 0;
}

KyrTrace::KyrTrace(const char* name, const char* comment, int activeMode, const char* output,
                   int bufferSize)
    : name_(name ? name : ""),
      comment_(comment ? comment : ""),
      output_(output ? output : ""),
      bufferSize_(bufferSize),
      active_(activeMode) {
  ++gAlive;
}

KyrTrace::~KyrTrace() { --gAlive; }

int KyrTrace::AliveCount() { return gAlive; }
