// The division of a depression into holes: the side faces of a box stand for the extruded
// faces of a primitive, each face its own cell manifold carrying a cylinder, cone or plane
// manifold; the creator groups them into coaxial holes of one radius (or one cone angle), refuses
// what is no hole, and makes one separated piece per hole with its adjacency lists cut down to
// the faces next to that hole.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFace.h"
#include "KyrEdge.h"
#include "KyrVqShell.h"
#include "KyrVqBody.h"
#include "KyrGMTessformUtilities.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldCreator.h"
#include "KyrNotchManifoldCreator.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrPadPocketManifoldCreator.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrNotchManifoldAttribute.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"

namespace {

// The form of one face: 'c' a cylinder of radius `value`, 'k' a cone of half-angle `value`,
// 'p' a plane; the axis is parallel to z through (axisX, 0, 0).
struct Form {
  char kind;
  double value;
  double axisX;
};
const Form kPlane{'p', 0.0, 0.0};
Form Cyl(double radius, double x = 0.0) { return {'c', radius, x}; }
Form Cone(double angle) { return {'k', angle, 0.0}; }

struct DivideRow {
  std::string name;
  int level;          // 0: the current level
  Form sides[4];      // faces 2 to 5 (y = 0, y = 1, x = 0, x = 1): the extruded faces
  Form bottom;        // face 0, in the primitive's adjacency lists
  long result;
  int pieces;         // 0 when refused; 1 the primitive itself
  /// Names the row in the test output.
  friend void PrintTo(const DivideRow& row, std::ostream* os) { *os << row.name; }
};

class KyrHoleDivideTest : public ::testing::TestWithParam<DivideRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    solid_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    body_ = brep_.BodyItf();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, body_));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    creator_ = new KyrHoleManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(body_));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(Face(i));
    return list;
  }
  void Put(int face, const Form& form) {
    KyrListPtrKyrCellManifold on;
    on.Append(cms_[static_cast<size_t>(face)]);
    const KyrMathPoint origin(form.axisX, 0, 0);
    if (form.kind == 'c') {
      live_->CreateCylinderManifold()->Init(on, KyrMathLine(origin, KyrMathDirection(0, 0, 1)),
                                            form.value);
    } else if (form.kind == 'k') {
      KyrMathAxis axis;
      axis.Set(origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
      live_->CreateConeManifold()->Init(on, axis, form.value);
    } else {
      live_->CreatePlaneManifold()->Init(on, origin, KyrMathVector(0, 0, 1));
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrBody* body_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrHoleManifoldCreator* creator_ = nullptr;  // owned by the manager
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

TEST_P(KyrHoleDivideTest, GroupsCoaxialFacesIntoHoles) {
  const DivideRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  for (int i = 0; i < 4; ++i) Put(2 + i, row.sides[i]);
  Put(0, row.bottom);
  Put(1, kPlane);

  const KyrListPtrKyrFace extruded = Faces({2, 3, 4, 5});
  KyrGMLiveExtrusionPrimitive primitive(KyrMathVector(0, 0, 1), extruded);
  primitive.SetPrimitiveExtrude(extruded);
  primitive.SetExtrusionType(2);
  primitive.SetClosureType(1);
  primitive.AddPrimAdjacentFaces(Faces({0, 1}), KyrGMLiveExtrusionPrimitive::AdjConvex);
  const KyrListPtrKyrFace decoration = Faces({2});
  primitive.AddPrimAdjacentFaces(Faces({0, 1}), KyrGMLiveExtrusionPrimitive::AdjConcave,
                                 &decoration);

  KyrListPtrKyrGMLiveExtrusionPrimitive pieces;
  EXPECT_EQ(creator_->DivideCylindricalDepression(body_, &primitive, pieces), row.result);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.Size(), row.pieces);
  if (row.pieces == 1) {
    EXPECT_EQ(pieces[1], &primitive) << "one hole: the primitive itself";
    return;
  }
  if (row.pieces != 2) return;

  // Faces 2 and 3 make the first hole, faces 4 and 5 the second.
  const KyrListPtrKyrFace expectedExtruded[2] = {Faces({2, 3}), Faces({4, 5})};
  // The decoration face 2 is next to the second hole only, and faces 0 and 1 are next to it.
  const KyrListPtrKyrFace expectedSecondList[2] = {Faces({}), Faces({0, 1})};
  const KyrListPtrKyrFace expectedDecoration[2] = {Faces({}), Faces({2})};
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    KyrGMLiveExtrusionPrimitive* piece = pieces[p];
    KyrGMLiveSeparatedHolePrimitive* separated = piece->GetAsSeparatedHolePrimitive();
    ASSERT_NE(separated, nullptr);
    EXPECT_EQ(separated->GetParentPrimitive(), &primitive);
    KyrListPtrKyrFace faces;
    piece->GetPrimitiveExtrude(faces);
    EXPECT_EQ(faces, expectedExtruded[p - 1]);
    EXPECT_EQ(piece->GetClosureType(), 2);
    EXPECT_EQ(piece->GetExtrusionType(), 2);
    EXPECT_EQ(piece->GetPrimitiveVector(), KyrMathVector(0, 0, 1));
    ASSERT_EQ(piece->GetNbAdjFacesLists(), 2);
    piece->ResetPrimAdjacentFaces();
    KyrListPtrKyrFace list, deco;
    KyrGMLiveExtrusionPrimitive::AdjConvexityType type;
    ASSERT_TRUE(piece->NextPrimAdjacentFaces(list, type, deco));
    EXPECT_EQ(list, Faces({0, 1}));
    EXPECT_EQ(type, KyrGMLiveExtrusionPrimitive::AdjConvex);
    EXPECT_EQ(deco.Size(), 0);
    ASSERT_TRUE(piece->NextPrimAdjacentFaces(list, type, deco));
    EXPECT_EQ(list, expectedSecondList[p - 1]);
    EXPECT_EQ(type, KyrGMLiveExtrusionPrimitive::AdjConcave);
    EXPECT_EQ(deco, expectedDecoration[p - 1]);
  }
}

const double kHalf = 0.5, kWide = 0.7;
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrHoleDivideTest,
    ::testing::Values(
        DivideRow{"CoaxialOneRadius", 0, {Cyl(2), Cyl(2), Cyl(2), Cyl(2)}, kPlane, 0, 1},
        DivideRow{"CoaxialTwoRadii", 0, {Cyl(2), Cyl(2), Cyl(3), Cyl(3)}, kPlane, 0, 2},
        DivideRow{"ParallelAxes", 0, {Cyl(2), Cyl(2), Cyl(2, 5), Cyl(2, 5)}, kPlane, 0, 2},
        DivideRow{"PlaneAmongCylinders", 0, {Cyl(2), Cyl(2), Cyl(2), kPlane}, kPlane, 1, 0},
        DivideRow{"ConesBeforeTaperedHoles",
                  KyrOrxVersionLevel_HoleRecog_TaperedHoles - 1,
                  {Cone(kHalf), Cone(kHalf), Cone(kHalf), Cone(kHalf)},
                  kPlane, 1, 0},
        DivideRow{"ConesOneAngle", 0, {Cone(kHalf), Cone(kHalf), Cone(kHalf), Cone(kHalf)},
                  kPlane, 0, 1},
        DivideRow{"ConesTwoAngles", 0, {Cone(kHalf), Cone(kHalf), Cone(kWide), Cone(kWide)},
                  kPlane, 0, 2},
        DivideRow{"ConeThenCylinder", 0, {Cone(kHalf), Cone(kHalf), Cyl(2), Cyl(2)}, kPlane, 0,
                  2},
        DivideRow{"TaperedWithCountersink", 0,
                  {Cone(kHalf), Cone(kHalf), Cone(kHalf), Cone(kHalf)}, Cone(kWide), 1, 0},
        DivideRow{"CylinderWithConicalNeighbour", 0, {Cyl(2), Cyl(2), Cyl(2), Cyl(2)},
                  Cone(kWide), 0, 1}),
    [](const ::testing::TestParamInfo<DivideRow>& info) { return info.param.name; });

