#include "KyrSubdGapCurve.h"

#include <memory>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeometricTypes.h"
#include "KyrLine.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"

namespace {

// Replaces the reference held in `slot` by one on `object` (not null, else 0x2000d).
template <class T>
void Replace(T*& slot, T* object) {
  if (!object) KyrSubdBlockThrowInternalError();
  object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

template <class T>
void Drop(T*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
}

// The parameter of `point` on `curve`, which it must have.
KyrCrvParam ParamOn(KyrPointOnEdgeCurve* point, KyrCurve* curve) {
  KyrCrvParam param;
  if (!point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

// `curve` as a p-curve, null when it is none.
KyrPCurve* AsPCurve(KyrCurve* curve) {
  return curve->IsATypeOf(KyrGeometricTypes::kPCurve) ? dynamic_cast<KyrPCurve*>(curve) : nullptr;
}

}  // namespace

KyrSubdGapCurve::KyrSubdGapCurve() : KyrSubdGapData(nullptr, static_cast<KyrVqShell*>(nullptr)) {}

KyrSubdGapCurve::~KyrSubdGapCurve() {
  Drop(end_);
  Drop(start_);
  Drop(curve_);
}

void KyrSubdGapCurve::SetCurve(KyrCurve* curve) { Replace(curve_, curve); }

void KyrSubdGapCurve::SetStartPoint(KyrPointOnEdgeCurve* point) { Replace(start_, point); }

void KyrSubdGapCurve::SetEndPoint(KyrPointOnEdgeCurve* point) { Replace(end_, point); }

// The gap's curve is the straightest join the geometry offers: on the common surface when both
// ends lie on p-curves of it (so that the gap can be read in the surface's parameters as its
// box is), else across space.
KyrSubdGapCurve* KyrSubdCreateGapCurve(KyrGeoFactory* factory, int orientation,
                                       KyrPointOnEdgeCurve* a, KyrCurve* curveA,
                                       KyrPointOnEdgeCurve* b, KyrCurve* curveB) {
  if (!factory || !a || !curveA || !b || !curveB) KyrSubdBlockThrowInternalError();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  const KyrCrvParam onA = ParamOn(a, curveA);
  const KyrCrvParam onB = ParamOn(b, curveB);
  KyrGeoFactoryProtected services(factory);
  KyrPCurve* pcurveA = AsPCurve(curveA);
  KyrPCurve* pcurveB = AsPCurve(curveB);
  KyrCurve* line = nullptr;
  if (pcurveA && pcurveB && pcurveA->GetSurface() &&
      pcurveA->GetSurface() == pcurveB->GetSurface()) {
    const KyrSurParam uvA = pcurveA->EvalParam(onA);
    const KyrSurParam uvB = pcurveB->EvalParam(onB);
    line = orientation == 1 ? factory->CreatePLine(pcurveA->GetSurface(), uvA, uvB)
                            : factory->CreatePLine(pcurveA->GetSurface(), uvB, uvA);
  } else {
    const KyrMathPoint pointA = curveA->EvalPoint(onA);
    const KyrMathPoint pointB = curveB->EvalPoint(onB);
    line = orientation == 1 ? factory->CreateLine(pointA, pointB)
                            : factory->CreateLine(pointB, pointA);
  }
  if (!line) return nullptr;
  KyrSimCurve* edgeCurve = services.CreateSimCurve(line);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  auto record = std::make_unique<KyrSubdGapCurve>();
  record->SetCurve(line);
  record->SetStartPoint(factory->CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), edgeCurve));
  record->SetEndPoint(factory->CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), edgeCurve));
  return record.release();
}
