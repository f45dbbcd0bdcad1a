// The toolbox's intersections of wires and of wires with shells, the sewing of a skin, the
// merge of edges, the lying-on transfer, the split of a one-edge wire and the wires from
// projections: their refusals, their runs and where the unfinished ones stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSubdPerfo.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdWiresProjectionSteps.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class WireIntersect : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ::SetFactory(nullptr); }

  KyrWire* WireItf(KyrVqWire* wire) { return dynamic_cast<KyrWire*>(wire->GetInterface()); }
  KyrShell* ShellItf(KyrVqShell* shell) { return dynamic_cast<KyrShell*>(shell->GetInterface()); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTopData data_{&configuration_, nullptr};
  KyrTopBooleanOperator t_{&factory_, &data_, nullptr};
};

struct RefusalRow {
  const char* name;
  std::function<void(KyrTopBooleanOperator&, KyrBody*, KyrWire*, KyrShell*)> call;
};

// Every entry refuses a missing operand with the engine's internal error before any work, and
// meets no unfinished member on the way.
TEST_F(WireIntersect, Entries_RefuseMissingOperands) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrTestBrep other(factory_);
  KyrVqShell* shell = other.MakeOpenShell();
  KyrBody* body = brep.BodyItf();
  KyrListPtrKyrCell cells;
  KyrListPtrKyrPoint points;
  const RefusalRow rows[] = {
      {"SignedModeWithoutSecondWire",
       [](auto& t, KyrBody* b, KyrWire* w, KyrShell*) {
         t.IntersectWiresWithSignedMode(w, nullptr, b, b, 0, 0);
       }},
      {"SignedModeWithoutBody",
       [](auto& t, KyrBody* b, KyrWire* w, KyrShell*) {
         t.IntersectWiresWithSignedMode(w, w, b, nullptr, 0, 0);
       }},
      {"WiresWithoutFirstWire", [](auto& t, KyrBody* b, KyrWire* w,
                                   KyrShell*) { t.IntersectWires(nullptr, w, b, b, 0, 0, 0, 0); }},
      {"WiresOnShellWithoutShell",
       [](auto& t, KyrBody* b, KyrWire* w, KyrShell*) {
         t.IntersectWiresOnShell(nullptr, w, w, b, b, 0);
       }},
      {"ShellWireWithoutWire",
       [](auto& t, KyrBody* b, KyrWire*, KyrShell* s) {
         t.IntersectShellWire(s, nullptr, b, b, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr);
       }},
      {"WireShellWithoutShellBody", [](auto& t, KyrBody* b, KyrWire* w,
                                       KyrShell* s) { t.IntersectWireShell(w, s, b, nullptr, 0); }},
      {"WiresShellsWithoutShellsBody",
       [](auto& t, KyrBody* b, KyrWire*, KyrShell*) { t.IntersectWiresShells(b, nullptr); }},
      {"SewSkinWithoutSkin",
       [](auto& t, KyrBody* b, KyrWire*, KyrShell*) { t.SewSkin(b, nullptr, 0); }},
      {"MergeEdgesWithoutKeptEdge",
       [](auto& t, KyrBody*, KyrWire*, KyrShell*) { t.MergeEdges(nullptr, nullptr, 0); }},
      {"ComputeMergeWithoutAbsorbedEdge",
       [](auto& t, KyrBody*, KyrWire* w, KyrShell*) {
         t.ComputeMerge(
             dynamic_cast<KyrEdge*>(KyrOrxTopologyImpl::GetImplementVqWire(w)->GetCell(1)), nullptr,
             1e-3, 0);
       }},
      {"ProjectionWithoutResult",
       [](auto& t, KyrBody* b, KyrWire*, KyrShell* s) {
         t.CreateWiresFromWiresProjection(b, s, b, nullptr, 0, 2, 0, 0, nullptr);
       }},
      {"SplitWithoutWire",
       [](auto& t, KyrBody*, KyrWire*, KyrShell*) { t.SplitSingleEdgeWire(nullptr); }},
      {"TransferWithoutNewBody",
       [&cells](auto& t, KyrBody* b, KyrWire*, KyrShell*) {
         t.TransfertLyingOn(b, cells, b, cells, nullptr);
       }},
      {"LyingPointsOfNoVertex",
       [&points](auto& t, KyrBody*, KyrWire*, KyrShell*) {
         t.RetrieveLyingOnOrCuttingPoint(nullptr, points);
       }},
  };
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(
        EndsInTheEngineInternalError([&] { row.call(t_, body, WireItf(wire), ShellItf(shell)); }));
  }
}

// Two wires lying on each other: the corner search follows the curve each engine vertex lies
// on, the wire edge's own curve, and each confused stretch builds the wire of its chain of
// confusion in the result, once per chain.
TEST_F(WireIntersect, WiresLyingOnEachOther_GiveTheWireOfTheirConfusion) {
  KyrTestBrep first(factory_);
  KyrVqWire* a = first.MakeWire();
  KyrTestBrep second(factory_);
  KyrVqWire* b = second.MakeWire();
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = t_.IntersectWires(WireItf(a), WireItf(b), first.BodyItf(), second.BodyItf(),
                                         1, 0, 0, 0);
            }),
            "");
  ASSERT_NE(result, nullptr);
  std::vector<KyrVqWire*> wires;
  for (int i = 1; i <= result->GetNbDomains(); ++i) {
    short location = 0;
    KyrDomain* domain = result->GetDomain(i, &location);
    KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (KyrVqWire* wire = impl ? impl->CastToWire() : nullptr) wires.push_back(wire);
    EXPECT_EQ(location, 3);
  }
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_EQ(wires[0]->GetNbCellUses(), 3);
  EXPECT_NE(a->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_NE(b->IsHermetic(), KyrSubdBooleanTrue);
}

// The wires of `result`, each with its location.
std::vector<std::pair<KyrVqWire*, short>> WiresOf(KyrBody* result) {
  std::vector<std::pair<KyrVqWire*, short>> wires;
  for (int i = 1; result && i <= result->GetNbDomains(); ++i) {
    short location = 0;
    KyrDomain* domain = result->GetDomain(i, &location);
    KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (KyrVqWire* wire = impl ? impl->CastToWire() : nullptr) wires.emplace_back(wire, location);
  }
  return wires;
}

KyrMathPoint PositionOf(KyrVqVertex* vertex) {
  return vertex && vertex->GetPoint() ? vertex->GetPoint()->GetMathPoint()
                                      : KyrMathPoint(-9, -9, -9);
}

