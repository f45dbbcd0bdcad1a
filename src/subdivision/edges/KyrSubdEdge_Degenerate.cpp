// Recognition of an engine edge whose two extremities stand for one model vertex.
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

void KyrSubdEdge::_DetectDegeneratedEdge() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  if (GetEnd()->GetClass() != GetStart()->GetClass()) return;
  if (!RetrieveFace()) return;
  KYR_NOT_YET_BUILT("KyrSubdFace::UpdateFlattened");
}
