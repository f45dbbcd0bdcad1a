// Container, carrier, location and cached geometry of an intersection vertex.

#include <cstdio>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
// The dimension field: signed three bits at the bottom of flag word A.
constexpr uint32_t kDimensionMask = 0x7;
}  // namespace

// Null tells the callers that the container is missing or is not a bounding vertex, for instance
// an edge or a face.
KyrSubdBoundingVertex* KyrSubdIntersectionVertex::ContainerVertex() const {
  return container_ ? container_->CastToBoundingVertex() : nullptr;
}

// ---- Container ------------------------------------------------------------------------------

KyrSubdOccurence* KyrSubdIntersectionVertex::GetContainer() const { return container_; }

KyrSubdOccurence* KyrSubdIntersectionVertex::ReturnContainer() { return container_; }

KyrSubdOccurence* KyrSubdIntersectionVertex::GetSupportOccurence() { return container_; }

int KyrSubdIntersectionVertex::GetContainerDimension() const {
  // The three bits are read as a signed number: a stored 7 has bit 4 set and becomes 7 - 8 = -1,
  // the value for no dimension, while a stored 2 stays 2.
  const int raw = static_cast<int>(flagsA_ & kDimensionMask);
  return (raw & 0x4) ? raw - 8 : raw;
}

void KyrSubdIntersectionVertex::StoreContainerDimension(int dimension) {
  // The other flags in the word are kept. Masking turns -1 into binary 111, which
  // GetContainerDimension reads back as -1. Only -4 to 3 survive the three bits.
  flagsA_ = (flagsA_ & ~kDimensionMask) | (static_cast<uint32_t>(dimension) & kDimensionMask);
}

