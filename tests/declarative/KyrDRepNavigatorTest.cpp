// The representation navigator over a box's live body whose six faces are six cell manifolds:
// its lists of sub-navigators, the neighbourhood of a face, the common borders of two faces,
// the corners of a face's border, edge packets, bounding cells and smoothness.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "KyrBaseUnknown.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "live/KyrLiveBody.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathPoint.h"
#include "KyrNavigatorPseudoVertex.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* Of(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

class KyrDRepNavigatorTest : public KyrBoxLabelFixture {
 protected:
  void SetUp() override {
    KyrBoxLabelFixture::SetUp();
    navigator_ = std::make_unique<KyrDRepNavigator>(data_, live_);
  }
  // The cell manifold of face `i` of the cube (order z = 0, z = 1, y = 0, y = 1, x = 0, x = 1).
  KyrCellManifold* Manifold(size_t i) const {
    return live_->GetCellManifoldFromCell(Of(solid_.faces[i]));
  }
  // The edge at the two corners of the unit cube.
  KyrEdge* EdgeAt(const KyrMathPoint& from, const KyrMathPoint& to) {
    return dynamic_cast<KyrEdge*>(brep_.Edge(from, to)->GetInterface());
  }
  KyrVertex* VertexAt(const KyrMathPoint& at) {
    return dynamic_cast<KyrVertex*>(brep_.Vertex(at)->GetInterface());
  }

  KyrTopData data_;
  std::unique_ptr<KyrDRepNavigator> navigator_;
};

// ---- Construction and lists.

TEST_F(KyrDRepNavigatorTest, ListsOfABoxWithoutFeatures_AreEmptyAndBuiltOnce) {
  EXPECT_EQ(navigator_->GetAsDRepNavigator(), navigator_.get());
  EXPECT_FALSE(navigator_->LiveBodyHasPatterns());
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  EXPECT_EQ(navigator_->GetCellManifoldPatternNavigators(patterns), KYR_S_OK);
  EXPECT_EQ(patterns.Size(), 0);
  KyrListPtrKyrManifoldRibbonNavigator ribbons;
  EXPECT_EQ(navigator_->GetManifoldRibbonNavigators(ribbons), KYR_S_OK);
  EXPECT_EQ(ribbons.Size(), 0);
  EXPECT_EQ(navigator_->GetDraftManifoldNavigators().Size(), 0);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  EXPECT_EQ(navigator_->GetCellManifoldOffsetNavigators(offsets), KYR_S_OK);
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusions;
  EXPECT_EQ(navigator_->GetCellManifoldExtrusionNavigators(extrusions), KYR_S_OK);
  KyrListPtrKyrAdvancedStampNavigator stamps;
  EXPECT_EQ(navigator_->GetAdvancedStampNavigators(stamps), KYR_S_OK);
  KyrListPtrKyrGMTessformButtonNavigator buttons;
  EXPECT_EQ(navigator_->GetButtonManifoldNavigators(buttons), KYR_S_OK);
  KyrListPtrKyrCellManifoldGroupNavigator groups;
  EXPECT_EQ(navigator_->GetGroupNavigators(groups), KYR_S_OK);
  EXPECT_EQ(offsets.Size() + extrusions.Size() + stamps.Size() + buttons.Size() + groups.Size(),
            0);
  // A fillet made after the ribbon list was built does not enter it: the list is a snapshot.
  KyrListPtrKyrCellManifold one;
  one.Append(Manifold(0));
  KyrListPtrKyrCellManifold contexts[2];
  live_->CreateBoneFillet()->Init(one, contexts, 2.0);
  EXPECT_EQ(navigator_->GetManifoldRibbonNavigators(ribbons), KYR_S_OK);
  EXPECT_EQ(ribbons.Size(), 0);
  KyrDRepNavigator fresh(data_, live_);
  EXPECT_EQ(fresh.GetManifoldRibbonNavigatorsItf(ribbons), KYR_S_OK);
  EXPECT_EQ(fresh.GetManifoldRibbonNavigatorsItf(ribbons), KYR_S_OK);
  ASSERT_EQ(ribbons.Size(), 2);  // appended twice, the same navigator
  EXPECT_EQ(ribbons[1], ribbons[2]);
  KyrListPtrKyrManifoldRibbonNavigator specific;
  EXPECT_EQ(fresh.GetSpecificManifoldRibbonNavigatorsItf(Manifold(0), specific), KYR_S_OK);
  EXPECT_EQ(specific.Size(), 1);
  EXPECT_EQ(fresh.GetSpecificManifoldRibbonNavigatorsItf(Manifold(1), specific), KYR_S_OK);
  EXPECT_EQ(specific.Size(), 1);
}

