// The sorting of merged edges into runs, the choice of their leaf curves and the merge of two
// merged edge curves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HashTableAssocIntList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrMapX.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

class KyrSubdMergedCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    wire_ = brep_.MakeWire();
    for (int i = 1; i <= wire_->GetNbCellUses(); ++i) edges_.push_back(wire_->GetCellImpl(i)->CastToEdge());
  }
  void TearDown() override {
    for (int i = 0; i < runs_.GetCount(); ++i) delete runs_[i];
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The runs found for the wire's edges of indices `chosen`, as lists of edge indices.
  std::vector<std::vector<int>> RunsOf(const std::vector<int>& chosen) {
    KyrSubdArrayVqEdgeP edges, loopEdges;
    for (int i : chosen) edges.Add(edges_[static_cast<std::size_t>(i)]);
    KyrSubdBooleanOperators::ClassifyMergedEdges(edges, loopEdges, runs_);
    EXPECT_EQ(loopEdges.GetCount(), 0);
    std::vector<std::vector<int>> found;
    for (int r = 0; r < runs_.GetCount(); ++r) {
      found.emplace_back();
      for (int k = 0; k < runs_[r]->GetCount(); ++k)
        for (std::size_t i = 0; i < edges_.size(); ++i)
          if (edges_[i] == (*runs_[r])[k]) found.back().push_back(static_cast<int>(i));
    }
    return found;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  std::vector<KyrVqEdge*> edges_;
  KyrSubdArrayArrayVqEdgePP runs_;
};

TEST_F(KyrSubdMergedCurvesTest, Classify_WireEdgesMakeRunsOfConsecutiveEdges) {
  ASSERT_EQ(edges_.size(), 3u);
  struct Row {
    const char* name;
    std::vector<int> chosen;
    std::vector<std::vector<int>> runs;
  };
  for (const Row& row : {Row{"whole wire", {2, 0, 1}, {{0, 1, 2}}},
                         Row{"two separate stretches", {0, 2}, {{0}, {2}}},
                         Row{"one inner edge", {1}, {{1}}}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RunsOf(row.chosen), row.runs);
    for (int i = 0; i < runs_.GetCount(); ++i) delete runs_[i];
    runs_.Reset();
  }
}

TEST_F(KyrSubdMergedCurvesTest, ChooseLeaves_ConsecutiveEdgesKeepToOneLeaf) {
  KyrSubdArrayVqEdgeP run;
  for (KyrVqEdge* edge : edges_) run.Add(edge);
  // One leaf each: every edge takes its own line.
  KyrSubdArrayCurveP curves, leaves;
  KyrSubdBooleanOperators::ChooseLeafCurvesOfEdges(run, curves, leaves);
  ASSERT_EQ(leaves.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(curves[i], edges_[static_cast<std::size_t>(i)]->GetCurve());
    ASSERT_NE(leaves[i], nullptr);
    EXPECT_EQ(dynamic_cast<KyrEdgeCurve*>(leaves[i]), nullptr);  // a leaf, not an edge curve
  }
  EXPECT_NE(leaves[0], leaves[1]);
  EXPECT_NE(leaves[1], leaves[2]);

  // The first edge also lies on a second line B that no following edge holds: it takes its
  // first leaf, and the others keep theirs.
  KyrCurve* first = leaves[0];
  KyrLine* second = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_TRUE(edges_[0]->GetCurve()->AddCurve(second));
  KyrSubdArrayCurveP curves2, leaves2;
  KyrSubdBooleanOperators::ChooseLeafCurvesOfEdges(run, curves2, leaves2);
  ASSERT_EQ(leaves2.GetCount(), 3);
  EXPECT_EQ(leaves2[0], first);
  EXPECT_EQ(leaves2[1], leaves[1]);
  EXPECT_EQ(leaves2[2], leaves[2]);
}

TEST_F(KyrSubdMergedCurvesTest, MergeMergedCurves_AddsMissingCurvesOnceAndRemovesSource) {
  SetFactory(&factory_);
  KyrLine* a = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* b = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* target = factory_.CreateEdgeCurve(a);
  KyrEdgeCurve* source = factory_.CreateEdgeCurve(a);
  ASSERT_TRUE(source->AddCurve(b));
  ASSERT_EQ(source->GetNumberOfCurves(), 2);
  KyrSubdBooleanOperators::MergeMergedCurves(target, source);
  ASSERT_EQ(target->GetNumberOfCurves(), 2);
  EXPECT_EQ(target->GetCurve(1), a);
  EXPECT_EQ(target->GetCurve(2), b);
  EXPECT_THROW(KyrSubdBooleanOperators::MergeMergedCurves(target, target), KyrSubdInternalError);
  EXPECT_THROW(KyrSubdBooleanOperators::MergeMergedCurves(target, nullptr), KyrSubdInternalError);
}

// The exported form opens a session of its own and closes it on every road; the wire edges go
// to the run computation.
TEST_F(KyrSubdMergedCurvesTest, MergedCurvesSimplify_OwnSessionClosedOnEveryRoad) {
  KyrSoftwareConfiguration configuration;
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  KyrListPtrKyrCell none, wireEdges;
  // A frozen body is never changed in place: the result is a copy even without edges.
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen body" : "body not frozen");
    if (frozen)
      brep_.Body()->SetStateBits(KyrOrxObject::kFrozen1);
    else
      brep_.Body()->ClearStateBits(KyrOrxObject::kFrozen1 | KyrOrxObject::kFrozen2);
    KyrBody* result = KyrSubdBooleanOperators::MergedCurvesSimplify(brep_.BodyItf(), none,
                                                                   nullptr, &configuration, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result == brep_.BodyItf(), !frozen);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  }
  brep_.Body()->ClearStateBits(KyrOrxObject::kFrozen1);

  for (KyrVqEdge* edge : edges_) wireEdges.Append(static_cast<KyrCell*>(edge->GetInterface()));
  // The wire's curves are already as simple as their edges need: the run changes nothing.
  EXPECT_EQ(KyrSubdBooleanOperators::MergedCurvesSimplify(brep_.BodyItf(), wireEdges, nullptr,
                                                          &configuration, 0),
            brep_.BodyItf());
  EXPECT_EQ(std::string(KyrNotYetBuiltHooks::MembersMet()), "");
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_THROW(KyrSubdBooleanOperators::MergedCurvesSimplify(nullptr, none, nullptr,
                                                             &configuration, 0),
               KyrSubdInternalError);
}

