/*
 * Turns a location code into a fixed word on the output stream. Every case returns at once, and a
 * code outside the six listed ones prints "Unknown" instead of failing.
 */
#include "KyrDumpLocation.h"

#include "KyrLocation.h"
#include "KyrOrxOutput.h"

KyrOrxOutput& KyrDumpLocation(KyrOrxOutput& out, short location) {
  switch (location) {
    case KyrLocationInner:
      return out << "Inner";
    case KyrLocationNeutral:
      return out << "Neutral";
    case KyrLocationOuter:
      return out << "Outer";
    case KyrLocationFull:
      return out << "Full";
    case KyrLocationIn3DSpace:
      return out << "In 3D";
    case KyrLocationIn2DSpace:
      return out << "In 2D";
    default:
      return out << "Unknown";
  }
}
