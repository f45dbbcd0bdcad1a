/*
 * Holds the vertex's support point and answers questions of place from it: centre, bounding box,
 * and position on edges, edge curves and p-curves. point_ contains either a point or a list of
 * points still waiting; GetPoint answers null for the list, and SetPoint empties it into the
 * incoming macro point. SetGeometry goes through SetPoint, while the variants taking a cell check
 * its dimension and pass on to those taking an edge. Points at edge ends are read from and written
 * to the edge, which is why those methods first find out which end this vertex holds.
 */
#include "KyrMacroPoint.h"
#include "KyrPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqThrowModelError.h"
#include "KyrEdge.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_MEMORY.h"
#include "KyrVq_FREEZE.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"

KyrPoint* KyrVqVertex::GetPoint() const {
  // get_if answers null when point_ holds the pending list, so callers see a waiting vertex
  // exactly as one without a point.
  KyrPoint* const* point = std::get_if<KyrPoint*>(&point_);
  return point ? *point : nullptr;
}

// A pending list is never taken for a point: a macro point that replaces it first receives the
// points on edge curves that waited for it, so that nothing read from a stream is lost.
void KyrVqVertex::SetPoint(KyrPoint* point, int) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "VertexSetPoint");
  // While points are pending GetPoint is null, so a null argument returns here with the list kept,
  // and the transfer below is reached with a non-null point.
  if (point == GetPoint()) return;
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  if (point && !macro) KyrVq_FREEZE::Error(nullptr, "VertexSetMacroPoint");
  if (const KyrListPtrKyrIOrxObject* pending = GetPendingPoints()) {
    for (int i = 1; i <= pending->Size(); ++i) {
      KyrOrxObject* implementation = (*pending)[i] ? (*pending)[i]->GetBoundImplementation() : nullptr;
      // Locate answers 0 for a point the macro point does not hold yet, so a point already there
      // is not added twice. Null entries and objects that are not points are passed over.
      if (auto* waiting = dynamic_cast<KyrPoint*>(implementation); waiting && macro->Locate(waiting) == 0)
        macro->AddPoint(waiting);
    }
    DropPendingPoints();
  }
  // Read again after the pending list is dropped: a vertex that was waiting now has a null point
  // and nothing to detach. The old support is detached while point_ still refers to it, and the
  // new one attached once it is in place.
  if (KyrPoint* old = GetPoint()) DetachSupport(old);
  point_.emplace<KyrPoint*>(point);
  if (point) AttachSupport(point);
}

KyrGeometry* KyrVqVertex::GetGeometry(short* orientation) {
  if (orientation) *orientation = 1;
  return GetPoint();
}

void KyrVqVertex::SetGeometry(KyrGeometry* geometry, short) {
  KyrPoint* point = dynamic_cast<KyrPoint*>(geometry);
  // A null geometry is accepted and takes the current point away through SetPoint; an object that
  // is not a point is refused.
  if (geometry && !point) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  SetPoint(point, 1);
}

void KyrVqVertex::EstimateBaryCenter(KyrMathPoint& center, KyrSoftwareConfiguration*) {
  // The origin is the answer when there is no macro point, when it is empty in the averaging
  // branch, or when EstimateCenter finds nothing and leaves its argument alone.
  center = KyrMathPoint(0, 0, 0);
  if (KyrVq_MEMORY::_ReOrder()[3] == 0) {
    EstimateCenter(center);
    return;
  }
  auto* macro = dynamic_cast<KyrMacroPoint*>(GetPoint());
  if (!macro) return;
  const int count = macro->GetNumberOfPoints();
  if (count == 0) return;
  double x = 0.0, y = 0.0, z = 0.0;
  // Points of a macro point are numbered from 1. Each weighs the same: x values 0, 2 and 7 give 9
  // / 3 = 3. The empty case has returned above, so the division has a non-zero count.
  for (int i = 1; i <= count; ++i) {
    const KyrMathPoint p = macro->GetPoint(i)->GetMathPoint();
    x += p.GetX();
    y += p.GetY();
    z += p.GetZ();
  }
  center = KyrMathPoint(x / count, y / count, z / count);
}

void KyrVqVertex::EstimateCenter(KyrMathPoint& center) {
  KyrPoint* point = GetPoint();
  if (!point) {
    KyrOrxnull();
    return;
  }
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  // The point answers for itself unless it is a macro point with no points in it.
  if (!macro || macro->GetNumberOfPoints() > 0) {
    center = point->GetMathPoint();
    return;
  }
  // A macro point still empty: the first engine vertex on a support point tells where the
  // vertex stands; without one the centre is left untouched.
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* vertex = subdVertices_[i];
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrPoint* support = vertex->GetSupportPoint()) {
      center = support->GetMathPoint();
      return;
    }
  }
}

void KyrVqVertex::_GetBoundingBox(KyrMathBox& box) {
  KyrPoint* point = GetPoint();
  if (!point) {
    KyrOrxnull();
    return;
  }
  box = point->GetBoundingBox();
}

// This method and the three after it refuse whatever they are given, with kNotProvided: a vertex
// is the lowest cell and has no boundary to edit.
void KyrVqVertex::AddDomain(KyrDomain*, short) { KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided); }

