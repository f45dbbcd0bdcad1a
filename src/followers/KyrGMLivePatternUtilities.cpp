#include "KyrGMLivePatternUtilities.h"

namespace {
int32_t sDebugTagCounter = 0;
}  // namespace

int32_t KyrGMLivePatternUtilities::GenerateDebugTag() { return sDebugTagCounter++; }

void KyrGMLivePatternUtilities::InitDebugTagCounter() { sDebugTagCounter = 0; }
