// The open cube's bottom edge (0,0,0)-(1,0,0) for the cutting homogenisation of a vertex whose
// report falls in a confusion zone of a table: its two uses E (the table's) and E2 (the
// vertex's), and a confused zone along it from the corner (0,0,0) to the middle.

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

const KyrMathPoint kCorner(0, 0, 0);

// No two limits of the table stand for one place: the report is placed by its parameter.
KyrSubdBoolean NeverConfused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  return KyrSubdBooleanFalse;
}

KyrMathPoint PointOf(KyrSubdBoundingVertex* vertex) {
  KyrMathPoint point;
  EXPECT_EQ(vertex->ComputeMathPoint(point), nullptr);
  return point;
}

// The extremity of `edge` at the corner.
KyrSubdBoundingVertex* CornerOf(KyrSubdEdge* edge) {
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
    if (PointOf(end).DistanceTo(kCorner) < 1e-9) return end;
  return nullptr;
}

// The two uses of the open cube's edge (0,0,0)-(1,0,0), E (the table's) and E2 (the vertex's),
// and a confused zone along it from the corner (0,0,0) to the middle, its limit G on E's corner
// vertex, whose adjacent vertex stands at the same corner on the next edge of E's loop.
class KyrSubdIVHomogenizeCuttingsTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    bottom_ = brep_.Edge(kCorner, KyrMathPoint(1, 0, 0));
    e_ = bottom_->GetSubdEdges()[0];
    e2_ = bottom_->GetSubdEdges()[1];
    corner_ = CornerOf(e_);
    ASSERT_NE(corner_, nullptr);
    ASSERT_NE(CornerOf(e2_), nullptr);
    curve_ = bottom_->GetCurve();
    const double atCorner = corner_->GetPOEC()->GetParam().GetParam();
    KyrSubdBoundingVertex* far = corner_ == e_->GetStart() ? e_->GetEnd() : e_->GetStart();
    const double atFar = far->GetPOEC()->GetParam().GetParam();
    at_ = [=](double t) { return atCorner + t * (atFar - atCorner); };

    // The zone runs along the curve's parameters; G is its limit at the corner.
    const bool fromCorner = atFar > atCorner;
    zone_ = fromCorner ? new KyrSubdConfusedEdge(curve_, On(0.0), On(0.5), KyrSubdBooleanTrue)
                       : new KyrSubdConfusedEdge(curve_, On(0.5), On(0.0), KyrSubdBooleanTrue);
    zone_->SetClass(bottom_);
    zone_->SetOriVsClass(KyrSubdBooleanTrue);
    g_ = zone_->GetExtremityLimit(fromCorner ? 1 : -1);
    g_->SetCuttingKind(KindAt(corner_));
    g_->LinkOnEdgeByKind(e_);
    NewModelVertex()->LinkOccurence(g_);
    KyrSubdIntersectionVertex* h = zone_->GetExtremityLimit(fromCorner ? -1 : 1);
    h->SetCuttingKind(7);
    h->LinkOnEdgeByKind(e_);
    NewModelVertex()->LinkOccurence(h);
  }
  void TearDown() override {
    std::vector<KyrSubdOccurence*> dead{zone_, zone_->GetExtremityLimit(1),
                                        zone_->GetExtremityLimit(-1)};
    for (KyrSubdIntersectionVertex* v : made_) dead.push_back(v);
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrSubdOccurence::IsLive(occurrence)) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrSubdOccurence::IsLive(occurrence))
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    configuration_->Release();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  // The point of the edge curve at the fraction `t` of the edge from the corner.
  KyrPointOnEdgeCurve* On(double t) {
    return factory_.CreatePointOnEdgeCurve(curve_, KyrCrvParam(at_(t)), curve_);
  }
  static int KindAt(KyrSubdBoundingVertex* end) {
    return end == end->GetEdge()->GetStart() ? 1 : 2;
  }
  // A new model vertex (a merge may take it away: it is not the fixture's).
  KyrVqVertex* NewModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // A vertex on `point`, placed on `edge` by `kind`, on a model vertex of its own.
  KyrSubdIntersectionVertex* Placed(KyrSubdEdge* edge, KyrPointOnEdgeCurve* point, int kind) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(point, nullptr, kind);
    v->LinkOnEdgeByKind(edge);
    NewModelVertex()->LinkOccurence(v);
    made_.push_back(v);
    return v;
  }
  // Homogenises `v` against the table of E whose one interval is the zone, with the report
  // `report` handed by a computation record; in a session of `operation` whose projection flag
  // is `flag`.
  void Homogenize(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* report,
                  KyrSubdOperation operation, int flag) {
    KyrSubdHomogenizationTable::SetConfusionTest(&NeverConfused);
    KyrSubdHomogenizationTable table(e_, 1);
    KyrSubdHomogenizationTable own(e2_, 1);
    KyrSubdEdgeCurveComputation record(v, report);
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanUnset;
    const auto restore = [&] {
      KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
      record.SetFirstInput(nullptr);
      record.SetSecondInput(nullptr);
    };
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration_);
        parameters->_OperationType = operation;
        parameters->_ProjectionFlag = flag;
        table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone_));
        KyrSubdIntersectionVertex::HomogenizeCuttings(v, &record, e_, e2_, &own, &table, nullptr,
                                                      found, confusion, status, 1);
      });
    } catch (...) {
      restore();
      throw;
    }
    restore();
    EXPECT_EQ(found, nullptr);
    EXPECT_NE(confusion, nullptr) << "the report fell in the zone";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrVqEdge* bottom_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  std::function<double(double)> at_;
  KyrSubdEdge* e_ = nullptr;
  KyrSubdEdge* e2_ = nullptr;
  KyrSubdBoundingVertex* corner_ = nullptr;
  KyrSubdConfusedEdge* zone_ = nullptr;
  KyrSubdIntersectionVertex* g_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace
