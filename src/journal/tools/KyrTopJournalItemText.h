#pragma once

// The text of a journal item's type in the journal printouts: "->Creation", "->Modification",
// "->Subdivision", "->Absorption", "->Deletion", "->Keep"; nothing for another type.

#include "KyrOrxJournal.h"

inline const char* KyrTopJournalItemTypeText(int type) {
  switch (type) {
    case KyrOrxJournal::Creation:
      return "->Creation";
    case KyrOrxJournal::Modification:
      return "->Modification";
    case KyrOrxJournal::Subdivision:
      return "->Subdivision";
    case KyrOrxJournal::Absorption:
      return "->Absorption";
    case KyrOrxJournal::Deletion:
      return "->Deletion";
    case KyrOrxJournal::Keep:
      return "->Keep";
    default:
      return "";
  }
}