// The pieces of `wire` walked in its order, each from the vertex it starts at to the one it
// ends at (its use's orientation taken into account), and the wire's own two ends, compared
// with the corners `corners` of the run it must follow.
void ExpectTheRun(KyrVqWire* wire, const std::vector<KyrMathPoint>& corners) {
  ASSERT_EQ(wire->GetNbCellUses(), static_cast<int>(corners.size()) - 1);
  for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    short orientation = 0;
    KyrVqCell* cell = wire->GetCellImpl(i, &orientation);
    KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
    ASSERT_NE(edge, nullptr);
    KyrVqVertex* from = nullptr;
    KyrVqVertex* to = nullptr;
    edge->GetVerticesImpl(&from, &to);
    if (orientation == -1) std::swap(from, to);
    EXPECT_LT(PositionOf(from).DistanceTo(corners[i - 1]), 1e-9);
    EXPECT_LT(PositionOf(to).DistanceTo(corners[i]), 1e-9);
  }
  EXPECT_LT(PositionOf(wire->GetStartVertex()).DistanceTo(corners.front()), 1e-9);
  EXPECT_LT(PositionOf(wire->GetEndVertex()).DistanceTo(corners.back()), 1e-9);
}

const std::vector<KyrMathPoint> kWireRun = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                            KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)};

// The wire lying on the edges of a shell goes through the wire/wire stage and the coupling of its
// vertices; the shell lacks its x = 1 face, so the wire's end (1, 1, 1) is a corner of the
// shell's free border, whose report has nothing across to go to and leaves it as it is: the
// intersection is the wire itself, one wire of three edges from (0, 0, 0) to (1, 1, 1). A run
// leaves the shell touched, its cuttings on it and its edges' reports marked done, for the caller
// to take on (the relimitation of wires by a skin recalculates the touched state of the shell and
// of the wire after each wire); once that is done the same shell gives a second wire, fresh or one
// that went through a wire/wire run before, the same intersection again.
TEST_F(WireIntersect, WireOnTheEdgesOfAShell_IsTheIntersectionRunAfterRun) {
  struct Row {
    const char* name;
    bool wireRunFirst;
  };
  for (const Row& row : {Row{"fresh", false}, Row{"after a wire/wire run", true}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep shells(factory_);
    KyrVqShell* shell = shells.MakeOpenShell();
    KyrTestBrep first(factory_);
    KyrVqWire* earlier = first.MakeWire();
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = t_.IntersectWireShell(WireItf(earlier), ShellItf(shell), first.BodyItf(),
                                               shells.BodyItf(), 1);
              }),
              "");
    std::vector<std::pair<KyrVqWire*, short>> wires = WiresOf(result);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(wires[0].second, 3);
    ExpectTheRun(wires[0].first, kWireRun);
    EXPECT_NE(earlier->IsHermetic(), KyrSubdBooleanTrue);
    EXPECT_EQ(OwedMemberMetBy([&] {
                t_.RecalculateTouched(ShellItf(shell));
                t_.RecalculateTouched(WireItf(earlier));
              }),
              "");

    KyrTestBrep second(factory_);
    KyrVqWire* wire = second.MakeWire();
    if (row.wireRunFirst) {
      KyrTestBrep other(factory_);
      KyrVqWire* along = other.MakeWire();
      EXPECT_EQ(OwedMemberMetBy([&] {
                  t_.IntersectWires(WireItf(wire), WireItf(along), second.BodyItf(),
                                    other.BodyItf(), 1, 0, 0, 0);
                }),
                "");
    }
    result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = t_.IntersectWireShell(WireItf(wire), ShellItf(shell), second.BodyItf(),
                                               shells.BodyItf(), 1);
              }),
              "");
    wires = WiresOf(result);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(wires[0].second, 3);
    ExpectTheRun(wires[0].first, kWireRun);
    EXPECT_NE(wire->IsHermetic(), KyrSubdBooleanTrue);
    ExpectTheRun(wire, kWireRun);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A shell left as a run leaves it (touched, its edges' reports marked done) skips the report of
// those edges in the next run: the wire side of a confusion of the edge between two faces is
// absorbed without a report across, its face side keeps no companion, and the building of the
// wires ends in the engine's internal error. The failed run leaves the wire as it was: not
// hermetic, its three edges in their places; its clean-up clears the marks of the operands.
TEST_F(WireIntersect, EngineFailures_LeaveTheWiresAsTheyWere) {
  KyrTestBrep shells(factory_);
  KyrVqShell* shell = shells.MakeOpenShell();
  KyrTestBrep first(factory_);
  KyrVqWire* earlier = first.MakeWire();
  EXPECT_EQ(OwedMemberMetBy([&] {
              t_.IntersectWireShell(WireItf(earlier), ShellItf(shell), first.BodyItf(),
                                    shells.BodyItf(), 1);
            }),
            "");
  KyrTestBrep second(factory_);
  KyrVqWire* wire = second.MakeWire();
  std::vector<KyrVqCell*> edges;
  for (int i = 1; i <= wire->GetNbCellUses(); ++i) edges.push_back(wire->GetCellImpl(i));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] {
    t_.IntersectWireShell(WireItf(wire), ShellItf(shell), second.BodyItf(), shells.BodyItf(), 1);
  }));
  EXPECT_NE(wire->IsHermetic(), KyrSubdBooleanTrue);
  ASSERT_EQ(wire->GetNbCellUses(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(wire->GetCellImpl(i), edges[i - 1]);
  ExpectTheRun(wire, kWireRun);
  // The clean-up of the failed run takes the operands back: the next run goes through.
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = t_.IntersectWireShell(WireItf(wire), ShellItf(shell), second.BodyItf(),
                                             shells.BodyItf(), 1);
            }),
            "");
  const std::vector<std::pair<KyrVqWire*, short>> wires = WiresOf(result);
  ASSERT_EQ(wires.size(), 1u);
  ExpectTheRun(wires[0].first, kWireRun);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire lying on a face of the closed cube, from inside the face to beyond its edge x = 1:
