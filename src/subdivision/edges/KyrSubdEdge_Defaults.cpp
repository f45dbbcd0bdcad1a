// The answers of the engine edge to the operations of its family that the derived kinds
// implement, its boxes, its macro points and its visualisation.

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrLockSurface.h"
#include "KyrMathBox.h"
#include "KyrOrxDebug.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;

[[noreturn]] void Refuse() { KyrSubdBlockThrowInternalError(kNotOffered); }

}  // namespace

void KyrSubdEdge::DeadEndCriteria(KyrSubdBoolean&) { Refuse(); }

// Without class, the edge curve is the one its two vertices' points lie on, in no known sense;
// null when the model edge has no curve yet, or when the edge lacks a live vertex or its points
// lie on none.
KyrEdgeCurve* KyrSubdEdge::RetrieveEdgeCurve(short* orientation) {
  if (class_) return class_->GetCurve(orientation);
  if (orientation) *orientation = 2;
  if (!IsLive(start_) || !IsLive(end_)) return nullptr;
  KyrPointOnEdgeCurve* first = start_->GetPOEC();
  KyrPointOnEdgeCurve* second = end_->GetPOEC();
  KyrEdgeCurve* curve = first ? first->GetEdgeCurve() : nullptr;
  if ((second ? second->GetEdgeCurve() : nullptr) != curve) KyrSubdBlockThrowInternalError();
  return curve;
}

KyrSubdEdge* KyrSubdEdge::RetrieveCuttingEdge() { return nullptr; }

KyrSubdIntersectionEdge* KyrSubdEdge::RetrieveIE() { return nullptr; }

void KyrSubdEdge::AttachPCurve(KyrPCurve* pcurve) {
  if (!pcurve || support_) KyrSubdBlockThrowInternalError();
  SetSupportCurve(pcurve);
}

KyrSubdOccurence* KyrSubdEdge::RetrieveClassifiableOcc() { return this; }

KyrSubdFace* KyrSubdEdge::RetrieveInterContainerFace() { Refuse(); }

KyrSubdIntersectionSkin* KyrSubdEdge::RetrieveShared() { Refuse(); }

KyrSubdEdge* KyrSubdEdge::RetrieveBorder() { Refuse(); }

void KyrSubdEdge::SetToSimplify(KyrSubdBoolean) { Refuse(); }

void KyrSubdEdge::PropagateIsToSimplify(KyrSubdBoolean) { Refuse(); }

KyrSubdBoolean KyrSubdEdge::IsToSimplify() { Refuse(); }

KyrSubdIntersectionEdge* KyrSubdEdge::IsolateMultiConfused(int, KyrSubdIntersectionEdge*) {
  Refuse();
}

KyrSubdBoolean KyrSubdEdge::_IsMultiConfusedReference() { return KyrSubdBooleanFalse; }

void KyrSubdEdge::SetFlattenedContainerFace(KyrSubdBoolean) { Refuse(); }

void KyrSubdEdge::DestroyIsolatedCLEAndIE() {}

KyrSubdBoolean KyrSubdEdge::NeedCleanTwin() { return KyrSubdBooleanFalse; }

KyrSubdIntersectionEdge* KyrSubdEdge::DegenerateFace(KyrSubdEdge*&) { Refuse(); }

void KyrSubdEdge::RetrieveBorderInRef(KyrSubdFace*, KyrVqWire*, KyrSubdArrayOccurenceP&) {
  Refuse();
}

KyrSubdBoolean KyrSubdEdge::CalculateConfusion() { Refuse(); }
KyrSubdBoolean KyrSubdEdge::CalculateConfusion(KyrSubdEdge*, KyrPointOnEdgeCurve*,
                                               KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                               KyrPointOnEdgeCurve*, KyrSubdVertex*, int,
                                               KyrSubdVertex*&, KyrPointOnEdgeCurve*&,
                                               KyrPointOnEdgeCurve*&, KyrSubdBoolean&) {
  Refuse();
}

