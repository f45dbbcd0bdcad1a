// The split of a helix wire: the creation refuses every wire body that is not one wire of one
// helix edge; on a wire of one edge on a helix of the platform, the split cuts it every half
// turn (over the whole edge, or over the turns of an angle) into edges that chain from its start
// to its end.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrHelix.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopSplitHelixWire.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrTopSplitHelixWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }

  // Splits a wire of one edge over the whole of `helix` (`turns` turns), made by the body's own
  // calls, by the variable cut or by the periodic cut over `angleTurns` turns: the result body
  // in `result`, its one wire answered (null, with a failure, when the split fails).
  // A body of one wire of one edge over the whole of `helix` (`turns` turns), made by the body's
  // own calls; its wire in `wire` when asked.
  KyrBody* HelixWireBody(KyrHelix* helix, double turns, KyrVqWire** wireOut = nullptr) {
    KyrTestBrep& brep = breps_.emplace_back(factory_);
    KyrVqEdge* edge = KyrTestEdgeOn(brep, factory_, helix, 0, 2 * kPi * turns);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(edge, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    if (wireOut) *wireOut = wire;
    return brep.BodyItf();
  }

  // A helix of `turns` turns about a tilted axis (radius 1.5, pitch 0.8).
  KyrHelix* TiltedHelix(double turns) {
    return KyrHelix::Create(&factory_, KyrMathPoint(1, -1, 2), KyrMathVector(1, 1, 2),
                            KyrMathVector(1, 0, 0), 1.5, 0.8, turns);
  }

  KyrVqWire* SplitWholeHelix(KyrHelix* helix, double turns, bool variable, double angleTurns,
                             KyrBody*& result) {
    result = nullptr;
    KyrBody* wireBody = HelixWireBody(helix, turns);
    KyrTopSplitHelixWire* op = KyrCreateSplitHelixWire(&factory_, &data_, nullptr, wireBody);
    if (!op) {
      ADD_FAILURE() << "no operator";
      return nullptr;
    }
    if (variable)
      op->SetVariableCut(true);
    else
      op->SetHelixAngle(angleTurns * 2 * kPi);
    const int run = op->Run();
    if (run == 0) result = op->GetResult();
    op->Release();
    EXPECT_EQ(run, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!body || body->GetNbDomains() != 1) {
      ADD_FAILURE() << "no result of one wire";
      return nullptr;
    }
    return dynamic_cast<KyrVqWire*>(body->GetDomainImpl(1));
  }

  static constexpr double kPi = std::numbers::pi;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  std::deque<KyrTestBrep> breps_;
};

// Missing arguments, bodies that are not one wire, a wire of three edges and a wire of one
// straight edge are refused with the engine's generic internal error; nothing is left in the
// factory.
TEST_F(KyrTopSplitHelixWireTest, CreationRefusesAllButOneHelixEdge) {
  KyrTestBrep wire3(factory_);
  wire3.MakeWire();
  KyrTestBrep line(factory_);
  KyrVqWire* one = line.Body()->CreateWireInContainer();
  one->AddCellImpl(line.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1)), 1);
  line.Body()->AddDomain(static_cast<KyrDomain*>(one->GetInterface()), 3);
  KyrTestBrep solid(factory_);
  solid.MakeClosedCube();
  KyrTestBrep empty(factory_);
  KyrTestBrep twoWires(factory_);
  twoWires.MakeWire();
  KyrVqWire* second = twoWires.Body()->CreateWireInContainer();
  second->AddCellImpl(twoWires.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(5, 0, 1)), 1);
  twoWires.Body()->AddDomain(static_cast<KyrDomain*>(second->GetInterface()), 3);
  const int bodies = KyrTestBodiesIn(factory_);
  struct Case {
    const char* what;
    KyrGeoFactory* factory;
    KyrTopData* data;
    KyrBody* wire;
  } cases[] = {
      {"no wire body", &factory_, &data_, nullptr},
      {"no factory", nullptr, &data_, line.BodyItf()},
      {"no data", &factory_, nullptr, line.BodyItf()},
      {"an empty body", &factory_, &data_, empty.BodyItf()},
      {"a solid", &factory_, &data_, solid.BodyItf()},
      {"two wires", &factory_, &data_, twoWires.BodyItf()},
      {"a wire of three edges", &factory_, &data_, wire3.BodyItf()},
      {"a straight edge", &factory_, &data_, line.BodyItf()},
  };
  for (const Case& c : cases) {
    KyrTopSplitHelixWire* op = nullptr;
    unsigned code = 0;
    try {
      op = KyrCreateSplitHelixWire(c.factory, c.data, nullptr, c.wire);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du) << c.what;
    EXPECT_EQ(op, nullptr) << c.what;
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

struct SplitRow {
  const char* name;
  double turns;   // of the helix edge
  bool variable;  // the variable cut, else the periodic cut over `angleTurns`
  double angleTurns;
  std::vector<double> halfTurns;  // the cuts, in half turns from the start
};
void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.name; }