// the shell/wire intersection makes the stretch on the face one chain of one edge. Built, the
// chain is a wire of the result; handed back, it comes out of the wire building's outputs (its
// edge, its count of edges, its branch-end count, its two dead-end vertices) and the result
// holds no wire. The entry's level gates the confusion checks each at its own level (the report
// selection check, the secured signs with the check of the stretch's confusion position, the
// dead ends of confused loops): at each of them the run goes through.
TEST_F(WireIntersect, ShellWire_BuildsTheChainOrHandsItBack) {
  const int newest = configuration_.GetOrxLevel("Orx_Versionning_Boolean_CheckReportSelection");
  const int older = KyrOrxVersionLevel_Boolean_CheckReportSelection - 1;
  const int unsecured = KyrOrxVersionLevel_Boolean_SecureSigns - 1;
  ASSERT_GT(unsecured, KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop);
  ASSERT_GT(unsecured, KyrOrxVersionLevel_Boolean_CheckReportSelection);
  struct Row {
    int level;
    int build;
  };
  for (const Row& row : {Row{newest, 1}, Row{newest, 0}, Row{unsecured, 1}, Row{unsecured, 0}, Row{older, 1},
                         Row{older, 0}}) {
    SCOPED_TRACE(std::to_string(row.level) + (row.build ? " built" : " handed back"));
    const int build = row.build;
    configuration_.SetOrxLevel("Orx_Versionning_Boolean_CheckReportSelection", row.level);
    KyrTestBrep solid(factory_);
    KyrVqShell* shell = solid.MakeClosedCube().shells[0];
    KyrTestBrep line(factory_);
    KyrVqWire* wire = line.Body()->CreateWireInContainer();
    wire->AddCellImpl(line.Edge(KyrMathPoint(0.25, 0, 0.5), KyrMathPoint(2, 0, 0.5)), 1);
    line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    int count = -1;
    KyrEdge** edges = nullptr;
    int* edgeCounts = nullptr;
    int* branchEnds = nullptr;
    KyrVertex** starts = nullptr;
    KyrVertex** ends = nullptr;
    KyrBody* result = nullptr;
    const std::string stop = OwedMemberMetBy([&] {
      result =
          t_.IntersectShellWire(ShellItf(shell), WireItf(wire), solid.BodyItf(), line.BodyItf(),
                                build, 1, &count, &edges, &edgeCounts, &branchEnds, &starts, &ends);
    });
    EXPECT_EQ(stop, "");
    ASSERT_NE(result, nullptr);
    int wires = 0;
    for (int i = 1; i <= result->GetNbDomains(); ++i) {
      KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(i));
      if (impl && impl->CastToWire()) ++wires;
    }
    if (build) {
      EXPECT_EQ(wires, 1);
      EXPECT_EQ(edges, nullptr) << "nothing handed back when the wires are built";
    } else {
      EXPECT_EQ(wires, 0);
      ASSERT_EQ(count, 1);
      ASSERT_NE(edges, nullptr);
      ASSERT_NE(edgeCounts, nullptr);
      ASSERT_NE(branchEnds, nullptr);
      ASSERT_NE(starts, nullptr);
      ASSERT_NE(ends, nullptr);
      EXPECT_EQ(edgeCounts[0], 1);
      EXPECT_EQ(branchEnds[0], 0);
      ASSERT_NE(edges[0], nullptr);
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[0]);
      ASSERT_NE(edge, nullptr);
      KyrVqVertex* from = nullptr;
      KyrVqVertex* to = nullptr;
      edge->GetVerticesImpl(&from, &to);
      ASSERT_NE(from, nullptr);
      ASSERT_NE(to, nullptr);
      // The stretch runs from the wire's start to the cut on the cube's edge x = 1.
      KyrMathPoint a = from->GetPoint()->GetMathPoint();
      KyrMathPoint b = to->GetPoint()->GetMathPoint();
      if (a.GetX() > b.GetX()) std::swap(a, b);
      EXPECT_NEAR(a.GetX(), 0.25, 1e-9);
      EXPECT_NEAR(b.GetX(), 1, 1e-9);
      delete[] edges;
      delete[] edgeCounts;
      delete[] branchEnds;
      delete[] starts;
      delete[] ends;
    }
  }
}

// A result body given as one of the operands takes the wires only when both operands are that
// one body: with the wire in another body the run is refused with the engine's internal error,
// and the given body stays in the factory.
TEST_F(WireIntersect, ShellWire_AResultAmongTheOperandsNeedsOneBody) {
  KyrTestBrep solid(factory_);
  KyrVqShell* shell = solid.MakeClosedCube().shells[0];
  KyrTestBrep line(factory_);
  KyrVqWire* wire = line.Body()->CreateWireInContainer();
  wire->AddCellImpl(line.Edge(KyrMathPoint(0.25, 0, 0.5), KyrMathPoint(2, 0, 0.5)), 1);
  line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  const int domains = solid.BodyItf()->GetNbDomains();
  const int bodies = factory_.Size();
  int count = -1;
  KyrEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* branchEnds = nullptr;
  KyrBody* result = nullptr;
  EXPECT_TRUE(EndsInTheEngineInternalError([&] {
    result = t_.IntersectShellWire(ShellItf(shell), WireItf(wire), solid.BodyItf(),
                                   line.BodyItf(), 1, 1, &count, &edges, &edgeCounts, &branchEnds,
                                   nullptr, nullptr, nullptr, solid.BodyItf());
  }));
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(factory_.Size(), bodies) << "the given result body is not removed";
  EXPECT_EQ(solid.BodyItf()->GetNbDomains(), domains) << "no wire is built into it";
}

// With the engine's timing on, the shell-wire intersection is timed as a shell intersection:
// its step "IntersectShells" is closed and printed once, also when the run is refused.
TEST_F(WireIntersect, ShellWire_TimedAsAShellIntersection) {
  KyrTestBrep solid(factory_);
  KyrVqShell* shell = solid.MakeClosedCube().shells[0];
  KyrTestBrep line(factory_);
  KyrVqWire* wire = line.Body()->CreateWireInContainer();
  wire->AddCellImpl(line.Edge(KyrMathPoint(0.25, 0, 0.5), KyrMathPoint(2, 0, 0.5)), 1);
  line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdPerfoHooks::Reset();
  KyrSubdPerfoHooks::ForceOn(1);
  int count = -1;
  KyrEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* branchEnds = nullptr;
  KyrBody* built = t_.IntersectShellWire(ShellItf(shell), WireItf(wire), solid.BodyItf(),
                                         line.BodyItf(), 1, 1, &count, &edges, &edgeCounts,
                                         &branchEnds, nullptr, nullptr);
  const std::string afterRun = KyrOrxOutput::GetOut().GetText();
  const bool refused = EndsInTheEngineInternalError([&] {
    t_.IntersectShellWire(ShellItf(shell), WireItf(wire), solid.BodyItf(), line.BodyItf(), 1, 1,
                          &count, &edges, &edgeCounts, &branchEnds, nullptr, nullptr, nullptr,
                          solid.BodyItf());
  });
  const std::string afterRefusal = KyrOrxOutput::GetOut().GetText();
  KyrSubdPerfoHooks::ForceOn(-1);
  KyrSubdPerfoHooks::Reset();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(built, nullptr);
  EXPECT_TRUE(refused);
  auto steps = [](const std::string& text) {
    int n = 0;
    for (size_t at = text.find("IntersectShells"); at != std::string::npos;
         at = text.find("IntersectShells", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(steps(afterRun), 1) << afterRun;
  EXPECT_EQ(steps(afterRefusal), 2) << afterRefusal;
}

// The sewing refuses a skin that holds anything but shells before any subdivision. A skin lying
// on the faces of the body is sewn through the subdivision and the selection of the pieces:
// the result is the closed cube, and no member on the way is owed.
TEST_F(WireIntersect, SewSkin_RefusesWiresAndSewsACoincidentSkin) {
  KyrTestBrep solid(factory_);
  solid.MakeClosedCube();
  KyrTestBrep wires(factory_);
  wires.MakeWire();
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { t_.SewSkin(solid.BodyItf(), wires.BodyItf(), 0); }));
  KyrTestBrep skin(factory_);
  skin.MakeOpenShell();
  ForgetOwedMembersMet();
  KyrBody* sewn = nullptr;
  EXPECT_EQ(RunStopOf([&] { sewn = t_.SewSkin(solid.BodyItf(), skin.BodyItf(), 1); }), "");
  ASSERT_NE(sewn, nullptr);
  EXPECT_EQ(sewn->GetNbDomains(), 1);
  KyrListPtrKyrCell faces;
  sewn->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6) << "the skin's faces lie on the cube's: the cube comes back whole";
  EXPECT_EQ(solid.BodyItf()->GetNbDomains(), 1);
}

