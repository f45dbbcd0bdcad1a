#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGetVq_POECTraceFileName.h"
#include "KyrMacroPoint.h"
#include "KyrOrxCleanNewerUnused.h"
#include "KyrVqVertex.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVq_FREEZE.h"

namespace {
/// Orientation bits 0-2 of the flag word, sign-extended.
short ReadOrientation(uint32_t flags) {
  const int raw = static_cast<int>(flags & 7u);
  return static_cast<short>(raw >= 4 ? raw - 8 : raw);
}

// The macro point that stands for the point of `vertex`; null when it has none.
KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  return vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
}

/// The engine edge at `index`; a null entry raises the engine internal error 0x2000d.
KyrSubdEdge* SubdEdgeAt(KyrSubdArrayMemEdgeP& edges, int index) {
  KyrSubdEdge* edge = edges[index];
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}

// Whether `point` stands where the recorded pairs of the point it replaces stood: it must lie on
// a curve, and among its first pairs (as many as were recorded) every one on a recorded curve
// has that curve's recorded parameter. Without recorded pairs nothing tells, and the answer is
// false.
bool StandsAtRecordedParams(const KyrPointOnEdgeCurve* point,
                            const std::vector<std::pair<KyrCurve*, KyrCrvParam>>& recorded) {
  const int count = point->GetNumberOfPairs();
  if (recorded.empty() || count == 0) return false;
  for (int i = 1; i <= count && i <= static_cast<int>(recorded.size()); ++i) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    if (!point->GetPair(i, curve, param) || !curve) continue;
    for (const auto& [oldCurve, oldParam] : recorded)
      if (oldCurve == curve && !curve->IsEqualForCrvParam(param, oldParam)) return false;
  }
  return true;
}
}  // namespace

void KyrVqEdge::StoreFlagField(unsigned shift, unsigned width, uint32_t value) {
  const uint32_t mask = ((1u << width) - 1u) << shift;
  flags_ = (flags_ & ~mask) | ((value << shift) & mask);
}

KyrEdgeCurve* KyrVqEdge::GetCurve(short* orientation) const {
  if (orientation) *orientation = ReadOrientation(flags_);
  return curve_;
}

short KyrVqEdge::GetGeometryOrientation() { return ReadOrientation(flags_); }

KyrGeometry* KyrVqEdge::GetGeometry(short* orientation) { return GetCurve(orientation); }

void KyrVqEdge::SetGeometry(KyrGeometry* geometry, short orientation) {
  KyrEdgeCurve* curve = dynamic_cast<KyrEdgeCurve*>(geometry);
  if (geometry && !curve) {
    KyrOrxnull();
    return;
  }
  SetCurve(curve, orientation);
}

void KyrVqEdge::SetCurve(KyrEdgeCurve* curve, short orientation) {
  if (curve == curve_) {
    if (orientation != GetGeometryOrientation()) SetGeometryOrientation(orientation);
    return;
  }
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "EdgeSetCurve");
  // Boxes cached above the engine edges are reset before the curve changes under them.
  if (GetUpwardLinksBody() && !IsBeingRemoved() && KyrOrxCleanNewerUnused(this) == 0 &&
      subdEdges_.GetCount() > 0) {
    KyrVqTopology* self = this;
    UpMany(1, &self, ScanResetBoxes, ActionNone, nullptr, short{0}, short{0}, 0);
  }
  if (KyrEdgeCurve* old = curve_) {
    curve_ = nullptr;
    DetachSupport(old);
  }
  curve_ = curve;
  if (curve_) AttachSupport(curve_);
  SetGeometryOrientation(orientation);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* subdEdge = SubdEdgeAt(subdEdges_, i);
    // A confused edge of the class belongs to no edge domain (it would refuse the question).
    if (subdEdge->IsCE() == KyrSubdBooleanTrue) continue;
    if (subdEdge->ReturnWire()) subdEdge->SetSupportCurve(curve_);
  }
}

void KyrVqEdge::SetGeometryOrientation(short orientation) {
  const short current = GetGeometryOrientation();
  if (orientation == current) return;
  if (orientation != 1 && orientation != -1 && orientation != 2)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBadOrientation,
                                     "SetGeometryOrientation", "KyrVqEdge"));
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "EdgeSetGeometryOrientation");
  if (orientation * current == -1) {
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* subdEdge = SubdEdgeAt(subdEdges_, i);
      const KyrSubdBoolean ori = subdEdge->GetOriVsClass();
      if (ori == 1 || ori == -1) subdEdge->SetOriVsClass(static_cast<KyrSubdBoolean>(-ori));
    }
  }
  StoreFlagField(0, 3, static_cast<uint32_t>(orientation));
}

void KyrVqEdge::GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start,
                                             KyrPointOnEdgeCurve** end) const {
  if (start) *start = startPoint_;
  if (end) *end = endPoint_;
}