TEST_F(KyrDRepNavigatorTest, WithoutLiveBody_BuildersAnswerEmptyAndForwardersRaise) {
  KyrDRepNavigator navigator(data_, nullptr);
  EXPECT_EQ(navigator.GetLiveBody(), nullptr);
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusions;
  EXPECT_EQ(navigator.CreateCellManifoldExtrusionNavigators(extrusions), KYR_S_OK);
  KyrListPtrKyrManifoldRibbonNavigator drafts;
  EXPECT_EQ(navigator.GetDraftManifoldNavigatorsItf(drafts), KYR_S_OK);
  EXPECT_EQ(drafts.Size(), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  EXPECT_THROW(navigator.GetCellManifoldGroups(groups), KyrTopOpInError);
  KyrListPtrKyrCellManifoldGroupNavigator groupNavigators;
  EXPECT_THROW(navigator.CreateGroupNavigators(groupNavigators), KyrTopOpInError);
  int reason = 0;
  EXPECT_THROW(navigator.IsOutdated(nullptr, nullptr, reason), KyrTopOpInError);
  EXPECT_FALSE(KyrDRepNavigator::IsOutdated(nullptr, nullptr, nullptr, reason));
  EXPECT_EQ(KyrDRepNavigator::GetDRepOptions(nullptr), nullptr);
  EXPECT_EQ(KyrDRepNavigator::GetGroupLayerFromCellManifoldGroup(nullptr), nullptr);
  KyrMathPoint point(0, 0, 0);
  EXPECT_EQ(navigator.GetHVertexPosition(nullptr, point), KYR_E_FAIL);
  EXPECT_EQ(navigator.ComputeAdjacentElements(0, 0, 0), KYR_E_FAIL);
  EXPECT_EQ(KyrCreateDRepNavigatorInterface(nullptr, nullptr), nullptr);
}

TEST_F(KyrDRepNavigatorTest, CreationFunction_FindsTheBodysLiveBody) {
  std::unique_ptr<KyrDRepNavigator> made(
      KyrCreateDRepNavigatorInterface(nullptr, brep_.BodyItf()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetLiveBody(), live_);
}

// ---- Adjacency.

TEST_F(KyrDRepNavigatorTest, AdjacentElements_OfAFace_ByFlags) {
  // The face z = 0 touches the four side faces along sharp edges.
  navigator_->SetCellManifold(Manifold(0), nullptr);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(0, 0, 0), KYR_S_OK);
  KyrListPtrKyrCellManifold adjacent;
  navigator_->GetCellManifolds(adjacent);
  EXPECT_EQ(adjacent.Size(), 4);
  for (size_t side = 2; side < 6; ++side) EXPECT_NE(adjacent.Locate(Manifold(side)), 0) << side;
  EXPECT_EQ(adjacent.Locate(Manifold(1)), 0);
  // Across smooth borders only: none on a box.
  ASSERT_EQ(navigator_->ComputeAdjacentElements(1, 0, 0), KYR_S_OK);
  navigator_->GetCellManifolds(adjacent);
  EXPECT_EQ(adjacent.Size(), 0);
  // Common edges are refused in the ignore-bone mode without the smooth flag.
  EXPECT_EQ(navigator_->ComputeAdjacentElements(0, 1, 0), KYR_E_FAIL);
  // Without the mode: every neighbour with its common edge and the edge's middle.
  navigator_->SetIgnoreBoneManifoldsMode(0);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(0, 1, 0), KYR_S_OK);
  navigator_->GetCellManifolds(adjacent);
  KyrListPtrKyrEdge edges;
  navigator_->GetEdges(edges);
  KyrListValKyrMathPoint points;
  navigator_->GetMathPoints(points);
  ASSERT_EQ(adjacent.Size(), 4);
  ASSERT_EQ(edges.Size(), 4);
  ASSERT_EQ(points.Size(), 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(points[i].GetZ(), 0.0, 1e-9);
    // The middle of a bottom edge has one coordinate 0.5 and the other 0 or 1.
    const double x = points[i].GetX();
    const double y = points[i].GetY();
    EXPECT_TRUE((std::abs(x - 0.5) < 1e-9) != (std::abs(y - 0.5) < 1e-9)) << i;
  }
}