// The sewing of a skin lying on five faces of the cube leaves nothing of the engine behind and
// no reference it took: the pieces of the disconnected multi-volume go with the run, and the
// sixth face, which moves from the cube's shell to the sewn shell, keeps the count it had.
TEST_F(WireIntersect, SewSkin_LeavesNoMultiVolumeNorFaceReferenceBehind) {
  KyrTestBrep solid(factory_);
  KyrVqFace* top = solid.MakeClosedCube().faces[5];
  KyrTestBrep skin(factory_);
  skin.MakeOpenShell();
  const long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
  const unsigned long references = top->GetRefCount();
  KyrBody* sewn = nullptr;
  EXPECT_EQ(RunStopOf([&] { sewn = t_.SewSkin(solid.BodyItf(), skin.BodyItf(), 1); }), "");
  ASSERT_NE(sewn, nullptr);
  KyrListPtrKyrCell faces;
  sewn->GetAllCells(faces, 2);
  bool sewnHoldsTop = false;
  for (int i = 1; i <= faces.Size(); ++i)
    sewnHoldsTop = sewnHoldsTop || KyrOrxTopologyImpl::GetImplementVqCell(faces[i]) == top;
  ASSERT_TRUE(sewnHoldsTop) << "the face the skin leaves open closes the sewn cube";
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdMultiVolume"), multiVolumes);
  EXPECT_EQ(top->GetRefCount(), references) << "the cube's shell gave the face up unreleased";
}

// A lying body made of faces cannot have its lying-on occurrences moved: the face is refused.
TEST_F(WireIntersect, TransfertLyingOn_RefusesALyingFace) {
  KyrTestBrep lying(factory_);
  lying.MakeOpenShell();
  KyrTestBrep old(factory_);
  old.MakeClosedCube();
  KyrListPtrKyrCell olds, images;
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t_.TransfertLyingOn(lying.BodyItf(), olds, old.BodyItf(), images, old.BodyItf()); }));
}

// A wire body whose vertices and edges lie on nothing moves nothing and the transfer succeeds;
// a vertex without intersection vertex rests on no point.
TEST_F(WireIntersect, TransfertLyingOn_NothingLyingMovesNothing) {
  KyrTestBrep lying(factory_);
  KyrVqWire* wire = lying.MakeWire();
  KyrTestBrep old(factory_);
  old.MakeClosedCube();
  KyrListPtrKyrCell olds, images;
  EXPECT_EQ(RunStopOf([&] {
              t_.TransfertLyingOn(lying.BodyItf(), olds, old.BodyItf(), images, old.BodyItf());
            }),
            "");
  KyrListPtrKyrPoint points;
  KyrVqVertex* vertex = lying.Vertex(KyrMathPoint(0, 0, 0));
  t_.RetrieveLyingOnOrCuttingPoint(dynamic_cast<KyrVertex*>(vertex->GetInterface()), points);
  EXPECT_EQ(points.Size(), 0);
  EXPECT_EQ(wire->GetNbCells(), 3);
}

// A closed wire of one edge on the unit circle is split at the middle of its edge: the new
// vertex is recorded on the edge, the wire is disconnected there and runs along two edges, and
// the journal tells the subdivision of the old edge into the two.
TEST_F(WireIntersect, SplitSingleEdgeWire_TwoEdgesMeetingAtTheMiddle) {
  KyrTestBrep brep(factory_);
  KyrVqBody* body = brep.Body();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.BodyItf()->CreateEdge());
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(vertex, 1);
  edge->SetEndVertex(vertex, 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 =
      factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(2 * 3.14159265358979323846), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p1);
  KyrVqWire* wire = body->CreateWireInContainer();
  wire->AddCellImpl(edge, 1);
  body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  wire->Done();
  KyrOrxJournalList journal(&configuration_);
  KyrTopData data(&configuration_, &journal);
  KyrTopBooleanOperator withBody(&factory_, &data, brep.BodyItf());
  EXPECT_EQ(RunStopOf([&] { withBody.SplitSingleEdgeWire(WireItf(wire)); }), "");
  ASSERT_EQ(wire->GetNbCellUses(), 2);
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  EXPECT_EQ(vertices.Size(), 2);
  auto* first = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(1));
  auto* second = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(2));
  ASSERT_TRUE(first && second);
  KyrVqVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  first->GetVerticesImpl(&a, &b);
  second->GetVerticesImpl(&c, &d);
  EXPECT_TRUE((a == d && b == c) || (a == c && b == d)) << "the two edges close the wire";
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  const bool subdivided = std::any_of(items.begin(), items.end(), [&](KyrOrxJournalItem* item) {
    return item->GetType() == 24 && item->GetFirstObjs().Size() == 1 &&
           item->GetLastObjs().Size() == 2;
  });
  EXPECT_TRUE(subdivided);
}

// The split of a one-edge wire refuses a wire of three edges; the merge of an edge with itself
// changes nothing, and the merge work refuses incoherent orientations (same ends in the same
// order with an inversion).
TEST_F(WireIntersect, SplitAndMerge_RefuseWhatTheyCannotDo) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrTopBooleanOperator withBody(&factory_, &data_, brep.BodyItf());
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { withBody.SplitSingleEdgeWire(WireItf(wire)); }));
  auto* edge = dynamic_cast<KyrEdge*>(wire->GetCell(1));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(RunStopOf([&] { t_.MergeEdges(edge, edge, 0); }), "");
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t_.ComputeMerge(edge, edge, 1e-3, 1); }));
  EXPECT_EQ(wire->GetNbCells(), 3);
}

