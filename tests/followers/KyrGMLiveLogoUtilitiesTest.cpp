// The border of logo candidates on a cube: one face has one loop of four edges, each between two
// faces of the body; a face and its opposite have two loops and are no logo.

#include <gtest/gtest.h>

#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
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
