// What the intersection check of two edges builds in a result body for the unexpected
// confusions it meets: one wire per confusion, holding one edge from the start of the common
// stretch to its end, on a curve that runs along both edges there.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrCheckDiagnosisList.h"
#include "KyrCrvParam.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosis.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// A bare edge that answers `*wire` as its edge domain (the diagnoses name the domains).
class InWire : public KyrSubdBareTestEdge {
 public:
  InWire(KyrVqEdgeDomain** wire, KyrCurve* support, KyrPointOnEdgeCurve* start,
         KyrPointOnEdgeCurve* end, KyrEdgeCurve* curve)
      : KyrSubdBareTestEdge(support, start, end, curve), wire_(wire) {}
  KyrVqEdgeDomain* RetrieveEdgeDomain() override {
    return *wire_ ? *wire_ : KyrSubdBareTestEdge::RetrieveEdgeDomain();
  }
  // In no loop (a repair then checks no curve).
  KyrVqLoop* ReturnLoop() override { return nullptr; }

 private:
  KyrVqEdgeDomain** wire_;
};

class KyrSubdEdgeInvalidResult : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    ground_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // An edge on the p-line of the ground from (u0, v0) to (u1, v1).
  KyrSubdBareTestEdge* OnGround(double u0, double v0, double u1, double v1) {
    KyrPLine* pline = factory_.CreatePLine(ground_, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    return OnCurve(pline);
  }
  // An edge in space from `from` to `to`.
  KyrSubdBareTestEdge* InSpace(const KyrMathPoint& from, const KyrMathPoint& to) {
    return OnCurve(factory_.CreateLine(from, to));
  }
  // An edge from `from` to `to`, both at z = 0: in space, or on the p-line of the ground.
  KyrSubdBareTestEdge* Between(bool inSpace, const KyrMathPoint& from, const KyrMathPoint& to) {
    return inSpace ? InSpace(from, to) : OnGround(from.GetX(), from.GetY(), to.GetX(), to.GetY());
  }
  KyrSubdBareTestEdge* OnCurve(KyrCurve* curve) {
    return Held(curve, factory_.CreateEdgeCurve(curve), 0.0, 1.0);
  }
  // An edge from (u0, v0) to (u1, v1) on a p-line of the ground that its edge curve reads
  // through the map p = (s + 1) / 2: the edge curve's reference is the line in space, parameter
  // s from 0 to 1, and the p-line starts a whole edge length before the edge.
  KyrSubdBareTestEdge* OnGroundThroughAMap(double u0, double v0, double u1, double v1) {
    KyrLine* line = factory_.CreateLine(KyrMathPoint(u0, v0, 0), KyrMathPoint(u1, v1, 0));
    KyrPLine* pline = factory_.CreatePLine(ground_, KyrSurParam(2 * u0 - u1, 2 * v0 - v1),
                                           KyrSurParam(u1, v1));
    KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line);
    EXPECT_TRUE(edgeCurve->AddCurve(pline, KyrMapX(0.5, 0.5)));
    return Held(pline, edgeCurve, 0.5, 1.0);
  }
  // An edge on `curve` between its parameters `from` and `to`, its edge curve `edgeCurve`.
  KyrSubdBareTestEdge* Held(KyrCurve* curve, KyrEdgeCurve* edgeCurve, double from, double to) {
    auto* edge = new InWire(&wire_, 
        curve, factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(from), edgeCurve),
        factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(to), edgeCurve), edgeCurve);
    // The check reads the edge's curve through its model edge.
    KyrVqEdge* model = operands_.Body()->CreateEdgeInContainer();
    model->SetGeometry(edgeCurve, 1);
    model->LinkOccurence(edge);
    made_.push_back(edge);
    return edge;
  }
  // `first` checked against `second` with `check` in a configured session (the repairs' model
  // objects made in the operands' body when `inOperands`): it finds an intersection; what it
  // makes goes to `made`.
  void CheckIntersection(KyrSubdEdge* first, KyrSubdEdge* second, KyrSubdCheckParameters& check,
                         KyrSubdArrayOccurenceP& made, bool inOperands = false, int level = -1) {
    KyrSubdArrayPointOnEdgeCurveP none;
    RunInConfiguredSession(
        [&] {
          // The model vertex of a repair is made in the operands' body.
          if (inOperands) KyrSubdSession::GetParameters()->_ContainerBody = operands_.Body();
          EXPECT_EQ(first->CheckGeometricIntersection(&check, second, nullptr, none, made),
                    KyrSubdBooleanTrue);
        },
        level);
  }
  // Runs `work(inSpace, copies)` on one plane and in space, each on the originals (`copies`
  // null) and on copies in a target factory, the edges answering a wire of the operands; the
  // engine's own factory is the current one again at the end.
  template <class Work>
  void InEachWay(Work&& work) {
    KyrGeoFactory target;
    wire_ = operands_.MakeWire();
    for (bool inSpace : {false, true}) {
      for (KyrGeoFactory* copies : {static_cast<KyrGeoFactory*>(nullptr), &target}) {
        SCOPED_TRACE(inSpace ? "space" : "one plane");
        SCOPED_TRACE(copies ? "copies" : "originals");
        work(inSpace, copies);
      }
    }
    SetFactory(&factory_);
  }
  // CheckIntersection on copies of the edges in `copies`, or on the edges themselves without.
  void CheckOnCopies(KyrGeoFactory* copies, KyrSubdEdge* first, KyrSubdEdge* second,
                     KyrSubdCheckParameters& check, KyrSubdArrayOccurenceP& made,
                     bool inOperands = false) {
    SetTargetFactory(copies);
    CheckIntersection(first, second, check, made, inOperands);
    SetTargetFactory(nullptr);
  }
  // The one diagnosis `check` left, an edge-edge intersection diagnosis.
  static void OnlyDiagnosis(KyrSubdCheckParameters& check,
                            KyrEdgeEdgeIntersectionCheckDiagnosis*& diagnosis) {
    KyrCheckDiagnosisList* list = check.GetDiagnosisList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNbDiagnoses(), 1);
    list->InitDiagnosis();
    diagnosis = dynamic_cast<KyrEdgeEdgeIntersectionCheckDiagnosis*>(list->NextDiagnosis());
    ASSERT_NE(diagnosis, nullptr);
  }
  ~KyrSubdEdgeInvalidResult() override {
    for (KyrSubdBareTestEdge* edge : made_) {
      edge->Isolate();
      edge->DeleteFromArrays();
      delete edge;
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep operands_{factory_};
  KyrPlane* ground_ = nullptr;
  std::vector<KyrSubdBareTestEdge*> made_;
  /// The edge domain the edges answer, none until a test sets it.
  KyrVqEdgeDomain* wire_ = nullptr;
};

bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

}  // namespace