// Without wires the wires from projections build nothing: the vertices of the shell's cuttings
// are made (there are none) and no unfinished member is met.
TEST_F(WireIntersect, WiresFromProjection_WithoutWiresBuildsNothing) {
  KyrTestBrep shells(factory_);
  KyrVqShell* shell = shells.MakeOpenShell();
  KyrTestBrep empty(factory_);
  KyrBody* result = factory_.CreateBody(1, "");
  EXPECT_EQ(RunStopOf([&] {
              t_.CreateWiresFromWiresProjection(shells.BodyItf(), ShellItf(shell), empty.BodyItf(),
                                                nullptr, 0, 2, 0, 0, result);
            }),
            "");
  EXPECT_EQ(result->GetNbDomains(), 0);
}

// Below the level of the boolean stabilisation the wires are built from the shell's cutting
// edges instead: without wires there are none, and the run goes through the wire building with
// the result still empty.
TEST_F(WireIntersect, WiresFromProjection_BelowStabilisationBuildsFromTheShellCuttings) {
  configuration_.SetOrxLevel("Orx_Versionning_Projection_BooleanStabilization",
                             KyrOrxVersionLevel_Projection_BooleanStabilization - 1);
  KyrTestBrep shells(factory_);
  KyrVqShell* shell = shells.MakeOpenShell();
  KyrTestBrep empty(factory_);
  KyrBody* result = factory_.CreateBody(1, "");
  EXPECT_EQ(OwedMemberMetBy([&] {
              t_.CreateWiresFromWiresProjection(shells.BodyItf(), ShellItf(shell), empty.BodyItf(),
                                                nullptr, 0, 2, 0, 0, result);
            }),
            "");
  EXPECT_EQ(result->GetNbDomains(), 0);
}

// The intersection of the wires of a body with the shells of another runs through when the
// wires body holds no wire; the empty body it made leaves the factory again.
TEST_F(WireIntersect, IntersectWiresShells_WithoutWiresLeavesNothing) {
  KyrTestBrep shells(factory_);
  shells.MakeOpenShell();
  KyrTestBrep empty(factory_);
  const int objects = factory_.Size();
  EXPECT_EQ(OwedMemberMetBy([&] { t_.IntersectWiresShells(empty.BodyItf(), shells.BodyItf()); }),
            "");
  EXPECT_EQ(factory_.Size(), objects);
}

// The error body shows the input edges the wire's edges come from: an edge traced to one other
// edge stands for it, one traced to two is left out, and two edges of one origin give it once.
// Without journal the wire's own edges are shown; without factory nothing is made.
TEST_F(WireIntersect, WireErrorBody_ShowsTheOriginsOfItsEdges) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrVqEdge* a = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* b = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* c = brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep inputs(factory_);
  KyrVqEdge* origin = inputs.Edge(KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5));
  KyrVqEdge* other = inputs.Edge(KyrMathPoint(1, 0, 5), KyrMathPoint(1, 1, 5));
  KyrOrxJournalList journal;
  for (KyrVqEdge* made : {a, b}) {
    KyrListPtrKyrIOrxObject parents;
    parents.Append(origin->GetInterface());
    journal.ReportCreation(parents, made->GetInterface());
  }
  KyrListPtrKyrIOrxObject two;
  two.Append(origin->GetInterface());
  two.Append(other->GetInterface());
  journal.ReportCreation(two, c->GetInterface());

  auto edgesOf = [](KyrBody* body) {
    KyrListPtrKyrCell edges;
    if (KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
      vq->GetAllCells(edges, 1);
    return edges;
  };
  KyrBody* shown = wire->BuildBodyForErrorFromOrigin(&journal, &factory_, nullptr);
  ASSERT_NE(shown, nullptr);
  KyrListPtrKyrCell edges = edgesOf(shown);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], static_cast<KyrCell*>(origin->GetInterface()));

  KyrBody* own = wire->BuildBodyForErrorFromOrigin(nullptr, &factory_, nullptr);
  edges = edgesOf(own);
  EXPECT_EQ(edges.Size(), 3);
  for (KyrVqEdge* edge : {a, b, c})
    EXPECT_NE(edges.Locate(static_cast<KyrCell*>(edge->GetInterface())), 0);
  EXPECT_EQ(wire->BuildBodyForErrorFromOrigin(&journal, nullptr, nullptr), nullptr);
}

// A fresh wire carries no cutting and no intersection result; its journal of an empty array
// writes nothing, and it refuses a missing journal or array. An intersection vertex without
// carrier lies on no wire.
TEST_F(WireIntersect, WireResults_OfAFreshWire) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdArrayOccurenceP found(4);
  EXPECT_EQ(wire->GetCuttings(found), 0);
  wire->RetrieveIntersectionResults(&found);
  EXPECT_EQ(found.GetCount(), 0);
  KyrOrxJournalList journal;
  wire->BuildIntersectionJournal(&found, nullptr, &journal, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] {
    wire->BuildIntersectionJournal(&found, nullptr, nullptr, KyrSubdBooleanTrue,
                                   KyrSubdBooleanTrue);
  }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { wire->RetrieveIntersectionResults(nullptr); }));
  EXPECT_EQ(KyrSubdIntersectionVertex::FindWire(nullptr), nullptr);
}

// The held vertices of a projection: one without any engine occurrence is reported deleted
// (type 26, the vertex as input), one still on the wire's engine edges without cutting is not;
// every held reference is released and the array emptied.
TEST_F(WireIntersect, ReportProjectedVertices_ReportsTheVanishedOnes) {
  KyrTestBrep brep(factory_);
  brep.MakeWire();
  KyrSubdArrayVqVertexP held(2);
  for (const KyrMathPoint& p : {KyrMathPoint(1, 1, 1), KyrMathPoint(5, 5, 5)}) {
    KyrVqVertex* vertex = brep.Vertex(p);
    vertex->AddRef();
    held.Add(vertex);
  }
  KyrOrxJournalList journal;
  KyrSubdReportProjectedVertices(&held, &journal);
  EXPECT_EQ(held.GetCount(), 0);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  held.Add(nullptr);
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { KyrSubdReportProjectedVertices(&held, &journal); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([] { KyrSubdCleanDanglingProjectionEdges(nullptr); }));
}

