// Closing of scars that end at a missing intersection vertex, and the small link tests of the
// suppression of untracked vertices.

#include <cmath>
#include <memory>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"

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
// on side -1 the one after it; past either end of the edge the bounding vertex there walks to
// the nearest intersection vertex, and when it finds none (mode 1) a new occurrence at that end
// is recorded as a vertex track.
void KyrSubdIntersectionVertex::CloseScarOnEdge(KyrSubdIntersectionVertex* vertex, int side, int mode,
                                                KyrSubdArrayMissingToTrackDataP* tracks,
                                                KyrSubdArrayMissingToTrackDataP* vertexTracks) {
  if (!tracks || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("Orx_Versionning_Boolean_MissingWithContinuity");
  const bool continuity = level >= KyrOrxVersionLevel_Boolean_MissingWithContinuity;
  KyrSubdParameters* parameters = ParametersInSession();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
  if (!edge) return;
  KyrVqCell* model = edge->RetrieveClass();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  const int count = contents ? contents->GetCount() : 0;
  const int index = contents ? contents->Find(vertex) : -1;
  // The edges the walk past an end passes, kept only for the closing of mode 1.
  std::unique_ptr<KyrSubdArrayEdgeP> walked;
  if (continuity && mode == 1) walked = std::make_unique<KyrSubdArrayEdgeP>();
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

  KyrSubdIntersectionVertex* candidate = nullptr;
  if (neighbour < 0) {
    candidate = start->RetrieveIntersectionVertexAround(walked.get());
  } else if (neighbour >= count) {
    candidate = end->RetrieveIntersectionVertexAround(walked.get());
  } else {
    KyrSubdOccurence* found = (*contents)[neighbour];
    candidate = found ? found->CastToIntersectionVertex() : nullptr;
    if (!IsLive(candidate)) KyrSubdBlockThrowInternalError();
  }

  KyrMathPoint from, to;
  if (candidate) {
    KyrSubdIntersectionVertex* made = nullptr;
    KyrSubdOccurence* occurrence = candidate->FindOrLinkOnEdgeOf(edge, &made);
    if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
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
    return;
  }

  // No vertex to continue to: below the dual-shell level the walk must have passed an edge of
  // another model edge that carries cuttings, or a free edge curve; from it on it is enough.
  bool worthClosing = true;
  if (walked && level < KyrOrxVersionLevel_Intersection_DualShellMissingGestion) {
    worthClosing = false;
    for (int k = 0; k < walked->GetCount() && !worthClosing; ++k) {
      KyrSubdEdge* passed = (*walked)[k];
      if (!passed) KyrSubdBlockThrowInternalError();
      if (passed->RetrieveClass() == model) continue;
      KyrSubdArrayOccurenceP* cuttings = passed->GetLowerDimContents();
      if (cuttings && cuttings->GetCount() > 0)
        worthClosing = true;
      else if (passed->IsEC() == KyrSubdBooleanTrue && !passed->GetAdjacentEdge(shell, 1))
        worthClosing = true;
    }
  }
  if (mode != 1 || !worthClosing) return;
  if (!vertexTracks) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* at = nullptr;
  if (neighbour < 0)
    at = start;
  else if (neighbour == count)
    at = end;
  else
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = at->CreateModelVertex(at->GetVqVertex());
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  if (KyrError* error = vertex->ComputePoint(from))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = made->ComputePoint(to)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  auto* track = new KyrSubdMissingTrack;
  track->SetCell(made);
  track->SetCellOwned(1);
  track->otherCell = vertex;
  track->otherCellOwned = -1;
  track->word = reinterpret_cast<uint64_t>(model);
  track->distance = std::fabs(from.DistanceTo(to));
  vertexTracks->Add(track);
}

// A vertex on a bounding vertex: around its model vertex, each bounding vertex whose edge has an
// edge across in the session's shell (every one from the propagation level on) records the scar
// continued along its edge. At a free edge the walk goes back to the start and runs the other
// way.
void KyrSubdIntersectionVertex::CloseScarOnVertex(KyrSubdIntersectionVertex* vertex, int mode,
                                                  KyrSubdArrayMissingToTrackDataP* tracks,
                                                  KyrSubdArrayMissingToTrackDataP* vertexTracks) {
  if (!tracks || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("Orx_Versionning_Intersect_CloseScarOnFreeEdge_Propagate");
  const bool propagate = level >= KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge_Propagate;
  KyrSubdParameters* parameters = ParametersInSession();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdBoundingVertex* start = container ? container->CastToBoundingVertex() : nullptr;
  if (!IsLive(start)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* next = start->GetAdjacentVertex();
  if (!IsLive(next)) KyrSubdBlockThrowInternalError();
  auto acrossOf = [shell](KyrSubdBoundingVertex* at) {
    KyrSubdEdge* edge = at->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    return edge->GetAdjacentEdge(shell, 1);
  };
  auto closeAt = [&](KyrSubdBoundingVertex* at) {
    at->CreateMissingTrack(vertex, mode, tracks, vertexTracks);
  };
  constexpr int kWalkLimit = 100000;
  KyrSubdBoundingVertex* x = start;
  KyrSubdBoundingVertex* y = next;
  for (int steps = 0;; ++steps) {
    if (steps > kWalkLimit || !IsLive(x) || !IsLive(y)) KyrSubdBlockThrowInternalError();
    if (propagate || acrossOf(x)) closeAt(x);
    KyrSubdEdge* across = acrossOf(y);
    if (!across) {
      // A free edge: its vertex closes too from the level on, then the walk runs the other way
      // from the start, across the start's own edge.
      if (propagate) closeAt(y);
      KyrSubdBoundingVertex* back = start;
      for (int more = 0;; ++more) {
        if (more > kWalkLimit) KyrSubdBlockThrowInternalError();
        KyrSubdEdge* before = acrossOf(back);
        if (!before) return;
        KyrSubdBoundingVertex* onBefore = back->ComputeOriVsEdge(back->GetEdge(), before);
        if (!IsLive(onBefore)) KyrSubdBlockThrowInternalError();
        back = onBefore->GetAdjacentVertex();
        if (!IsLive(back)) KyrSubdBlockThrowInternalError();
        if (back == start || back == next) return;
        if (propagate || acrossOf(back)) closeAt(back);
      }
    }
    KyrSubdBoundingVertex* following = y->ComputeOriVsEdge(y->GetEdge(), across);
    if (!IsLive(following)) KyrSubdBlockThrowInternalError();
    x = following;
    y = following->GetAdjacentVertex();
    if (x == start || x == next) return;
  }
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
