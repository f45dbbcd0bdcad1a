/*
 * Turns small integer codes into fixed texts on the engine's trace output, with one switch per
 * printer. A matched case writes its text and returns at once, while a value that matches none
 * leaves the switch and reaches the fallback text on the last line. All the printers go through
 * Write, so the choice of output is made in one place.
 */
#include "KyrSubdPrinters.h"

#include "KyrOrxOutput.h"

namespace {
void Write(const char* text) { KyrOrxOutput::GetOut() << text; }
}  // namespace

void KyrSubdDumpBoolean(KyrSubdBoolean value) {
  switch (static_cast<int>(value)) {
    case KyrSubdBooleanTrue:
      return Write("_TRUE_");
    case KyrSubdBooleanFalse:
      return Write("_FALSE_");
    case KyrSubdBooleanUnset:
      return Write("_UNSET_");
  }
  Write("_?????_");
}

void KyrSubdDumpConfusionLimitType(int value) {
  switch (value) {
    case 0:
      return Write("CONF_LIM_LEFT_LEFT");
    case 1:
      return Write("CONF_LIM_LEFT_RIGHT");
    case 2:
      return Write("CONF_LIM_RIGHT_LEFT");
    case 3:
      return Write("CONF_LIM_RIGHT_RIGHT");
    case 4:
      return Write("CONF_LIM_UNSET");
    case 5:
      return Write("CONF_LIM_NONE");
  }
  Write("CONF_LIM_?????");
}

void KyrSubdDumpOrder(int value) {
  switch (value) {
    case -1:
      return Write("AFTER");
    case 1:
      return Write("BEFORE");
    case 3:
      return Write("AFTER_BEFORE");
    case 5:
      return Write("UNSET");
  }
  Write("?????");
}

void KyrSubdDumpPosition(KyrSubdPosition value) {
  switch (static_cast<int>(value)) {
    case -1:
      return Write("OUT");
    case 1:
      return Write("IN");
    case 2:
      return Write("UNKNOWN");
    case 3:
      return Write("BOUNDARY");
    case 4:
      return Write("UNSET");
    case 5:
      return Write("ERROR");
    case 6:
      return Write("INCOMPATIBLE");
    case 7:
      return Write("GEOMBOUNDARY");
    case 8:
      return Write("KEEP");
    case 9:
      return Write("REMOVE");
  }
  Write("?????");
}

void KyrSubdDumpRelativeOrientation(int value) {
  switch (value) {
    case 0:
      // "OPPOSITE_DIRECTION" sets the width of 18, and shorter texts are padded to it: POSITIVE
      // has 8 letters, so 5 blanks go on each side. A new text needs the same width to keep dump
      // columns aligned.
      return Write("     POSITIVE     ");
    case 1:
      return Write("     NEGATIVE     ");
    case 2:
      return Write("  SAME_DIRECTION  ");
    case 3:
      return Write("OPPOSITE_DIRECTION");
    case 4:
      return Write("      UNKNOWN     ");
    case 5:
      return Write("      UNSET       ");
  }
  Write("      ?????       ");
}

void KyrSubdDumpTopoStatus(int value) {
  switch (value) {
    case -1:
      return Write("NON_REDRESSED");
    case 1:
      return Write("REDRESSED");
    case 2:
      return Write("UNSET");
  }
  Write("?????");
}