// Two edges of two boxes that touch along an edge lie on curves that cannot stand for each
// other: the merge merges their end vertices first, then asks for the merged curve of the two
// edges, which edges without engine edges cannot give; the vertex merges stay made.
TEST_F(WireIntersect, ComputeMerge_EdgesOnForeignCurvesMergeTheirVerticesFirst) {
  KyrTestBrep left(factory_), right(factory_);
  left.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  right.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  const KyrMathPoint p(1, 0, 0), q(1, 1, 0);
  auto* kept = dynamic_cast<KyrEdge*>(left.Edge(p, q)->GetInterface());
  auto* absorbed = dynamic_cast<KyrEdge*>(right.Edge(p, q)->GetInterface());
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(absorbed, nullptr);
  const int inversion = left.RunsFrom(p, q) == right.RunsFrom(p, q) ? 0 : 1;
  EXPECT_NE(kept->GetCurve(), absorbed->GetCurve());
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { t_.ComputeMerge(kept, absorbed, 1e-3, inversion); }));
  KyrVertex *s1 = nullptr, *e1 = nullptr, *s2 = nullptr, *e2 = nullptr;
  kept->GetVertices(&s1, &e1);
  absorbed->GetVertices(&s2, &e2);
  if (inversion == 0) {
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(e1, e2);
  } else {
    EXPECT_EQ(s1, e2);
    EXPECT_EQ(e1, s2);
  }
}

}  // namespace

namespace {

// The journal of a wire's intersection results on occurrences made by hand: an intersection
// vertex inside a face has that face as a parent only with face reporting, and the container of
// its twin in every case; an intersection vertex without model vertex is not journalled; an
// occurrence of another kind with a model cell (a bounding edge) is journalled without parents.
TEST_F(WireIntersect, BuildIntersectionJournal_ParentsOfAVertexInsideAFace) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(cube.faces[1])[0]->GetFirstEdge();
  ASSERT_TRUE(face && edge && edge->GetClass());
  KyrVqVertex* made = brep.Vertex(KyrMathPoint(7, 7, 7));
  KyrSubdIntersectionVertex inside, twin, bare;
  inside.SetContainerAndDimension(face, 2);
  inside.SetClass(made);
  twin.SetContainerAndDimension(edge, 1);
  inside.SetTwin(&twin);
  for (KyrSubdBoolean faceReporting : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(faceReporting);
    KyrSubdArrayOccurenceP found(4);
    found.Add(&inside);
    found.Add(&bare);
    found.Add(edge);
    KyrOrxJournalList journal;
    wire->BuildIntersectionJournal(&found, nullptr, &journal, KyrSubdBooleanFalse, faceReporting);
    ASSERT_EQ(journal.GetNumberOfChildren(), 2);
    auto* first = const_cast<KyrOrxJournal*>(journal.Next())->CastToReportItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), KyrOrxJournal::Creation);
    ASSERT_EQ(first->GetLastObjs().Size(), 1);
    EXPECT_EQ(first->GetLastObjs()[1], made->GetInterface());
    const KyrListPtrKyrIOrxObject& parents = first->GetFirstObjs();
    ASSERT_EQ(parents.Size(), faceReporting == KyrSubdBooleanTrue ? 2 : 1);
    EXPECT_EQ(parents[parents.Size()], edge->GetClass()->GetInterface()) << "the twin's edge";
    if (faceReporting == KyrSubdBooleanTrue) {
      EXPECT_EQ(parents[1], cube.faces[0]->GetInterface());
    }
    auto* second = const_cast<KyrOrxJournal*>(journal.Next(journal.Next()))->CastToReportItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFirstObjs().Size(), 0);
    ASSERT_EQ(second->GetLastObjs().Size(), 1);
    EXPECT_EQ(second->GetLastObjs()[1], edge->GetClass()->GetInterface());
  }
  inside.SetTwin(nullptr);
  inside.SetClass(nullptr);
  inside.SetContainerAndDimension(nullptr, -1);
  twin.SetContainerAndDimension(nullptr, -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire of one edge crossing the bottom face of the closed cube once, at (0.5, 0.5, 0): the
// result holds the crossing vertex, and the wire, hermetised for the run, is left with its one
// edge.
TEST_F(WireIntersect, IntersectWireShell_WireCrossingAFaceOnce) {
  KyrTestBrep cube(factory_);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrTestBrep line(factory_);
  KyrVqWire* wire = line.Body()->CreateWireInContainer();
  wire->AddCellImpl(line.Edge(KyrMathPoint(0.5, 0.5, -0.5), KyrMathPoint(0.5, 0.5, 0.5)), 1);
  line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = t_.IntersectWireShell(WireItf(wire), ShellItf(solid.shells[0]),
                                             line.BodyItf(), cube.BodyItf(), 0);
            }),
            "");
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell vertices, edges;
  result->GetAllCells(vertices, 0);
  result->GetAllCells(edges, 1);
  ASSERT_EQ(vertices.Size(), 1);
  EXPECT_EQ(edges.Size(), 0);
  KyrVqVertex* crossing = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[1]);
  ASSERT_NE(crossing, nullptr);
  const KyrMathPoint at = crossing->GetPoint()->GetMathPoint();
  EXPECT_NEAR(at.GetX(), 0.5, 1e-9);
  EXPECT_NEAR(at.GetY(), 0.5, 1e-9);
  EXPECT_NEAR(at.GetZ(), 0.0, 1e-9);
  EXPECT_EQ(wire->GetNbCellUses(), 1);
}

// With a creation body the wires go into it, and it stays in the factory although nothing met.
TEST_F(WireIntersect, IntersectWiresShells_CreationBodyStaysWhenEmpty) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrTestBrep far(factory_);
  KyrVqWire* wire = far.Body()->CreateWireInContainer();
  wire->AddCellImpl(far.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)), 1);
  far.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrBody* creation = factory_.CreateBody(1, "");
  t_.SetCreationBody(creation);
  const int objects = factory_.Size();
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = t_.IntersectWiresShells(far.BodyItf(), cube.BodyItf()); }),
            "");
  EXPECT_EQ(result, creation);
  EXPECT_EQ(creation->GetNbDomains(), 0);
  EXPECT_EQ(factory_.Size(), objects);
}

}  // namespace

namespace {

// Three wires along x, each through two closed boxes of another body, whose shells lie in the
// volumes of its lumps: every wire meets every shell, six intersections of two crossings each.
TEST_F(WireIntersect, IntersectWiresShells_EveryWireMeetsEveryShell) {
  KyrTestBrep boxes(factory_);
  boxes.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  boxes.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
  KyrTestBrep lines(factory_);
  for (const double z : {0.25, 0.5, 0.75}) {
    KyrVqWire* wire = lines.Body()->CreateWireInContainer();
    wire->AddCellImpl(lines.Edge(KyrMathPoint(-1, 0.5, z), KyrMathPoint(4, 0.5, z)), 1);
    lines.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = t_.IntersectWiresShells(lines.BodyItf(), boxes.BodyItf());
            }),
            "");
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell vertices, edges;
  result->GetAllCells(vertices, 0);
  result->GetAllCells(edges, 1);
  EXPECT_EQ(vertices.Size(), 12);
  EXPECT_EQ(edges.Size(), 0);
}

}  // namespace

