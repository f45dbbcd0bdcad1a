// The intersection of the shells of two bodies: bodies apart give no result and leave nothing
// in the factory; crossing boxes give the closed wire where their boundaries meet.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class KyrIntersectShellsTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrBody* Run(KyrShell* firstShell = nullptr, KyrListPtrListPOfKyrEdge* lists = nullptr) {
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    return t.IntersectShells(a_.BodyItf(), b_.BodyItf(), firstShell, nullptr, 1, lists);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

TEST_F(KyrIntersectShellsTest, BodiesApartGiveNoResult) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid far = b_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  const int before = factory_.Size();
  KyrListPtrListPOfKyrEdge lists;
  EXPECT_EQ(Run(nullptr, &lists), nullptr);
  EXPECT_EQ(lists.Size(), 0) << "no confusion, no list";
  EXPECT_EQ(factory_.Size(), before) << "the empty result leaves the factory";
  EXPECT_TRUE(NoOwedMemberMet());
  // One shell of the first body against every shell of the second: the same.
  KyrShell* shell = static_cast<KyrShell*>(far.shells[0]->GetInterface());
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(t.IntersectShells(b_.BodyItf(), a_.BodyItf(), shell, nullptr, 1, nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrIntersectShellsTest, CrossingBoxesGiveTheClosedWireOfTheirIntersection) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  const int bodies = KyrTestBodiesIn(factory_);
  KyrBody* result = nullptr;
  result = Run();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  // The two boundaries meet along six segments, two on each of the three faces of the first
  // box that enter the second: one closed wire.
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrListPtrKyrCell faces, edges, vertices;
  result->GetAllCells(faces, 2);
  result->GetAllCells(edges, 1);
  result->GetAllCells(vertices, 0);
  EXPECT_EQ(faces.Size(), 0);
  EXPECT_EQ(edges.Size(), 6);
  EXPECT_EQ(vertices.Size(), 6);
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
}

TEST_F(KyrIntersectShellsTest, EveryShellOfABodyOfTwoBoxesTakesPart) {
  // The first body holds two boxes; only the first crosses the box of the second body.
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  a_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  KyrBody* result = Run();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrListPtrKyrCell edges;
  result->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 6);
}

TEST_F(KyrIntersectShellsTest, MissingBodyOrSharedShellsAreTheInternalError) {
  KyrTestBrep::Solid cube = a_.MakeClosedCube();
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(nullptr, a_.BodyItf(), nullptr, nullptr, 1, nullptr); }));
  KyrShell* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  const int before = factory_.Size();
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(a_.BodyItf(), a_.BodyItf(), shell, shell, 1, nullptr); }));
  EXPECT_EQ(factory_.Size(), before) << "the result body is removed";
}

// One shell of each body: the short form builds the wires into a new body, the full form hands
// the chains back when it does not build them, and a given result body is never removed.
class KyrIntersectTwoShellsTest : public KyrIntersectShellsTest {
 protected:
  static KyrShell* ShellOf(const KyrTestBrep::Solid& solid) {
    return static_cast<KyrShell*>(solid.shells[0]->GetInterface());
  }
};

TEST_F(KyrIntersectTwoShellsTest, CrossingShells_WiresBuiltOrChainsHandedBack) {
  KyrTestBrep::Solid first = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second =
      b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  {
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    const int bodies = KyrTestBodiesIn(factory_);
    KyrBody* result =
        t.IntersectShells(ShellOf(first), ShellOf(second), a_.BodyItf(), b_.BodyItf(), 1);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
    ASSERT_EQ(result->GetNbDomains(), 1) << "one closed wire";
    KyrListPtrKyrCell edges, vertices;
    result->GetAllCells(edges, 1);
    result->GetAllCells(vertices, 0);
    EXPECT_EQ(edges.Size(), 6);
    EXPECT_EQ(vertices.Size(), 6);
  }
}

TEST_F(KyrIntersectTwoShellsTest, FullForm_WithoutBuildingHandsTheChainToTheCaller) {
  KyrTestBrep::Solid first = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second =
      b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  int count = 0;
  KyrEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* chainValues = nullptr;
  KyrBody* result = t.IntersectShells(ShellOf(first), ShellOf(second), a_.BodyItf(), b_.BodyItf(),
                                      0, 1, &count, &edges, &edgeCounts, &chainValues, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr) << "the full form keeps its body, built or not";
  EXPECT_EQ(result->GetNbDomains(), 0) << "no wire is built";
  ASSERT_EQ(count, 1);
  ASSERT_NE(edges, nullptr);
  ASSERT_NE(edgeCounts, nullptr);
  EXPECT_EQ(edgeCounts[0], 6);
  for (int i = 0; i < edgeCounts[0]; ++i) EXPECT_NE(edges[i], nullptr) << i;
  delete[] edges;
  delete[] edgeCounts;
  delete[] chainValues;
}

// Only the face x = 1 of the first box is listed: the intersection keeps to it, and its two
// segments with the second box are all that is built.
TEST_F(KyrIntersectTwoShellsTest, FacesListed_OnlyTheyAreIntersected) {
  KyrTestBrep::Solid first = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second =
      b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrFace faces1;
  faces1.Append(static_cast<KyrFace*>(first.faces[5]->GetInterface()));
  KyrBody* result =
      t.IntersectShells(ShellOf(first), ShellOf(second), a_.BodyItf(), b_.BodyItf(), 1, 1, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, &faces1, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell edges;
  result->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 2);
}