KyrSubdArray3DBarP* KyrSubdEdge::BelongsToIncidentScars(KyrSubdArray3DBarP*) { return nullptr; }

KyrSubdEdgeCurve* KyrSubdEdge::BelongsToIncidentISs(KyrSubdArrayIntersectionSkinP*) {
  return nullptr;
}

KyrSubdBoolean KyrSubdEdge::ShallNotBeSimplified(KyrSubdEdge*) { Refuse(); }

void KyrSubdEdge::HomogenizeCuttings() { Refuse(); }

void KyrSubdEdge::RetrieveParents(KyrSubdArrayOccurenceP&) { Refuse(); }

void KyrSubdEdge::DestroyImpasse(int, KyrVqVertex*, KyrVqVertex*, KyrSubdBoolean) { Refuse(); }

void KyrSubdEdge::DestroyDegeneratedEdge(KyrVqListCells*) { Refuse(); }

KyrSubdStatus KyrSubdEdge::EdgeDisconnectInterior(KyrSubdArrayOccurenceP&,
                                                  KyrSubdArrayConfusedEdgeP*,
                                                  KyrSubdArrayArrayConfusedEdgePP*) {
  Refuse();
}

void KyrSubdEdge::AbsorbHomogenizedCutting(int, KyrSubdEdge*) { Refuse(); }

void KyrSubdEdge::CleanBoundaryTwinOutOfScar() {}

KyrVqEdge* KyrSubdEdge::ComputeAdequatEdge() { Refuse(); }

int KyrSubdEdge::IsADeadEnd() { Refuse(); }

// The edge's display curve, kept by the display holder of slot 1 until the holders are flushed.
void KyrSubdEdge::VisuEdge(int red, int green, int blue) {
  GetVisuGarbage(1)->Append(VisuEdgeGeometry(red, green, blue));
}

KyrSubdBoolean KyrSubdEdge::VisuEdgeBoxUV(KyrSubdOccurence*, int, int, int) {
  return KyrSubdBooleanFalse;
}

// The class's display, made while the platform sends the events of implicitly made objects.
void KyrSubdEdge::Visu(int red, int green, int blue) {
  KyrOrxDebug::SetEventsOnImplicit(true);
  try {
    VisuEdge(red, green, blue);
  } catch (...) {
    KyrOrxDebug::SetEventsOnImplicit(false);
    throw;
  }
  KyrOrxDebug::SetEventsOnImplicit(false);
}

// ---- Overrides answered by later stages of the engine ---------------------------------------

// The held occurrence chooses for itself against this edge. When it is replaced by what it
// produced, it leaves the session's list of pending occurrences (which then takes the produced
// ones), goes to the garbage and the held pointer is cleared.
KyrSubdBoolean KyrSubdEdge::HomogenizationSelect(KyrSubdOccurence*& held,
                                                 KyrSubdArrayOccurenceP& produced) {
  if (!held) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusKept;
  const KyrSubdBoolean answer = held->IsHomogenizationSelectedByEdge(this, status, produced);
  if (status == KyrSubdStatusReplaced) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    KyrSubdArrayOccurenceP* pending = parameters ? parameters->_CurrentOccurences : nullptr;
    const int at = pending ? pending->Find(held) : -1;
    if (at >= 0) {
      pending->RemoveByIndex(at);
      for (int i = 0; i < produced.GetCount(); ++i) pending->Add(produced[i]);
    }
    held->Isolate();
    KyrSubdOccurence* replaced = held;
    held = nullptr;
    AddInGlobalGarbageCollectorOrDelete(replaced);
  }
  return answer;
}

KyrSurface* KyrSubdEdge::RetrieveSurface() {
  KyrSurface* surface = RetrievePCurve()->GetSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  return surface;
}

// ---- Boxes ---------------------------------------------------------------------------------

// The parameter box of an edge is a box on its two points on edge curve whose interval holds the
// UV or 3D box of the support between them.