namespace {

// Two wires of one edge each, of two bodies: crossing once at (1, 0, 0) the result holds that one
// vertex and no edge; apart, the result is empty, leaves the factory and null comes back.
TEST_F(WireIntersect, IntersectWires_CrossingOnceOrApart) {
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    int vertices;
  };
  const Row rows[] = {{"crossing", KyrMathPoint(1, -1, 0), KyrMathPoint(1, 1, 0), 1},
                      {"apart", KyrMathPoint(1, -1, 3), KyrMathPoint(1, 1, 3), 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep first(factory_), second(factory_);
    KyrVqWire* a = first.Body()->CreateWireInContainer();
    a->AddCellImpl(first.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)), 1);
    first.Body()->AddDomain(static_cast<KyrDomain*>(a->GetInterface()), 3);
    KyrVqWire* b = second.Body()->CreateWireInContainer();
    b->AddCellImpl(second.Edge(row.from, row.to), 1);
    second.Body()->AddDomain(static_cast<KyrDomain*>(b->GetInterface()), 3);
    const int objects = factory_.Size();
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = t_.IntersectWires(WireItf(a), WireItf(b), first.BodyItf(),
                                           second.BodyItf(), 1, 0, 0, 0);
              }),
              "");
    if (row.vertices == 0) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(factory_.Size(), objects);
      continue;
    }
    ASSERT_NE(result, nullptr);
    KyrListPtrKyrCell vertices, edges;
    result->GetAllCells(vertices, 0);
    result->GetAllCells(edges, 1);
    ASSERT_EQ(vertices.Size(), row.vertices);
    EXPECT_EQ(edges.Size(), 0);
    const KyrMathPoint at =
        KyrOrxTopologyImpl::GetImplementVqVertex(vertices[1])->GetPoint()->GetMathPoint();
    EXPECT_NEAR(at.GetX(), 1.0, 1e-9);
    EXPECT_NEAR(at.GetY(), 0.0, 1e-9);
    EXPECT_NEAR(at.GetZ(), 0.0, 1e-9);
  }
}

}  // namespace

