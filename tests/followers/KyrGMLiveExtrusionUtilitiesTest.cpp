// The support and exit vertices of an extrusion on a cube (the reference face and faces next to
// it), the direction turned from the support to the exit, and the face list of a complete-
// skeleton fillet piece.

#include <gtest/gtest.h>

#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrGMLiveExtrusionUtilities.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"

namespace {

// Checks how support and exit vertices are chosen from ordered face lists around a reference face,
// and how a direction is turned to run from one to the other. Setup finds two opposite neighbours
// of face 0 on a cube, and the tests place them in different list positions to see which list
// wins. A last test covers the face list of a fillet piece, which uses only the cube's faces.
class KyrGMLiveExtrusionUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    solid_ = box_.MakeClosedCube();
    // Two faces next to face 0 and opposite each other (no common edge).
    for (int i = 1; i < 6; ++i) {
      KyrEdgeHashTable common;
      // On the cube a neighbour of face 0 shares exactly one edge with it, and the opposite face
      // shares none. The first neighbour found becomes first_, and a later one becomes second_
      // only if it has no edge in common with first_.
      KyrGMTopoUtilities::GetCommonEdges(Face(0), Face(i), common);
      if (common.Size() == 1 && first_ < 0)
        first_ = i;
      else if (common.Size() == 1 && second_ < 0 && first_ >= 0) {
        KyrEdgeHashTable between;
        KyrGMTopoUtilities::GetCommonEdges(Face(first_), Face(i), between);
        if (between.Size() == 0) second_ = i;
      }
    }
    // A fatal failure in SetUp skips the test body, so an index of -1 is not used to look up a
    // face.
    ASSERT_GE(first_, 0);
    ASSERT_GE(second_, 0);
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // A negative index puts a null entry in the list, which lets a test check that null faces are
  // skipped.
  KyrListPtrKyrFace List(std::initializer_list<int> indices) {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(i < 0 ? nullptr : Face(i));
    return list;
  }
  static KyrMathPoint PointOf(KyrVertex* vertex) { return vertex->GetPoint()->GetMathPoint(); }

  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it: members are initialised in declaration
  // order.
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  int first_ = -1, second_ = -1;
};

TEST_F(KyrGMLiveExtrusionUtilitiesTest, SupportAndExit_InTheOrderOfTheLists) {
  const KyrListPtrKyrFace none, reference = List({0});
  KyrVertex *support = nullptr, *exit = nullptr;
  // The support from L2 before L1 (a null face skipped), the exit from L6 before L3.
  EXPECT_TRUE(KyrGMLiveExtrusionUtilities::GetSupportAndExitVertices(
      reference, List({second_}), List({-1, first_}), List({first_}), none, none, List({second_}),
      support, exit));
  ASSERT_NE(support, nullptr);
  ASSERT_NE(exit, nullptr);
  // If only one of the two priorities were swapped, both vertices would come from the same face
  // and be equal.
  EXPECT_NE(support, exit) << "the support from the first face, the exit from the second";
  EXPECT_FALSE(KyrGMLiveExtrusionUtilities::GetSupportAndExitVertices(
      reference, List({first_}), none, none, none, none, none, support, exit));
  EXPECT_NE(support, nullptr);
  // exit still held the vertex of the first call, so null shows that a failed search clears it.
  EXPECT_EQ(exit, nullptr);
}

TEST_F(KyrGMLiveExtrusionUtilitiesTest, Direction_FromTheSupportToTheExit) {
  const KyrListPtrKyrFace none, reference = List({0});
  KyrVertex *support = nullptr, *exit = nullptr;
  ASSERT_TRUE(KyrGMLiveExtrusionUtilities::GetSupportAndExitVertices(
      reference, none, List({first_}), none, none, none, List({second_}), support, exit));
  // The two faces are opposite, so the vertices differ and this vector is not zero.
  const KyrMathVector along = PointOf(exit) - PointOf(support);
  struct Row {
    const char* label;
    KyrMathVector direction;
    double sign;
  };
  for (const Row& row : {Row{"already along", along, 1.0}, Row{"against", along * -1.0, -1.0}}) {
    SCOPED_TRACE(row.label);
    const KyrMathVector answer =
        KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(
            row.direction, reference, none, List({first_}), none, none, none, List({second_}));
    // For example, with along (0,0,10), the input (0,0,-10) has dot product -100 and must come
    // back as (0,0,10), giving 100.
    EXPECT_GT(answer.Dot(along), 0.0);
    EXPECT_DOUBLE_EQ(answer.GetX(), row.direction.GetX() * row.sign);
  }
  // The same vertex for both: the direction is reversed.
  const KyrMathVector x(1, 0, 0);
  const KyrMathVector reversed =
      KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(
          x, reference, none, List({first_}), none, none, none, List({first_}));
  EXPECT_DOUBLE_EQ(reversed.GetX(), -1.0);
  // Also the baseline for the next call: equal vertices are not reported, so the later count of 1
  // comes from the missing ones.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(x, reference, none, none,
                                                                      none, none, none, none);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "a missing vertex is reported";
}

TEST_F(KyrGMLiveExtrusionUtilitiesTest, CompleteSkeletonPiece_FacesWithoutRepeats) {
  KyrGMLiveFilletCompleteSkeletonPiece piece(List({0}));
  KyrGMLiveFilletPiece& asPiece = piece;
  EXPECT_EQ(asPiece.GetAsFilletCompleteSkeletonPiece(), &piece);
  piece.AddFace(Face(1));
  piece.AddFace(Face(1));
  piece.AddFaces(List({2, -1, 1, 3}));
  KyrListPtrKyrFace faces;
  piece.GetFaces(faces);
  // Faces keep the order of their first addition: 1, then 2 and 3 from the list, whose null entry
  // and second 1 are dropped. Seed face 0 is not among them.
  EXPECT_EQ(faces, List({1, 2, 3}));
  KyrListPtrKyrFace seed;
  asPiece.GetRep(seed);
  EXPECT_EQ(seed, List({0})) << "the seed keeps the faces it was made on";
}

}  // namespace