class KyrTopSplitHelixWireRealTest : public KyrTopSplitHelixWireTest,
                                     public ::testing::WithParamInterface<SplitRow> {};

}  // namespace

// A wire of one edge over a whole helix (about a tilted axis, radius 1.5, pitch 0.8), made by
// the body's own calls: the split gives one wire whose edges chain from the helix's start to its
// end through vertices at the cuts, each vertex at the helix's point of its half turn, each edge
// an edge of that helix; no cut leaves the wire itself.
TEST_P(KyrTopSplitHelixWireRealTest, Split_CutsTheHelixEveryHalfTurn) {
  const SplitRow& row = GetParam();
  KyrHelix* helix = KyrHelix::Create(&factory_, KyrMathPoint(1, -1, 2), KyrMathVector(1, 1, 2),
                                     KyrMathVector(1, 0, 0), 1.5, 0.8, row.turns);
  ASSERT_NE(helix, nullptr);
  KyrBody* result = nullptr;
  KyrVqWire* split = SplitWholeHelix(helix, row.turns, row.variable, row.angleTurns, result);
  ASSERT_NE(split, nullptr);
  std::vector<double> ends = {0.0};
  for (double h : row.halfTurns) ends.push_back(h * kPi);
  ends.push_back(2 * kPi * row.turns);
  const int edges = static_cast<int>(ends.size()) - 1;
  ASSERT_EQ(split->GetNbEdges(), edges);
  for (int rank = 0; rank <= edges; ++rank) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(split->GetVertex(rank));
    ASSERT_NE(vertex, nullptr) << rank;
    EXPECT_LE(
        vertex->GetPoint()->GetMathPoint().DistanceTo(helix->EvalPoint(KyrCrvParam(ends[rank]))),
        1e-9)
        << rank;
  }
  for (int i = 1; i <= edges; ++i) {
    KyrVqEdge* piece = split->GetCellImplGeom(i);
    ASSERT_NE(piece, nullptr) << i;
    KyrEdgeCurve* curve = piece->GetCurve();
    ASSERT_TRUE(curve && curve->HasCurve(helix)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopSplitHelixWireRealTest,
    ::testing::Values(SplitRow{"VariableTwoTurns", 2.0, true, 0, {1, 2, 3}},
                      SplitRow{"VariableTwoPointSeven", 2.7, true, 0, {1, 2, 3, 4, 5}},
                      SplitRow{"PeriodicTwoPointThreeOfThree", 3.0, false, 2.3, {1, 2, 3, 4}},
                      SplitRow{"PeriodicHalfATurnOrLess", 3.0, false, 0.5, {}}),
    [](const ::testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

// A helix wire on a cylinder (the helix about the cylinder's axis, of its radius, starting on its
// seam), cut every half turn along the whole edge, for whole, half and other turns: the split
// gives pieces that each lie on the cylinder, each at most half a turn round it, starting
// alternately on the seam's line and on the line half a turn from it, so that no piece crosses
// the cylinder's seam inside itself (each lies in one half of the cylinder).
TEST_F(KyrTopSplitHelixWireTest, SplitOnACylinder_HalfTurnsBetweenItsSeamAndItsOppositeLine) {
  for (const double turns : {2.0, 2.5, 2.7, 1.3}) {
    SCOPED_TRACE(turns);
    const KyrMathPoint origin(1, -1, 2);
    const KyrMathVector axis(0, 0, 1);
    const double radius = 1.5, pitch = 0.8;
    KyrCylinder* cylinder = factory_.CreateCylinder(origin, KyrMathDirection(0, 0, 1), radius);
    ASSERT_NE(cylinder, nullptr);
    const KyrMathPoint seam = cylinder->EvalPoint(KyrSurParam(0, 0));
    KyrHelix* helix =
        KyrHelix::Create(&factory_, origin, axis, seam - origin, radius, pitch, turns);
    ASSERT_NE(helix, nullptr);
    KyrBody* result = nullptr;
    KyrVqWire* split = SplitWholeHelix(helix, turns, true, 0, result);
    ASSERT_NE(split, nullptr);
    // The cuts at every half turn strictly inside the edge.
    const int edges = static_cast<int>(std::ceil(2 * turns - 1e-9));
    ASSERT_EQ(split->GetNbEdges(), edges);
    // The distance of a point from the cylinder, and its angle round it from the seam.
    const auto offCylinder = [&](const KyrMathPoint& p) {
      const KyrMathVector d = p - origin;
      return std::fabs(std::hypot(d.GetX(), d.GetY()) - radius);
    };
    const auto angle = [&](const KyrMathPoint& p) {
      KyrSurParam uv;
      EXPECT_TRUE(cylinder->InvertPoint(p, uv));
      return uv.GetU();
    };
    for (int i = 1; i <= edges; ++i) {
      KyrVqEdge* piece = split->GetCellImplGeom(i);
      ASSERT_NE(piece, nullptr) << i;
      KyrCrvParam from, to;
      piece->GetVerticesParamsOnEdgeCurve(&from, &to);
      const double a = from.GetParam(), b = to.GetParam();
      EXPECT_LE(std::fabs(b - a), kPi + 1e-9) << i;
      // The piece's start on the seam (even half turns) or on the line opposite (odd ones).
      const double startAngle = angle(piece->GetCurve()->EvalPoint(KyrCrvParam(a)));
      const double expected = (i % 2 == 1) ? 0.0 : kPi;
      EXPECT_LE(
          std::min(std::fabs(startAngle - expected), std::fabs(startAngle - expected - 2 * kPi)),
          1e-9)
          << i;
      for (int k = 0; k <= 8; ++k) {
        const KyrMathPoint p = piece->GetCurve()->EvalPoint(KyrCrvParam(a + (b - a) * k / 8));
        EXPECT_LE(offCylinder(p), 1e-9) << i << " " << k;
        // Inside the piece the angle stays within its half of the cylinder.
        if (k > 0 && k < 8) {
          const double u = angle(p);
          EXPECT_TRUE(i % 2 == 1 ? u > 0 && u < kPi : u > kPi && u < 2 * kPi) << i << " " << k;
        }
      }
    }
  }
}

// The cuts join the pieces of one helix smoothly: with hidden seams kept (the factory's default),
// each vertex of the split wire between two pieces is a hidden seam of the result between
// exactly those two pieces, and the wire's two ends, bounding one piece each, are not.
TEST_F(KyrTopSplitHelixWireTest, Split_EachInnerCutIsAHiddenSeamBetweenItsTwoPieces) {
  ASSERT_TRUE(KyrTopHiddenSeamCellDecorator::IsActive(&factory_));
  for (const double turns : {2.0, 2.7}) {
    SCOPED_TRACE(turns);
    KyrHelix* helix = KyrHelix::Create(&factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 1),
                                       KyrMathVector(1, 0, 0), 2.0, 0.5, turns);
    ASSERT_NE(helix, nullptr);
    KyrBody* result = nullptr;
    KyrVqWire* split = SplitWholeHelix(helix, turns, true, 0, result);
    ASSERT_NE(split, nullptr);
    const int edges = split->GetNbEdges();
    ASSERT_GE(edges, 4);
    for (int rank = 0; rank <= edges; ++rank) {
      KyrCell* vertex = split->GetVertex(rank);
      const bool inner = rank > 0 && rank < edges;
      EXPECT_EQ(KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(result, vertex), inner) << rank;
      if (!inner) continue;
      KyrListPtrKyrCell first, second;
      KyrTopHiddenSeamCellDecorator::GetIncidCellsOfHiddenSeamCell(result, vertex, first, second);
      ASSERT_EQ(first.Size(), 1) << rank;
      ASSERT_EQ(second.Size(), 1) << rank;
      KyrCell* before = static_cast<KyrCell*>(split->GetCellImplGeom(rank)->GetInterface());
      KyrCell* after = static_cast<KyrCell*>(split->GetCellImplGeom(rank + 1)->GetInterface());
      EXPECT_TRUE((first[1] == before && second[1] == after) ||
                  (first[1] == after && second[1] == before))
          << rank;
    }
  }
}

// Without a cut (the periodic cut's default angle 0), the wire stays untouched and the target
// body receives the input wire itself, not a copy of it.
TEST_F(KyrTopSplitHelixWireTest, NoCut_TheTargetReceivesTheInputWireItself) {
  KyrHelix* helix = TiltedHelix(2.0);
  ASSERT_NE(helix, nullptr);
  KyrVqWire* input = nullptr;
  KyrBody* wireBody = HelixWireBody(helix, 2.0, &input);
  KyrTopSplitHelixWire* op = KyrCreateSplitHelixWire(&factory_, &data_, nullptr, wireBody);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 0);
  KyrBody* result = op->GetResult();
  op->Release();
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(body->GetDomainImpl(1), input);
  EXPECT_FALSE(input->IsTouched());
  EXPECT_EQ(input->GetNbEdges(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The operator takes the journal of its data on its first run: a second run on the same
// operator, whose data hold a journal, is refused with the engine's internal error.
TEST_F(KyrTopSplitHelixWireTest, SecondRun_RefusedOnceTheFirstTookTheJournal) {
  KyrHelix* helix = TiltedHelix(2.0);
  ASSERT_NE(helix, nullptr);
  KyrTopSplitHelixWire* op =
      KyrCreateSplitHelixWire(&factory_, &data_, nullptr, HelixWireBody(helix, 2.0));
  ASSERT_NE(op, nullptr);
  op->SetVariableCut(true);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { op->Run(); }));
  op->Release();
}

// The body a run makes belongs to the operator until the caller takes it: released without
// GetResult, the operator removes it from the factory; taken, it stays. A target body given at
// creation is never removed.
TEST_F(KyrTopSplitHelixWireTest, TargetBody_MadeByTheRunRemovedUnlessTakenGivenOneKept) {
  struct Case {
    const char* what;
    bool givenTarget;
    bool taken;
    int bodiesLeft;  // bodies of the factory the run adds, after the release
  } cases[] = {
      {"made, not taken", false, false, 0},
      {"made, taken", false, true, 1},
      {"given, not taken", true, false, 1},
      {"given, taken", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrHelix* helix = TiltedHelix(2.0);
    ASSERT_NE(helix, nullptr);
    KyrBody* wireBody = HelixWireBody(helix, 2.0);
    const int before = KyrTestBodiesIn(factory_);
    KyrBody* target = c.givenTarget ? factory_.CreateBody(1, "target") : nullptr;
    KyrOrxJournalList journal(configuration_);
    KyrTopData data(configuration_, &journal);
    KyrTopSplitHelixWire* op = KyrCreateSplitHelixWire(&factory_, &data, target, wireBody);
    ASSERT_NE(op, nullptr);
    op->SetVariableCut(true);
    EXPECT_EQ(op->Run(), 0);
    KyrBody* result = c.taken ? op->GetResult() : nullptr;
    if (c.taken && c.givenTarget) {
      EXPECT_EQ(result, target);
    }
    op->Release();
    EXPECT_EQ(KyrTestBodiesIn(factory_), before + c.bodiesLeft);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