// The completion of a selection inside a web: the edges that the labels leave unlabelled, or
// that the growth leaves unselected.
TEST_F(KyrSubdMergedCurvesTest, WebSelection_UnlabelledOrUnselectedEdgesAreAdded) {
  KyrListPtrKyrCell group, picked;
  for (KyrVqEdge* edge : edges_) group.Append(static_cast<KyrCell*>(edge->GetInterface()));
  picked.Append(group[1]);
  KyrListPtrOf<KyrListPtrKyrCell> web, selection;
  web.Append(&group);
  selection.Append(&picked);
  selection.Append(nullptr);  // a missing group of the selection is allowed
  HashTableAssocIntList labels;

  struct Row {
    const char* name;
    int level;
    int added;
  };
  for (const Row& row :
       {Row{"labels of the web groups", -1, 0},
        Row{"growth from the selection",
            KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion - 1, 2}}) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = row.level < 0
                                                  ? new KyrSoftwareConfiguration()
                                                  : new KyrSoftwareConfiguration(row.level);
    KyrCellHashTable output;
    KyrSubdBooleanOperators::GetEdgesToCompleteWebSelection(configuration, web, selection, output,
                                                            labels);
    EXPECT_EQ(output.Size(), row.added);
    EXPECT_FALSE(output.Locate(group[1]));
    configuration->Release();
  }
  KyrListPtrOf<KyrListPtrKyrCell> broken;
  broken.Append(nullptr);
  KyrSoftwareConfiguration configuration;
  KyrCellHashTable output;
  EXPECT_THROW(KyrSubdBooleanOperators::GetEdgesToCompleteWebSelection(&configuration, broken,
                                                                       selection, output, labels),
               KyrSubdInternalError);
}

// Model cells without intersection edges give none.
TEST_F(KyrSubdMergedCurvesTest, IntersectionEdges_NoneAroundPlainCells) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrListPtrKyrEdge found;
  KyrSubdBooleanOperators::GetIntersectionEdgesOnShell(dynamic_cast<KyrShell*>(shell->GetInterface()),
                                                       found);
  EXPECT_EQ(found.Size(), 0);
  EXPECT_THROW(KyrSubdBooleanOperators::GetIntersectionEdgesOnShell(nullptr, found),
               KyrSubdInternalError);

  // A wire edge is no intersection edge lying on a face.
  KyrSubdEdge* engine = edges_[0]->GetSubdEdges()[0];
  ASSERT_TRUE(engine);
  EXPECT_FALSE(KyrSubdBooleanOperators::IsConfusedDanglingIntersectionEdge(engine));
}

}  // namespace

