#include <utility>

#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrGetVq_POECTraceFileName.h"
#include "KyrMacroPoint.h"
#include "KyrOrxDynObject.h"
#include "KyrIOrxContainer.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqSelfCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"

namespace {
// The macro point that stands for the point of `vertex`; null when it has none.
KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  return vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
}
}  // namespace

void KyrVqEdge::GetVertices(KyrVertex** start, KyrVertex** end) const {
  if (start) *start = startVertex_ ? static_cast<KyrVertex*>(startVertex_->GetInterface()) : nullptr;
  if (end) *end = endVertex_ ? static_cast<KyrVertex*>(endVertex_->GetInterface()) : nullptr;
}

void KyrVqEdge::GetVerticesImpl(KyrVqVertex** start, KyrVqVertex** end) const {
  if (start) *start = startVertex_;
  if (end) *end = endVertex_;
}

short KyrVqEdge::GetVertexSide(const KyrVqVertex* vertex) const {
  if (vertex && vertex == startVertex_) return 1;
  if (vertex && vertex == endVertex_) return -1;
  return 2;
}

void KyrVqEdge::SetStartVertex(KyrVqVertex* vertex, int notification) {
  SetVertexAtEnd(vertex, 1, "SetStartVertex", notification);
}

void KyrVqEdge::SetEndVertex(KyrVqVertex* vertex, int notification) {
  SetVertexAtEnd(vertex, -1, "SetEndVertex", notification);
}

void KyrVqEdge::SetVertexAtEnd(KyrVqVertex* vertex, short end, const char* method,
                               int notification) {
  KyrVqVertex*& slot = (end == 1) ? startVertex_ : endVertex_;
  if (vertex == slot) return;
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, method);

  // The engine vertices that the edge's uses in edge domains have at this end move to the new
  // vertex with the edge.
  int count = 0;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* subdEdge = subdEdges_[i];
    if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
    if (subdEdge->IsEC() != 1 || !subdEdge->IsInsertedInDomain()) continue;
    ++count;
    short orientation = GetGeometryOrientation();
    if (subdEdge->GetOriVsClass() != 1) orientation = static_cast<short>(-orientation);
    KyrSubdBoundingVertex* subdVertex =
        (orientation == 1) == (end == 1) ? subdEdge->GetStart() : subdEdge->GetEnd();
    if (!subdVertex || subdVertex->IsCLV() == 1) continue;
    if (KyrVqCell* old = subdVertex->GetClass()) old->RemoveOccurence(subdVertex, 0);
    if (vertex)
      vertex->LinkOccurence(subdVertex);
    else
      subdVertex->SetClass(nullptr);
  }
  CheckTopologyUsage(count);

  // Traced, the point on the edge curve at this end follows the vertex into its macro point
  // (mode 2 leaves it in the old one too).
  KyrPointOnEdgeCurve* point = end == 1 ? startPoint_ : endPoint_;
  if (point && notification != 0 && KyrGetVq_POECTraceFileName()) {
    KyrMacroPoint* oldMacro = MacroPointOf(slot);
    KyrMacroPoint* newMacro = MacroPointOf(vertex);
    if (oldMacro != newMacro) {
      if (newMacro) newMacro->AddPoint(point);
      if (oldMacro && notification != 2) oldMacro->RemovePoint(point);
    }
  }

  const KyrVqLinkType link = KyrVqLinkType::VertexOfEdge(end);
  if (KyrVqVertex* old = slot) {
    slot = nullptr;
    old->RemovedFrom(this, link, KyrIOrxContainer::kKeepDependancies);
  }
  slot = vertex;
  if (vertex) vertex->AddedInto(this, link);
  // The end vertices are part of the edge's record: an incremental save writes the edge again.
  const KyrOrxDynObject* dyn = GetDynObject();
  if (dyn && dyn->AsksDifferenceTracking() && !HasStateBits(KyrOrxObject::kModified))
    SetDiff_Modified();
}

// Bounding cells ---------------------------------------------------------------------------------

void KyrVqEdge::AddBoundingCellImpl(KyrVqCell* cell, short side, KyrVqDomain* domain,
                                    KyrGeometry* geometry) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "EdgeAddBoundingCell");
  KyrVqVertex* vertex = nullptr;
  if (cell) {
    vertex = cell->GetDimension() == 0 ? cell->CastToVertex() : nullptr;
    if (!vertex) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  }
  if (domain) KyrVqSelfCheck::Error("KyrVqEdge::AddBoundingCellImpl", "NULL expected", "IGNORED");
  KyrPointOnEdgeCurve* point = nullptr;
  if (geometry && geometry->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) {
    point = static_cast<KyrPointOnEdgeCurve*>(geometry);
    if (KyrEdgeCurve* curve = GetCurve(); curve && point->GetEdgeCurve() != curve)
      KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
  }
  if (side == 1) {
    SetStartVertex(vertex, 1);
    if (point) SetStartPointOnEdgeCurve(point, 1, 1);
  } else if (side == -1) {
    SetEndVertex(vertex, 1);
    if (point) SetEndPointOnEdgeCurve(point, 1, 1);
  }
}

// The points on the edge curve stay where they are.
void KyrVqEdge::RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "EdgeAddBoundingCell");
  if (side == 1) {
    SetStartVertex(nullptr, 1);
  } else if (side == -1) {
    SetEndVertex(nullptr, 1);
  } else {
    if (cell && startVertex_ == cell) SetStartVertex(nullptr, 1);
    if (cell && endVertex_ == cell) SetEndVertex(nullptr, 1);
  }
}

// Turns the edge over its curve: the orientation flips and the two ends change places. An edge
// active in a body first turns its vertices' upward links over.
void KyrVqEdge::Invert() {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "EdgeInvert");
  const short orientation = GetGeometryOrientation();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  StoreFlagField(0, 3, static_cast<uint32_t>(-orientation));
  if (GetUpwardLinksBody()) {
    if (startVertex_) startVertex_->InvertSide(this, 1);
    if (endVertex_) endVertex_->InvertSide(this, -1);
  }
  std::swap(startVertex_, endVertex_);
  std::swap(startPoint_, endPoint_);
  // The orientation and the ends are part of the edge's record, as in an end's change.
  const KyrOrxDynObject* dyn = GetDynObject();
  if (dyn && dyn->AsksDifferenceTracking() && !HasStateBits(KyrOrxObject::kModified))
    SetDiff_Modified();
}