void KyrSubdIntersectionVertex::SetContainer(KyrSubdOccurence* container) {
  if (container == container_) return;
  // A vertex still listed in its container's contents may not change container, because the old
  // list would go on holding it. It has to leave the contents first.
  if (IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
  const int dimension = GetContainerDimension();
  // The dimension field must already agree with the new container unless it is -1. It is not
  // written here; SetContainerAndDimension changes both together.
  if (container && dimension != -1 && container->GetDimension() != dimension)
    KyrSubdBlockThrowInternalError();
  container_ = container;
}

void KyrSubdIntersectionVertex::SetContainerAndDimension(KyrSubdOccurence* container,
                                                         int dimension) {
  if (container == container_ && dimension == GetContainerDimension()) return;
  if (IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
  // The container is checked against the new dimension and not the stored one, so a vertex can
  // move from an edge to a vertex in one call, which SetContainer would refuse. All checks come
  // before the two writes, so a throw leaves the vertex as it was.
  if (container && dimension != -1 && container->GetDimension() != dimension)
    KyrSubdBlockThrowInternalError();
  StoreContainerDimension(dimension);
  container_ = container;
}

void KyrSubdIntersectionVertex::SetContainerDimension(int dimension) {
  if (dimension == GetContainerDimension()) return;
  // A container already set must have the new dimension; -1 is accepted whatever the container.
  if (container_ && dimension != -1 && container_->GetDimension() != dimension)
    KyrSubdBlockThrowInternalError();
  StoreContainerDimension(dimension);
}

// True on a vertex, false in an edge or a face. An unset dimension throws, so the methods that
// start with this call need a vertex whose dimension is set.
KyrSubdBoolean KyrSubdIntersectionVertex::GetIsoDimContainer() {
  switch (GetContainerDimension()) {
    case 0:
      return KyrSubdBooleanTrue;
    case 1:
    case 2:
      return KyrSubdBooleanFalse;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsPlacedAtVertex() { return GetIsoDimContainer(); }

// This clears the vertex's own side only: the containment mark, the dimension and the pointer. The
// container's lists are not touched, so a vertex still listed there has to be unlinked first, as
// RemoveFromContainer does.
void KyrSubdIntersectionVertex::ResetContainer() {
  UnSetContainedInSomeDimContentsWithoutControl();
  StoreContainerDimension(-1);
  container_ = nullptr;
}

void KyrSubdIntersectionVertex::RemoveFromContainer() {
  if (container_) {
    KyrSubdOccurence* container = container_;
    // The dimension selects the content list that holds the vertex, and unlinking leaves the list
    // to be compacted. This has to come before ResetContainer, which wipes both the dimension and
    // the pointer needed here.
    switch (GetContainerDimension()) {
      case 0:
        container->UnlinkIsoDimContent(this, 0);
        container->CompactIsoDimContents();
        break;
      case 1:
        container->UnlinkLowerDimContent(this, 0);
        container->CompactLowerDimContents();
        break;
      case 2:
        container->UnlinkLower2DimContent(this, 0);
        container->CompactLower2DimContents();
        break;
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
  ResetContainer();
}

// The vertex leaves the content list but keeps its container pointer and dimension, unlike in
// RemoveFromContainer. It can therefore be listed again later with AddInContainerContents.
void KyrSubdIntersectionVertex::RemoveFromContainerContents() {
  if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
  // A vertex that is not listed skips the removal, so a second call does no harm. A listed one
  // must have a bounding vertex or an edge as container; others throw.
  if (IsContainedInSomeDimContents()) {
    if (container_->IsBV() == KyrSubdBooleanTrue)
      container_->RemoveIsoContents(this);
    else if (container_->IsEC() == KyrSubdBooleanTrue)
      container_->RemoveLowerContents(this);
    else
      KyrSubdBlockThrowInternalError();
  }
  UnSetContainedInSomeDimContentsWithoutControl();
}

void KyrSubdIntersectionVertex::CleanContainer() {
  if (!LeaveContainerContents()) KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionVertex::AddInContainerContents() {
  if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
  // The mark prevents a second entry in the list. It is set only after the list has taken the
  // vertex, so a throw while adding does not leave an unlisted vertex marked as listed.
  if (IsContainedInSomeDimContents()) return;
  if (container_->GetDimension() == 0)
    container_->AddIsoContents(this);
  else
    container_->AddLowerContents(this);
  SetContainedInSomeDimContents();
}

void KyrSubdIntersectionVertex::ChangeContainerOfContent(KyrSubdOccurence* oldContainer,
                                                         KyrSubdOccurence* newContainer,
                                                         int dimension) {
  // This is for a container that hands its contents over to another. The old container and the
  // dimension must match what the vertex has stored, and the vertex must be listed.
  if (dimension != GetContainerDimension() || oldContainer != container_ ||
      !IsContainedInSomeDimContents())
    KyrSubdBlockThrowInternalError();
  if (newContainer && newContainer->GetDimension() != dimension) KyrSubdBlockThrowInternalError();
  // The pointer is written directly because SetContainer refuses a listed vertex. The containment
  // mark stays set, so the new container's contents are expected to hold the vertex.
  container_ = newContainer;
}

void KyrSubdIntersectionVertex::LinkOnEdgeByKind(KyrSubdEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  // The cutting kind gives the place on the edge: 1 goes to the contents of the start vertex, 2 to
  // those of the end vertex and 7 to those of the edge itself. Other kinds throw.
  switch (GetCuttingKind()) {
    case 1:
      if (!IsLive(edge->GetStart())) KyrSubdBlockThrowInternalError();
      edge->GetStart()->LinkIsoDimContent(this, 0);
      return;
    case 2:
      if (!IsLive(edge->GetEnd())) KyrSubdBlockThrowInternalError();
      edge->GetEnd()->LinkIsoDimContent(this, 0);
      return;
    case 7:
      edge->LinkLowerDimContent(this, 0);
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// ---- Carrier --------------------------------------------------------------------------------

KyrSubdEdge* KyrSubdIntersectionVertex::GetCarrier() {
  // In an edge the carrier is the container itself; on a vertex it is the edge of that bounding
  // vertex, which may be null; in a face there is none. A vertex on a vertex must have its
  // container set.
  const KyrSubdBoolean iso = GetIsoDimContainer();
  if (iso == KyrSubdBooleanFalse)
    return GetContainerDimension() == 1 && container_ ? container_->CastToEdge() : nullptr;
  if (!container_) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* vertex = ContainerVertex();
  return vertex ? vertex->GetEdge() : nullptr;
}

KyrSubdEdge* KyrSubdIntersectionVertex::GetCarrierEdge() {
  KyrSubdEdge* carrier = GetCarrier();
  if (carrier) {
    if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
    return carrier;
  }
  // A bounding vertex may have no edge of its own; the edge of its adjacent vertex is then taken.
  // Where GetCarrier answers null, this method either finds an edge or throws.
  KyrSubdBoundingVertex* vertex = ContainerVertex();
  KyrSubdBoundingVertex* adjacent = vertex ? vertex->GetAdjacentVertex() : nullptr;
  if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
  return adjacent->GetEdge();
}

void KyrSubdIntersectionVertex::RetrieveContainer(KyrSubdEdge** first, KyrSubdEdge** second) {
  if (!first) KyrSubdBlockThrowInternalError();
  // The optional second edge is cleared first, so a vertex inside an edge or a face leaves it null
  // and the caller never reads an old value.
  if (second) *second = nullptr;
  const KyrSubdBoolean iso = GetIsoDimContainer();
  if (iso == KyrSubdBooleanFalse) {
    *first = GetContainerDimension() == 1 && container_ ? container_->CastToEdge() : nullptr;
    return;
  }
  if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* vertex = ContainerVertex();
  *first = vertex ? vertex->GetEdge() : nullptr;
  // On a vertex two edges can meet: the container vertex's own edge and the next one around it.
  if (second && vertex) *second = vertex->GetNextEdgeAround();
}

// On a vertex the search covers the two neighbouring edges, its own first, and not the vertex
// itself. In an edge or a face only the container can match. Null means that no occurrence of the
// cell was found there.
KyrSubdOccurence* KyrSubdIntersectionVertex::FindOccurrenceOfCell(KyrVqCell* cell) {
  switch (GetContainerDimension()) {
    case 0: {
      KyrSubdBoundingVertex* vertex = ContainerVertex();
      if (!vertex) return nullptr;
      KyrSubdEdge* edge = vertex->GetEdge();
      if (edge && edge->GetClass() == cell) return edge;
      KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
      KyrSubdEdge* other = adjacent ? adjacent->GetEdge() : nullptr;
      if (other && other->GetClass() == cell) return other;
      return nullptr;
    }
    case 1:
    case 2:
      return container_ && container_->GetClass() == cell ? container_ : nullptr;
    default:
      KyrSubdBlockThrowInternalError(0x20006);
  }
}

KyrVqWire* KyrSubdIntersectionVertex::GetCarrierWire() {
  KyrSubdEdge* carrier = GetCarrier();
  return carrier ? carrier->ReturnWire() : nullptr;
}

// ---- Point and p-curve ------------------------------------------------------------------------

// The curve the vertex lies on is its carrier's: a p-curve on a face's edge, kept once read;
// on a wire's edge, whose support is a curve in space and no p-curve, that support itself.
KyrCurve* KyrSubdIntersectionVertex::GetPCurve() {
  KyrCurve* curve = pcurve_;
  if (!curve) {
    const int dimension = GetContainerDimension();
    if (dimension == 0 || dimension == 1)
      if (KyrSubdEdge* carrier = GetCarrier()) {
        pcurve_ = carrier->ReturnPCurve();
        // Only a p-curve is stored in the member. A support curve in space is returned but not
        // kept, so it is read again from the carrier at each call.
        curve = pcurve_ ? pcurve_ : carrier->GetSupportCurve();
      }
  }
  // Having no curve is accepted only for a vertex in a face; for others it is an error. Callers
  // that may meet a face vertex must test the result for null.
  if (!curve && !(container_ && container_->IsFace() == KyrSubdBooleanTrue))
    KyrSubdBlockThrowInternalError();
  return curve;
}

void KyrSubdIntersectionVertex::ResetCurve(KyrCurve* curve) {
  // A curve that is not a p-curve clears the member, and the next GetPCurve reads the carrier
  // again. The cached parameter and point are not touched here; ClearCachedGeometry drops those.
  pcurve_ = curve && curve->IsATypeOf(KyrGeometricTypes::kPCurve) ? static_cast<KyrPCurve*>(curve)
                                                                  : nullptr;
}

KyrPCurve* KyrSubdIntersectionVertex::GetCheckedPCurve() {
  KyrCurve* curve = GetPCurve();
  // The cast below relies on this type test, since GetPCurve may return a curve in space or null.
  // Both throw here.
  if (!curve || !curve->IsATypeOf(KyrGeometricTypes::kPCurve)) KyrSubdBlockThrowInternalError();
  return static_cast<KyrPCurve*>(curve);
}

void KyrSubdIntersectionVertex::GetCurveParameter(KyrCrvParam& param) {
  // The parameter is computed once, on the curve that GetPCurve gives, and the vertex owns the
  // copy. Later calls return it without looking at the curve again, until ClearCachedGeometry
  // deletes it.
  if (!cachedParam_) {
    KyrPointOnEdgeCurve* point = GetPOEC();
    KyrCurve* curve = GetPCurve();
    if (!point || !curve) KyrSubdBlockThrowInternalError();
    KyrCrvParam computed;
    if (!point->GetParam(curve, computed)) KyrSubdBlockThrowInternalError();
    cachedParam_ = new KyrCrvParam(computed);
  }
  param = *cachedParam_;
}

void KyrSubdIntersectionVertex::GetParameterOnEdge(KyrSubdEdge* edge, KyrCrvParam& param,
                                                   int flag) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (GetIsoDimContainer() == KyrSubdBooleanFalse) {
    KyrCurve* curve = edge->RetrieveCurve();
    // A vertex on an edge in space (a wire's edge) has no p-curve: its parameter is read on
    // its point on edge curve.
    KyrPCurve* kept = pcurve_;
    const int dimension = GetContainerDimension();
    if (!kept && (dimension == 0 || dimension == 1))
      if (KyrSubdEdge* carrier = GetCarrier()) kept = carrier->ReturnPCurve();
    // The cached parameter belongs to the vertex's own p-curve, so it may be used only if the
    // edge's curve is that very one. On another curve the same point has another parameter, which
    // is read afresh and not cached.
    if (kept && curve == kept) {
      GetCurveParameter(param);
      return;
    }
    // A vertex in a face also comes this way. It has no point on an edge curve and ends in the
    // throw.
    KyrPointOnEdgeCurve* point = GetPOEC();
    if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
    return;
  }
  KyrSubdBoundingVertex* vertex = ContainerVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  // On a vertex: the parameter of the edge's extremity that the container vertex reaches.
  const KyrSubdBoolean reached = vertex->RetrieveOnEdge(edge, static_cast<unsigned char>(flag));
  // True stands for the start of the edge and false for its end. Any other value means the
  // container vertex reaches neither, and the null end is refused just below.
  KyrSubdBoundingVertex* end = reached == KyrSubdBooleanTrue    ? edge->GetStart()
                               : reached == KyrSubdBooleanFalse ? edge->GetEnd()
                                                                : nullptr;
  if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  // The parameter is read from the extremity's point and not from this vertex's own, since the
  // edge asked for need not be the carrier.
  KyrPointOnEdgeCurve* point = end->GetPOEC();
  if (!point || !point->GetParam(edge->RetrieveCurve(), param)) KyrSubdBlockThrowInternalError();
}

KyrPointOnEdgeCurve* KyrSubdIntersectionVertex::GetPOEC() {
  const int dimension = GetContainerDimension();
  // Null, not an error, is the answer for a vertex in a face, for an unset dimension and for a
  // support point of another type. Several callers use it to choose between curve and plain point.
  if (dimension != 0 && dimension != 1) return nullptr;
  KyrPoint* point = GetSupportPoint();
  if (!point || !point->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) return nullptr;
  return static_cast<KyrPointOnEdgeCurve*>(point);
}

// A plain point is any point that does not rest on a curve: a cartesian point, a macro point or
// a point on a surface.
KyrPoint* KyrSubdIntersectionVertex::GetPoint() {
  KyrPoint* point = GetSupportPoint();
  if (point && !point->IsATypeOf(KyrGeometricTypes::kPointOnCurve)) return point;
  // A support point that rests on a curve is not returned. If the container is itself a vertex of
  // the kind tested here, that vertex's point is the answer.
  if (container_ && container_->IsVIF() == KyrSubdBooleanTrue) {
    KyrSubdVertex* vertex = static_cast<KyrSubdVertex*>(container_);
    return vertex->GetPoint();
  }
  return nullptr;
}

// The two caches are dropped together because the cached point may have been computed from the
// cached parameter. Nulling the pointers makes the next call compute again and keeps a second call
// from deleting twice.
void KyrSubdIntersectionVertex::ClearCachedGeometry() {
  delete cachedParam_;
  cachedParam_ = nullptr;
  delete[] cachedPoint_;
  cachedPoint_ = nullptr;
}

// The point is computed once: from the p-curve at the cached parameter when the support is a
// point on an edge curve, else from the plain point.
KyrError* KyrSubdIntersectionVertex::ComputePoint(KyrMathPoint& point) {
  // Failures come back as an error object and null means success, so callers test the result. On
  // failure the output point is left unchanged and nothing is cached, so a later call tries again.
  if (cachedPoint_) {
    point = KyrMathPoint(cachedPoint_[0], cachedPoint_[1], cachedPoint_[2]);
    return nullptr;
  }
  try {
    const int dimension = GetContainerDimension();
    // A solution not yet placed on its edges has no container: its point on edge curve, or its
    // plain point, gives the position without a carrier.
    if (!pcurve_ && container_ && (dimension == 0 || dimension == 1)) {
      KyrSubdEdge* carrier = GetCarrier();
      if (!IsLive(carrier)) return new KyrSubdInternalError(0x2000d);
      // The p-curve has to be looked up before the branches below, which read the member itself:
      // if it is still null there, the edge is taken to lie in space.
      pcurve_ = carrier->ReturnPCurve();
    }
    KyrMathPoint computed;
    if (KyrPointOnEdgeCurve* onCurve = GetPOEC(); onCurve && !pcurve_) {
      // On an edge in space (a wire's edge) the point on edge curve gives the position.
      computed = onCurve->GetMathPoint();
    } else if (GetPOEC()) {
      // The previous branch takes the points that come without a p-curve, so the member is set
      // whenever this line is reached, and evaluating on it needs no further test.
      KyrCrvParam param;
      GetCurveParameter(param);
      computed = pcurve_->EvalPoint(param);
    } else {
      KyrPoint* plain = GetPoint();
      if (!plain) return new KyrSubdInternalError(0x2000d);
      computed = plain->GetMathPoint();
    }
    // The three coordinates are owned by the vertex and stored only once the whole computation has
    // succeeded.
    cachedPoint_ = new double[3]{computed.GetX(), computed.GetY(), computed.GetZ()};
    point = computed;
  } catch (KyrSubdInternalError& error) {
    // The caught error ends with this handler, so a copy is made on the heap for the caller.
    // Exceptions of other types are not caught and pass through.
    return new KyrSubdInternalError(error);
  }
  return nullptr;
}

KyrError* KyrSubdIntersectionVertex::GetMathPoint(KyrMathPoint& point) {
  return ComputePoint(point);
}

KyrSubdBoundingFace* KyrSubdIntersectionVertex::RetrieveFace() {
  // A container that is itself a vertex of this kind is asked first, and the dimension is then not
  // looked at. This comes before the switch because that would throw on an unset dimension or look
  // for a carrier.
  if (container_ && container_->IsVIF() == KyrSubdBooleanTrue) return container_->RetrieveFace();
  switch (GetContainerDimension()) {
    case 0:
    case 1: {
      KyrSubdEdge* carrier = GetCarrier();
      if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
      return carrier->RetrieveFace();
    }
    case 2:
      return dynamic_cast<KyrSubdBoundingFace*>(container_);
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// The faces of a vertex inside an edge are the edge's face and, in the shell, the face of its
// adjacent edge; each comes with the surface parameter of the vertex's point on the edge's
// p-curve. A vertex in a face gives that face and the parameter of its point on it.
void KyrSubdIntersectionVertex::RetrieveCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                                                     KyrListPtrKyrSurParam* parameters) {
  if (!shell || !faces || !parameters) KyrSubdBlockThrowInternalError();
  // The vertex has one point, and its parameter is read separately on each edge's p-curve, because
  // two adjacent edges lie on different faces. One parameter and one face are appended together,
  // so entry i of one list belongs to entry i of the other.
  auto addEdge = [&](KyrSubdEdge* edge) {
    KyrSubdBoundingFace* face = edge->RetrieveFace();
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* point = GetPOEC();
    KyrPCurve* pcurve = edge->ReturnPCurve();
    KyrCrvParam param;
    if (!point || !pcurve || !point->GetParam(pcurve, param)) KyrSubdBlockThrowInternalError();
    parameters->Append(new KyrSurParam(pcurve->EvalParam(param)));
    faces->Add(face);
  };
  switch (GetContainerDimension()) {
    case 0: {
      KyrSubdBoundingVertex* vertex = ContainerVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      // On a vertex the faces come from all that the bounding vertex knows in the shell, so the
      // work is passed on to it.
      vertex->RetrieveCuttingFaces(shell, faces, parameters);
      return;
    }
    case 1: {
      KyrSubdEdge* edge = container_ ? container_->CastToEdge() : nullptr;
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      addEdge(edge);
      // An edge with no adjacent edge in the shell gives one face and one parameter; otherwise
      // there are two of each.
      if (KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1)) addEdge(adjacent);
      return;
    }
    case 2: {
      auto* face = dynamic_cast<KyrSubdFace*>(container_);
      auto* point = dynamic_cast<KyrPointOnSurface*>(GetSupportPoint());
      if (!IsLive(face) || !point) KyrSubdBlockThrowInternalError();
      parameters->Append(new KyrSurParam(point->GetSurParam()));
      faces->Add(face);
      return;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
}

KyrSurface* KyrSubdIntersectionVertex::RetrieveSurface() {
  KyrSubdBoundingFace* face = RetrieveFace();
  // A vertex whose carrier has no face is refused here, while GetSupportCell falls back on the
  // carrier for it.
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  return face->RetrieveSurface();
}

KyrSubdOccurence* KyrSubdIntersectionVertex::GetSupportCell() {
  switch (GetContainerDimension()) {
    case 2:
      return container_;
    case 0:
    case 1: {
      KyrSubdEdge* carrier = GetCarrier();
      if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
      // An edge need not belong to a face, a wire's edge for instance. The edge itself is then the
      // support cell, so the result is an edge or a face depending on the carrier.
      KyrSubdOccurence* face = carrier->RetrieveFace();
      return face ? face : carrier;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// On an edge without parametric support (a gap), the point towards an orientation is the end of
// the gap that the orientation reaches through the material side of the gap.
KyrPointOnEdgeCurve* KyrSubdIntersectionVertex::GetPointTowards(KyrSubdEdge* edge,
                                                                int orientation) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrCurve* curve = nullptr;
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  edge->GetGeometry(curve, first, second);
  // An edge with parametric support, or one that lacks either limit point, gives the vertex's own
  // point whatever the orientation.
  if (edge->HasParametricSupport() || !first || !second) return GetPOEC();
  const int material = edge->RetrieveOriVsMaterial();
  // The signs multiply: orientation 1 with material -1 gives -1 and so the second point, while -1
  // with -1 gives 1 and the first. A 2 on either side, or a 0, picks no end and reaches the throw.
  const int product = orientation == 2 || material == 2 ? 2 : orientation * material;
  if (product == 1) return first;
  if (product == -1) return second;
  KyrSubdBlockThrowInternalError();
}

// A vertex on a vertex or in an edge rests on its p-curve, drawn on the surface asked for.
KyrSurface* KyrSubdIntersectionVertex::GetSupportSurface() {
  KyrSurface* surface = nullptr;
  switch (GetContainerDimension()) {
    case 2: {
      auto* point = dynamic_cast<KyrPointOnSurface*>(GetSupportPoint());
      if (!point) KyrSubdBlockThrowInternalError();
      surface = point->GetSurface();
      break;
    }
    case 0:
    case 1: {
      KyrCurve* curve = GetPCurve();
      // An edge in space has a curve but no p-curve and hence no surface. The null set here is
      // refused after the switch, so callers do not receive a null surface.
      surface = curve && curve->IsATypeOf(KyrGeometricTypes::kPCurve)
                    ? static_cast<KyrPCurve*>(curve)->GetSurface()
                    : nullptr;
      break;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
  if (!surface) KyrSubdBlockThrowInternalError();
  return surface;
}

int KyrSubdIntersectionVertex::GetEndSide() {
  // The value 3 means that the vertex is not on a vertex and so stands at neither end.
  if (GetIsoDimContainer() != KyrSubdBooleanTrue) return 3;
  KyrSubdBoundingVertex* vertex = ContainerVertex();
  KyrSubdEdge* edge = vertex ? vertex->GetEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* last = nullptr;
  edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, first, last);
  // The container vertex is matched by identity with the limits of its own edge: -1 for the first
  // and 1 for the last. The first is tested first, so if both limits were one vertex the answer
  // would be -1.
  if (vertex == first) return -1;
  if (vertex == last) return 1;
  KyrSubdBlockThrowInternalError();
}

int KyrSubdIntersectionVertex::GetVertexOrdinal(KyrSubdArrayVqVertexP& vertices) {
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  // Asking for an ordinal can add the model vertex to the caller's array, so the numbers follow
  // the order of the first requests. If the array returns a negative index, the model's tag is
  // used, which is not a position in the array.
  const int index = vertices.FindOrAdd(model);
  return index >= 0 ? index : static_cast<int>(model->GetTag());
}

namespace {
// The references on a vertex's own support point: its factory's and the vertex's.
constexpr unsigned long kOwnUses = 2;
}  // namespace

void KyrSubdIntersectionVertex::RemoveAssociatedGeometry() {
  // Only kinds 7 and 8 can give up their point. With two references on it the point is removed
  // from the factory; with three someone else still holds it and it stays.
  switch (GetCuttingKind()) {
    case 7:
    case 8:
      // The point goes with the vertex only when the vertex was its last user: a point that
      // other vertices, a macro point or an edge's end still hold (the cut edges take it as
      // their limit) stays in its factory for them, and the clean-up of unused objects drops
      // it after its last user. Taken out under them, it would be handed on as a limit and
      // attached to model edges without a reference, then released once too often.
      if (KyrPoint* point = GetSupportPoint(); point && point->GetRefCount() <= kOwnUses)
        GetFactory()->Remove(point);
      return;
    // For these kinds the method leaves the point alone, whatever its reference count. A kind not
    // listed in the switch throws.
    case 1:
    case 2:
    case 9:
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdIntersectionVertex::PropagateMultiConfused(KyrSubdBoolean state) {
  SetMultiConfused(state);
  // The linked vertex gets the plain setter and not this method. Two vertices linked to each other
  // would otherwise call one another without end.
  if (interLink_) interLink_->SetMultiConfused(state);
}

// ---- Prints ---------------------------------------------------------------------------------

namespace {
const char* SignMark(int code) {
  static const char* const kMarks[] = {"+", "-", ">>", "<>", "?", "0"};
  // Codes start at 1 and the table at 0, so code 3 reads entry 2, which is \">>\". A code outside
  // 1 to 6 prints nothing instead of reading past the table.
  return code >= 1 && code <= 6 ? kMarks[code - 1] : "";
}
const char* CrossingMark(int code) {
  static const char* const kMarks[] = {".T.", ".F+.", ".F-.", ".F.", ".?.", ".0."};
  return code >= 1 && code <= 6 ? kMarks[code - 1] : "";
}
// The marks S and E follow cutting kinds 1 and 2, the start and end of the edge. Other kinds just
// close the bracket.
const char* LocationMark(int code) { return code == 1 ? "-S]" : code == 2 ? "-E]" : "]"; }
}  // namespace

int KyrSubdIntersectionVertex::SubdDump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "F(" << SignMark(GetSign()) << "," << CrossingMark(GetCrossing()) << ")"
      << LocationMark(GetCuttingKind());
  return 0;
}

void KyrSubdIntersectionVertex::PrintCutting() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrVqVertex* model = GetVqVertex();
  // With sign 1, crossing 2, tag 12, kind 2 and the point (1,2,3) the whole print is F(+,.F+.)
  // [12-E], (1,2,3). A vertex without a model vertex shows the tag 0.
  out << "F(" << SignMark(GetSign()) << "," << CrossingMark(GetCrossing()) << ") ["
      << static_cast<unsigned>(model ? model->GetTag() : 0) << LocationMark(GetCuttingKind());
  PrintPoint(", ");
}

void KyrSubdIntersectionVertex::PrintPoint(const char* text) {
  KyrMathPoint point;
  // The point is computed before the text is tested, so a call with null text prints nothing but
  // still fills the cache, or throws if there is no position.
  if (KyrError* error = ComputePoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (!text) return;
  KyrOrxOutput::GetOut() << text << "(" << point.GetX() << "," << point.GetY() << ","
                         << point.GetZ() << ")";
}

void KyrSubdIntersectionVertex::DumpPoint(KyrMathPoint& point, const char* label) {
  if (KyrError* error = ComputePoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  // The caller's point is filled with or without a label. PrintPoint asks for the position again
  // and gets it from the cache.
  if (label) PrintPoint(label);
}
