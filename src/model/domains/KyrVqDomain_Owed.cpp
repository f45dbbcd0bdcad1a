// The debug tree print of a model domain.

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "KyrOrxOutput.h"
#include "KyrVqDomain.h"

void KyrVqDomain::DumpTree(const char* prefix, int level) {
  char line[256];
  // An empty string padded to a width of 2 * level makes the indent: level 3 gives six spaces.
  // Text beyond 255 characters is cut off.
  std::snprintf(line, sizeof line, " %s%*s%s 0x%" PRIxPTR " NbCells=%d", prefix ? prefix : "",
                2 * (level > 0 ? level : 0), "", IsA(), reinterpret_cast<uintptr_t>(this),
                GetNumberOfDownwardLinks(GetDimension()));
  KyrOrxOutput::GetOut() << line << KyrOrxEndl;
}
