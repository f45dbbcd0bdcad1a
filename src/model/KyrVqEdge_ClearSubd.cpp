#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
bool IsLiveEdge(const KyrSubdEdge* occurrence) {
  return occurrence && occurrence->GetCollectorMark() == KyrSubdOccurence::kLiveMark;
}

// Takes every content of the same dimension of `occurrence` off its class list when it stands
// there. Answers how many of them stood in `edge`'s list before `index`, so that the caller's
// walk stays on the elements it has not seen.
int UnlistIsoDimContents(KyrVqEdge* edge, KyrSubdOccurence* occurrence, int index) {
  int before = 0;
  KyrSubdArrayOccurenceP* contents = occurrence->GetIsoDimContents();
  const int count = contents ? contents->GetCount() : 0;
  for (int j = 0; j < count; ++j) {
    KyrSubdOccurence* content = (*contents)[j];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (!content->IsContainedInClassOccurences()) continue;
    KyrVqCell* cell = content->GetClass();
    if (!cell) continue;
    if (cell == edge) {
      auto* subdEdge = dynamic_cast<KyrSubdEdge*>(content);
      const int k = subdEdge ? edge->GetOccurences().Find(subdEdge) : -1;
      if (k >= 0 && k < index) ++before;
    }
    cell->RemoveUpwardLink(content);
  }
  return before;
}
}  // namespace

void KyrVqEdge::ClearSubd() {
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!IsLiveEdge(occurrence)) continue;
    KyrSubdEdge* confused = occurrence->GetConfusedEdge();
    if (!confused || confused->GetClass() != occurrence->GetClass()) continue;
    if (occurrence->IsCE() == KyrSubdBooleanTrue && confused->IsCE() == KyrSubdBooleanTrue)
      KYR_NOT_YET_BUILT("KyrVqEdge::ClearSubd shared confusion record of two confused edges");
    occurrence->SetConfusedEdge(nullptr);
  }

  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    try {
      KyrSubdEdge* occurrence = subdEdges_[i];
      subdEdges_.RemoveByIndex(i);
      if (!IsLiveEdge(occurrence)) {
        KyrOrxnull();
        continue;
      }
      if (!occurrence->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
      occurrence->UnSetContainedInClassOccurences();
      if (occurrence->IsEC() == KyrSubdBooleanTrue && occurrence->RetrieveEdgeDomain()) continue;
      occurrence->RemoveBackwardLinks();
      i -= UnlistIsoDimContents(this, occurrence, i);
      occurrence->IsolateAndDelete();
    } catch (KyrError& error) {
      // An operation not provided is a gap of the code, not a failure of one occurrence.
      auto* topError = dynamic_cast<KyrTopObjInternalError*>(&error);
      if (topError && topError->GetCode() == KyrTopObjInternalError::kNotProvided) throw;
      error.Flush();
    }
  }
  subdEdges_.RemoveAllFrom(0);
}