TEST_F(KyrDRepNavigatorTest, AdjacentElements_OfACell) {
  // An edge: its two faces' cell manifolds; a vertex: the three faces' cell manifolds.
  KyrEdge* edge = EdgeAt(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  navigator_->SetCell(edge);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(1, 1, 1), KYR_S_OK);  // flags unused
  KyrListPtrKyrCellManifold adjacent;
  navigator_->GetCellManifolds(adjacent);
  ASSERT_EQ(adjacent.Size(), 2);
  EXPECT_NE(adjacent.Locate(Manifold(0)), 0);
  EXPECT_NE(adjacent.Locate(Manifold(2)), 0);
  navigator_->SetCell(VertexAt(KyrMathPoint(1, 1, 1)));
  ASSERT_EQ(navigator_->ComputeAdjacentElements(0, 0, 0), KYR_S_OK);
  navigator_->GetCellManifolds(adjacent);
  EXPECT_EQ(adjacent.Size(), 3);
  // A face is no cell input of this query.
  navigator_->SetCell(Of(solid_.faces[0]));
  EXPECT_EQ(navigator_->ComputeAdjacentElements(0, 0, 0), KYR_E_FAIL);
}

struct CommonBorderCase {
  const char* name;
  size_t first;
  size_t second;
  long status;
  int edges;
};
void PrintTo(const CommonBorderCase& c, std::ostream* os) { *os << c.name; }

class KyrDRepNavigatorCommonBorder : public KyrDRepNavigatorTest,
                                     public ::testing::WithParamInterface<CommonBorderCase> {};

TEST_P(KyrDRepNavigatorCommonBorder, EdgesSharedByTwoFaces) {
  const CommonBorderCase& c = GetParam();
  navigator_->SetCellManifold(Manifold(c.first), Manifold(c.second));
  EXPECT_EQ(navigator_->ComputeCommonBorderEdges(), c.status);
  KyrListPtrKyrEdge edges;
  navigator_->GetEdges(edges);
  EXPECT_EQ(edges.Size(), c.edges);
  for (KyrEdge* edge : edges) EXPECT_NE(edge, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Box, KyrDRepNavigatorCommonBorder,
    ::testing::Values(CommonBorderCase{"BottomAndFront", 0, 2, KYR_S_OK, 1},
                      CommonBorderCase{"BottomAndTop", 0, 1, KYR_S_OK, 0},
                      CommonBorderCase{"FaceWithItself", 3, 3, KYR_S_OK, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrDRepNavigatorTest, CommonBorderEdges_WithoutSecondInput_Fails) {
  navigator_->SetCellManifold(Manifold(0), nullptr);
  EXPECT_EQ(navigator_->ComputeCommonBorderEdges(), KYR_E_FAIL);
}

}  // namespace
