// The intersection edge intersected again with the loops of a face: the separation by the
// confused face it lies on, and the homogenisation of its cuttings when the coupling of
// intersection edges repositions it in its face.

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

KyrSubdIntersectionVertex* TwinInterOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* twin = vertex ? vertex->GetTwinData() : nullptr;
  return twin ? twin->GetInter() : nullptr;
}

// Marks the session's re-intersection for the time of the intersection of the edge with every
// loop of `face`, hermetised with the session's configuration; the edge's box is renewed first.
// The mark is taken back on every path.
void IntersectWithLoops(KyrSubdIntersectionEdge* edge, KyrSubdFace* face) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  struct Mark {
    KyrSubdParameters* parameters;
    ~Mark() { parameters->_ReIntersectionMode = KyrSubdBooleanFalse; }
  } mark{parameters};
  parameters->_ReIntersectionMode = KyrSubdBooleanTrue;
  edge->ResetBoundingBox();
  KyrVqLocatedDomains* domains = face->GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int d = 0; d < count; ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->Hermetise(parameters->_SoftwareConfiguration);
    loop->IntersectTopology(edge, nullptr);
  }
}

// Destroys the contents of `array` (copied first: each destruction takes its occurrence out of
// the array) and hands them to the garbage.
void DestroyAll(const KyrSubdArrayOccurenceP* array) {
  if (!array) return;
  KyrSubdArrayOccurenceP copy;
  for (int i = 0; i < array->GetCount(); ++i) copy.Add((*array)[i]);
  for (int i = 0; i < copy.GetCount(); ++i) {
    KyrSubdOccurence* content = copy[i];
    if (!KyrSubdOccurence::IsLive(content)) continue;
    content->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
  }
}

// The vertices that the intersection put inside the edge, and the contents of the edge and of
// its end vertices, are destroyed: the edge stays as it was before the intersection.
void DestroyIntersectionResults(KyrSubdIntersectionEdge* edge) {
  DestroyAll(edge->GetIsoDimContents());
  DestroyAll(edge->GetLowerDimContents());
  DestroyAll(edge->GetStart()->GetIsoDimContents());
  DestroyAll(edge->GetEnd()->GetIsoDimContents());
}

bool HasIsoDimContents(KyrSubdOccurence* occurrence) {
  return occurrence->GetIsoDimContentsCount() > 0;
}

}  // namespace

// The edge lies on the confused face: the face's loops cut it. An edge that the loops cut
// inside is given back whole; otherwise it is disconnected at its ends and, when the
// intersection gave one of its ends a new intersection vertex, positioned again in the face.
KyrSubdStatus KyrSubdIntersectionEdge::IsSeparatedByConfusedFace(KyrSubdConfusedFace* face,
                                                                 KyrSubdArrayOccurenceP& pieces) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(face) || !IsLive(start) || !IsLive(end) || face->IsFace() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* startBefore = TwinInterOf(start);
  KyrSubdIntersectionVertex* endBefore = TwinInterOf(end);

  IntersectWithLoops(this, face);

  if (GetLowerDimContentsCount() > 0) {
    DestroyIntersectionResults(this);
    return KyrSubdStatusKept;
  }
  if (!HasIsoDimContents(this) && !HasIsoDimContents(start) && !HasIsoDimContents(end))
    return KyrSubdStatusKept;

  HomogenizeCuttings();
  KyrSubdArrayOccurenceP scratch;
  if (Disconnect(&scratch) != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
  if (GetConfusedEdge()) {
    face->UnlinkLowerDimContent(this, 0);
    _ContainerDimension = 0;
    return KyrSubdStatusKept;
  }
  if (TwinInterOf(start) == startBefore && TwinInterOf(end) == endBefore)
    return KyrSubdStatusKept;
  face->UnlinkLowerDimContent(this, 0);
  KyrSubdPosition position = KyrSubdPositionUnknown;
  face->Position(this, position);
  if (position == KyrSubdPositionIn) return KyrSubdStatusKept;
  if (position != KyrSubdPositionOut) KyrSubdBlockThrowInternalError();
  pieces.Remove(this);
  return KyrSubdStatusReplaced;
}

// The coupling of intersection edges moved the edge in its face: the face's loops cut it
// again. Answers 2 when the edge is to go (cut inside, or out of the face), 1 when it stays.
int KyrSubdIntersectionEdge::HomogenizeInRepositionCoupling(KyrSubdFace* face) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  const int level =
      KyrSubdEdgeSessionLevel("Orx_Versionning_Intersect_HomogenizeInRepositionCoupling_IR400345");
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();

  IntersectWithLoops(this, face);

  if (GetLowerDimContentsCount() > 0) {
    DestroyIntersectionResults(this);
    return KyrSubdStatusReplaced;
  }
  if (level >= KyrOrxVersionLevel_Intersect_HomogenizeInRepositionCoupling_IR400345)
    HomogenizeCuttings();
  KyrSubdArrayOccurenceP scratch;
  if (Disconnect(&scratch) != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
  face->UnlinkLowerDimContent(this, 0);
  if (GetConfusedEdge()) {
    _ContainerDimension = 0;
    return KyrSubdStatusKept;
  }
  KyrSubdPosition position = KyrSubdPositionUnknown;
  face->Position(this, position);
  if (position == KyrSubdPositionOut) return KyrSubdStatusReplaced;
  if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary)
    return KyrSubdStatusKept;
  KyrSubdBlockThrowInternalError();
}
