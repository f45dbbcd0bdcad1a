// The faces of a set that belong to a body, with two unit cubes each in its own body.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {
class TwoCubes : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_ = first_.MakeClosedCube();
    b_ = second_.MakeClosedCube();
  }
  static KyrFace* F(const KyrTestBrep::Solid& solid, int i) {
    return static_cast<KyrFace*>(solid.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_}, second_{factory_};
  KyrTestBrep::Solid a_, b_;
};

// Input order, repeats and the output's entries kept; other bodies' faces and nulls dropped.
TEST_F(TwoCubes, FacesOfTheBodyAmongASet) {
  KyrListPtrKyrFace faces;
  for (KyrFace* face : {F(b_, 0), F(a_, 3), static_cast<KyrFace*>(nullptr), F(a_, 1), F(a_, 3)})
    faces.Append(face);
  KyrListPtrKyrFace out;
  out.Append(F(b_, 2));
  KyrGMTessformUtilities::SelectFacesFromBody(first_.BodyItf(), faces, out);
  ASSERT_EQ(out.Size(), 4);
  EXPECT_EQ(out[1], F(b_, 2));
  EXPECT_EQ(out[2], F(a_, 3));
  EXPECT_EQ(out[3], F(a_, 1));
  EXPECT_EQ(out[4], F(a_, 3));

  KyrFaceHashTable table, selected;
  for (KyrFace* face : faces)
    if (face != nullptr) table.Insert(face);
  KyrGMTessformUtilities::SelectFacesFromBody(second_.BodyItf(), table, selected);
  ASSERT_EQ(selected.Size(), 1);
  EXPECT_EQ(selected.Get(0), static_cast<KyrCell*>(F(b_, 0)));
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_THROW(KyrGMTessformUtilities::SelectFacesFromBody(nullptr, faces, out), KyrError);
}
// The box of a face list starts empty: what the box held before is forgotten, nulls add nothing
// (cell boxes carry a small margin).
TEST_F(TwoCubes, BoxOfFaces_StartsEmpty) {
  KyrMathBox box(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrListPtrKyrFace faces;
  faces.Append(nullptr);
  faces.Append(F(a_, 1));
  KyrGMTessformMathUtilities::ComputeMathBox(faces, box);
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_NEAR(box.GetLow().GetZ(), 1.0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 1.0, 1e-3);
  EXPECT_LT(box.GetHigh().GetZ(), 1.5);
  KyrGMTessformMathUtilities::ComputeMathBox(KyrListPtrKyrFace(), box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}
// The box of an edge set also starts empty; the twelve edges of a cube span the cube.
TEST_F(TwoCubes, BoxOfEdges_StartsEmptyAndSpansTheEdges) {
  KyrMathBox box(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrListPtrKyrCell cells;
  first_.BodyItf()->GetAllCells(cells, 1);
  ASSERT_EQ(cells.Size(), 12);
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells) edges.Append(static_cast<KyrEdge*>(cell));
  KyrEdgeHashTable table(edges);
  KyrGMTessformMathUtilities::ComputeMathBox(table, box);
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_NEAR(box.GetLow().GetX(), 0.0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY(), 1.0, 1e-3);
  EXPECT_LT(box.GetHigh().GetZ(), 1.5);
  KyrGMTessformMathUtilities::ComputeMathBox(KyrEdgeHashTable(), box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