// Which primitives are holes: a protrusion never is, whatever its faces, and before the level of
// interacting holes a depression must be one cylinder of one radius about one axis.
TEST_F(KyrHoleDivideTest, ProtrusionsAndOlderDepressionsOfTwoRadii) {
  struct Row {
    const char* name;
    int level;  // 0: the current level
    Form sides[4];
    int extrusionType;
    long check;   // CheckIfExtrusionIsCylindricalDepression
    long divide;  // DivideCylindricalDepression
  };
  const Row rows[] = {
      {"pad of one cylinder", 0, {Cyl(2), Cyl(2), Cyl(2), Cyl(2)}, 1, 1, 1},
      {"pad of another protrusion kind", 0, {Cyl(2), Cyl(2), Cyl(2), Cyl(2)}, 4, 1, 1},
      {"older depression of one cylinder", KyrOrxVersionLevel_HoleRecog_InteractingHoles - 1,
       {Cyl(2), Cyl(2), Cyl(2), Cyl(2)}, 2, 0, 0},
      {"older depression of two radii", KyrOrxVersionLevel_HoleRecog_InteractingHoles - 1,
       {Cyl(2), Cyl(2), Cyl(3), Cyl(3)}, 2, 1, 0},
      {"older depression on two axes", KyrOrxVersionLevel_HoleRecog_InteractingHoles - 1,
       {Cyl(2), Cyl(2), Cyl(2, 5), Cyl(2, 5)}, 2, 1, 0},
  };
  Put(0, kPlane);
  Put(1, kPlane);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("", row.level ? row.level : kKyrOrxCurrentVersionLevel);
    for (int i = 0; i < 4; ++i) Put(2 + i, row.sides[i]);
    const KyrListPtrKyrFace extruded = Faces({2, 3, 4, 5});
    KyrGMLiveExtrusionPrimitive primitive(KyrMathVector(0, 0, 1), extruded);
    primitive.SetPrimitiveExtrude(extruded);
    primitive.SetExtrusionType(row.extrusionType);
    primitive.SetClosureType(1);
    primitive.AddPrimAdjacentFaces(Faces({0, 1}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    EXPECT_EQ(creator_->CheckIfExtrusionIsCylindricalDepression(body_, &primitive), row.check);
    KyrListPtrKyrGMLiveExtrusionPrimitive pieces;
    EXPECT_EQ(creator_->DivideCylindricalDepression(body_, &primitive, pieces), row.divide);
    if (row.divide != 0) {
      EXPECT_EQ(pieces.Size(), 0);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The notch shapes on the same box: walls among faces 2 to 5, support, exit and clog among the
// others; a through notch (support and exit) or a blind one (support and a planar floor square
// to the vector), its end-wall type 2 when a wall is a cylinder.
TEST_F(KyrHoleDivideTest, NotchShapesAndEndWallTypes) {
  struct Row {
    const char* name;
    std::initializer_list<int> walls, support, second;
    bool secondIsClog;     // the second list concave (the clog) rather than convex (the exit)
    Form wallForm;         // of the last wall, the others planar
    KyrMathVector floor;   // the normal of the floor's plane (face 0)
    bool notch;
    int endWallType;
  };
  const KyrMathVector z(0, 0, 1);
  const Row rows[] = {
      {"through, planar walls", {2, 3, 4, 5}, {1}, {0}, false, kPlane, z, true, 1},
      {"through, a cylindrical wall", {2, 3, 4, 5}, {1}, {0}, false, Cyl(2), z, true, 2},
      {"blind, planar floor, cylindrical wall", {2, 3, 4, 5}, {1}, {0}, true, Cyl(2), z, true, 2},
      {"blind, floor facing down", {2, 3, 4, 5}, {1}, {0}, true, kPlane, -z, true, 1},
      {"blind, floor tilted", {2, 3, 4, 5}, {1}, {0}, true, kPlane, KyrMathVector(0, 1, 1), false,
       0},
      {"blind, floor of two faces", {3, 4, 5}, {2}, {0, 1}, true, kPlane, z, false, 0},
      {"a conical wall", {2, 3, 4, 5}, {1}, {0}, false, Cone(0.5), z, false, 0},
  };
  KyrNotchManifoldCreator notch;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int face : row.walls) Put(face, kPlane);
    Put(*(row.walls.end() - 1), row.wallForm);
    for (int face : row.support) Put(face, kPlane);
    Put(1, kPlane);
    KyrListPtrKyrCellManifold floor;
    floor.Append(cms_[0]);
    live_->CreatePlaneManifold()->Init(floor, KyrMathPoint(0, 0, 0), row.floor);
    const KyrListPtrKyrFace walls = Faces(row.walls);
    KyrGMLiveExtrusionPrimitive primitive(z, walls);
    primitive.SetPrimitiveExtrude(walls);
    primitive.SetRecogType(2);
    primitive.SetClosureType(2);
    primitive.SetExtrusionType(2);
    primitive.AddPrimAdjacentFaces(Faces(row.support), KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive.AddPrimAdjacentFaces(Faces(row.second), row.secondIsClog
                                                          ? KyrGMLiveExtrusionPrimitive::AdjConcave
                                                          : KyrGMLiveExtrusionPrimitive::AdjConvex);
    EXPECT_EQ(notch.IdentifyNotchFeature(body_, &primitive), row.notch ? 0 : 1);
    EXPECT_EQ(notch.GetEndWallType(), row.endWallType);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two holes on different axes whose extruded faces meet along a smooth edge are one shape, not
// two holes: the wall y = 0 of a box [0, 2] x [0, 1] x [0, 1] is made of two coplanar faces
// (x in [0, 1] and x in [1, 2]), one on each cylinder.
TEST(KyrHoleDivideSmooth, CylindersMeetingAlongASmoothEdgeAreNotDivided) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace({0, 0, 0}, x, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
      brep.MakeFace({1, 0, 0}, x, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
      brep.MakeFace({0, 0, 0}, y, x, {{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 0}}}),
      brep.MakeFace({0, 0, 1}, x, y, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}}),
      brep.MakeFace({0, 1, 0}, z, x, {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}}),
      brep.MakeFace({0, 0, 0}, z, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
      brep.MakeFace({2, 0, 0}, y, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})};
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  {
    KyrCellManifoldsManager manager(&factory, configuration, brep.BodyItf());
    ASSERT_NE(manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    auto* creator = new KyrHoleManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator;
    ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
    auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(brep.BodyItf()));
    ASSERT_NE(live, nullptr);
    KyrListPtrKyrFace extruded;
    for (int i = 0; i < 2; ++i) {
      KyrFace* face = static_cast<KyrFace*>(faces[static_cast<size_t>(i)]->GetInterface());
      extruded.Append(face);
      KyrListPtrKyrCell cells;
      cells.Append(face);
      KyrListPtrKyrCellManifold on;
      on.Append(live->CreateCellManifold(cells));
      ASSERT_NE(on[1], nullptr);
      live->CreateCylinderManifold()->Init(
          on, KyrMathLine(KyrMathPoint(5.0 * i, 0, 0), KyrMathDirection(0, 0, 1)), 2.0);
    }
    KyrListPtrKyrEdge common;
    KyrGMTessformUtilities::GetCommonEdges(*extruded[1], *extruded[2], common);
    ASSERT_EQ(common.Size(), 1) << "the two faces of the wall share their edge x = 1";
    KyrGMLiveExtrusionPrimitive primitive(KyrMathVector(0, 0, 1), extruded);
    primitive.SetPrimitiveExtrude(extruded);
    primitive.SetExtrusionType(2);
    KyrListPtrKyrGMLiveExtrusionPrimitive pieces;
    EXPECT_EQ(creator->DivideCylindricalDepression(brep.BodyItf(), &primitive, pieces), 1);
    EXPECT_EQ(pieces.Size(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  configuration->Release();
}

// A whole run on a hole through the box (walls on one cylinder, floor and top planar), its
// primitive given by a container whose recognition is done. The primitive stops the run once
// the holes are grouped, when the creator asks whether it is a separated piece: the general
// hole made for it must not be left behind.
struct KyrHoleRunStop {};
class KyrStoppingPrimitive : public KyrGMLiveExtrusionPrimitive {
 public:
  using KyrGMLiveExtrusionPrimitive::KyrGMLiveExtrusionPrimitive;
  KyrGMLiveSeparatedHolePrimitive* GetAsSeparatedHolePrimitive() override {
    throw KyrHoleRunStop{};
  }
};

class KyrHoleRunTest : public KyrHoleDivideTest {
 protected:
  void PrepareThroughHole() {
    for (int i = 2; i <= 5; ++i) Put(i, Cyl(2));
    Put(0, kPlane);
    Put(1, kPlane);
    AddThroughPrimitive(new KyrStoppingPrimitive(KyrMathVector(0, 0, 1), Faces({2, 3, 4})));
    creator_->SetExtPrimContainer(&container_);
  }
  // `primitive`, made along z on the faces 2 to 4, as the through extrusion of those faces
  // between the convex faces 0 and 1: the one primitive of a finished recognition in the
  // container. The walls stay open towards face 5, so that faces 0 and 1 run around the mouth
  // instead of closing the walls as the lids of the block's own sides would.
  void AddThroughPrimitive(KyrGMLiveExtrusionPrimitive* primitive) {
    primitive->SetPrimitiveExtrude(Faces({2, 3, 4}));
    primitive->SetExtrusionType(2);
    primitive->SetClosureType(1);
    primitive->AddPrimAdjacentFaces(Faces({0}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive->AddPrimAdjacentFaces(Faces({1}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    container_.AddPrimitive(primitive);
    container_.SetRecognitionDone(true, 0);
  }

  KyrGMLiveExtrusionPrimitivesContainer container_;
};

TEST_F(KyrHoleRunTest, ErrorLeavingTheRunDeletesTheGeneralHoles) {
  PrepareThroughHole();
  const long liveBefore = KyrOrxPoolStats::Live("KyrGeneralHolePrimitive");
  const long madeBefore = KyrOrxPoolStats::Total("KyrGeneralHolePrimitive");
  EXPECT_THROW(creator_->CreateImageManifolds(), KyrHoleRunStop);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxPoolStats::Total("KyrGeneralHolePrimitive"), madeBefore + 1)
      << "the through hole is made into a general hole";
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGeneralHolePrimitive"), liveBefore);
}

// The same run through the pad-pocket creator, on a pocket through the box with planar walls:
// the primitive reports a null (the test-mode null report throws) when the creator groups the
// pocket, and the general pad-pocket primitive made for it must not be left behind.
class KyrNullReportingPrimitive : public KyrGMLiveExtrusionPrimitive {
 public:
  using KyrGMLiveExtrusionPrimitive::KyrGMLiveExtrusionPrimitive;
  bool IsDepresion() const override { throw KyrOrxNullReported{__FILE__, __LINE__}; }
};

TEST_F(KyrHoleRunTest, NullReportLeavingThePadPocketRunDeletesTheGeneralPrimitives) {
  for (int i = 0; i <= 5; ++i) Put(i, kPlane);
  AddThroughPrimitive(new KyrNullReportingPrimitive(KyrMathVector(0, 0, 1), Faces({2, 3, 4})));
  auto* padPocket = new KyrPadPocketManifoldCreator;
  KyrDeclarativeManifoldAgent* held = padPocket;
  ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  padPocket->SetExtPrimContainer(&container_);
  const long liveBefore = KyrOrxPoolStats::Live("KyrGeneralPadPocketPrimitive");
  const long madeBefore = KyrOrxPoolStats::Total("KyrGeneralPadPocketPrimitive");
  const long prototypesBefore = KyrOrxPoolStats::Live("KyrPrototypeExtrusion");
  EXPECT_THROW(padPocket->CreateImageManifolds(), KyrOrxNullReported);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrPrototypeExtrusion"), prototypesBefore)
      << "no prototype of the pocket outlives the refused run";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxPoolStats::Total("KyrGeneralPadPocketPrimitive"), madeBefore + 1)
      << "the pocket is made into a general pad-pocket primitive";
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGeneralPadPocketPrimitive"), liveBefore);
}

}  // namespace

namespace {
// The whole run on one depression through the box whose walls stand on two parallel cylinders
// (faces 2 and 3 on the axis x = 0, faces 4 and 5 on the axis x = 5): the run divides it into
// two pieces and records each as a hole, or, when one piece does not come through, neither.
class KyrInteractingHolesRunTest : public KyrHoleRunTest {
 protected:
  // The depression entered from the faces `support` and left through face 1.
  void PrepareInteractingHoles(std::initializer_list<int> support) {
    Put(2, Cyl(2));
    Put(3, Cyl(2));
    Put(4, Cyl(2, 5.0));
    Put(5, Cyl(2, 5.0));
    Put(0, kPlane);
    Put(1, kPlane);
    const KyrListPtrKyrFace extruded = Faces({2, 3, 4, 5});
    auto* primitive = new KyrGMLiveExtrusionPrimitive(KyrMathVector(0, 0, 1), extruded);
    primitive->SetPrimitiveExtrude(extruded);
    primitive->SetExtrusionType(2);
    primitive->SetClosureType(1);
    primitive->AddPrimAdjacentFaces(Faces(support), KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive->AddPrimAdjacentFaces(Faces({1}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    container_.AddPrimitive(primitive);
    container_.SetRecognitionDone(true, 0);
    creator_->SetExtPrimContainer(&container_);
  }
  // The hole groups of the extrusion layer: the number of extruded cell manifolds of each.
  std::vector<int> HoleGroups() {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                                 groups);
    std::vector<int> sizes;
    for (KyrCellManifoldGroup* group : groups) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      KyrExtrusionManifoldAttribute* extrusion =
          attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
      if (!extrusion || !extrusion->GetAsHoleManifoldAttribute()) continue;
      KyrListPtrKyrCellManifold extruded;
      extrusion->GetExtrManifolds(extruded);
      sizes.push_back(extruded.Size());
    }
    return sizes;
  }
};

// The pieces' support lists keep the parent's support faces next to their own walls: face 0 is
// next to both pieces.
TEST_F(KyrInteractingHolesRunTest, BothPiecesRecordedAsHoles) {
  PrepareInteractingHoles({0});
  EXPECT_EQ(creator_->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(HoleGroups(), (std::vector<int>{2, 2}));
}

// Face 5 (a wall of the second piece) is next to the first piece only: the second piece has no
// support and is refused when its faces are sorted, after which the first piece's group, made
// already, is removed again.
TEST_F(KyrInteractingHolesRunTest, OnePieceRefusedRemovesTheOther) {
  PrepareInteractingHoles({5});
  EXPECT_EQ(creator_->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(HoleGroups(), std::vector<int>{});
}
}  // namespace

namespace {
// The whole pad-pocket run on a pocket through the box with planar walls, the primitive marked
// as a notch candidate, drafted or local: a left-out primitive records no group. One run per
// test, each on a box of its own.
class KyrPadPocketRunTest : public KyrHoleRunTest {
 protected:
  // The pad-pocket groups that a run at `level` records; `recognition` 2 marks a notch
  // candidate, `draft` 1 full cones and 2 a constant angle, `local` 1 a local extrusion.
  int GroupsRecorded(int level, int recognition, int draft, int local) {
    configuration_->SetOrxLevel("", level);
    for (int i = 0; i <= 5; ++i) Put(i, kPlane);
    const KyrListPtrKyrFace extruded = Faces({2, 3, 4});
    auto* primitive = new KyrGMLiveExtrusionPrimitive(KyrMathVector(0, 0, 1), extruded);
    primitive->SetPrimitiveExtrude(extruded);
    primitive->SetExtrusionType(2);
    primitive->SetClosureType(1);
    primitive->SetRecogType(recognition);
    primitive->SetDraftType(draft);
    primitive->SetLocalType(local);
    primitive->AddPrimAdjacentFaces(Faces({0}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive->AddPrimAdjacentFaces(Faces({1}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    container_.AddPrimitive(primitive);
    container_.SetRecognitionDone(true, 0);
    auto* padPocket = new KyrPadPocketManifoldCreator;
    KyrDeclarativeManifoldAgent* held = padPocket;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    padPocket->SetExtPrimContainer(&container_);
    EXPECT_EQ(padPocket->CreateImageManifolds(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                                 groups);
    int count = 0;
    for (KyrCellManifoldGroup* group : groups) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      KyrExtrusionManifoldAttribute* extrusion =
          attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
      if (extrusion && extrusion->GetAsPadPocketManifoldAttribute()) ++count;
    }
    return count;
  }
};

TEST_F(KyrPadPocketRunTest, PlainPocketIsRecorded) {
  EXPECT_EQ(GroupsRecorded(kKyrOrxCurrentVersionLevel, 0, 0, 0), 1);
}
TEST_F(KyrPadPocketRunTest, NotchCandidateIsNeverAPocket) {
  EXPECT_EQ(GroupsRecorded(kKyrOrxCurrentVersionLevel, 2, 0, 0), 0);
}
TEST_F(KyrPadPocketRunTest, DraftedPocketIsRecordedFromTheLevel) {
  EXPECT_EQ(GroupsRecorded(KyrOrxVersionLevel_DrfGeoForAgent, 0, 2, 0), 1);
}
TEST_F(KyrPadPocketRunTest, DraftedPocketIsLeftOutBeforeTheLevel) {
  EXPECT_EQ(GroupsRecorded(KyrOrxVersionLevel_DrfGeoForAgent - 1, 0, 2, 0), 0);
}
TEST_F(KyrPadPocketRunTest, FullConesAreLeftOutBeforeTheLevel) {
  EXPECT_EQ(GroupsRecorded(KyrOrxVersionLevel_DrfGeoForAgent - 1, 0, 1, 0), 0);
}
TEST_F(KyrPadPocketRunTest, LocalPocketIsRecordedFromTheLevel) {
  EXPECT_EQ(GroupsRecorded(KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent, 0, 0, 1), 1);
}
TEST_F(KyrPadPocketRunTest, LocalPocketIsLeftOutBeforeTheLevel) {
  EXPECT_EQ(GroupsRecorded(KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent - 1, 0, 0, 1), 0);
}
}  // namespace

namespace {
// The whole notch run on primitives of the box given by a container whose recognition is done:
// faces 2 to 5 the walls, face 1 the support, face 0 the exit (a through notch) or the floor (a
// blind one).
class KyrNotchRunTest : public KyrHoleRunTest {
 protected:
  void SetUp() override {
    KyrHoleRunTest::SetUp();
    for (int i = 0; i <= 5; ++i) Put(i, kPlane);
    notch_ = new KyrNotchManifoldCreator;
    KyrDeclarativeManifoldAgent* held = notch_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    notch_->SetExtPrimContainer(&container_);
    container_.SetRecognitionDone(true, 0);
  }
  // A primitive on the four walls, a notch candidate when `candidate`, blind when `blind`.
  KyrGMLiveExtrusionPrimitive* Add(bool candidate, bool blind) {
    const KyrListPtrKyrFace walls = Faces({2, 3, 4, 5});
    auto* primitive = new KyrGMLiveExtrusionPrimitive(KyrMathVector(0, 0, 1), walls);
    primitive->SetPrimitiveExtrude(walls);
    primitive->SetRecogType(candidate ? 2 : 0);
    primitive->SetClosureType(2);
    primitive->SetExtrusionType(2);
    primitive->AddPrimAdjacentFaces(Faces({1}), KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive->AddPrimAdjacentFaces(Faces({0}), blind ? KyrGMLiveExtrusionPrimitive::AdjConcave
                                                      : KyrGMLiveExtrusionPrimitive::AdjConvex);
    container_.AddPrimitive(primitive);
    return primitive;
  }
  struct Recorded {
    int groups = 0;  // of the extrusion layer
    std::vector<std::pair<int, int>> notches;  // type and end-wall type of each notch group
  };
  Recorded Groups() {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                                 groups);
    Recorded recorded;
    recorded.groups = groups.Size();
    for (KyrCellManifoldGroup* group : groups) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      KyrExtrusionManifoldAttribute* extrusion =
          attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
      KyrNotchManifoldAttribute* notch =
          extrusion ? extrusion->GetAsNotchManifoldAttribute() : nullptr;
      if (notch) recorded.notches.push_back({notch->GetType(), notch->GetEndWallType()});
    }
    return recorded;
  }
  KyrNotchManifoldCreator* notch_ = nullptr;  // owned by the manager
};

// Of two primitives one is a notch: some notches but not all give 1. The through notch is type
// 2 with planar end walls, and its primitive leaves the container for the later creators.
TEST_F(KyrNotchRunTest, OneNotchOfTwoPrimitives) {
  Add(true, false);
  KyrGMLiveExtrusionPrimitive* other = Add(false, false);
  EXPECT_EQ(notch_->CreateImageManifolds(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  const Recorded recorded = Groups();
  EXPECT_EQ(recorded.groups, 1);
  EXPECT_EQ(recorded.notches, (std::vector<std::pair<int, int>>{{2, 1}}));
  ASSERT_EQ(container_.GetPrimitives().Size(), 1);
  EXPECT_EQ(container_.GetPrimitives()[1], other);
}

// Before the level at which notches are consumed, the notch's primitive stays for the later
// creators.
TEST_F(KyrNotchRunTest, OlderRunKeepsTheNotchPrimitive) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_ExtrusionsReK_Perf - 1);
  Add(true, false);
  EXPECT_EQ(notch_->CreateImageManifolds(), 0);
  EXPECT_EQ(Groups().notches.size(), 1u);
  EXPECT_EQ(container_.GetPrimitives().Size(), 1);
}

// A blind notch on a floor square to the vector: type 1.
TEST_F(KyrNotchRunTest, BlindNotchIsTypeOne) {
  Add(true, true);
  EXPECT_EQ(notch_->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Groups().notches, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// The notch group holds the only reference of its attribute: the attribute goes when the group
// lets it go, and with it the run's hold on the configuration.
TEST_F(KyrNotchRunTest, TheGroupHoldsTheOnlyReferenceOfItsAttribute) {
  const long liveBefore = KyrOrxPoolStats::Live("KyrNotchManifoldAttribute");
  const unsigned long configurationBefore = configuration_->GetRefCount();
  Add(true, false);
  EXPECT_EQ(notch_->CreateImageManifolds(), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  live_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                               groups);
  ASSERT_EQ(groups.Size(), 1);
  ASSERT_NE(groups[1]->GetManifoldAttribute(), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrNotchManifoldAttribute"), liveBefore + 1);
  groups[1]->SetManifoldAttribute(nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrNotchManifoldAttribute"), liveBefore)
      << "no reference of the attribute outlives its group's";
  EXPECT_EQ(configuration_->GetRefCount(), configurationBefore);
}

// Walls already grouped in the extrusion layer: the notch is counted (result 0), no group made.
TEST_F(KyrNotchRunTest, AlreadyGroupedWallsMakeNoNewGroup) {
  KyrListPtrKyrCellManifold walls;
  for (int i = 2; i <= 5; ++i) walls.Append(cms_[static_cast<size_t>(i)]);
  ASSERT_NE(live_->CreateCellManifoldGroup(
                walls, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()),
            nullptr);
  Add(true, false);
  EXPECT_EQ(notch_->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  const Recorded recorded = Groups();
  EXPECT_EQ(recorded.groups, 1);
  EXPECT_EQ(recorded.notches.size(), 0u);
}
}  // namespace
