// The slot creator on a block with a square cut through it: its identity, the sorting of the
// two adjacency lists, the shapes that are slots and those that are not, and the run that
// records the slot group with its attribute.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrTopData.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSlotManifoldAttribute.h"
#include "KyrSlotManifoldCreator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBlockWithThroughCut.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVolume.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrPlaneManifold.h"

namespace {
using Loops = std::vector<std::vector<std::pair<double, double>>>;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
constexpr long kFailure = 0x80004005L;

// Opens the identification and the group making to the tests.
class OpenSlotCreator : public KyrSlotManifoldCreator {
 public:
  using KyrSlotManifoldCreator::CreateSlotCMGroup;
  using KyrSlotManifoldCreator::IdentifySlotFeature;
};

class KyrSlotManifoldCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  // The block [0, 4]^2 x [0, 2] with the square [1, 3]^2 cut through it, as one closed shell;
  // faces 6 to 9 are the walls x = 1, x = 3, y = 1, y = 3.
  KyrBody* MakeBlockWithThroughCut() {
    for (KyrVqFace* face : KyrTestMakeBlockWithThroughCut(brep_)) faces_.push_back(Itf(face));
    return brep_.BodyItf();
  }

  // A manager on `body` with its live body made, holding `agent` on its shared container.
  void Manage(KyrBody* body, KyrDeclarativeManifoldAgent* agent) {
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, body));
    KyrCellManifoldsManagerImpl* impl = manager_->GetCMManagerImpl();
    ASSERT_NE(impl->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(impl->AddAgent(held), 0);
    impl->AttachCommonExtPrimContainerIfNeeded(agent);
  }

  // A cell manifold on each face and a plane manifold on each of `planar` (index, origin,
  // normal); the cell manifold of face i is manifolds_[i].
  void MakeManifolds(KyrBody* body,
                     const std::vector<std::pair<int, std::pair<KyrMathPoint, KyrMathVector>>>&
                         planar) {
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
    ASSERT_NE(live, nullptr);
    for (KyrFace* face : faces_) {
      KyrListPtrKyrCell cells;
      cells.Append(face);
      manifolds_.push_back(live->CreateCellManifold(cells));
    }
    for (const auto& [index, plane] : planar) {
      KyrListPtrKyrCellManifold one;
      one.Append(manifolds_[static_cast<size_t>(index)]);
      live->CreatePlaneManifold()->Init(one, plane.first, plane.second);
    }
  }
  void MakeSquareWalls(KyrBody* body) {
    MakeManifolds(body, {{6, {{1, 0, 0}, kX}},
                         {7, {{3, 0, 0}, KyrMathVector(-1, 0, 0)}},
                         {8, {{0, 1, 0}, kY}},
                         {9, {{0, 3, 0}, KyrMathVector(0, -1, 0)}}});
  }
  // A closed through depression on the walls `walls` between the top and the bottom faces.
  std::unique_ptr<KyrGMLiveExtrusionPrimitive> Primitive(std::initializer_list<int> walls) {
    KyrListPtrKyrFace extruded, top, bottom;
    for (int i : walls) extruded.Append(faces_[static_cast<size_t>(i)]);
    top.Append(faces_[1]);
    bottom.Append(faces_[0]);
    auto primitive = std::make_unique<KyrGMLiveExtrusionPrimitive>(kZ, extruded);
    primitive->SetPrimitiveExtrude(extruded);
    primitive->SetClosureType(1);
    primitive->SetExtrusionType(2);
    primitive->AddPrimAdjacentFaces(top, KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive->AddPrimAdjacentFaces(bottom, KyrGMLiveExtrusionPrimitive::AdjConvex);
    return primitive;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::vector<KyrFace*> faces_;
  std::vector<KyrCellManifold*> manifolds_;
};

TEST_F(KyrSlotManifoldCreatorTest, Identity_PriorityCastsNoCloneAndRegistration) {
  KyrSlotManifoldCreator creator;
  EXPECT_EQ(creator.GetPriority(), 30);
  EXPECT_TRUE(creator.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(creator.GetAsSlotManifoldCreator(), &creator);
  EXPECT_EQ(creator.GetAsExtrusionManifoldCreatorBase(), &creator);
  EXPECT_EQ(creator.Clone(), nullptr);
  EXPECT_EQ(creator.GetBlindType(), -1);
  EXPECT_EQ(creator.GetDeclarativeType(), -1);
  EXPECT_EQ(creator.GetWidth(), -1.0);
  std::unique_ptr<KyrDeclarativeManifoldAgent> created(KyrCreateSlotManifoldCreator());
  EXPECT_NE(created->GetAsSlotManifoldCreator(), nullptr);
  const KyrOrxAttributeDef* def = KyrSlotManifoldCreator::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrSlotManifoldCreator");
  EXPECT_EQ(def->domain, "Orx_DRep_Agent");
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, "KyrExtrusionManifoldCreatorBase");
  ASSERT_NE(def->creation, nullptr);
  KyrOrxAttribute* made = def->creation();
  ASSERT_NE(made, nullptr);
  made->Release();
}

struct ShapeRow {
  const char* name;
  std::vector<int> walls;
  int closure, extrusion, draft, local;
  long identified;
  /// Names the row in the test output.
  friend void PrintTo(const ShapeRow& row, std::ostream* os) { *os << row.name; }
};

class KyrSlotShapes : public KyrSlotManifoldCreatorTest,
                      public ::testing::WithParamInterface<ShapeRow> {};

// Four planes at right angles taken round the cut make a rectangular through slot 2 by 2;
// taken with opposite walls next to each other only two are accepted; open, protruding,
// drafted or local primitives are no slots.
TEST_P(KyrSlotShapes, Identification) {
  const ShapeRow& row = GetParam();
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new OpenSlotCreator;
  Manage(body, creator);
  MakeSquareWalls(body);
  std::unique_ptr<KyrGMLiveExtrusionPrimitive> primitive = Primitive(
      {row.walls[0], row.walls[1], row.walls[2], row.walls[3]});
  primitive->SetClosureType(row.closure);
  primitive->SetExtrusionType(row.extrusion);
  primitive->SetDraftType(row.draft);
  primitive->SetLocalType(row.local);
  EXPECT_EQ(creator->IdentifySlotFeature(*body, primitive.get()), row.identified);
  if (row.identified == 0) {
    EXPECT_EQ(creator->GetBlindType(), 2);
    EXPECT_EQ(creator->GetDeclarativeType(), 8);
    EXPECT_NEAR(creator->GetWidth(), 2.0, 1e-12);
    EXPECT_NEAR(creator->GetLength(), 2.0, 1e-12);
  } else {
    EXPECT_EQ(creator->GetDeclarativeType(), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSlotShapes,
    ::testing::Values(ShapeRow{"RectangularThrough", {6, 8, 7, 9}, 1, 2, 0, 0, 0},
                      ShapeRow{"OppositeWallsTogether", {6, 7, 8, 9}, 1, 2, 0, 0, 1},
                      ShapeRow{"Open", {6, 8, 7, 9}, 2, 2, 0, 0, 1},
                      ShapeRow{"Protrusion", {6, 8, 7, 9}, 1, 1, 0, 0, 1},
                      ShapeRow{"Drafted", {6, 8, 7, 9}, 1, 2, 2, 0, 1},
                      ShapeRow{"Local", {6, 8, 7, 9}, 1, 2, 0, 1, 1}),
    [](const auto& info) { return info.param.name; });

struct CylinderWall {
  int face;
  KyrMathPoint origin;
  KyrMathVector direction;
  double radius;
};

struct RoundEndedRow {
  const char* name;
  std::vector<int> walls;
  std::vector<std::pair<int, std::pair<KyrMathPoint, KyrMathVector>>> planes;
  std::vector<CylinderWall> cylinders;
  long identified;
  // Added to the last cylinder's radius, in resolutions of the factory.
  double extraResolutions = 0.0;
};

void PrintTo(const RoundEndedRow& row, std::ostream* os) { *os << row.name; }

// The block's walls carrying the row's plane and cylinder manifolds, and the identification of
// the row's walls taken in the row's order.
class KyrSlotRoundEnded : public KyrSlotManifoldCreatorTest,
                          public ::testing::WithParamInterface<RoundEndedRow> {
 protected:
  long Identify(const RoundEndedRow& row) {
    KyrBody* body = MakeBlockWithThroughCut();
    creator_ = new OpenSlotCreator;
    Manage(body, creator_);
    MakeManifolds(body, row.planes);
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
    const double resolution = factory_.GetTolerance().GetResolution();
    for (const CylinderWall& wall : row.cylinders) {
      KyrListPtrKyrCellManifold one;
      one.Append(manifolds_[static_cast<size_t>(wall.face)]);
      const double extra = &wall == &row.cylinders.back() ? row.extraResolutions : 0.0;
      live->CreateCylinderManifold()->Init(
          one, KyrMathLine(wall.origin, KyrMathDirection(wall.direction)),
          wall.radius + extra * resolution);
    }
    std::unique_ptr<KyrGMLiveExtrusionPrimitive> primitive =
        Primitive({row.walls[0], row.walls[1], row.walls[2], row.walls[3]});
    return creator_->IdentifySlotFeature(*body, primitive.get());
  }

  OpenSlotCreator* creator_ = nullptr;  // owned by the manager
};

// Walls read as two parallel planes alternating with two cylinders of one radius whose parallel
// axes stand at right angles to the planes' normals make a round-ended slot (type 7): width the
// two radii, length the distance between the axes. Cylinders side by side, radii that differ,
// axes along the normals or a third cylinder make none.
TEST_P(KyrSlotRoundEnded, Identification) {
  const RoundEndedRow& row = GetParam();
  ASSERT_EQ(Identify(row), row.identified);
  const bool slot = row.identified == 0;
  EXPECT_EQ(creator_->GetDeclarativeType(), slot ? 7 : -1);
  if (slot) {
    EXPECT_NEAR(creator_->GetWidth(),
                2.0 + row.extraResolutions * factory_.GetTolerance().GetResolution(), 1e-12);
    EXPECT_NEAR(creator_->GetLength(), 2.0, 1e-12);
  }
}

const std::vector<std::pair<int, std::pair<KyrMathPoint, KyrMathVector>>> kSidePlanes = {
    {6, {{1, 0, 0}, kX}}, {7, {{3, 0, 0}, KyrMathVector(-1, 0, 0)}}};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSlotRoundEnded,
    ::testing::Values(
        RoundEndedRow{"Alternating",
                      {6, 8, 7, 9},
                      kSidePlanes,
                      {{8, {2, 1, 0}, kZ, 1.0}, {9, {2, 3, 0}, kZ, 1.0}},
                      0},
        RoundEndedRow{"CylindersSideBySide",
                      {6, 7, 8, 9},
                      kSidePlanes,
                      {{8, {2, 1, 0}, kZ, 1.0}, {9, {2, 3, 0}, kZ, 1.0}},
                      1},
        RoundEndedRow{"RadiiDiffer",
                      {6, 8, 7, 9},
                      kSidePlanes,
                      {{8, {2, 1, 0}, kZ, 1.0}, {9, {2, 3, 0}, kZ, 1.5}},
                      1},
        // Radii a little apart are one radius up to a hundred resolutions, and no more.
        RoundEndedRow{"RadiiFiftyResolutionsApart",
                      {6, 8, 7, 9},
                      kSidePlanes,
                      {{8, {2, 1, 0}, kZ, 1.0}, {9, {2, 3, 0}, kZ, 1.0}},
                      0,
                      50.0},
        RoundEndedRow{"RadiiAHundredAndFiftyResolutionsApart",
                      {6, 8, 7, 9},
                      kSidePlanes,
                      {{8, {2, 1, 0}, kZ, 1.0}, {9, {2, 3, 0}, kZ, 1.0}},
                      1,
                      150.0},
        RoundEndedRow{"AxesAlongTheNormals",
                      {6, 8, 7, 9},
                      kSidePlanes,
                      {{8, {2, 1, 0}, kX, 1.0}, {9, {2, 3, 0}, kX, 1.0}},
                      1},
        RoundEndedRow{"ThreeCylinders",
                      {6, 8, 7, 9},
                      {{6, {{1, 0, 0}, kX}}},
                      {{7, {3, 2, 0}, kZ, 1.0}, {8, {2, 1, 0}, kZ, 1.0}, {9, {2, 3, 0}, kZ, 1.0}},
                      1},
        // Four planes whose third stands at 45 degrees to the second: neither a rectangular
        // nor a round-ended slot.
        RoundEndedRow{"ThirdPlaneOblique",
                      {6, 8, 7, 9},
                      {{6, {{1, 0, 0}, kX}},
                       {8, {{0, 1, 0}, kY}},
                       {7, {{3, 0, 0}, KyrMathVector(-1, 1, 0)}},
                       {9, {{0, 3, 0}, KyrMathVector(0, -1, 0)}}},
                      {},
                      1}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSlotManifoldCreatorTest, AWallThatIsNoPlane_IsNoSlot) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new OpenSlotCreator;
  Manage(body, creator);
  // The wall y = 3 gets no declarative manifold.
  MakeManifolds(body, {{6, {{1, 0, 0}, kX}},
                       {7, {{3, 0, 0}, KyrMathVector(-1, 0, 0)}},
                       {8, {{0, 1, 0}, kY}}});
  std::unique_ptr<KyrGMLiveExtrusionPrimitive> primitive = Primitive({6, 8, 7, 9});
  EXPECT_EQ(creator->IdentifySlotFeature(*body, primitive.get()), 1);
}

TEST_F(KyrSlotManifoldCreatorTest, Group_RecordsTheSlotOnceInTheExtrusionLayer) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new OpenSlotCreator;
  Manage(body, creator);
  MakeSquareWalls(body);
  std::unique_ptr<KyrGMLiveExtrusionPrimitive> primitive = Primitive({6, 8, 7, 9});
  ASSERT_EQ(creator->IdentifySlotFeature(*body, primitive.get()), 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  KyrTopData data(configuration_, nullptr);
  std::unique_ptr<KyrCellManifoldGroupOperator> groupOperator(KyrCreateCellManifoldGroupOperator(
      &factory_, &data, body, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()));
  ASSERT_NE(groupOperator, nullptr);
  groupOperator->InputLiveBodyIsModifiable();
  EXPECT_EQ(creator->CreateSlotCMGroup(groupOperator.get(), live, primitive.get()), 0);
  KyrCellManifoldGroup* group = live->GetCellManifoldGroupFromCellManifold(
      manifolds_[6], KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  ASSERT_NE(group, nullptr);
  auto* slot = dynamic_cast<KyrSlotManifoldAttribute*>(group->GetManifoldAttribute());
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->IsBlind());
  short type = 0;
  slot->GetDeclarativeType(type);
  EXPECT_EQ(type, 8);
  double width = 0.0, length = 0.0;
  slot->GetWidth(width);
  slot->GetLength(length);
  EXPECT_NEAR(width, 2.0, 1e-12);
  EXPECT_NEAR(length, 2.0, 1e-12);
  // The walls are grouped now: a second group is not made.
  EXPECT_EQ(creator->CreateSlotCMGroup(groupOperator.get(), live, primitive.get()), 1);
  // Missing inputs are reported and make nothing.
  EXPECT_EQ(creator->CreateSlotCMGroup(nullptr, live, primitive.get()), 1);
}

TEST_F(KyrSlotManifoldCreatorTest, Run_WithoutWallManifolds_RecordsNoSlot) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new KyrSlotManifoldCreator;
  Manage(body, creator);
  // The block's own primitives are there, but no wall carries a plane manifold.
  EXPECT_EQ(creator->CreateImageManifolds(), kFailure);
  ASSERT_NE(creator->GetExtPrimContainer(), nullptr);
  EXPECT_GT(creator->GetExtPrimContainer()->GetNbPrimitives(), 0);
}

// The run over the block's own primitives: the square cut, whose walls are planes, becomes a
// rectangular through slot grouped in the extrusion layer.
TEST_F(KyrSlotManifoldCreatorTest, Run_RecordsTheSquareCut) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new KyrSlotManifoldCreator;
  Manage(body, creator);
  MakeSquareWalls(body);
  KyrListPtrKyrFace none;
  ASSERT_EQ(creator->BuildExtrusionPrimitiveSets(body, none, creator->GetExtPrimContainer()), 0);
  const int before = creator->GetExtPrimContainer()->GetNbPrimitives();
  ASSERT_GT(before, 1);
  // Some primitives, not all, are slots; the slot's primitive leaves the shared container.
  EXPECT_EQ(creator->CreateImageManifolds(), 1);
  EXPECT_EQ(creator->GetExtPrimContainer()->GetNbPrimitives(), before - 1);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  KyrCellManifoldGroup* group = live->GetCellManifoldGroupFromCellManifold(
      manifolds_[6], KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  ASSERT_NE(group, nullptr);
  auto* slot = dynamic_cast<KyrSlotManifoldAttribute*>(group->GetManifoldAttribute());
  ASSERT_NE(slot, nullptr);
  short type = 0;
  slot->GetDeclarativeType(type);
  EXPECT_EQ(type, 8);
  EXPECT_FALSE(slot->IsBlind());
  for (int wall : {7, 8, 9})
    EXPECT_EQ(live->GetCellManifoldGroupFromCellManifold(
                  manifolds_[static_cast<size_t>(wall)],
                  KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()),
              group)
        << wall;
}

}  // namespace
