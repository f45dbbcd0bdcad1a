/*
 * Turns an orientation code into a word on the stream; 0, for example, prints "Unknown".
 */
#include "KyrDumpOrientation.h"

#include "KyrOrxOutput.h"

KyrOrxOutput& KyrDumpOrientation(KyrOrxOutput& out, short orientation) {
  switch (orientation) {
    case 1:
      return out << "Same";
    case -1:
      return out << "Opposite";
    case 2:
      return out << "Undetermined";
    default:
      return out << "Unknown";
  }
}