namespace {

// The parameters of the edge's two points on `curve`, ordered into limits; an end point that
// cannot answer a parameter on the curve is an engine internal error. A point placed on another
// curve of the same edge curve answers through the edge curve's conversion, so the parameters
// are those of the support whatever curve the points were made on.
KyrCrvLimits LimitsOn(const KyrCurve* curve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  KyrCrvParam low, high;
  if (!start->GetParam(curve, low) || !end->GetParam(curve, high)) KyrSubdBlockThrowInternalError();
  return KyrCrvLimits(low, high);
}

}  // namespace

KyrSubdBoundingBox* KyrSubdEdge::Calculate3DEdgeBox() {
  if (box_) return box_;
  if (!IsLive(start_) || !IsLive(end_) || !start_->GetPOEC() || !end_->GetPOEC())
    KyrSubdBlockThrowInternalError();
  if (!support_) KyrSubdBlockThrowInternalError();
  const KyrCrvLimits limits = LimitsOn(support_, start_->GetPOEC(), end_->GetPOEC());
  KyrMathBox box;
  support_->GetBoundingBox(limits, box);
  auto* parameterBox = new KyrSubdBoundingBoxS(start_->GetPOEC(), end_->GetPOEC());
  auto* interval = new KyrSubdBoundingBoxUV();
  interval->SetBoxXYZ(new KyrSubdBoundingBoxXYZ(box));
  parameterBox->SetBoxUV(interval);
  box_ = parameterBox;
  return box_;
}

KyrSubdBoundingBox* KyrSubdEdge::CalculateBoxOnSupport() {
  if (box_) return box_;
  if (!support_) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = ReturnPCurve();
  if (!pcurve) return Calculate3DEdgeBox();
  if (!IsLive(start_) || !IsLive(end_) || !start_->GetPOEC() || !end_->GetPOEC())
    KyrSubdBlockThrowInternalError();
  KyrSurface* surface = pcurve->GetSurface();
  auto* parameterBox = new KyrSubdBoundingBoxS(start_->GetPOEC(), end_->GetPOEC());
  KyrLockSurface(surface, this);
  try {
    KyrSurLimits covered;
    pcurve->GetSurLimits(LimitsOn(pcurve, start_->GetPOEC(), end_->GetPOEC()), covered);
    parameterBox->SetBoxUV(new KyrSubdBoundingBoxUV(covered, surface));
  } catch (...) {
    KyrUnlockSurface(surface, this);
    delete parameterBox;
    throw;
  }
  KyrUnlockSurface(surface, this);
  box_ = parameterBox;
  return box_;
}

void KyrSubdEdge::GetMathBox(KyrMathBox& box) {
  KyrSubdBoundingBox* onSupport = CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* box3D = onSupport ? onSupport->GetBoxXYZ() : nullptr;
  if (!box3D) KyrSubdBlockThrowInternalError();
  box = box3D->GetBox();
}

KyrMathBox* KyrSubdEdge::GetMathBox() {
  KyrMathBox box;
  GetMathBox(box);
  return new KyrMathBox(box);
}

KyrSubdBoundingBoxUV* KyrSubdEdge::GetBoxUV() {
  KyrSubdBoundingBox* onSupport = CalculateBoxOnSupport();
  return onSupport ? onSupport->GetBoxUV() : nullptr;
}

// ---- Macro points --------------------------------------------------------------------------

void KyrSubdEdge::UpdateMacroPoints() {
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    if (!vertex) continue;
    KyrVqCell* cell = vertex->GetClass();
    KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
    if (!model || model->IsFrozen()) KyrSubdBlockThrowInternalError();
    KyrPoint* point = model->GetPoint();
    if (!point || !point->IsATypeOf(KyrGeometricTypes::kMacroPoint))
      KyrSubdBlockThrowInternalError();
    vertex->UpdateMacroPoint();
  }
}