// Two edges that overlap from x = 1 to x = 2, on one plane (the check runs in its parameter
// plane) and in space: the result body receives one wire, its edge running from (1,0,0) to
// (2,0,0); the check answers TRUE and repairs nothing.
TEST_F(KyrSubdEdgeInvalidResult, Confusion_BecomesOneWireEdgeOverTheCommonStretch) {
  struct Case {
    const char* name;
    bool inSpace;
  };
  for (const Case& c : {Case{"one plane", false}, Case{"space", true}}) {
    SCOPED_TRACE(c.name);
    KyrTestBrep result(factory_);
    KyrSubdEdge* first = Between(c.inSpace, {0, 0, 0}, {2, 0, 0});
    KyrSubdEdge* second = Between(c.inSpace, {1, 0, 0}, {3, 0, 0});
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                                 result.Body());
    KyrSubdArrayOccurenceP made;
    CheckIntersection(first, second, check, made);
    EXPECT_EQ(made.GetCount(), 0);
    KyrVqLocatedDomains* domains = result.Body()->GetDomains();
    ASSERT_NE(domains, nullptr);
    int wires = 0;
    for (int i = 0; i < domains->Size(); ++i) {
      KyrVqWire* wire = (*domains)[i]->CastToWire();
      if (!wire) continue;
      ++wires;
      ASSERT_EQ(wire->GetNbCellUses(), 1);
      KyrVqEdge* edge = wire->GetCellImpl(1)->CastToEdge();
      ASSERT_NE(edge, nullptr);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      ASSERT_TRUE(start && end);
      const KyrMathPoint from = start->GetPoint()->GetMathPoint();
      const KyrMathPoint to = end->GetPoint()->GetMathPoint();
      EXPECT_TRUE((Near(from, {1, 0, 0}) && Near(to, {2, 0, 0})) ||
                  (Near(from, {2, 0, 0}) && Near(to, {1, 0, 0})))
          << from.GetX() << " " << to.GetX();
      EXPECT_NE(edge->GetGeometry(), nullptr);
    }
    EXPECT_EQ(wires, 1);
  }
}

