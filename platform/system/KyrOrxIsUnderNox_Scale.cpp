/*
 * Holds the scale-test mode in one process-wide flag, off until set.
 */
#include "KyrOrxIsUnderNox.h"

namespace {
bool sUnderXScale = false;
}  // namespace

bool KyrOrxIsUnderNox::IsUnderXScale() { return sUnderXScale; }

void KyrOrxIsUnderNox::SetUnderXScale(bool on) { sUnderXScale = on; }