TEST_F(KyrIntersectTwoShellsTest, ShellsApart_ShortFormLeavesNothing) {
  KyrTestBrep::Solid first = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid far = b_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  const int before = factory_.Size();
  EXPECT_EQ(t.IntersectShells(ShellOf(first), ShellOf(far), a_.BodyItf(), b_.BodyItf(), 1),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(factory_.Size(), before) << "the empty body leaves the factory";
}

TEST_F(KyrIntersectTwoShellsTest, RefusedOperands_AreTheInternalErrorAndKeepTheGivenResult) {
  KyrTestBrep::Solid first = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second =
      b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(nullptr, ShellOf(second), a_.BodyItf(), b_.BodyItf(), 1); }));
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(ShellOf(first), ShellOf(second), a_.BodyItf(), nullptr, 1); }));
  // The result given is the first operand while the second is another body.
  const int bodies = KyrTestBodiesIn(factory_);
  int count = 0;
  EXPECT_TRUE(EndsInTheEngineInternalError([&] {
    t.IntersectShells(ShellOf(first), ShellOf(second), a_.BodyItf(), b_.BodyItf(), 1, 1, &count,
                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, a_.BodyItf());
  }));
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "the given result stays in the factory";
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
  // Two shells of one body that share their cells.
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(ShellOf(first), ShellOf(first), a_.BodyItf(), a_.BodyItf(), 1); }));
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "the body made for the run is removed";
}

}  // namespace

namespace {

// The first body holds two boxes that both cross the box of the second body: every shell of
// the first body gives its wire, and with the first box's shell given, only that shell meets the
// second body and its wire alone is built (the same bodies made again, since a run leaves its
// cuttings on the operands).
TEST_F(KyrIntersectShellsTest, FirstShellGiven_OnlyItMeetsTheOtherBody) {
  auto make = [](KyrTestBrep& first, KyrTestBrep& second) {
    KyrTestBrep::Solid low = first.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    first.MakeClosedBox(KyrMathPoint(0, 0, 2), KyrMathPoint(1, 1, 3));
    second.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 2.5));
    return static_cast<KyrShell*>(low.shells[0]->GetInterface());
  };
  make(a_, b_);
  KyrTestBrep c(factory_), d(factory_);
  KyrShell* low = make(c, d);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  struct Row {
    const char* name;
    KyrBody* result;
    int wires, edges;
  };
  const Row rows[] = {
      {"every shell", t.IntersectShells(a_.BodyItf(), b_.BodyItf(), nullptr, nullptr, 1, nullptr),
       2, 12},
      {"the low box's shell", t.IntersectShells(c.BodyItf(), d.BodyItf(), low, nullptr, 1, nullptr),
       1, 6},
  };
  EXPECT_TRUE(NoOwedMemberMet());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.result, nullptr);
    KyrListPtrKyrCell edges;
    row.result->GetAllCells(edges, 1);
    EXPECT_EQ(row.result->GetNbDomains(), row.wires);
    EXPECT_EQ(edges.Size(), row.edges);
  }
}

// The top face of the first box and the bottom face of the second lie on each other over the
// square [0.5, 1]^2 of z = 1: each confused face gets a list of the result edges around it, in
// loop order (each edge meets the next one).
TEST_F(KyrIntersectShellsTest, EdgeLists_OneListPerConfusedFace) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 1), KyrMathPoint(1.5, 1.5, 2));
  KyrListPtrListPOfKyrEdge lists;
  KyrBody* result = Run(nullptr, &lists);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(lists.Size(), 2);
  KyrListPtrKyrCell edges;
  result->GetAllCells(edges, 1);
  for (int i = 1; i <= lists.Size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(lists[i], nullptr);
    EXPECT_EQ(lists[i]->Size(), 4);
    for (int k = 1; k <= lists[i]->Size(); ++k) {
      KyrEdge* edge = (*lists[i])[k];
      EXPECT_TRUE(edges.Locate(edge)) << k;
      KyrEdge* next = (*lists[i])[k % lists[i]->Size() + 1];
      KyrVertex* ends[2] = {nullptr, nullptr};
      KyrVertex* nextEnds[2] = {nullptr, nullptr};
      edge->GetVertices(&ends[0], &ends[1]);
      next->GetVertices(&nextEnds[0], &nextEnds[1]);
      EXPECT_TRUE(ends[0] == nextEnds[0] || ends[0] == nextEnds[1] || ends[1] == nextEnds[0] ||
                  ends[1] == nextEnds[1])
          << k;
    }
  }
  for (int i = 1; i <= lists.Size(); ++i) delete lists[i];
}

}  // namespace

namespace {

// Two crossing boxes of one body, intersected with that body given as the result: their wire
// is built into the same body, beside the two boxes.
TEST_F(KyrIntersectTwoShellsTest, ResultIsBothOperands_TheWireGoesIntoThatBody) {
  KyrTestBrep::Solid first = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second =
      a_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  const int domains = a_.BodyItf()->GetNbDomains();
  const int bodies = KyrTestBodiesIn(factory_);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrBody* result =
      t.IntersectShells(ShellOf(first), ShellOf(second), a_.BodyItf(), a_.BodyItf(), 1, 1,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        a_.BodyItf());
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(result, a_.BodyItf());
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  ASSERT_EQ(a_.BodyItf()->GetNbDomains(), domains + 1);
  KyrWire* wire = dynamic_cast<KyrWire*>(a_.BodyItf()->GetDomain(domains + 1));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetNbCellUses(), 6);
  EXPECT_TRUE(wire->IsClosed());
}

}  // namespace