// The diagnosis of a confusion on one plane tells how much of the edges it covers, when the
// result body is made: 7 part of each, 8 all of this edge, 9 all of the other, 10 both (also
// for an other edge running backwards); without result body it stays 7.
TEST_F(KyrSubdEdgeInvalidResult, Confusion2D_LocationTellsWhichEdgesItCovers) {
  struct Case {
    const char* name;
    double first0, first1, second0, second1;
    int located;
  };
  const Case cases[] = {
      {"part of each", 0, 2, 1, 3, 7},
      {"this edge", 1, 2, 0, 3, 8},
      {"the other edge", 0, 3, 1, 2, 9},
      {"both", 0, 2, 0, 2, 10},
      {"both, the other backwards", 0, 2, 2, 0, 10},
  };
  wire_ = operands_.MakeWire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KyrSubdBoolean topological : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
      SCOPED_TRACE(topological);
      KyrTestBrep result(factory_);
      KyrSubdEdge* first = OnGround(c.first0, 0, c.first1, 0);
      KyrSubdEdge* second = OnGround(c.second0, 0, c.second1, 0);
      KyrSubdCheckParameters check(
          &factory_, KyrSubdBooleanTrue, topological,
          topological == KyrSubdBooleanTrue ? result.Body() : nullptr);
      KyrSubdArrayOccurenceP made;
      CheckIntersection(first, second, check, made);
      KyrEdgeEdgeIntersectionCheckDiagnosis* diagnosis = nullptr;
      ASSERT_NO_FATAL_FAILURE(OnlyDiagnosis(check, diagnosis));
      EXPECT_EQ(diagnosis->GetCheckDiagnosisLocation(),
                topological == KyrSubdBooleanTrue ? c.located : 7);
    }
  }
}

// Two edges of one plane overlapping from x = 1 to x = 2, each or both with an edge curve that
// reads its p-line through a map other than the identity: the confusion's correspondence comes
// in the p-lines' parameters and is read in the edge curves' own, so the result body receives
// the wire edge over the common stretch, on a curve of both edges, as for plain edge curves.
TEST_F(KyrSubdEdgeInvalidResult, Confusion2D_EdgeCurvesReadingTheirPLinesThroughAMap) {
  struct Case {
    const char* name;
    bool firstMapped, secondMapped;
  };
  const Case cases[] = {
      {"the first", true, false}, {"the second", false, true}, {"both", true, true}};
  wire_ = operands_.MakeWire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrTestBrep result(factory_);
    KyrSubdEdge* first = c.firstMapped ? OnGroundThroughAMap(0, 0, 2, 0) : OnGround(0, 0, 2, 0);
    KyrSubdEdge* second = c.secondMapped ? OnGroundThroughAMap(1, 0, 3, 0) : OnGround(1, 0, 3, 0);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                                 result.Body());
    KyrSubdArrayOccurenceP made;
    CheckIntersection(first, second, check, made);
    KyrEdgeEdgeIntersectionCheckDiagnosis* diagnosis = nullptr;
    ASSERT_NO_FATAL_FAILURE(OnlyDiagnosis(check, diagnosis));
    EXPECT_EQ(diagnosis->GetCheckDiagnosisLocation(), 7);
    KyrVqLocatedDomains* domains = result.Body()->GetDomains();
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->Size(), 1);
    KyrVqWire* wire = (*domains)[0]->CastToWire();
    ASSERT_TRUE(wire && wire->GetNbCellUses() == 1);
    KyrVqEdge* edge = wire->GetCellImpl(1)->CastToEdge();
    ASSERT_NE(edge, nullptr);
    auto* curve = dynamic_cast<KyrEdgeCurve*>(edge->GetGeometry());
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->HasCurve(first->RetrieveEdgeCurve(nullptr)));
    EXPECT_TRUE(curve->HasCurve(second->RetrieveEdgeCurve(nullptr)));
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    ASSERT_TRUE(start && end);
    const double x[2] = {start->GetPoint()->GetMathPoint().GetX(),
                         end->GetPoint()->GetMathPoint().GetX()};
    EXPECT_NEAR(std::min(x[0], x[1]), 1.0, 1e-9);
    EXPECT_NEAR(std::max(x[0], x[1]), 2.0, 1e-9);
  }
}

