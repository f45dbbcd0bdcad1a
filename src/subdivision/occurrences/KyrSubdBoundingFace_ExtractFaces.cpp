// The gathering of the faces of a shell around a bounding face (the face itself and, when asked,
// the faces met around the start vertices of its bounding edges), and the face's step of the
// propagation of positions against a 3D disconnector.

#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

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

KyrSubdBoolean KyrSubdBoundingFace::AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin,
                                                                     KyrVqShell* shell,
                                                                     uint8_t flag) {
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrVqLocatedDomains* domains = GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    if (loop && loop->AddAdjacentFacesVs3DDisconnector(skin, shell, flag) == KyrSubdBooleanTrue)
      answer = KyrSubdBooleanTrue;
  }
  // A face confused with another, or flattened, stands on the disconnector.
  if (skin && skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnknown &&
      (GetConfusedFace() || GetFlattenedFace())) {
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
    skin->SetPosition(KyrSubdPositionBoundary);
  }
  return answer;
}
