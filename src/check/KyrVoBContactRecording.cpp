/*
 * Keeps the recorded contacts usable when one of their edges is cut: ReplaceCutContactEdge edits
 * the cell lists of the contact check in place, putting the one piece that still touches the
 * contact's vertex where the cut edge stood. The two recording entries report a null argument with
 * their source position and return without raising an error.
 */
#include "KyrVoBContactRecording.h"

#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqCell.h"

namespace {

constexpr const char* kSource = "CheckOperators/KyrVoBContactRecording";

}  // namespace

void RecordEdgeContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                             KyrSubdOccurence* edge, KyrOrxJournalList* journal) {
  if (!check || !face || !edge || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KYR_NOT_YET_BUILT("RecordEdgeContactForVoB (the cells of the contact)");
}

void RecordVertexContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                               KyrSubdOccurence* vertex, KyrOrxJournalList* journal) {
  if (!check || !face || !vertex || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KYR_NOT_YET_BUILT("RecordVertexContactForVoB (the cells of the contact)");
}

void ReplaceCutContactEdge(KyrVoBContactCheck* check, KyrCell* edge,
                           const KyrSubdArrayOccurenceP* pieces) {
  if (!check || !edge || !pieces) return;
  for (KyrListPtrKyrCell* cells : *check->GetVoBContactCells()) {
    if (!cells) continue;
    for (int position = 1; position <= cells->Size(); ++position) {
      if ((*cells)[position] != edge) continue;
      // The contact's vertex: its first vertex cell.
      KyrVqCell* vertex = nullptr;
      for (KyrCell* cell : *cells) {
        if (dynamic_cast<KyrVertex*>(cell)) {
          vertex = KyrOrxTopologyImpl::GetImplementVqCell(cell);
          break;
        }
      }
      // Without a vertex nothing tells which piece carries the contact, so the cut edge stays in
      // the list.
      if (!vertex) continue;
      KyrCell* replacement = nullptr;
      int found = 0;
      for (int i = 0; i < pieces->GetCount(); ++i) {
        auto* piece = dynamic_cast<KyrSubdEdge*>((*pieces)[i]);
        if (!KyrSubdOccurence::IsLive(piece)) continue;
        KyrVqCell* start = piece->GetStart() ? piece->GetStart()->GetClass() : nullptr;
        KyrVqCell* end = piece->GetEnd() ? piece->GetEnd()->GetClass() : nullptr;
        // Drops pieces that start and end on the same vertex, those with neither end known, and
        // those that do not touch the contact's vertex.
        if (start == end || (start != vertex && end != vertex)) continue;
        KyrCell* model = piece->GetClassItf();
        if (!model) KyrSubdBlockThrowInternalError();
        replacement = model;
        ++found;
      }
      // The replacement must be unambiguous. An edge A-B cut at P, with the contact at A, gives
      // A-P alone, so it is swapped in. A closed edge cut once leaves two pieces touching its
      // vertex, so the list is unchanged.
      if (found == 1) cells->Replace(position, replacement);
    }
  }
}