// Two edges crossing at (1, 0, 0), inside both, on one plane and in space, checked on the
// originals and on copies in a target factory: the crossing is found there and diagnosed at
// location 2 (at neither edge's end), and nothing is repaired.
TEST_F(KyrSubdEdgeInvalidResult, Crossing_FoundAlikeOnTheOriginalsAndOnCopies) {
  InEachWay([&](bool inSpace, KyrGeoFactory* copies) {
    KyrSubdEdge* first = Between(inSpace, {0, 0, 0}, {2, 0, 0});
    KyrSubdEdge* second = Between(inSpace, {1, -1, 0}, {1, 1, 0});
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    KyrSubdArrayOccurenceP made;
    CheckOnCopies(copies, first, second, check, made);
    EXPECT_EQ(made.GetCount(), 0);
    KyrEdgeEdgeIntersectionCheckDiagnosis* diagnosis = nullptr;
    ASSERT_NO_FATAL_FAILURE(OnlyDiagnosis(check, diagnosis));
    EXPECT_EQ(diagnosis->GetCheckDiagnosisLocation(), 2);
  });
}

// The repair of that crossing, on the originals and on copies in a target factory: one
// intersection vertex on the other edge, at (1, 0, 0), on a point of the engine's own factory
// (copies of the solution points come back among the edges' objects), its twin on this edge.
TEST_F(KyrSubdEdgeInvalidResult, CrossingRepair_MadeAmongTheEdgesObjectsAlsoFromCopies) {
  InEachWay([&](bool inSpace, KyrGeoFactory* copies) {
    KyrSubdEdge* first = Between(inSpace, {0, 0, 0}, {2, 0, 0});
    KyrSubdEdge* second = Between(inSpace, {1, -1, 0}, {1, 1, 0});
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    check.SetRepairMode();
    KyrSubdArrayOccurenceP made;
    CheckOnCopies(copies, first, second, check, made, true);
    ASSERT_EQ(made.GetCount(), 1);
    KyrSubdIntersectionVertex* vertex = made[0]->CastToIntersectionVertex();
    ASSERT_NE(vertex, nullptr);
    KyrPoint* point = vertex->GetSupportPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetFactory(), &factory_);
    EXPECT_TRUE(Near(point->GetMathPoint(), {1, 0, 0}));
    auto* twin = KyrSubdIntersectionVertexGetInter(vertex);
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin->GetSupportPoint(), nullptr);
    EXPECT_EQ(twin->GetSupportPoint()->GetFactory(), &factory_);
  });
}

