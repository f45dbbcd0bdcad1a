// Closing of scars that end at a missing intersection vertex, and the small link tests of the
// suppression of untracked vertices.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

void KyrSubdIntersectionVertex::CloseScarFromIntersect(KyrSubdIntersectionVertex* vertex, int mode,
                                                       KyrSubdArrayMissingToTrackDataP* tracks,
                                                       KyrSubdArrayMissingToTrackDataP* vertexTracks) {
  if (!tracks || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
  switch (vertex->GetIsoDimContainer()) {
    case KyrSubdBooleanFalse:
      CloseScarOnEdge(vertex, 1, mode, tracks, vertexTracks);
      CloseScarOnEdge(vertex, -1, mode, tracks, vertexTracks);
      return;
    case KyrSubdBooleanTrue:
      CloseScarOnVertex(vertex, mode, tracks, vertexTracks);
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// The candidate along the edge comes from the bounding vertices' walk to the nearest vertex and
// from FindOrLinkOnEdgeOf, which later stages provide.
void KyrSubdIntersectionVertex::CloseScarOnEdge(KyrSubdIntersectionVertex*, int, int,
                                                KyrSubdArrayMissingToTrackDataP*,
                                                KyrSubdArrayMissingToTrackDataP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CloseScarOnEdge");
}

// The walk around the model vertex runs the bounding vertex's own scar closing, which later
// stages provide.
void KyrSubdIntersectionVertex::CloseScarOnVertex(KyrSubdIntersectionVertex*, int,
                                                  KyrSubdArrayMissingToTrackDataP*,
                                                  KyrSubdArrayMissingToTrackDataP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CloseScarOnVertex");
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsUntrackedPointSolution(KyrSubdIntersectionVertex* vertex,
                                                                   int withReport) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_GarbageUsed")
                                  : 0;
  if (vertex->IsPointSolution() != KyrSubdBooleanTrue || vertex->GetInterLink())
    return KyrSubdBooleanFalse;
  if (withReport == 0) return KyrSubdBooleanTrue;
  if (KyrSubdIntersectionVertex* report = vertex->GetReport()) {
    if (report->IsPointSolution() != KyrSubdBooleanTrue || report->GetInterLink())
      return KyrSubdBooleanFalse;
  } else if (level < KyrOrxVersionLevel_Boolean_GarbageUsed) {
    return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasAnyLink(KyrSubdIntersectionVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  for (int corner = 0; corner < 4; ++corner)
    if (vertex->GetConfusionLimit(corner)) return KyrSubdBooleanTrue;
  if (vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1)) return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}
