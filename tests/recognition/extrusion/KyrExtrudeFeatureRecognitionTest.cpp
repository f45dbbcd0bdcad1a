// The recognition of a prismatic extrusion on a set of faces: the block with a square hole cut
// through it, its four walls given (the walls' first parameter runs round the hole, the second
// along it), and face sets that are no extrusion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtrudeFeatureRecognition.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrVqCell.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestEnclosedFaces.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrPoint.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

/// Reaches the private single-edge test of the recognition.
class KyrExtrudeFeatureRecognitionTestPeer {
 public:
  static bool IsEdgeParallel(KyrExtrudeFeatureRecognition& recognition, KyrEdge* edge,
                             const KyrMathVector& vector, KyrFace* face, int& sign) {
    return recognition.IsEdgeParallel(edge, vector, face, sign, 0);
  }
};

namespace {
using Loops = std::vector<std::vector<std::pair<double, double>>>;
using Units = KyrExtrudeFeatureRecognition::ExtrusionUnit;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

class KyrExtrudeFeatureRecognitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    MakeBlock();
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  // The block [0, 4]^2 x [0, 2] with the square [1, 3]^2 cut through it, as one closed shell:
  // bottom, top, the four outer sides, then the four walls of the hole (x = 1, x = 3, y = 1,
  // y = 3), each wall with its first parameter horizontal and its second along z. With
  // `windowInFirstWall`, the wall x = 1 has an inner loop as well (a window, its edges free).
  void MakeBlock(bool windowInFirstWall = false) {
    const Loops square = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}};
    Loops bottom = square, top = square;
    bottom.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
    top.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
    const Loops wall = {{{1, 0}, {3, 0}, {3, 2}, {1, 2}}};
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, bottom),
        brep_.MakeFace({0, 0, 2}, kX, kY, top),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({1, 0, 0}, kY, kZ,
                       windowInFirstWall
                           ? Loops{wall[0], {{1.5, 0.5}, {1.5, 1.5}, {2.5, 1.5}, {2.5, 0.5}}}
                           : wall),
        brep_.MakeFace({3, 4, 0}, -kY, kZ, wall),
        brep_.MakeFace({4, 1, 0}, -kX, kZ, wall),
        brep_.MakeFace({0, 3, 0}, kX, kZ, wall)};
    shell_ = KyrTestEncloseFaces(brep_, faces);
    for (KyrVqFace* face : faces) faces_.push_back(Itf(face));
  }
  KyrShell* Shell() { return static_cast<KyrShell*>(shell_->GetInterface()); }
  KyrListPtrKyrFace Faces(const std::vector<int>& indices) {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(faces_[i]);
    return list;
  }
  std::unique_ptr<KyrExtrudeFeatureRecognition> Recognition(const std::vector<int>& indices) {
    return std::unique_ptr<KyrExtrudeFeatureRecognition>(
        KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(
            brep_.BodyItf(), Shell(), Faces(indices), configuration_));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrVqShell* shell_ = nullptr;
  std::vector<KyrFace*> faces_;
};

struct Specs {
  KyrMathVector direction;
  KyrListPtrKyrFace supports, caps, throughs;
  KyrRawCollPV units;
  KyrRawCollint starts, ends, sharps;
  bool Read(KyrExtrudeFeatureRecognition& recognition) {
    return recognition.GetExtrusionSpecs(direction, supports, caps, throughs, units, starts, ends,
                                         sharps);
  }
  ~Specs() {
    for (int i = 1; i <= units.Size(); ++i) delete static_cast<Units*>(units[i]);
  }
};