void KyrVqEdge::GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end) const {
  if (!curve_)
    KYR_THROW(KyrTopObjInternalError(0x20013, "GetVerticesParamsOnEdgeCurve", "KyrVqEdge"));
  if (start) {
    if (startPoint_)
      startPoint_->GetParam(curve_, *start);
    else
      KyrOrxnull();
  }
  if (end) {
    if (endPoint_)
      endPoint_->GetParam(curve_, *end);
    else
      KyrOrxnull();
  }
}

void KyrVqEdge::SetStartPointOnEdgeCurve(KyrPointOnEdgeCurve* point, int check,
                                         int notification) {
  SetPointAtEnd(point, 1, check, "SetStartPointOnEdgeCurve", notification);
}

void KyrVqEdge::SetEndPointOnEdgeCurve(KyrPointOnEdgeCurve* point, int check,
                                       int notification) {
  SetPointAtEnd(point, -1, check, "SetEndPointOnEdgeCurve", notification);
}

void KyrVqEdge::SetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  SetStartPointOnEdgeCurve(start, 1, 1);
  SetEndPointOnEdgeCurve(end, 1, 1);
}

void KyrVqEdge::SetPointAtEnd(KyrPointOnEdgeCurve* point, short end, int check, const char* method,
                              int notification) {
  KyrPointOnEdgeCurve*& slot = (end == 1) ? startPoint_ : endPoint_;
  if (point == slot) return;
  if (check != 0 && !((end == 1) ? startVertex_ : endVertex_)) KyrOrxnull();
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, method);
  // Traced, the macro point of the vertex at this end holds the edge's point there.
  KyrMacroPoint* macro = notification != 0 && KyrGetVq_POECTraceFileName()
                             ? MacroPointOf(end == 1 ? startVertex_ : endVertex_)
                             : nullptr;
  // The sharpness records were evaluated with the old point: the pairs it stood on decide
  // whether they still hold at the new one.
  std::vector<std::pair<KyrCurve*, KyrCrvParam>> recorded;
  if (KyrPointOnEdgeCurve* old = slot) {
    for (int i = 1; sharpness_ && i <= old->GetNumberOfPairs(); ++i) {
      std::pair<KyrCurve*, KyrCrvParam> pair;
      if (old->GetPair(i, pair.first, pair.second)) recorded.push_back(pair);
    }
    if (macro) macro->RemovePoint(old);
    slot = nullptr;
    DetachSupport(old);
  }
  slot = point;
  if (slot) {
    if (macro) macro->AddPoint(slot);
    AttachSupport(slot);
    if (sharpness_ && !StandsAtRecordedParams(slot, recorded)) DeleteAllSharpnessData();
  }
  // Each engine edge takes the point for its own vertex at that end, which depends on how the
  // engine edge runs against this edge: its orientation against the edge's curve times the
  // edge's own orientation on that curve (the vertex that SetStartVertex and SetEndVertex move).
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* subdEdge = SubdEdgeAt(subdEdges_, i);
    short orientation = GetGeometryOrientation();
    if (subdEdge->GetOriVsClass() != 1) orientation = static_cast<short>(-orientation);
    KyrSubdBoundingVertex* vertex =
        (orientation == 1) == (end == 1) ? subdEdge->GetStart() : subdEdge->GetEnd();
    if (vertex) vertex->SetSupportPoint(point);
    subdEdge->ResetBoundingBox();
  }
}

void KyrVqEdge::VqSetJunctionStatus(int status) { StoreFlagField(9, 2, static_cast<uint32_t>(status)); }

void KyrVqEdge::SetJunctionStatus(const KyrTopData* data, int status) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "SetJunctionStatus");
  const KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (!configuration) return;
  if (configuration->GetOrxLevel("Orx_Versionning_Junction_Edges") < KyrOrxVersionLevel_Junction_Edges)
    return;
  if (KyrOrxStreamVersionOfKyrPartSaved() < kKyrOrxStreamLevelEdgeJunction) return;
  VqSetJunctionStatus(status);
}

void KyrVqEdge::AddTopologyUsage() { flags_ += (1u << 13); }

void KyrVqEdge::RemoveTopologyUsage() {
  if (GetTopologyUsage() == 0) {
    KyrOrxnull();
    return;
  }
  flags_ -= (1u << 13);
}

int KyrVqEdge::CheckTopologyUsage(int count) const {
  if (count == -1) {
    count = 0;
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* subdEdge = subdEdges_.Data()[i];
      if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
      if (subdEdge->IsInsertedInDomain() && subdEdge->IsEC() == 1 && subdEdge->RetrieveEdgeDomain())
        ++count;
    }
  }
  return count == GetTopologyUsage() ? 1 : 0;
}
