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

KyrPoint* KyrVqVertex::GetPoint() const {
  KyrPoint* const* point = std::get_if<KyrPoint*>(&point_);
  return point ? *point : nullptr;
}

// A pending list is never taken for a point: a macro point that replaces it first receives the
// points on edge curves that waited for it, so that nothing read from a stream is lost.
void KyrVqVertex::SetPoint(KyrPoint* point, int) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "VertexSetPoint");
  if (point == GetPoint()) return;
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  if (point && !macro) KyrVq_FREEZE::Error(nullptr, "VertexSetMacroPoint");
  if (const KyrListPtrKyrIOrxObject* pending = GetPendingPoints()) {
    for (int i = 1; i <= pending->Size(); ++i) {
      KyrOrxObject* implementation = (*pending)[i] ? (*pending)[i]->GetBoundImplementation() : nullptr;
      if (auto* waiting = dynamic_cast<KyrPoint*>(implementation); waiting && macro->Locate(waiting) == 0)
        macro->AddPoint(waiting);
    }
    DropPendingPoints();
  }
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
  if (geometry && !point) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  SetPoint(point, 1);
}

void KyrVqVertex::EstimateBaryCenter(KyrMathPoint& center, KyrSoftwareConfiguration*) {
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
    if (state_ & kFlagLinksOnHeap) {
      delete[] links_.heap_.entries;
      links_.heap_.entries = nullptr;
      state_ &= ~kFlagLinksOnHeap;
    }
    SetLinkCount(0);
  }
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
