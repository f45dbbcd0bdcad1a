// The topology utilities that combine the model's sharpness and propagation answers: smooth edges
// (none on a cube, the common edge of the coplanar bottoms of two cubes side by side), faces
// across a border with a convexity, smooth skins, the average normal and persistent cells.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "persistent/KyrPersistentTestFixture.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

class TopoSmooth : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { configuration_->Release(); }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  static KyrFaceHashTable Faces(const KyrTestBrep::Solid& solid, std::initializer_list<int> ids) {
    KyrFaceHashTable table;
    for (int i : ids) table.Insert(Itf(solid.faces[static_cast<size_t>(i)]));
    return table;
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(TopoSmooth, SmoothEdges_OnlyBetweenCoplanarBottoms) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrEdge* common = E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  struct Row {
    const char* label;
    std::initializer_list<int> a, b;
    int smooth;
  };
  for (const Row& row : {Row{"bottom and front meet at a right angle", {kBottom}, {kFront}, 0},
                         Row{"the two bottoms", {kBottom}, {6}, 1},
                         Row{"bottom against the other cube's faces", {kBottom}, {6, 7, 8, 9}, 1},
                         Row{"opposite faces share nothing", {kBottom}, {kTop}, 0}}) {
    SCOPED_TRACE(row.label);
    KyrEdgeHashTable smooth;
    smooth.Insert(E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));  // emptied first
    KyrGMTopoUtilities::GetCommonSmoothEdges(configuration_, Faces(cubes, row.a),
                                             Faces(cubes, row.b), smooth);
    ASSERT_EQ(smooth.Size(), row.smooth);
    if (row.smooth == 1) {
      EXPECT_EQ(smooth.Get(0), common);
    }
  }
  KyrEdgeHashTable out;
  EXPECT_THROW(KyrGMTopoUtilities::GetCommonSmoothEdges(nullptr, Faces(cubes, {kBottom}),
                                                        Faces(cubes, {6}), out),
               KyrError);

  // Inside one table: the edge between the bottoms maps to that pair of faces.
  KyrFaceHashTable set = Faces(cubes, {kBottom, kFront, 6});
  KyrEdgeHashTable smooth;
  KyrOrxHashTableWithAssoc pairs;
  KyrGMTopoUtilities::GetInternalSmoothEdges(set, smooth, pairs, configuration_);
  ASSERT_EQ(smooth.Size(), 1);
  EXPECT_EQ(smooth.Get(0), common);
  ASSERT_EQ(pairs.Size(), 1);
  auto* pair = static_cast<KyrFaceHashTable*>(pairs.LocateAssoc(common));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->Size(), 2);
  EXPECT_NE(pair->Locate(Itf(cubes.faces[kBottom])), nullptr);
  EXPECT_NE(pair->Locate(Itf(cubes.faces[6])), nullptr);
  // Run again: the output is emptied, the association table is not.
  KyrGMTopoUtilities::GetInternalSmoothEdges(Faces(cubes, {kBottom, kFront}), smooth, pairs,
                                             configuration_);
  EXPECT_EQ(smooth.Size(), 0);
  EXPECT_EQ(pairs.Size(), 1);
  delete pair;
  EXPECT_TRUE(NoOwedMemberMet());
}

// From a cube's bottom every side is across a convex edge; none is concave. On two cubes the
// bottom's edge shared with the middle face and the other bottom is non-manifold and skipped.
TEST_F(TopoSmooth, ConvexityAcrossTheBorder) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrBody* body = brep_.BodyItf();
  struct Row {
    const char* label;
    short convexity;
    int expected;
  };
  for (const Row& row : {Row{"convex", 1, 4}, Row{"concave", -1, 0}}) {
    SCOPED_TRACE(row.label);
    short convexity = row.convexity;
    KyrFaceHashTable connected;
    KyrGMTopoUtilities::GetConnectedFacesProvidedConvexity(*configuration_,
                                                           Faces(cube, {kBottom}), *body,
                                                           convexity, connected);
    EXPECT_EQ(connected.Size(), row.expected);
    EXPECT_EQ(connected.Locate(Itf(cube.faces[kTop])), nullptr);
  }
  short convex = 1;
  KyrFaceHashTable twoFaces;
  KyrGMTopoUtilities::GetConnectedFacesProvidedConvexity(
      *configuration_, Faces(cube, {kBottom, kFront}), *body, convex, twoFaces);
  EXPECT_EQ(twoFaces.Size(), 4) << "left, right and back of the bottom, the top of the front; "
                                   "each once";
  EXPECT_TRUE(NoOwedMemberMet());

  KyrGeoFactory factory;
  KyrTestBrep pair(factory);
  const KyrTestBrep::Solid cubes = pair.MakeTwoCubes();
  KyrFaceHashTable across;
  KyrGMTopoUtilities::GetConnectedFacesProvidedConvexity(*configuration_, Faces(cubes, {kBottom}),
                                                         *pair.BodyItf(), convex, across);
  EXPECT_EQ(across.Size(), 3) << "front, back and left; the non-manifold edge is skipped";
  EXPECT_EQ(across.Locate(Itf(cubes.faces[kRight])), nullptr);
  EXPECT_EQ(across.Locate(Itf(cubes.faces[6])), nullptr);
}