void KyrVqVertex::RemoveDomain(KyrDomain*, unsigned char) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqVertex::AddBoundingCellImpl(KyrVqCell*, short, KyrVqDomain*, KyrGeometry*) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqVertex::RemoveBoundingCellImpl(KyrVqCell*, short, unsigned char) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqVertex::Clear() {
  DeleteAllSharpnessData();
  if (subdVertices_.GetCount() > 0) ClearSubd();
  if (LinkCount() > 0) {
    // Entries are deleted only when the flag says they are on the heap; pointer and flag are reset
    // together so that a second Clear does not free them again.
    if (state_ & kFlagLinksOnHeap) {
      delete[] links_.heap_.entries;
      links_.heap_.entries = nullptr;
      state_ &= ~kFlagLinksOnHeap;
    }
    SetLinkCount(0);
  }
  // The support is detached before point_ is overwritten, since afterwards nothing here could
  // reach it. With a pending list GetPoint is null and DropPendingPoints does the work instead.
  if (KyrPoint* point = GetPoint()) DetachSupport(point);
  DropPendingPoints();
  point_.emplace<KyrPoint*>(nullptr);
  KyrVqTopology::Clear();
}

// Points on edges -----------------------------------------------------------------------------

KyrPointOnEdgeCurve* KyrVqVertex::GetGeometryOnEdge(KyrEdge* edge, short& side) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  vq->GetVerticesImpl(&start, &end);
  if (start != this && end != this)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling, "GetGeometry", "KyrVqVertex"));
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  vq->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (side == 2) {
    // Side 2 lets the vertex find its own end. On an edge closed on this vertex both ends match,
    // so the request is ambiguous and throws; the caller must then ask with 1 for the start or -1
    // for the end.
    if (start == this && end == this) KYR_VQ_THROW_MODEL_ERROR(0x20006);
    return start == this ? startPoint : endPoint;
  }
  if (side == 1 && start == this) return startPoint;
  if (side == -1 && end == this) return endPoint;
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
}

void KyrVqVertex::SetGeometryOnEdge(KyrEdge* edge, short& side, KyrPointOnEdgeCurve* point) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  vq->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  vq->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  // Side must be 1 or -1 here; 2 falls through to the error. Setting the point already in place
  // returns before the freeze test, so it passes even on a frozen edge. The test is on the edge
  // because the edge is what changes.
  if (side == 1 && start == this) {
    if (startPoint == point) return;
    if (KyrVq_FREEZE::IsRefused(vq)) KyrVq_FREEZE::Error(this, "VertexSetStartGeometryOnEdge");
    vq->SetStartPointOnEdgeCurve(point, 1, 1);
    return;
  }
  if (side == -1 && end == this) {
    if (endPoint == point) return;
    if (KyrVq_FREEZE::IsRefused(vq)) KyrVq_FREEZE::Error(this, "VertexSetEndGeometryOnEdge");
    vq->SetEndPointOnEdgeCurve(point, 1, 1);
    return;
  }
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
}

KyrGeometry* KyrVqVertex::GetGeometryOnCell(KyrCell* cell, short side, short*) {
  if (!cell) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // The dimension test is what makes the static_cast to KyrEdge below valid.
  if (!vq || vq->GetDimension() != 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  return GetGeometryOnEdge(static_cast<KyrEdge*>(cell), side);
}

void KyrVqVertex::SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry) {
  // A null geometry changes nothing here, whereas SetGeometryOnEdge passes a null point on to the
  // edge.
  if (!cell || !geometry) {
    KyrOrxnull();
    return;
  }
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq || vq->GetDimension() != 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(geometry);
  if (!point) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
  SetGeometryOnEdge(static_cast<KyrEdge*>(cell), side, point);
}

void KyrVqVertex::GetParamOnEdgeCurve(KyrEdge* edge, KyrEdgeCurve*& curve, KyrCrvParam& param,
                                      short& side) {
  // Cleared first, so a null curve tells the caller that param was not written.
  curve = nullptr;
  if (!edge) {
    KyrOrxnull();
    return;
  }
  KyrPointOnEdgeCurve* point = GetGeometryOnEdge(edge, side);
  if (!point) {
    KyrOrxnull();
    return;
  }
  curve = edge->GetCurve();
  param = point->GetParam();
}

void KyrVqVertex::GetGeometryOnEdgeAndFace(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve,
                                           KyrCrvParam& param) {
  pcurve = nullptr;
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  KyrSubdBoundingEdge* use = vq->GetSubdEdge(face, 2);
  if (!use) return;
  KyrSubdBoundingVertex* end = nullptr;
  // The start is tried first, so on an edge closed on this vertex the start's support point gives
  // the parameter.
  for (KyrSubdBoundingVertex* candidate : {use->GetStart(), use->GetEnd()}) {
    if (candidate && candidate->GetClass() == this) {
      end = candidate;
      break;
    }
  }
  if (!end || !end->GetSupportPoint()) return;
  KyrPCurve* curve = use->RetrievePCurve();
  KyrPoint* support = end->GetSupportPoint();
  // The support point answers its parameter on the p-curve when it is placed on the edge curve
  // (any of its curves) or directly on that p-curve.
  if (auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(support)) {
    onEdgeCurve->GetParam(curve, param);
  } else if (auto* onCurve = dynamic_cast<KyrPointOnCurve*>(support)) {
    if (onCurve->GetCurve() == curve) param = onCurve->GetParam();
  }
  pcurve = curve;
}