namespace {

// Two consecutive edges of a wire on the x axis, each on a merged edge curve of its own line, to which
// other lines of the axis are added. The first edge, with leaves {A, B}, keeps both while the
// next edge holds both and so takes its first leaf A, which the next keeps by continuity; when
// the next edge holds only B of them, the first takes B.
TEST(KyrSubdChooseLeaves, TheCommonLeavesOfTheRunDecide) {
  struct Row {
    const char* name;
    bool secondHoldsA;
    bool expectA;
  };
  const Row rows[] = {{"the next edge holds A and B", true, true},
                      {"the next edge holds B only", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* second = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(first, 1);
    wire->AddCellImpl(second, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    ASSERT_EQ(first->GetSubdEdgesCount(), 1);
    ASSERT_EQ(second->GetSubdEdgesCount(), 1);
    KyrSubdArrayVqEdgeP run;
    run.Add(first);
    run.Add(second);
    KyrSubdArrayCurveP own, ownLeaves;
    KyrSubdBooleanOperators::ChooseLeafCurvesOfEdges(run, own, ownLeaves);
    ASSERT_EQ(ownLeaves.GetCount(), 2);
    KyrCurve* a = ownLeaves[0];  // the first edge's own line
    KyrLine* b = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_TRUE(first->GetCurve()->AddCurve(b));
    const KyrMapX shifted(1, 1);  // the second edge starts where the lines reach parameter 1
    if (row.secondHoldsA) {
      ASSERT_TRUE(second->GetCurve()->AddCurve(a, shifted));
    }
    ASSERT_TRUE(second->GetCurve()->AddCurve(b, shifted));
    KyrSubdArrayCurveP curves, leaves;
    KyrSubdBooleanOperators::ChooseLeafCurvesOfEdges(run, curves, leaves);
    ASSERT_EQ(leaves.GetCount(), 2);
    KyrCurve* expected = row.expectA ? a : static_cast<KyrCurve*>(b);
    EXPECT_EQ(leaves[0], expected);
    EXPECT_EQ(leaves[1], expected);
  }
}

}  // namespace

namespace {

// An edge of the closed cube has two engine edges, both on loops with p-curves: a loop edge, in
// no run.
TEST(KyrSubdClassifyMergedEdges, ACubeEdgeIsALoopEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
  KyrSubdArrayVqEdgeP edges, loopEdges;
  KyrSubdArrayArrayVqEdgePP runs;
  edges.Add(edge);
  KyrSubdBooleanOperators::ClassifyMergedEdges(edges, loopEdges, runs);
  ASSERT_EQ(loopEdges.GetCount(), 1);
  EXPECT_EQ(loopEdges[0], edge);
  EXPECT_EQ(runs.GetCount(), 0);
  for (int i = 0; i < runs.GetCount(); ++i) delete runs[i];
}

// A cube edge gets a simplified curve. In a body not frozen the edge is updated in place and the
// body itself is the result; in a frozen body the body and its edge keep their curve and the
// result is a new body, whose copy of the edge got the new curve.
TEST(KyrSubdMergedCurvesSimplify, AFrozenBodyIsCopiedAndTheCopyUpdated) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen body" : "body not frozen");
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrEdgeCurve* before = edge->GetCurve();
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
    if (frozen) brep.Body()->Freeze();
    KyrSoftwareConfiguration configuration;
    KyrBody* result = KyrSubdBooleanOperators::MergedCurvesSimplify(brep.BodyItf(), cells,
                                                                   nullptr, &configuration, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result == brep.BodyItf(), !frozen);
    if (!frozen) {
      EXPECT_NE(edge->GetCurve(), before) << "updated in place";
      continue;
    }
    EXPECT_EQ(edge->GetCurve(), before) << "the frozen body's edge is left alone";
    auto* copy = static_cast<KyrVqBody*>(result->GetImpl());
    ASSERT_NE(copy, nullptr);
    KyrListPtrKyrCell copies;
    copy->GetAllCells(copies, 1);
    int changed = 0;
    for (int i = 1; i <= copies.Size(); ++i) {
      KyrVqEdge* other = KyrOrxTopologyImpl::GetImplementVqEdge(copies[i]);
      ASSERT_NE(other, edge);
      if (other && other->GetCurve() != before) ++changed;
    }
    EXPECT_EQ(copies.Size(), 12);
    EXPECT_GE(changed, 1);
  }
}

// A frozen cube edge in a body not frozen: the body duplicates the edge into itself, the copy
// gets the new curve and the frozen edge keeps its own; the body itself is the result.
TEST(KyrSubdMergedCurvesSimplify, AFrozenEdgeIsCopiedInItsOwnBody) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* before = edge->GetCurve();
  KyrListPtrKyrCell cells;
  cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSoftwareConfiguration configuration;
  EXPECT_EQ(KyrSubdBooleanOperators::MergedCurvesSimplify(brep.BodyItf(), cells, nullptr,
                                                          &configuration, 0),
            brep.BodyItf());
  EXPECT_EQ(edge->GetCurve(), before);
  KyrListPtrKyrCell edges;
  brep.Body()->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 12);
  int changed = 0;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* other = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    EXPECT_NE(other, edge) << "the copy stands in the body for the frozen edge";
    if (other && other->GetCurve() != before) ++changed;
  }
  EXPECT_GE(changed, 1);
}

}  // namespace