TEST_F(TopoSmooth, SmoothSkinGroups_SeededByTheFirstRemainingFace) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrBody* body = brep_.BodyItf();
  struct Row {
    const char* label;
    std::initializer_list<int> faces;
    unsigned int groups;
    int firstSize;
  };
  for (const Row& row : {Row{"one face", {kBack}, 1u, 1},
                         Row{"bottom and top apart", {kBottom, kTop}, 2u, 1},
                         // The bottoms meet smoothly but lie in two shells; the propagation
                         // keeps to the shell of its seed.
                         Row{"the two coplanar bottoms", {kBottom, 6}, 2u, 1},
                         Row{"the bottoms and a side", {kFront, kBottom, 6}, 3u, 1}}) {
    SCOPED_TRACE(row.label);
    const KyrFaceHashTable faces = Faces(cubes, row.faces);
    KyrFaceHashTable* groups = nullptr;
    const unsigned int count =
        KyrGMTopoUtilities::GetSmoothSkinGroups(configuration_, &factory_, body, faces, groups);
    ASSERT_EQ(count, row.groups);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups[0].Size(), row.firstSize);
    EXPECT_NE(groups[0].Locate(faces.Get(0)), nullptr) << "the first group holds the first face";
    int total = 0;
    for (unsigned int g = 0; g < count; ++g) total += groups[g].Size();
    EXPECT_EQ(total, faces.Size()) << "every face in exactly one group";
    delete[] groups;
  }
  KyrFaceHashTable* untouched = nullptr;
  EXPECT_EQ(KyrGMTopoUtilities::GetSmoothSkinGroups(configuration_, &factory_, body,
                                                    KyrFaceHashTable(), untouched),
            0u);
  EXPECT_EQ(KyrGMTopoUtilities::GetSmoothSkinGroups(configuration_, nullptr, body,
                                                    Faces(cubes, {kBottom}), untouched),
            0u);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(TopoSmooth, AverageNormal_RunningBlendOfOrientedNormals) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrBody* body = brep_.BodyItf();
  KyrMathVector normal(7, 7, 7);
  KyrMathPoint point(7, 7, 7);
  KyrGMTopoUtilities::EvalAverageNormal(KyrFaceHashTable(), body, normal, point);
  EXPECT_EQ(normal.GetZ(), 7.0) << "an empty table leaves both as given";
  EXPECT_EQ(point.GetX(), 7.0);

  KyrGMTopoUtilities::EvalAverageNormal(Faces(cube, {kBottom}), body, normal, point);
  EXPECT_NEAR(normal.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetY(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetZ(), -1.0, 1e-12) << "the bottom faces down, out of the cube";
  EXPECT_NEAR(point.GetX(), 0.5, 1e-12);
  EXPECT_NEAR(point.GetY(), 0.5, 1e-12);
  EXPECT_NEAR(point.GetZ(), 0.0, 1e-12);

  KyrGMTopoUtilities::EvalAverageNormal(Faces(cube, {kBottom, kFront}), body, normal, point);
  const double half = std::sqrt(0.5);
  EXPECT_NEAR(normal.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetY(), -half, 1e-12);
  EXPECT_NEAR(normal.GetZ(), -half, 1e-12) << "the unit bisector of the outward normals";
  EXPECT_NEAR(point.GetX(), 0.5, 1e-12);
  EXPECT_NEAR(point.GetY(), 0.25, 1e-12);
  EXPECT_NEAR(point.GetZ(), 0.25, 1e-12) << "the midpoint of the centres";

  // Three faces: the third weighs as much as the first two together.
  KyrGMTopoUtilities::EvalAverageNormal(Faces(cube, {kBottom, kFront, kLeft}), body, normal, point);
  EXPECT_NEAR(point.GetX(), 0.25, 1e-12);
  EXPECT_NEAR(point.GetY(), 0.375, 1e-12);
  EXPECT_NEAR(point.GetZ(), 0.375, 1e-12);
  EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The persistent cells of a cube made an input of an infrastructure.
class TopoPersistentCells : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(brep_.BodyItf(), informer_, true);
    ASSERT_NE(input_, nullptr);
    for (int i = 0; i < 6; ++i) all_.Insert(CellOf(cube_.faces[static_cast<size_t>(i)]));
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }

  KyrTestBrep::Solid cube_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentBody* input_ = nullptr;
  KyrCellHashTable all_;
};

TEST_F(TopoPersistentCells, BothMethodsGiveTheWantedFaces) {
  ForgetOwedMembersMet();
  struct Row {
    const char* label;
    int wanted;  // the first faces of the cube
  };
  for (const Row& row : {Row{"one of six: looked up one by one", 1},
                         Row{"two of six: looked up one by one", 2},
                         Row{"half: every one but the complement", 3},
                         Row{"all: an empty complement", 6}}) {
    SCOPED_TRACE(row.label);
    KyrCellHashTable wanted;
    for (int i = 0; i < row.wanted; ++i) wanted.Insert(all_.Get(i));
    KyrListPtrKyrPersistentCell out;
    out.Append(nullptr);  // appended to
    KyrGMTopoUtilities::GetPersistentCells(wanted, all_, input_, infra_, out);
    EXPECT_EQ(out.Size(), 1 + row.wanted);
    KyrListPtrKyrPersistentCell direct;
    infra_->GetListOfPersistentCellsInContainer(wanted, direct, input_);
    for (KyrPersistentCell* cell : direct) EXPECT_NE(out.Locate(cell), 0);
  }
  KyrListPtrKyrPersistentCell none;
  KyrGMTopoUtilities::GetPersistentCells(all_, all_, nullptr, infra_, none);
  KyrGMTopoUtilities::GetPersistentCells(KyrCellHashTable(), all_, input_, infra_, none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