namespace {

// A skin far from the cube meets nothing: no intersection skin is sewn, and the result body
// comes back without domain rather than null; the inputs keep their domains.
TEST_F(WireIntersect, SewSkin_SkinApartGivesAnEmptyResultBody) {
  KyrTestBrep solid(factory_);
  solid.MakeClosedCube();
  KyrTestBrep skin(factory_);
  KyrVqShell* far = skin.Body()->CreateShellInContainer(3);
  far->AddCellImpl(skin.MakeFace(KyrMathPoint(5, 5, 5), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                   1);
  skin.Body()->AddDomain(static_cast<KyrDomain*>(far->GetInterface()), 3);
  KyrBody* sewn = nullptr;
  EXPECT_EQ(RunStopOf([&] { sewn = t_.SewSkin(solid.BodyItf(), skin.BodyItf(), 0); }), "");
  ASSERT_NE(sewn, nullptr);
  EXPECT_EQ(sewn->GetNbDomains(), 0);
  EXPECT_EQ(solid.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(skin.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

}  // namespace

namespace {

// A second edge on the edge curve of `first`, the other way along it, between the same vertices
// (its start where `first` ends), with points on edge curve of its own on `reference` (the
// curve of `first` from 0 to `span`).
KyrVqEdge* EdgeBackAlong(KyrTestBrep& brep, KyrGeoFactory& factory, KyrVqEdge* first,
                         KyrCurve* reference, double span) {
  KyrVqEdge* back = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  KyrEdgeCurve* curve = first->GetCurve();
  back->SetCurve(curve, -1);
  KyrVqVertex *start = nullptr, *end = nullptr;
  first->GetVerticesImpl(&start, &end);
  back->SetStartVertex(end, 1);
  back->SetEndVertex(start, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(span), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
  back->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p1);
  return back;
}

struct BackAlongRow {
  const char* name;
  bool closed;    // on a full circle (one vertex) rather than a segment
  int inversion;  // given to the merge
  bool merges;    // the edges become one; otherwise the orientation check refuses them
};
void PrintTo(const BackAlongRow& row, std::ostream* os) { *os << row.name; }

class WireIntersectBackAlong : public WireIntersect,
                               public ::testing::WithParamInterface<BackAlongRow> {};

// Two edges on one edge curve running opposite ways on it: with the inversion they merge, the
// absorbed edge's points on edge curve crossed onto the kept one's (its end onto the kept start)
// and gone from the factory. Without the inversion a segment's ends meet in the wrong order and
// the merge is refused with the trace line; a closed edge is never refused by that check.
TEST_P(WireIntersectBackAlong, MergeEdges_OppositeWaysOnOneCurve) {
  const BackAlongRow& row = GetParam();
  KyrTestBrep brep(factory_);
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  KyrCurve* reference = nullptr;
  double span = 1;
  if (row.closed) {
    reference = factory_.CreateCircle(KyrMathPoint(0, 1, 0), KyrMathDirection(0, 0, 1), 1);
    span = 2 * 3.14159265358979323846;
  } else {
    reference = factory_.CreateLine(a, b);
  }
  KyrVqEdge* first = KyrTestEdgeOn(brep, factory_, reference, 0, span);
  KyrVqEdge* second = EdgeBackAlong(brep, factory_, first, reference, span);
  KyrPointOnEdgeCurve *ps1 = nullptr, *pe1 = nullptr, *ps2 = nullptr, *pe2 = nullptr;
  first->GetVerticesPointsOnEdgeCurve(&ps1, &pe1);
  second->GetVerticesPointsOnEdgeCurve(&ps2, &pe2);
  for (KyrPointOnEdgeCurve* p : {ps2, pe2}) p->AddRef();
  second->AddRef();
  KyrTopBooleanOperator withBody(&factory_, &data_, brep.BodyItf());
  auto* kept = dynamic_cast<KyrEdge*>(first->GetInterface());
  auto* absorbed = dynamic_cast<KyrEdge*>(second->GetInterface());
  KyrOrxOutput::RedirectStandardToStrings(true);
  const std::string stop =
      RunStopOf([&] { withBody.MergeEdges(kept, absorbed, row.inversion); });
  const std::string said = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string refusal =
      "Orientations incoherentes (iInversion) dans KyrTopologicalOperator::MergeEdges.\n";
  if (row.merges) {
    EXPECT_EQ(stop, "");
    EXPECT_EQ(said, "");
    EXPECT_NE(second->GetContainer(), &factory_);
    EXPECT_NE(pe2->GetContainer(), &factory_);
    EXPECT_NE(ps2->GetContainer(), &factory_);
    KyrPointOnEdgeCurve *ks = nullptr, *ke = nullptr;
    first->GetVerticesPointsOnEdgeCurve(&ks, &ke);
    EXPECT_EQ(ks, ps1);
    EXPECT_EQ(ke, pe1);
    EXPECT_EQ(first->GetContainer(), &factory_);
  } else {
    EXPECT_NE(said.find(refusal), std::string::npos) << said;
    EXPECT_EQ(second->GetContainer(), &factory_);
    EXPECT_EQ(pe2->GetContainer(), &factory_);
  }
  second->Release();
  for (KyrPointOnEdgeCurve* p : {ps2, pe2}) p->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WireIntersectBackAlong,
    ::testing::Values(BackAlongRow{"SegmentInverted", false, 1, true},
                      BackAlongRow{"SegmentNotInvertedRefused", false, 0, false},
                      BackAlongRow{"ClosedInverted", true, 1, true}),
    [](const ::testing::TestParamInfo<BackAlongRow>& info) { return info.param.name; });

}  // namespace

namespace {

// The intersection of every wire of a body with every shell of another, on the wire that runs
// along the open shell's border: the result is that wire again, built into the operator's
// creation body when it has one. The journal of the run depends on the level: below the ending
// journal the engine reports into the operator's journal as it goes; from it on the engine runs
// without a journal and the operator's journal receives one nested journal of the wires'
// intersections, whose every result is a cell of the result body.
struct WiresShellsRow {
  const char* name;
  bool endingJournal;
  bool creationBody;
};

void PrintTo(const WiresShellsRow& row, std::ostream* os) { *os << row.name; }

class WireIntersectWiresShells : public WireIntersect,
                                 public ::testing::WithParamInterface<WiresShellsRow> {};

TEST_P(WireIntersectWiresShells, WireOnTheShellsBorder_IsTheResultAndTheJournalFollowsTheLevel) {
  const WiresShellsRow& row = GetParam();
  configuration_.SetOrxLevel("Orx_Versionning_IntersectWireShell_Stabilization",
                             row.endingJournal ? KyrOrxVersionLevel_IntersectWS_EndingJournal
                                               : KyrOrxVersionLevel_IntersectWS_EndingJournal - 1);
  KyrOrxJournalList journal(&configuration_);
  KyrTopData data(&configuration_, &journal);
  KyrTopBooleanOperator op(&factory_, &data, nullptr);
  KyrTestBrep shells(factory_);
  shells.MakeOpenShell();
  KyrTestBrep wires(factory_);
  wires.MakeWire();
  KyrTestBrep target(factory_);
  if (row.creationBody) op.SetCreationBody(target.BodyItf());
  KyrBody* result = nullptr;
  EXPECT_EQ(
      OwedMemberMetBy([&] { result = op.IntersectWiresShells(wires.BodyItf(), shells.BodyItf()); }),
      "");
  ASSERT_NE(result, nullptr);
  if (row.creationBody) {
    EXPECT_EQ(result, target.BodyItf());
  }
  const std::vector<std::pair<KyrVqWire*, short>> built = WiresOf(result);
  ASSERT_EQ(built.size(), 1u);
  ExpectTheRun(built[0].first, kWireRun);

  std::vector<KyrOrxJournal*> children;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child))
    children.push_back(child);
  if (!row.endingJournal) {
    EXPECT_GT(children.size(), 0u);
    for (KyrOrxJournal* child : children)
      EXPECT_NE(child->CastToReportItem(), nullptr) << "the engine's reports, not nested";
    return;
  }
  ASSERT_EQ(children.size(), 1u) << "one nested journal and nothing beside it";
  KyrOrxJournalList* ending = children[0]->CastToReportList();
  ASSERT_NE(ending, nullptr);
  std::vector<KyrOrxJournalItem*> items;
  ending->CollectItems(items);
  EXPECT_GT(items.size(), 0u);
  KyrVqBody* vqResult = KyrOrxTopologyImpl::GetImplementVqBody(result);
  KyrListPtrKyrCell cells;
  vqResult->GetAllCells(cells, -1);
  for (KyrOrxJournalItem* item : items)
    for (int i = 1; i <= item->GetLastObjs().Size(); ++i)
      EXPECT_NE(cells.Locate(dynamic_cast<KyrCell*>(item->GetLastObjs()[i])), 0)
          << "a result of the ending journal is a cell of the result";
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WireIntersectWiresShells,
    ::testing::Values(WiresShellsRow{"BelowTheEndingJournal", false, false},
                      WiresShellsRow{"BelowTheEndingJournalIntoTheCreationBody", false, true},
                      WiresShellsRow{"EndingJournal", true, false},
                      WiresShellsRow{"EndingJournalIntoTheCreationBody", true, true}),
    [](const ::testing::TestParamInfo<WiresShellsRow>& info) { return info.param.name; });

}  // namespace

namespace {

// A wire interface bound to no implementation: no model wire stands behind it.
class UnboundWire : public KyrWire {
 public:
  KyrOrxObject* GetImpl(int) const override { return nullptr; }
  KyrOrxObject* GetBoundImplementation() const override { return nullptr; }
  int IsImplementationOfType(unsigned int) const override { return 0; }
  KyrOrxObject* GetImplementationForType(unsigned int) const override { return nullptr; }
  void InsertEdge(KyrEdge*, unsigned int, short) override {}
  int GetVertexRank(KyrVertex*) override { return -1; }
  KyrVertex* GetVertex(int) override { return nullptr; }
  void GetExtremities(KyrVertex**, KyrVertex**, KyrMathVector*, KyrMathVector*) override {}
  unsigned char IsClosed() override { return 0; }
  void ChangeClosureVertex(KyrVertex*) override {}
  unsigned char CheckWireSelfIntersection(KyrSurface*, KyrBody*) override { return 0; }
};

// A given wire without a model wire is a null report and the intersection answers no body, also
// when the operator has a creation body, which stays in the factory as it was.
TEST_F(WireIntersect, IntersectWiresShells_GivenWireWithoutModelWire_NullReportAndNoBody) {
  for (const bool creationBody : {false, true}) {
    SCOPED_TRACE(creationBody ? "creation body" : "no creation body");
    KyrOrxJournalList journal(&configuration_);
    KyrTopData data(&configuration_, &journal);
    KyrTopBooleanOperator op(&factory_, &data, nullptr);
    KyrTestBrep shells(factory_);
    shells.MakeOpenShell();
    KyrTestBrep wires(factory_);
    wires.MakeWire();
    KyrTestBrep target(factory_);
    if (creationBody) op.SetCreationBody(target.BodyItf());
    const int objects = factory_.Size();
    UnboundWire unbound;
    KyrOrxnullHooks::Reset();
    KyrBody* result = target.BodyItf();
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = op.IntersectWiresShells(wires.BodyItf(), shells.BodyItf(), &unbound);
              }),
              "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_EQ(factory_.Size(), objects) << "no body left behind, the creation body kept";
    EXPECT_EQ(target.BodyItf()->GetNbDomains(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
