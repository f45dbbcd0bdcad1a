#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

namespace {
// Takes every content of the same dimension of `occurrence` off its class list when it stands
// there. Answers how many of them stood in `vertex`'s list before `index`, so that the caller's
// walk stays on the elements it has not seen.
int UnlistIsoDimContents(KyrVqVertex* vertex, KyrSubdOccurence* occurrence, int index) {
  int before = 0;
  KyrSubdArrayOccurenceP* contents = occurrence->GetIsoDimContents();
  const int count = contents ? contents->GetCount() : 0;
  for (int j = 0; j < count; ++j) {
    KyrSubdOccurence* content = (*contents)[j];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (!content->IsContainedInClassOccurences()) continue;
    KyrVqCell* cell = content->GetClass();
    if (!cell) continue;
    if (cell == vertex) {
      auto* subdVertex = dynamic_cast<KyrSubdVertex*>(content);
      const int k = subdVertex ? vertex->GetSubdVertices().Find(subdVertex) : -1;
      if (k >= 0 && k < index) ++before;
    }
    cell->RemoveUpwardLink(content);
  }
  return before;
}
}  // namespace

void KyrVqVertex::ClearSubd() {
  for (int i = subdVertices_.GetCount() - 1; i >= 0; --i) {
    try {
      KyrSubdVertex* occurrence = subdVertices_[i];
      subdVertices_.RemoveByIndex(i);
      if (!occurrence || occurrence->GetCollectorMark() != KyrSubdOccurence::kLiveMark) {
        KyrOrxnull();
        continue;
      }
      if (!occurrence->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
      occurrence->UnSetContainedInClassOccurences();
      auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
      if (bounding && bounding->GetEdge()) continue;
      i -= UnlistIsoDimContents(this, occurrence, i);
      occurrence->IsolateAndDelete();
    } catch (KyrError& error) {
      // An operation not provided is a gap of the code, not a failure of one occurrence.
      auto* topError = dynamic_cast<KyrTopObjInternalError*>(&error);
      if (topError && topError->GetCode() == KyrTopObjInternalError::kNotProvided) throw;
      error.Flush();
    }
  }
  subdVertices_.RemoveAllFrom(0);
}
