// The copy of a confused edge onto another engine edge of its model edge: the copy runs between
// copies of the intersection vertices that bound the confusion.

#include "KyrPCurve.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"

namespace {

constexpr unsigned kBadOrientation = 0x20006;
constexpr unsigned kMissingLimit = 0x2000c;

// The intersection vertex that the limit vertex `limit` of a confused edge bounds; a missing or
// collected limit, or one bounding nothing live, raises 0x2000c.
KyrSubdIntersectionVertex* BoundedVertex(KyrSubdBoundingVertex* limit) {
  auto* confusion = dynamic_cast<KyrSubdConfusionLimitVertex*>(limit);
  if (!KyrSubdOccurence::IsLive(confusion)) KyrSubdBlockThrowInternalError(kMissingLimit);
  KyrSubdIntersectionVertex* vertex = confusion->GetLimit();
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(kMissingLimit);
  return vertex;
}

}  // namespace

// The limits, the model edge, `edge`'s support and the contact of both ends' vertices with
// `edge` are checked before anything is made. Each end's intersection vertex is copied onto
// `edge` (one copy when both ends are one vertex); with `relative` -1 the copy runs the other
// way, from the copy of the end to the copy of the start, and its orientation against the
// class is turned (2 stays 2). The copy lies on `edge`'s support as a confused edge laid there
// by a report does: its limits in the start and end corners of their copies, turned for an
// edge against the material, each limit on its copy's point. It is an iso-dimension content of
// `edge` and an occurrence of the model edge; the original is left as it was.
KyrSubdConfusedEdge* KyrSubdConfusedEdge::DuplicateOnEdge(KyrSubdEdge* edge,
                                                          KyrSubdBoolean relative) {
  if (!IsLive(this) || !IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (relative != KyrSubdBooleanTrue && relative != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(kBadOrientation);
  KyrSubdIntersectionVertex* is = BoundedVertex(GetStart());
  KyrSubdIntersectionVertex* ie = BoundedVertex(GetEnd());
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrPCurve* support = edge->RetrievePCurve();
  if (!support) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean material = edge->RetrieveOriVsMaterial();
  // Both vertices must touch `edge`, so that the first copy is not left alone when the second
  // cannot be made.
  for (KyrSubdIntersectionVertex* vertex : {is, ie})
    if (!IsLive(vertex->RetrieveContactOn(edge)) || !vertex->RetrievePOECOnEdge(edge, 0))
      KyrSubdBlockThrowInternalError();

  KyrSubdIntersectionVertex* isCopy = is->DuplicateOnEdge(edge);
  KyrSubdIntersectionVertex* ieCopy = ie == is ? isCopy : ie->DuplicateOnEdge(edge);
  if (!IsLive(isCopy) || !IsLive(ieCopy)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* s = relative == KyrSubdBooleanFalse ? ieCopy : isCopy;
  KyrSubdIntersectionVertex* e = relative == KyrSubdBooleanFalse ? isCopy : ieCopy;

  auto* made = new KyrSubdConfusedEdge();
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  edge->LinkIsoDimContent(made, 0);
  const KyrSubdBoolean own = GetOriVsClass();
  made->SetOriVsClass(own == KyrSubdBooleanUnset ? KyrSubdBooleanUnset
                                                 : static_cast<KyrSubdBoolean>(own * relative));
  made->CreateLimitVertices(support, s, e, KyrSubdBooleanTrue);
  if (material == KyrSubdBooleanFalse) {
    s->ReorderConfusionLimits(material, 1);
    if (e != s) e->ReorderConfusionLimits(material, 1);
  }
  made->GetStart()->SetSupportPoint(s->GetSupportPoint());
  made->GetEnd()->SetSupportPoint(e->GetSupportPoint());
  model->LinkOccurence(made);
  return made;
}
