// The gap records of shells, edge domains and vertices: what a record answers before and after
// it is computed, and the largest per-edge gap of a vertex.

#include <gtest/gtest.h>

#include <functional>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdSettings.h"
#include "KyrSubdShellGapData.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexGapData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNotProvided = 0x20001;
constexpr unsigned kNotOffered = 0x20002;

class KyrSubdGapDataTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdGapDataTest, VertexRecord_WithoutBoundingVertexHasNoEdgeGap) {
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdVertexGapData record(vertex, nullptr);
  EXPECT_EQ(record.GetGap(), -1.0);
  EXPECT_EQ(record.GetVertex(), vertex);
  EXPECT_EQ(record.IsGapWithinTolerance(), 1);
  EXPECT_EQ(CodeOf([&] { record.IsStoredGapUpToDate(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { record.GetMaxEdgeGap(nullptr, nullptr); }), kAbort);  // not collected

  record.CollectEdgeGaps();
  ASSERT_NE(record.GetEdges(), nullptr);
  EXPECT_EQ(record.GetEdges()->GetCount(), 0);
  EXPECT_EQ(record.GetMaxEdgeGap(nullptr, nullptr), 0.0);
  KyrSubdArrayVqEdgeP edges;
  KyrSubdArrayReal gaps;
  EXPECT_EQ(record.GetMaxEdgeGap(&edges, &gaps), 0.0);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(gaps.GetCount(), 0);
  // Both outputs or neither.
  EXPECT_EQ(CodeOf([&] { record.GetMaxEdgeGap(&edges, nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { record.GetMaxEdgeGap(nullptr, &gaps); }), kAbort);

  KyrSubdVertexGapData orphan(nullptr, nullptr);
  EXPECT_EQ(CodeOf([&] { orphan.CollectEdgeGaps(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { orphan.ComputeGap(); }), kAbort);
}

// The vertex record answers its gap through its own type; through the gap record's virtual slot
// it refuses like every record that does not offer it.
TEST_F(KyrSubdGapDataTest, VertexRecord_KeepsTheGapRecordsRefusingComputeGap) {
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdVertexGapData record(vertex, nullptr);
  KyrSubdGapData& base = record;
  EXPECT_EQ(CodeOf([&] { base.ComputeGap(0); }), kNotOffered);
  EXPECT_EQ(record.GetGap(), -1.0);
  EXPECT_EQ(record.ComputeGap(), vertex->ComputeGap());
  EXPECT_EQ(record.GetGap(), vertex->ComputeGap());
}

TEST_F(KyrSubdGapDataTest, VertexRecord_SkipsOccurrencesThatAreNoBoundingVertices) {
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdTest::OccurrenceOf<KyrSubdVertex> occurrence("V", 0);
  vertex->GetSubdVertices().Add(&occurrence);
  KyrSubdVertexGapData record(vertex, nullptr);
  record.CollectEdgeGaps();
  EXPECT_EQ(record.GetMaxEdgeGap(nullptr, nullptr), 0.0);
  vertex->GetSubdVertices().Add(nullptr);  // a null occurrence is refused
  EXPECT_EQ(CodeOf([&] { record.CollectEdgeGaps(); }), kAbort);
  vertex->GetSubdVertices().RemoveAllFrom(0);
}

TEST_F(KyrSubdGapDataTest, ShellRecord_NeedsAShellOrAnEdgeDomainAndStartsEmptyEachTime) {
  KyrSubdShellGapData none(static_cast<KyrVqShell*>(nullptr));
  EXPECT_EQ(CodeOf([&] { none.ComputeGap(0); }), kNotProvided);
  EXPECT_EQ(none.GetFirstValue(), 0.0);
  EXPECT_EQ(CodeOf([&] { none.IsGapWithinTolerance(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { none.GetVertex(); }), kNotOffered);

  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdShellGapData record(shell);
  EXPECT_EQ(record.GetGap(), -1.0);
  EXPECT_EQ(record.GetEdgeGapData(), nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(record.ComputeGap(0), 0.0);  // a shell without faces has no gap
    ASSERT_NE(record.GetEdgeGapData(), nullptr);
    EXPECT_EQ(record.GetEdgeGapData()->GetCount(), 0);
    ASSERT_NE(record.GetVertexGapData(), nullptr);
    EXPECT_EQ(record.GetVertexGapData()->GetCount(), 0);
  }
  record.Clear();
  EXPECT_EQ(record.GetEdgeGapData(), nullptr);
  EXPECT_EQ(record.GetVertexGapData(), nullptr);
}

// At a corner of the closed unit cube every model edge is used by two faces, so each one is
// reached through two bounding vertices: it is listed once, with its gap.
TEST_F(KyrSubdGapDataTest, VertexRecord_AnEdgeReachedThroughTwoBoundingVerticesIsListedOnce) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqVertex* corner = brep.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_GE(corner->GetSubdVertices().GetCount(), 6);
  for (KyrVqShell* shell : {static_cast<KyrVqShell*>(nullptr), cube.shells[0]}) {
    SCOPED_TRACE(shell ? "in the cube's shell" : "without shell");
    KyrSubdVertexGapData record(corner, shell);
    record.CollectEdgeGaps();
    KyrSubdArrayVqEdgeP edges;
    KyrSubdArrayReal gaps;
    EXPECT_GE(record.GetMaxEdgeGap(&edges, &gaps), 0.0);
    ASSERT_EQ(edges.GetCount(), 3);
    ASSERT_EQ(gaps.GetCount(), 3);
    for (const KyrMathPoint& far :
         {KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 1)}) {
      KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), far);
      int found = 0;
      for (int i = 0; i < edges.GetCount(); ++i) found += edges[i] == edge;
      EXPECT_EQ(found, 1);
    }
  }
}

// A shell record computed twice on the cube's shell holds the second computation's records
// only: the arrays are made anew, not appended to.
TEST_F(KyrSubdGapDataTest, ShellRecord_ComputedTwiceOnACube_HoldsOneComputation) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdShellGapData record(cube.shells[0]);
  ForgetOwedMembersMet();
  SetFactory(&factory_);  // the gaps are measured with the engine's factory
  const double first = record.ComputeGap(0);
  ASSERT_TRUE(NoOwedMemberMet());
  ASSERT_NE(record.GetEdgeGapData(), nullptr);
  ASSERT_NE(record.GetVertexGapData(), nullptr);
  const int edgeRecords = record.GetEdgeGapData()->GetCount();
  const int vertexRecords = record.GetVertexGapData()->GetCount();
  ASSERT_GT(edgeRecords + vertexRecords, 0) << "the cube gives records to compare";
  EXPECT_EQ(record.ComputeGap(0), first);
  EXPECT_EQ(record.GetGap(), first);
  EXPECT_EQ(record.GetEdgeGapData()->GetCount(), edgeRecords);
  EXPECT_EQ(record.GetVertexGapData()->GetCount(), vertexRecords);
  KyrSubdSettingsHooks::Reset();
}
