// Declaring a model edge lying on a face or on another edge: the engine objects that keep that
// record between operations (an intersection edge, and confused edges on the other edge).

#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"

namespace {
// The four signs of an intersection edge whose sides are not known.
constexpr int kUnknownSign = 4;
// The order of an intersection edge that has none.
constexpr int kUnsetOrder = 5;
}  // namespace

void KyrVqEdge::SetLyingOn(KyrCell* cell, KyrGeometry* geometry) {
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  if (!GetCurve() || !geometry || !geometry->IsATypeOf(KyrGeometricTypes::kPCurve))
    KYR_VQ_THROW_MODEL_ERROR(0x20005);
  auto* curve = static_cast<KyrPCurve*>(geometry);
  KyrVqCell* target = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  const short dimension = target ? target->GetDimension() : -1;
  const auto computed = static_cast<KyrSubdBoolean>(0);
  if (dimension == 2) {
    CreateIntersectionEdge(static_cast<KyrVqFace*>(target)->GetSubdFace(), curve, computed,
                           kUnsetOrder, kUnknownSign, kUnknownSign, kUnknownSign, kUnknownSign);
    return;
  }
  if (dimension != 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  KyrSubdIntersectionEdge* ie = CreateIntersectionEdge(
      nullptr, curve, computed, kUnsetOrder, kUnknownSign, kUnknownSign, kUnknownSign,
      kUnknownSign);
  if (!KyrSubdOccurence::IsLive(ie)) KyrSubdBlockThrowInternalError();
  auto* other = static_cast<KyrVqEdge*>(target);
  KyrSubdArrayMemEdgeP& occurrences = other->GetOccurences();
  bool linked = false;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    if (!occurrence->ReturnLoop()) continue;
    KyrSubdConfusedEdge* confused = CreateConfusedEdge(occurrence, ie);
    if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
    if (linked) continue;
    const int a = confused->GetOriVsClass();
    const int b = ie->GetOriVsClass();
    const int relative = (a == 2 || b == 2) ? 2 : a * b;
    ie->LinkConfusedEdge(confused, static_cast<KyrSubdBoolean>(relative));
    linked = true;
  }
}

KyrSubdConfusedEdge* KyrVqEdge::CreateConfusedEdge(KyrSubdEdge* other, KyrSubdEdge* ie) {
  (void)other;
  (void)ie;
  KYR_NOT_YET_BUILT("KyrVqEdge::CreateConfusedEdge");
}
