#include "KyrOrxDeclareLibraryLoading.h"

#include <cstdint>

namespace {
std::uint64_t gLoaded = 0;
}

void KyrOrxDeclareLibraryLoading(int libraryNumber) {
  if (libraryNumber >= 0 && libraryNumber < 64) gLoaded |= std::uint64_t{1} << libraryNumber;
}

bool KyrOrxIsLibraryLoaded(int libraryNumber) {
  return libraryNumber >= 0 && libraryNumber < 64 && (gLoaded >> libraryNumber & 1u) != 0;
}
