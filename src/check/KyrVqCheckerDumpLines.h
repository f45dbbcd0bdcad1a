#pragma once
// Lines of the checkers' dumps that several checkers write alike.

#include "KyrOrxOutput.h"
#include "KyrSubdInternalError.h"

// `name` and ": True", ": False", ": Unknown" or ": Unset" for 1, -1, 0 or 2; no line for
// another value.
inline void KyrVqCheckerModeLine(KyrOrxOutput& out, const char* name, int value) {
  const char* text = value == 1    ? ": True"
                     : value == -1 ? ": False"
                     : value == 0  ? ": Unknown"
                     : value == 2  ? ": Unset"
                                   : nullptr;
  if (text) out << name << text << "\n";
}

// One line per pair of intersected domains, `pairs` holding them two by two: their persistent
// tags around " / ". A null domain in a pair is the engine internal error.
template <class Domains>
void KyrVqCheckerIntersectedPairLines(KyrOrxOutput& out, const Domains& pairs) {
  for (int i = 0; i + 1 < pairs.GetCount(); i += 2) {
    if (!pairs[i] || !pairs[i + 1]) KyrSubdBlockThrowInternalError(0x2000d);
    out << "      " << static_cast<unsigned>(pairs[i]->GetPersistentTag()) << " / "
        << static_cast<unsigned>(pairs[i + 1]->GetPersistentTag()) << "\n";
  }
}
