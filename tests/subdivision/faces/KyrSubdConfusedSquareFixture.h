#pragma once

// A confused face and its partner on the plane of a unit square, for the tests of the cuttings
// they hold.

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

/// A confused face on the plane of the unit square of z = 0 and its partner on the same plane,
/// running against the class, each the other's confusion, on a factory of their own made the
/// current one; both go to the collector at the end.
class KyrSubdConfusedSquareFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    plane_ = KyrTestBrep::PlaneOf(square);
    face_ = new KyrSubdConfusedFace(plane_);
    partner_ = new KyrSubdConfusedFace(plane_);
    partner_->SetOriVsClass(KyrSubdBooleanFalse);
    face_->SetConfusedFace(partner_);
    partner_->SetConfusedFace(face_);
  }
  void TearDown() override {
    face_->SetConfusedFace(nullptr);
    partner_->SetConfusedFace(nullptr);
    for (KyrSubdOccurence* collected : {static_cast<KyrSubdOccurence*>(face_),
                                        static_cast<KyrSubdOccurence*>(partner_)})
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    SetFactory(nullptr);
  }

  /// A cutting of the confused face from (0.2, 0.5) to (0.8, 0.5) on a model edge of its own
  /// (`model_`), with its p-line on the plane and `orientation` against the model edge.
  KyrSubdIntersectionEdge* Cutting(KyrSubdBoolean orientation) {
    const KyrMathPoint from(0.2, 0.5, 0), to(0.8, 0.5, 0);
    model_ = brep_.Edge(from, to);
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model_);
    KyrPLine* pline = factory_.CreatePLine(plane_, KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5));
    model_->GetCurve()->AddCurve(pline);
    edge->SetSupportCurve(pline);
    edge->SetOriVsClass(orientation);
    face_->LinkLowerDimContent(edge, 0);
    return edge;
  }

  /// Takes the cutting (and the limits it holds) away, outside any session.
  static void Collect(KyrSubdIntersectionEdge* cutting) {
    cutting->Isolate();
    KyrSubdOccurence* collected = cutting;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrSubdConfusedFace* face_ = nullptr;
  KyrSubdConfusedFace* partner_ = nullptr;
  KyrVqEdge* model_ = nullptr;
};
