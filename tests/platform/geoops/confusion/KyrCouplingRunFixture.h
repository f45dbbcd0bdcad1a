#pragma once

// The run of the coupling of an edge curve with a surface between two of its points, and the
// checks its answer owes whatever the curve and the surface: shared by the coupling tests.

#include <gtest/gtest.h>

#include <utility>

#include "KyrCouplingEdgeCrvSur.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

/// Runs the coupling of `edgeCurve` between its points at `ta` and `tb` (parameters of its
/// reference curve `reference`) with `surface`, the tangent case set first when `tangent`.
/// Expects `coupled`, and a merged curve exactly when `merged`, whose p-curve lies on the surface
/// and meets the edge curve at both inputs. `op` receives the operator (the caller removes it).
inline void RunAndCheckCoupling(KyrGeoFactory& factory, KyrEdgeCurve* edgeCurve,
                                KyrCurve* reference, double ta, double tb, KyrSurface* surface,
                                bool tangent, bool coupled, bool merged,
                                KyrCouplingEdgeCrvSur*& op) {
  KyrPointOnEdgeCurve* a = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(ta), edgeCurve);
  KyrPointOnEdgeCurve* b = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(tb), edgeCurve);
  op = KyrCreateCouplingEdgeCrvSur(&factory, nullptr, edgeCurve, a, b, reference, nullptr, surface);
  op->SetInputData(a, reference, KyrSurParam());
  op->SetInputData(b, reference, KyrSurParam());
  if (tangent) op->SetTangentCase(1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetCoupling(), coupled);
  KyrEdgeCurve* curve = op->GetMergedCurve();
  ASSERT_EQ(curve != nullptr, merged);
  if (!curve) return;
  KyrPCurve* pcurve = op->GetPCurve();
  ASSERT_NE(pcurve, nullptr);
  EXPECT_EQ(pcurve->GetSurface(), surface);
  EXPECT_TRUE(curve->HasCurve(pcurve));
  for (auto [input, t] : {std::pair{a, ta}, std::pair{b, tb}}) {
    KyrPointOnEdgeCurve* on = op->GetCorrespondingPOEC(input);
    ASSERT_NE(on, nullptr);
    KyrCrvParam onPCurve;
    ASSERT_TRUE(on->GetParam(pcurve, onPCurve));
    ExpectNearPoint(pcurve->EvalPoint(onPCurve), edgeCurve->EvalPoint(KyrCrvParam(t)));
  }
}
