/*
 * Holds one check mode for the whole process, atomic so that threads can share it.
 */
#include "KyrCheckGeometry.h"

#include <atomic>

namespace {
std::atomic<int> theCheckGeometry{0};
}  // namespace

void SetCheckGeometry(int mode) { theCheckGeometry = mode; }

int GetCheckGeometry() { return theCheckGeometry; }