TEST_F(KyrExtrudeFeatureRecognitionTest, Creation_RefusesMissingArguments) {
  KyrListPtrKyrFace walls = Faces({6, 7, 8, 9}), none;
  EXPECT_EQ(KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(nullptr, Shell(),
                                                                             walls, configuration_),
            nullptr);
  EXPECT_EQ(KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(
                brep_.BodyItf(), nullptr, walls, configuration_),
            nullptr);
  EXPECT_EQ(KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(
                brep_.BodyItf(), Shell(), walls, nullptr),
            nullptr);
  EXPECT_EQ(KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(
                brep_.BodyItf(), Shell(), none, configuration_),
            nullptr);
  // Before a run nothing is an extrusion and the outputs are emptied.
  auto recognition = Recognition({6, 7, 8, 9});
  ASSERT_NE(recognition, nullptr);
  Specs specs;
  specs.supports.Append(faces_[0]);
  specs.starts.Append(7);
  EXPECT_FALSE(specs.Read(*recognition));
  EXPECT_EQ(specs.supports.Size(), 0);
  EXPECT_EQ(specs.starts.Size(), 0);
  EXPECT_EQ(recognition->IsExtrusion(), 0);
  EXPECT_EQ(recognition->GetExtrusionType(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrudeFeatureRecognitionTest, ThroughHole_WallsGiveTheProfileAndTheThroughFace) {
  auto recognition = Recognition({6, 7, 8, 9, 6});
  recognition->Run();
  ASSERT_EQ(recognition->IsExtrusion(), 1);
  Specs specs;
  ASSERT_TRUE(specs.Read(*recognition));
  // The direction has the length of the hole and runs along z, one way or the other.
  EXPECT_NEAR(specs.direction.Norm(), 2.0, 1e-9);
  EXPECT_NEAR(std::fabs(specs.direction.GetZ()), 2.0, 1e-9);
  // The profile lies on an inner loop of the top or bottom face; the other one receives it.
  ASSERT_EQ(specs.supports.Size(), 1);
  EXPECT_TRUE(specs.supports[1] == faces_[0] || specs.supports[1] == faces_[1]);
  EXPECT_EQ(specs.caps.Size(), 0);
  ASSERT_EQ(specs.throughs.Size(), 1);
  EXPECT_NE(specs.throughs[1], specs.supports[1]);
  // Four units, one per wall, and one run of them all with four sharp joins.
  ASSERT_EQ(specs.units.Size(), 4);
  KyrListPtrKyrFace sides;
  for (int i = 1; i <= 4; ++i) {
    auto* unit = static_cast<Units*>(specs.units[i]);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit->profileEdge, nullptr);
    EXPECT_NE(unit->extrusionEdge, nullptr);
    EXPECT_EQ(unit->sideSharpness, 1);
    sides.Append(unit->sideFace);
  }
  sides.RemoveDuplicates();
  EXPECT_EQ(sides.Size(), 4);
  ASSERT_EQ(specs.starts.Size(), 1);
  EXPECT_EQ(specs.starts[1], 1);
  EXPECT_EQ(specs.ends[1], 4);
  EXPECT_EQ(specs.sharps[1], 4);
  // Convex at the start support, no cap, convex at the through face.
  EXPECT_EQ(recognition->GetExtrusionType(), 3);
  // A second run changes nothing; a copy owns its own units.
  recognition->Run();
  EXPECT_EQ(recognition->IsExtrusion(), 1);
  KyrExtrudeFeatureRecognition copy(*recognition);
  recognition.reset();
  Specs copied;
  ASSERT_TRUE(copied.Read(copy));
  EXPECT_EQ(copied.units.Size(), 4);
  EXPECT_EQ(copy.GetExtrusionType(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrudeFeatureRecognitionTest, Runs_UngivenWallsSplitTheProfile) {
  // Three walls given: one run of three units (joined across the start of the profile when
  // the missing wall falls inside it).
  auto recognition = Recognition({6, 8, 9});
  recognition->Run();
  ASSERT_EQ(recognition->IsExtrusion(), 1);
  Specs specs;
  ASSERT_TRUE(specs.Read(*recognition));
  EXPECT_EQ(specs.units.Size(), 4);
  ASSERT_EQ(specs.starts.Size(), 1);
  const int start = specs.starts[1], end = specs.ends[1];
  EXPECT_EQ((end - start + 4) % 4, 2) << "three consecutive units";
  EXPECT_TRUE(NoOwedMemberMet());
}

// One wall left out, each in turn: the run covers the three other units; when the missing unit
// lies inside the profile, the units at both ends are joined across its start (end < start).
TEST_F(KyrExtrudeFeatureRecognitionTest, Runs_JoinedAcrossTheStartOfTheProfile) {
  const std::vector<int> walls = {6, 7, 8, 9};
  int joined = 0;
  for (int missing : walls) {
    SCOPED_TRACE(missing);
    std::vector<int> given;
    for (int wall : walls)
      if (wall != missing) given.push_back(wall);
    auto recognition = Recognition(given);
    recognition->Run();
    ASSERT_EQ(recognition->IsExtrusion(), 1);
    Specs specs;
    ASSERT_TRUE(specs.Read(*recognition));
    ASSERT_EQ(specs.units.Size(), 4);
    int unit = 0;
    for (int i = 1; i <= 4; ++i)
      if (static_cast<Units*>(specs.units[i])->sideFace == faces_[static_cast<size_t>(missing)])
        unit = i;
    ASSERT_NE(unit, 0) << "every wall bounds a unit, given or not";
    ASSERT_EQ(specs.starts.Size(), 1);
    const int expectedStart = unit == 4 ? 1 : unit + 1;
    const int expectedEnd = unit == 1 ? 4 : unit - 1;
    EXPECT_EQ(specs.starts[1], expectedStart);
    EXPECT_EQ(specs.ends[1], expectedEnd);
    if (expectedEnd < expectedStart) ++joined;
  }
  // Where the profile starts follows the first given wall, so the count is the fixture's.
  EXPECT_GT(joined, 0) << "some missing unit lies inside the profile";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The block whose wall x = 1 has a window: a side face with an inner loop is a side only when
// given; left out, the profile cannot pass it (each wall left out alone is accepted on the
// plain block, Runs_JoinedAcrossTheStartOfTheProfile).
class KyrExtrudeFeatureRecognitionWindowTest : public KyrExtrudeFeatureRecognitionTest {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    MakeBlock(true);
  }
};

TEST_F(KyrExtrudeFeatureRecognitionWindowTest, SideWithAnInnerLoopOnlyWhenGiven) {
  struct Row {
    const char* name;
    std::vector<int> given;
    int extrusion;
  };
  const std::vector<Row> rows = {
      {"every wall given", {6, 7, 8, 9}, 1},
      {"the windowed wall left out", {7, 8, 9}, 0},
      {"another wall left out", {6, 8, 9}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto recognition = Recognition(row.given);
    recognition->Run();
    EXPECT_EQ(recognition->IsExtrusion(), row.extrusion);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrudeFeatureRecognitionTest, NoExtrusion_FaceSetsWithoutADirection) {
  struct Row {
    const char* name;
    std::vector<int> faces;
  };
  const std::vector<Row> rows = {
      {"a single plane", {6}},
      {"parallel planes only", {6, 7}},
      {"the top face alone", {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto recognition = Recognition(row.faces);
    recognition->Run();
    EXPECT_EQ(recognition->IsExtrusion(), 0);
    Specs specs;
    EXPECT_FALSE(specs.Read(*recognition));
    EXPECT_EQ(recognition->GetExtrusionType(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The single-edge test on the wall x = 1: the edge must run along the vector, either way (the
// sign says which), and be an iso-line of the wall's parameters (on a plane either of them). A
// null vector is parallel to every vector, as for the platform's test.
TEST_F(KyrExtrudeFeatureRecognitionTest, IsEdgeParallel_AlongTheWallsRulings) {
  const KyrMathPoint low(1, 3, 0), high(1, 3, 2), corner(1, 1, 0);
  ASSERT_TRUE(brep_.RunsFrom(low, high));
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    KyrMathVector vector;
    bool parallel;
    int sign;
  };
  const std::vector<Row> rows = {
      {"up the ruling", low, high, {0, 0, 2}, true, 1},
      {"down the ruling", low, high, {0, 0, -1}, true, -1},
      {"within the angle tolerance", low, high, {0.001, 0, 1}, true, 1},
      {"across the ruling", low, high, {1, 0, 0}, false, 0},
      {"a null vector", low, high, {0, 0, 0}, true, 1},
      {"along a bottom edge, a ruling of the plane too", corner, low, {0, -1, 0}, true, 1},
      {"across a bottom edge", corner, low, {0, 0, 1}, false, 0},
  };
  auto recognition = Recognition({6, 7, 8, 9});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* edge = static_cast<KyrEdge*>(brep_.Edge(row.from, row.to)->GetInterface());
    int sign = 7;
    EXPECT_EQ(KyrExtrudeFeatureRecognitionTestPeer::IsEdgeParallel(*recognition, edge, row.vector,
                                                                   faces_[6], sign),
              row.parallel);
    EXPECT_EQ(sign, row.sign);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wall by the origin and the two directions of its plane.
struct WallPlacement {
  KyrMathPoint origin;
  KyrMathVector u, v;
};

// The block [0, 4]^2 x [0, 2] whose top has the square [1, 3]^2 for inner loop, with a square
// feature there: four walls of the loop `wall` placed by `placements`, closed by the square
// [1, 3]^2 at height `capHeight`. Recognized from its walls, the feature is an extrusion of type
// `type` from the block's top (its one support) to that square (its one cap), through no face.
void ExpectSquareFeatureOnTheTop(const Loops& wall, const std::vector<WallPlacement>& placements,
                                 double capHeight, int type) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  const Loops square = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}};
  Loops top = square;
  top.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace({0, 0, 0}, kY, kX, square),
      brep.MakeFace({0, 0, 2}, kX, kY, top),
      brep.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
      brep.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
      brep.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
      brep.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}})};
  for (const WallPlacement& placement : placements)
    faces.push_back(brep.MakeFace(placement.origin, placement.u, placement.v, wall));
  faces.push_back(brep.MakeFace({0, 0, capHeight}, kX, kY, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}));
  KyrVqShell* shell = KyrTestEncloseFaces(brep, faces);
  KyrListPtrKyrFace walls;
  for (int i = 6; i < 10; ++i) walls.Append(static_cast<KyrFace*>(faces[i]->GetInterface()));
  std::unique_ptr<KyrExtrudeFeatureRecognition> recognition(
      KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(
          brep.BodyItf(), static_cast<KyrShell*>(shell->GetInterface()), walls, configuration));
  recognition->Run();
  ASSERT_EQ(recognition->IsExtrusion(), 1);
  Specs specs;
  ASSERT_TRUE(specs.Read(*recognition));
  ASSERT_EQ(specs.supports.Size(), 1);
  EXPECT_EQ(specs.supports[1], static_cast<KyrFace*>(faces[1]->GetInterface()));
  ASSERT_EQ(specs.caps.Size(), 1);
  EXPECT_EQ(specs.caps[1], static_cast<KyrFace*>(faces[10]->GetInterface()));
  EXPECT_EQ(specs.throughs.Size(), 0);
  EXPECT_EQ(recognition->GetExtrusionType(), type);
  recognition.reset();
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A square pad [1, 3]^2 x [2, 3] standing on the block [0, 4]^2 x [0, 2]: its walls meet the
// block's top in concave edges and the pad's top in convex ones.
TEST(KyrExtrudeFeatureRecognitionPad, CapOnTopConcaveAtTheSupport) {
  ExpectSquareFeatureOnTheTop({{{1, 0}, {3, 0}, {3, 1}, {1, 1}}},
                              {{{1, 4, 2}, -kY, kZ},
                               {{3, 0, 2}, kY, kZ},
                               {{0, 1, 2}, kX, kZ},
                               {{4, 3, 2}, -kX, kZ}},
                              3, 1);
}

// A blind pocket: the block [0, 4]^2 x [0, 2] with the square [1, 3]^2 sunk from the top down to
// the floor z = 1. The walls start convex at the top (the start support, through its inner
// loop) and end concave at the floor (a cap of one loop): type 2.
TEST(KyrExtrudeFeatureRecognitionPocket, ConvexAtTheSupportConcaveAtTheFloor) {
  ExpectSquareFeatureOnTheTop({{{1, 1}, {3, 1}, {3, 2}, {1, 2}}},
                              {{{1, 0, 0}, kY, kZ},
                               {{3, 4, 0}, -kY, kZ},
                               {{4, 1, 0}, -kX, kZ},
                               {{0, 3, 0}, kX, kZ}},
                              1, 2);
}

}  // namespace

namespace {
// The same recognition on bodies the booleans make: a square feature [3, 7]^2 on the block
// [0, 10]^2 x [0, 4] (a pad united with it, a blind pocket or a through pocket cut from it), its
// four walls found by where they lie. Each gives one support (the top at z = 4, through its
// inner loop), the cap or through face at the far end, four units in one run with four sharp
// joins, a direction as long as a wall is high, and the type of its convexities.
struct BooleanFeature {
  const char* name;
  KyrMathPoint toolLow, toolHigh;
  bool unite;
  double farEnd;  // the height of the cap or through face
  bool through;
  double length;  // the walls' height
  int type;
};

void PrintTo(const BooleanFeature& f, std::ostream* os) { *os << f.name; }

class KyrExtrudeFeatureRecognitionBooleanTest : public ::testing::TestWithParam<BooleanFeature> {};

// The lowest and highest coordinates of the vertices of `face`.
void BoxOf(KyrFace* face, KyrMathPoint& low, KyrMathPoint& high) {
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqCell(face)->GetAllCells(vertices, 0);
  double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
  for (KyrCell* cell : vertices) {
    KyrMathPoint p = static_cast<KyrVertex*>(cell)->GetPoint()->GetMathPoint();
    const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  }
  low = KyrMathPoint(lo[0], lo[1], lo[2]);
  high = KyrMathPoint(hi[0], hi[1], hi[2]);
}

TEST_P(KyrExtrudeFeatureRecognitionBooleanTest, WallsOfTheFeature_GiveItsExtrusion) {
  const BooleanFeature& f = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  KyrBody* block = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 4));
  KyrBody* tool = KyrMakeBox(factory, f.toolLow, f.toolHigh);
  block->Freeze();
  tool->Freeze();
  KyrTopData data(configuration, nullptr);
  KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
  KyrBody* part =
      f.unite ? toolbox.Union(block, tool, nullptr) : toolbox.Diff(block, tool, nullptr);
  ASSERT_NE(part, nullptr);
  KyrListPtrKyrDomain shells;
  part->GetAllDomains(2, 3, shells);
  ASSERT_EQ(shells.Size(), 1);
  auto* shell = dynamic_cast<KyrShell*>(shells[1]);
  ASSERT_NE(shell, nullptr);

  KyrListPtrKyrCell faces;
  part->GetAllCells(faces, 2);
  KyrListPtrKyrFace walls;
  KyrFace *top = nullptr, *farFace = nullptr;
  for (KyrCell* cell : faces) {
    auto* face = static_cast<KyrFace*>(cell);
    KyrMathPoint low, high;
    BoxOf(face, low, high);
    const bool flat = high.GetZ() - low.GetZ() < 1e-9;
    const bool inside = low.GetX() >= 3 - 1e-9 && high.GetX() <= 7 + 1e-9 &&
                        low.GetY() >= 3 - 1e-9 && high.GetY() <= 7 + 1e-9;
    if (!flat && inside) walls.Append(face);
    if (flat && std::fabs(low.GetZ() - 4) < 1e-9 && !inside) top = face;
    if (flat && std::fabs(low.GetZ() - f.farEnd) < 1e-9 && (inside || f.through)) farFace = face;
  }
  ASSERT_EQ(walls.Size(), 4);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(farFace, nullptr);

  std::unique_ptr<KyrExtrudeFeatureRecognition> recognition(
      KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(part, shell, walls,
                                                                      configuration));
  ASSERT_NE(recognition, nullptr);
  recognition->Run();
  ASSERT_EQ(recognition->IsExtrusion(), 1);
  Specs specs;
  ASSERT_TRUE(specs.Read(*recognition));
  EXPECT_NEAR(specs.direction.Norm(), f.length, 1e-9);
  EXPECT_NEAR(std::fabs(specs.direction.GetZ()), f.length, 1e-9) << "along z";
  ASSERT_EQ(specs.supports.Size(), 1);
  EXPECT_EQ(specs.supports[1], top);
  EXPECT_EQ(specs.caps.Size(), f.through ? 0 : 1);
  EXPECT_EQ(specs.throughs.Size(), f.through ? 1 : 0);
  const KyrListPtrKyrFace& end = f.through ? specs.throughs : specs.caps;
  if (end.Size() == 1) {
    EXPECT_EQ(end[1], farFace);
  }
  EXPECT_EQ(specs.units.Size(), 4);
  ASSERT_EQ(specs.starts.Size(), 1);
  EXPECT_EQ(specs.sharps[1], 4);
  EXPECT_EQ(recognition->GetExtrusionType(), f.type);
  recognition.reset();
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, KyrExtrudeFeatureRecognitionBooleanTest,
    ::testing::Values(
        BooleanFeature{"Pad", {3, 3, 2}, {7, 7, 7}, true, 7, false, 3, 1},
        BooleanFeature{"BlindPocket", {3, 3, 1}, {7, 7, 5}, false, 1, false, 3, 2},
        BooleanFeature{"ThroughPocket", {3, 3, -1}, {7, 7, 5}, false, 0, true, 4, 3}),
    [](const ::testing::TestParamInfo<BooleanFeature>& info) {
      return std::string(info.param.name);
    });
}  // namespace
