/*
 * Empties an edge's list of occurrences in two passes, deleting those that no edge domain holds.
 * The first pass unties pairs of confused occurrences of the same class while both can still be
 * read. The second takes the entries off the list from the back, and a failure on one does not
 * stop the rest unless it is a not-provided error.
 */
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqCellClearSubd.h"
#include "KyrVqEdge.h"

namespace {
bool IsLiveEdge(const KyrSubdEdge* occurrence) {
  return occurrence && occurrence->GetCollectorMark() == KyrSubdOccurence::kLiveMark;
}
}  // namespace

void KyrVqEdge::ClearSubd() {
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!IsLiveEdge(occurrence)) continue;
    KyrSubdEdge* confused = occurrence->GetConfusedEdge();
    if (!confused || confused->GetClass() != occurrence->GetClass()) continue;
    // Two confused edges of one confusion may still share their merge mapping: one keeps it.
    if (occurrence->IsCE() == KyrSubdBooleanTrue && confused->IsCE() == KyrSubdBooleanTrue) {
      KyrSubdConfusedEdge* mine = occurrence->CastToConfusedEdge();
      KyrSubdConfusedEdge* theirs = confused->CastToConfusedEdge();
      if (mine && theirs && theirs->GetMergeMapping() &&
          theirs->GetMergeMapping() == mine->GetMergeMapping())
        theirs->SetMergeMapping(nullptr);
    }
    // The partner forgets the occurrence too: one outside this list (an edge curve, which its
    // loop clears later) would be left naming a deleted edge.
    if (confused->GetConfusedEdge() == occurrence) confused->SetConfusedEdge(nullptr);
    occurrence->SetConfusedEdge(nullptr);
  }

  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    try {
      KyrSubdEdge* occurrence = subdEdges_[i];
      // The entry leaves the list before any check, so a dead or failing occurrence is not met
      // again, and going backwards keeps the lower indices valid.
      subdEdges_.RemoveByIndex(i);
      if (!IsLiveEdge(occurrence)) {
        KyrOrxnull();
        continue;
      }
      if (!occurrence->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
      occurrence->UnSetContainedInClassOccurences();
      // An edge curve still in an edge domain is only unlisted and unmarked here, not deleted.
      if (occurrence->IsEC() == KyrSubdBooleanTrue && occurrence->RetrieveEdgeDomain()) continue;
      occurrence->RemoveBackwardLinks();
      // The result lowers i on top of the loop's own step: from i = 5, a result of 2 makes 2 the
      // next index.
      i -= KyrVqUnlistIsoDimContents<KyrSubdEdge>(this, GetOccurences(), occurrence, i);
      occurrence->IsolateAndDelete();
    } catch (KyrError& error) {
      if (KyrVqIsNotProvided(error)) throw;
      error.Flush();
    }
  }
  subdEdges_.RemoveAllFrom(0);
}