// The repair of an overlap, on one plane and in space, on the originals and on copies in a
// target factory: one confused edge on the other edge, from (1, 0, 0) to (2, 0, 0), whose limits
// stand on points of the engine's own factory.
TEST_F(KyrSubdEdgeInvalidResult, OverlapRepair_MadeAmongTheEdgesObjectsAlsoFromCopies) {
  InEachWay([&](bool inSpace, KyrGeoFactory* copies) {
    KyrSubdEdge* first = Between(inSpace, {0, 0, 0}, {2, 0, 0});
    KyrSubdEdge* second = Between(inSpace, {1, 0, 0}, {3, 0, 0});
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    check.SetRepairMode();
    KyrSubdArrayOccurenceP made;
    CheckOnCopies(copies, first, second, check, made, true);
    ASSERT_EQ(made.GetCount(), 1);
    ASSERT_EQ(made[0]->IsCE(), KyrSubdBooleanTrue);
    auto* confused = static_cast<KyrSubdEdge*>(made[0]);
    std::vector<KyrMathPoint> ends;
    for (KyrSubdBoundingVertex* limit : {confused->GetStart(), confused->GetEnd()}) {
      ASSERT_NE(limit, nullptr);
      KyrPoint* point = limit->GetSupportPoint();
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->GetFactory(), &factory_);
      ends.push_back(point->GetMathPoint());
    }
    EXPECT_TRUE((Near(ends[0], {1, 0, 0}) && Near(ends[1], {2, 0, 0})) ||
                (Near(ends[0], {2, 0, 0}) && Near(ends[1], {1, 0, 0})));
    // The model edge of the confusion lies on a curve of the engine's own factory too.
    auto* model = dynamic_cast<KyrVqEdge*>(confused->GetClass());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetCurve(), nullptr);
    EXPECT_EQ(model->GetCurve()->GetFactory(), &factory_);
  });
}

// The overlap repaired on one plane, at the newest level and at the oldest (where the merged
// curve of the confusion is made from its sampled correspondence), with edge curves that read
// their p-lines through a map other than the identity: the confused edge runs from (1, 0, 0) to
// (2, 0, 0) on a merged curve of both edges' curves.
TEST_F(KyrSubdEdgeInvalidResult, OverlapRepair_EdgeCurvesReadingTheirPLinesThroughAMap) {
  struct Case {
    const char* name;
    bool firstMapped, secondMapped;
    int level;
  };
  const Case cases[] = {{"the first, newest", true, false, -1},
                        {"the first, oldest", true, false, 0},
                        {"the second, oldest", false, true, 0},
                        {"both, oldest", true, true, 0}};
  wire_ = operands_.MakeWire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdEdge* first = c.firstMapped ? OnGroundThroughAMap(0, 0, 2, 0) : OnGround(0, 0, 2, 0);
    KyrSubdEdge* second = c.secondMapped ? OnGroundThroughAMap(1, 0, 3, 0) : OnGround(1, 0, 3, 0);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    check.SetRepairMode();
    KyrSubdArrayOccurenceP made;
    CheckIntersection(first, second, check, made, true, c.level);
    ASSERT_EQ(made.GetCount(), 1);
    ASSERT_EQ(made[0]->IsCE(), KyrSubdBooleanTrue);
    auto* confused = static_cast<KyrSubdEdge*>(made[0]);
    double x[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      KyrSubdBoundingVertex* limit = k == 0 ? confused->GetStart() : confused->GetEnd();
      ASSERT_TRUE(limit && limit->GetSupportPoint());
      x[k] = limit->GetSupportPoint()->GetMathPoint().GetX();
    }
    EXPECT_NEAR(std::min(x[0], x[1]), 1.0, 1e-9);
    EXPECT_NEAR(std::max(x[0], x[1]), 2.0, 1e-9);
    auto* model = dynamic_cast<KyrVqEdge*>(confused->GetClass());
    ASSERT_TRUE(model && model->GetCurve());
    EXPECT_TRUE(model->GetCurve()->HasCurve(first->RetrieveEdgeCurve(nullptr)));
    EXPECT_TRUE(model->GetCurve()->HasCurve(second->RetrieveEdgeCurve(nullptr)));
  }
}
