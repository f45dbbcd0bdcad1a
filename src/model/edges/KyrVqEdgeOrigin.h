#pragma once

// The input edge that a result edge comes from, read through an operation's journal; the error
// bodies of an edge and of a wire show those edges.

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"

/// The input edge that `cell` (a model edge's interface) comes from in `journal`: `cell` itself
/// when the journal names no other edge before it, that edge when it names one, null when it
/// names several (no single origin to show).
inline KyrCell* KyrVqEdgeOriginInJournal(KyrCell* cell, KyrOrxJournalList& journal) {
  KyrListPtrKyrIOrxObject firsts;
  journal.FindFirsts(cell, firsts, 2);
  KyrCell* origin = nullptr;
  int others = 0;
  for (int f = 1; f <= firsts.Size(); ++f) {
    auto* first = dynamic_cast<KyrEdge*>(firsts[f]);
    if (!first || first == cell) continue;
    ++others;
    origin = first;
  }
  if (others == 0) return cell;
  return others == 1 ? origin : nullptr;
}
