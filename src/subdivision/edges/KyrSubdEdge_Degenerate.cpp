// Recognition of an engine edge whose two extremities stand for one model vertex.
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

void KyrSubdEdge::_DetectDegeneratedEdge() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  if (GetEnd()->GetClass() != GetStart()->GetClass()) return;
  if (KyrSubdBoundingFace* face = RetrieveFace()) face->UpdateFlattened(1);
}
