// Closing of scars that end at a missing intersection vertex, and the small link tests of the
// suppression of untracked vertices.

#include <cmath>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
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

// Along the edge that carries the vertex, the candidate on side 1 is the cutting before it and
// on side -1 the one after it; past either end of the edge the bounding vertices' walk to the
// nearest intersection vertex, which later stages provide, takes over.
void KyrSubdIntersectionVertex::CloseScarOnEdge(KyrSubdIntersectionVertex* vertex, int side, int mode,
                                                KyrSubdArrayMissingToTrackDataP* tracks,
                                                KyrSubdArrayMissingToTrackDataP* vertexTracks) {
  (void)vertexTracks;
  if (!tracks || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("Orx_Versionning_Boolean_MissingWithContinuity");
  const bool continuity = level >= KyrOrxVersionLevel_Boolean_MissingWithContinuity;
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
  if (!edge) return;
  KyrVqCell* model = edge->RetrieveClass();
  if (!IsLive(edge->GetStart()) || !IsLive(edge->GetEnd())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  const int count = contents ? contents->GetCount() : 0;
  const int index = contents ? contents->Find(vertex) : -1;
  int neighbour = 0;
  if (side == 1)
    neighbour = index - 1;
  else if (side == -1)
    neighbour = index + 1;
  else
    KyrSubdBlockThrowInternalError();

  // A confusion along the edge whose opposite limit already stands on the vertex's model vertex
  // continues the scar: nothing to close on this side.
  if (continuity) {
    if (KyrSubdArrayOccurenceP* iso = edge->GetIsoDimContents()) {
      for (int k = 0; k < iso->GetCount(); ++k) {
        KyrSubdOccurence* content = (*iso)[k];
        KyrSubdConfusedEdge* confused = content ? content->CastToConfusedEdge() : nullptr;
        if (!confused) continue;
        KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side == 1 ? -1 : 1);
        if (limit && limit->GetVqVertex() == vertex->GetVqVertex()) return;
      }
    }
  }

  if (neighbour < 0 || neighbour >= count)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CloseScarOnEdge");
  KyrSubdOccurence* found = (*contents)[neighbour];
  KyrSubdIntersectionVertex* candidate = found ? found->CastToIntersectionVertex() : nullptr;
  if (!IsLive(candidate)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = nullptr;
  KyrSubdOccurence* occurrence = candidate->FindOrLinkOnEdgeOf(edge, &made);
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrMathPoint from, to;
  if (KyrError* error = vertex->ComputePoint(from))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = candidate->ComputePoint(to))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  auto* track = new KyrSubdMissingTrack;
  track->SetCell(occurrence);
  track->SetCellOwned(occurrence == candidate ? -1 : 1);
  track->otherCell = vertex;
  track->otherCellOwned = -1;
  track->word = reinterpret_cast<uint64_t>(model);
  track->distance = std::fabs(from.DistanceTo(to));
  tracks->Add(track);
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
