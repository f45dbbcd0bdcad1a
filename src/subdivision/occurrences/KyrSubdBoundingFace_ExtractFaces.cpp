// The gathering of the faces of a shell around a bounding face: the face itself and, when asked,
// the faces met around the start vertices of its bounding edges.

#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"

void KyrSubdBoundingFace::ExtractFacesFromShell(KyrVqShell* shell, KyrSubdBoolean recurse,
                                                KyrSubdArrayFaceP* faces) {
  if (!shell || !faces) KyrSubdBlockThrowInternalError();
  faces->FindOrAdd(this);
  if (recurse != KyrSubdBooleanTrue) return;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    if (!IsLive(start)) KyrSubdBlockThrowInternalError();
    start->ExtractFacesFromShell(shell, this, faces);
    return false;
  });
}
