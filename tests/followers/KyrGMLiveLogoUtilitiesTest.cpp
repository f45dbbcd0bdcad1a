// The border of logo candidates on a cube: one face has one loop of four edges, each between two
// faces of the body; a face and its opposite have two loops and are no logo.

#include <gtest/gtest.h>

#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrMathLine.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

class KyrGMLiveLogoUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = box_.MakeClosedCube();
    for (int i = 1; i < 6 && opposite_ < 0; ++i) {
      KyrEdgeHashTable common;
      KyrGMTopoUtilities::GetCommonEdges(Face(0), Face(i), common);
      if (common.Size() == 0) opposite_ = i;
    }
    ASSERT_GE(opposite_, 0);
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace List(std::initializer_list<int> indices) {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(Face(i));
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  int opposite_ = -1;
};

TEST_F(KyrGMLiveLogoUtilitiesTest, BorderEdges_OneConnectedLoopOrNone) {
  KyrListPtrKyrEdge edges;
  EXPECT_TRUE(KyrGMLiveLogoUtilities::GetCandidateBorderEdges(box_.BodyItf(), List({}), edges));
  EXPECT_TRUE(KyrGMLiveLogoUtilities::GetCandidateBorderEdges(box_.BodyItf(), List({0}), edges));
  EXPECT_EQ(edges.Size(), 4);
  EXPECT_FALSE(
      KyrGMLiveLogoUtilities::GetCandidateBorderEdges(box_.BodyItf(), List({0, opposite_}), edges))
      << "two separate loops";
  EXPECT_EQ(edges.Size(), 0);
}

TEST_F(KyrGMLiveLogoUtilitiesTest, BorderEdgesWithTheirTwoFaces) {
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  ASSERT_TRUE(KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces(box_.BodyItf(), List({0}),
                                                                        edges, table));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(edges.Size(), 4);
  ASSERT_EQ(table->Size(), 4);
  for (int i = 0; i < table->Size(); ++i) {
    auto* faces = static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->Size(), 2);
    EXPECT_NE(faces->Locate(Face(0)), 0);
    delete faces;
  }
  delete table;
}

}  // namespace

namespace {

// The cube's border edges are all convex: a face, or a face with its neighbours, is of one
// convexity.
TEST_F(KyrGMLiveLogoUtilitiesTest, Convexity_TheConvexBorderOfTheCube) {
  auto* configuration = new KyrSoftwareConfiguration;
  KyrGMLiveLogoUtilities utilities(configuration);
  configuration->Release();
  EXPECT_TRUE(utilities.HasConsistentConvexity(box_.BodyItf(), List({0})));
  EXPECT_TRUE(utilities.HasConsistentConvexity(box_.BodyItf(), List({0, 2})));
  EXPECT_TRUE(utilities.HasConsistentConvexity(box_.BodyItf(), List({0, opposite_})))
      << "two loops give no border to disagree: the border test refuses them";
  // Without configuration no sharpness is known: no convexity to share.
  KyrGMLiveLogoUtilities blind(nullptr);
  EXPECT_FALSE(blind.HasConsistentConvexity(box_.BodyItf(), List({0})));
}

// The axis of a logo standing on the neighbours of face 0: the mean of its border's end points
// and of the supports' normals there.
TEST_F(KyrGMLiveLogoUtilitiesTest, Axis_MeanPointAndNormalOfTheSupportsAlongTheBorder) {
  KyrListPtrKyrFace supports;
  for (int i = 1; i < 6; ++i)
    if (i != opposite_) supports.Append(Face(i));
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  ASSERT_TRUE(KyrGMLiveLogoUtilities::GetCandidateData(box_.BodyItf(), List({0}), supports, edges,
                                                       table, axis));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(edges.Size(), 4);
  for (int i = 0; i < table->Size(); ++i) delete static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
  delete table;
  // The border is the square of face 0; the four side normals cancel out along it.
  KyrListPtrKyrFace one = List({0});
  KyrListPtrKyrEdge square;
  KyrGMLiveLogoUtilities::GetCandidateBorderEdges(box_.BodyItf(), one, square);
  EXPECT_EQ(square.Size(), 4);
  const KyrMathVector direction = axis.GetDirection().GetVector();
  EXPECT_NEAR(direction.GetX(), 1.0, 1e-9) << "opposite normals give no mean: the default axis";
  EXPECT_NEAR(axis.GetOrigin().GetX(), 0.5, 1e-9) << "the middle of the square";
  EXPECT_NEAR(axis.GetOrigin().GetY(), 0.5, 1e-9);
  // Without any support along the border the candidate has no axis.
  table = nullptr;
  EXPECT_FALSE(KyrGMLiveLogoUtilities::GetCandidateData(box_.BodyItf(), List({0}),
                                                        KyrListPtrKyrFace(), edges, table, axis));
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(edges.Size(), 0);
}

}  // namespace
