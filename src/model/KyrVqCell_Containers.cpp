// The containers of the engine occurrences of a model edge or vertex: the cells a cutting lies in.

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqSubdTools.h"
#include "KyrVqVertex.h"

namespace {
// Hands the occurrences whose lying-on data has gone to the garbage collector.
void Collect(KyrSubdArrayOccurenceP& lost) {
  for (int i = 0; i < lost.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = lost[i];
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}
}  // namespace

void KyrVqEdge::RetrieveContainers(KyrSubdArrayOccurenceP* containers, int flag) {
  if (!containers) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    if (KyrSubdOccurenceTestCellFlag(occurrence) != 0) {
      lost.Add(occurrence);
      continue;
    }
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    if (flag == 0)
      if (KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr))
        containers->FindOrAdd(face);
    containers->FindOrAdd(container);
  }
  Collect(lost);
}

void KyrVqVertex::RetrieveContainers(KyrSubdArrayOccurenceP* containers, int) {
  if (!containers) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    if (occurrence->IsLyingOn() == KyrSubdBooleanTrue &&
        KyrSubdOccurenceTestCellFlag(occurrence) != 0) {
      lost.Add(occurrence);
      continue;
    }
    containers->FindOrAdd(container);
  }
  Collect(lost);
}
