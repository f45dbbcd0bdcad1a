/*
 * Empties the vertex's list of engine vertices from the last to the first: those borne by an edge
 * are unmarked and unlisted, the other live ones are also deleted.
 */
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"
#include "KyrVqCellClearSubd.h"
#include "KyrVqVertex.h"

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
      // The answer is taken off i: with i at 5 and an answer of 2, i becomes 3 and the loop goes
      // on at 2.
      i -= KyrVqUnlistIsoDimContents<KyrSubdVertex>(this, GetSubdVertices(), occurrence, i);
      occurrence->IsolateAndDelete();
    } catch (KyrError& error) {
      // Other errors are flushed so that one failing entry does not stop the clearing of the rest.
      if (KyrVqIsNotProvided(error)) throw;
      error.Flush();
    }
  }
  subdVertices_.RemoveAllFrom(0);
}
