// The box of a wire on the supports of its edges.

#include "KyrMathBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqWire.h"

// The union of the 3D boxes that the wire's bounding edges give on their supports, in domain
// order (gap edges are not visited), computed once and kept on the wire: later calls answer the
// same box object. A wire without a live first edge, or an edge without a 3D box, is an engine
// internal error (0x2000d); nothing is kept then.
KyrSubdBoundingBox* KyrVqWire::CalculateBoxOnSupport() {
  if (KyrSubdBoundingBox* cached = GetCachedBox()) return cached;
  if (!KyrSubdOccurence::IsLive(GetFirstEdge())) KyrSubdBlockThrowInternalError();
  KyrMathBox box;
  box.SetToEmpty();
  KyrVqEdgeDomainSubdWalks::ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingBox* onSupport = edge->CalculateBoxOnSupport();
    KyrSubdBoundingBoxXYZ* box3D = onSupport ? onSupport->GetBoxXYZ() : nullptr;
    if (!box3D) KyrSubdBlockThrowInternalError();
    box.AddInside(box3D->GetBox());
  });
  auto* result = new KyrSubdBoundingBoxXYZ(box);
  SetCachedBox(result);
  return result;
}
