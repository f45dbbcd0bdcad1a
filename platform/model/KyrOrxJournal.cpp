/*
 * Keeps the active mark in bit 0 of the flags, leaving the other bits as they are, and turns type
 * codes into fixed names.
 */
#include "KyrOrxJournal.h"

KyrOrxJournal::~KyrOrxJournal() = default;

void KyrOrxJournal::SetActiveMode(int active) {
  if (active)
    flags_ |= 1u;
  else
    flags_ &= ~1u;
}

const char* KyrOrxJournal::TypeName(int type) {
  switch (type) {
    case List: return "List";
    case Creation: return "Creation";
    case Modification: return "Modification";
    case Subdivision: return "Subdivision";
    case Absorption: return "Absorption";
    case Deletion: return "Deletion";
    case Keep: return "Keep";
    default: return "Unknown";
  }
}
