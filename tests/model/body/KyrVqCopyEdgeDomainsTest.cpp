// Copies, moves and duplication of the edge domains and of the faces that hold loops: a wire's
// copy runs through the images of its edges in order, a move in place keeps the uses or puts an
// edge's other image at its position, a frozen wire is duplicated into a new wire and an unfrozen
// loop is answered itself; a face's copy holds copies of its loops made for it, and a loop copied
// with the identity keeps the chain order of a source that runs backwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "model/KyrTestDomain.h"
#include "model/KyrTestEdgeDomainUses.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

namespace {

using KyrTestModel::Make;

KyrVqTopology* ImplOf(KyrIOrxObject* itf) {
  KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
  return impl ? impl->CastToKyrVqTopology() : nullptr;
}

using KyrTestEdgeDomainUses::Uses;

/// The model edges of the chain of `domain` from its first bounding edge.
std::vector<KyrVqEdge*> Chain(KyrVqEdgeDomain* domain) {
  std::vector<KyrVqEdge*> chain;
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e;) {
    chain.push_back(e->GetVqEdge());
    e = domain->GetNextEdgeInDomain(e);
    if (e == first || chain.size() > 32) break;
  }
  return chain;
}

const KyrMathPoint kP0(0, 0, 0), kP1(1, 0, 0), kP2(1, 1, 0), kP3(2, 1, 0);

class KyrVqCopyEdgeDomainsTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override { KyrOrxnullHooks::SetThrowOnReport(false); }

  /// A wire through p0, p1, p2, p3 in the fixture's body, its middle edge used backwards.
  KyrVqWire* NewWire() {
    KyrVqWire* wire = Make(source_, &KyrVqWire::CreationOrx)->CastToWire();
    wire->AddCellImpl(brep_.Edge(kP0, kP1), 1);
    wire->AddCellImpl(brep_.Edge(kP2, kP1), -1);
    wire->AddCellImpl(brep_.Edge(kP2, kP3), 1);
    brep_.Body()->AddDomainImpl(wire, 3);
    return wire;
  }
  template <class T>
  T* Image(KyrCloneManager& manager, T* object) {
    KyrVqTopology* image =
        ImplOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(object->GetInterface())));
    return image ? dynamic_cast<T*>(image) : nullptr;
  }

  KyrGeoFactory source_;
  KyrGeoFactory target_;
  KyrTestBrep brep_{source_};
};

TEST_F(KyrVqCopyEdgeDomainsTest, WireClone_RunsThroughTheImagesOfItsEdgesInOrder) {
  KyrVqWire* wire = NewWire();
  const auto uses = Uses(wire);
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrVqWire* copy = ImplOf(manager.ComputeImage(wire->GetInterface()))->CastToWire();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetFactory(), &target_);
  EXPECT_EQ(copy->GetLocation(), 3);
  const auto copied = Uses(copy);
  ASSERT_EQ(copied.size(), uses.size());
  for (std::size_t i = 0; i < uses.size(); ++i) {
    EXPECT_EQ(copied[i].first, Image(manager, uses[i].first)) << i;
    EXPECT_EQ(copied[i].second, uses[i].second) << i;
  }
  // Consecutive image edges share their image vertices.
  EXPECT_EQ(copy->GetVertexFromRank(1), Image(manager, wire->GetVertexFromRank(1)));
  EXPECT_EQ(copy->GetVertexFromRank(2), Image(manager, wire->GetVertexFromRank(2)));
}

TEST_F(KyrVqCopyEdgeDomainsTest, BodyWithAWire_CloneAndMove3DCopiesItWhole) {
  KyrVqWire* wire = NewWire();
  KyrVqBody* body = brep_.Body();
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrTransfoManager manager(KyrMathTransformation::Translation(KyrMathVector(0, 5, 0)), &target_,
                            KyrTransfoManager::kCopyType, nullptr);
  manager.Add(body->GetInterface());
  manager.Run();
  KyrOrxnullHooks::SetThrowOnReport(false);
  KyrVqBody* copy = Image(manager, body);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetNbDomains(), 1);
  KyrVqWire* copiedWire = copy->GetDomainImpl(1)->CastToWire();
  ASSERT_NE(copiedWire, nullptr);
  EXPECT_EQ(copiedWire, Image(manager, wire));
  EXPECT_EQ(copiedWire->GetUpwardLinksBody(), copy);
  const auto uses = Uses(copiedWire);
  ASSERT_EQ(uses.size(), 3u);
  for (const auto& use : uses) {
    EXPECT_EQ(use.first->GetFactory(), &target_);
    EXPECT_EQ(use.first->GetUpwardLinksBody(), copy);
  }
  const KyrMathPoint end = copiedWire->GetVertexFromRank(3)->GetPoint()->GetMathPoint();
  EXPECT_NEAR(end.GetY(), 6.0, 1e-12);
}

TEST_F(KyrVqCopyEdgeDomainsTest, WireMoveInPlace_KeepsItsUsesAndMovesTheirGeometry) {
  KyrVqWire* wire = NewWire();
  const auto uses = Uses(wire);
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrTransfoManager manager(KyrMathTransformation::Translation(KyrMathVector(0, 0, 2)), nullptr,
                            KyrTransfoManager::kMoveType, nullptr);
  manager.Add(wire->GetInterface());
  manager.Run();
  EXPECT_EQ(Uses(wire), uses);
  const KyrMathPoint end = wire->GetVertexFromRank(3)->GetPoint()->GetMathPoint();
  EXPECT_NEAR(end.GetZ(), 2.0, 1e-12);
}

TEST_F(KyrVqCopyEdgeDomainsTest, WireMove_PutsAnEdgesOtherImageAtItsPosition) {
  KyrVqWire* wire = NewWire();
  auto uses = Uses(wire);
  // A second edge from p2 to p1, on its own curve, stands for the middle edge.
  KyrTestBrep otherBrep(source_);
  KyrVqEdge* replacement = otherBrep.Edge(kP2, kP1);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(uses[1].first->GetInterface(), replacement->GetInterface());
  wire->Move3D(manager);
  uses[1].first = replacement;
  EXPECT_EQ(Uses(wire), uses);
}

TEST_F(KyrVqCopyEdgeDomainsTest, FrozenEmptyWireDuplicate_GivesANewWireAndDeactivatesTheOld) {
  KyrVqWire* wire = Make(source_, &KyrVqWire::CreationOrx)->CastToWire();
  brep_.Body()->AddDomainImpl(wire, 3);
  wire->SetTouched(true);
  wire->SetStateBits(KyrOrxObject::kFrozen1);
  ASSERT_TRUE(wire->IsActive());
  KyrVqBody* target = brep_.Body();
  KyrVqduplicateManager manager(target, nullptr, 1, wire, 2, 0);
  KyrVqTopology* result = wire->duplicate(target, nullptr, &manager);
  ASSERT_NE(result, nullptr);
  KyrVqWire* copy = result->CastToWire();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wire);
  EXPECT_EQ(copy->GetLocation(), 3);
  EXPECT_EQ(copy->GetDone(), 1);
  EXPECT_TRUE(copy->IsTouched());
  EXPECT_FALSE(wire->IsTouched());
  EXPECT_FALSE(wire->IsActive());
}

// A frozen wire holding edges: the duplicate is a new wire over the same (untouched) edges, in
// the same order with the same orientations and location; the old wire leaves the context.
TEST_F(KyrVqCopyEdgeDomainsTest, FrozenWireDuplicate_SameUsesAndLocationInANewWire) {
  KyrVqWire* wire = NewWire();
  const auto uses = Uses(wire);
  ASSERT_EQ(uses.size(), 3u);
  wire->Completed(1, "Test", nullptr);  // the freeze scan: its bounding edges stay as they are
  wire->SetTouched(true);
  KyrVqBody* target = brep_.Body();
  KyrVqduplicateManager manager(target, nullptr, 1, wire, 2, 0);
  ForgetOwedMembersMet();
  KyrVqTopology* result = wire->duplicate(target, nullptr, &manager);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  KyrVqWire* copy = result->CastToWire();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wire);
  EXPECT_EQ(Uses(copy), uses);
  EXPECT_EQ(copy->GetLocation(), wire->GetLocation());
  EXPECT_EQ(copy->GetDone(), 1);
  EXPECT_FALSE(wire->IsActive());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A frozen loop whose cached box lies on its surface: the duplicate's box lies on the copy's
// surface with the same limits, mode and 3D box.
TEST_F(KyrVqCopyEdgeDomainsTest, FrozenLoopDuplicate_CopyKeepsTheCachedBoxOnItsSurface) {
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
  const KyrSurLimits limits(0, 0, 1, 1);
  loop->DefineBoxFromStream(limits, loop->RetrieveSurface(), 1, box);
  loop->Completed(1, "Test", nullptr);
  loop->SetTouched(true);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, loop, 2, 0);
  ForgetOwedMembersMet();
  KyrVqTopology* result = loop->duplicate(brep_.Body(), nullptr, &manager);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  KyrVqLoop* copy = result->CastToLoop();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, loop);
  KyrSubdBoundingBox* cached = copy->HasAlreadyBox();
  ASSERT_NE(cached, nullptr);
  KyrSubdBoundingBoxUV* boxUV = cached->CastToBoxUV();
  ASSERT_NE(boxUV, nullptr);
  EXPECT_EQ(boxUV->GetSurface(), copy->RetrieveSurface());
  EXPECT_EQ(boxUV->GetMode(), 1);
  EXPECT_EQ(boxUV->GetLimits(), limits);
  ASSERT_NE(boxUV->GetBoxXYZ(), nullptr);
  EXPECT_EQ(boxUV->GetBoxXYZ()->GetBox(), box);
}

TEST_F(KyrVqCopyEdgeDomainsTest, ModifiableLoopDuplicate_WithoutSmartDuplicatorIsTheLoopItself) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  const auto chain = Chain(loop);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, loop, 2, 0);
  EXPECT_EQ(loop->duplicate(brep_.Body(), nullptr, &manager), loop);
  EXPECT_EQ(Chain(loop), chain);
  EXPECT_EQ(loop->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(loop->duplicate(brep_.Body(), nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// A loop's cached box through a copy with a transformation: a pure translation gives the copy a
// box on its own surface with the same limits and mode and the 3D box shifted; the identity (at
// the current level) gives none, the copy computing its own when asked.
TEST_F(KyrVqCopyEdgeDomainsTest, LoopCachedBox_FollowsAPureTranslationOfTheCopy) {
  struct Row {
    const char* name;
    KyrMathVector shift;
    bool copied;
  };
  const Row rows[] = {{"Translation", KyrMathVector(0, 5, 0), true},
                      {"Identity", KyrMathVector(0, 0, 0), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory source;
    KyrGeoFactory target;
    KyrTestBrep brep(source);
    KyrVqFace* face = brep.MakeUnitCube()[0];
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
    loop->DefineBoxFromStream(KyrSurLimits(0, 0, 1, 1), loop->RetrieveSurface(), 1, box);
    KyrTransfoManager manager(KyrMathTransformation::Translation(row.shift), &target,
                              KyrTransfoManager::kCopyType, nullptr);
    KyrVqFace* copy = ImplOf(manager.ComputeImage(face->GetInterface()))->CastToFace();
    ASSERT_NE(copy, nullptr);
    KyrVqLoop* copiedLoop = KyrTestBrep::Loops(copy)[0];
    KyrSubdBoundingBox* cached = copiedLoop->HasAlreadyBox();
    if (!row.copied) {
      EXPECT_EQ(cached, nullptr);
      continue;
    }
    ASSERT_NE(cached, nullptr);
    KyrSubdBoundingBoxUV* boxUV = cached->CastToBoxUV();
    ASSERT_NE(boxUV, nullptr);
    EXPECT_EQ(boxUV->GetSurface(), copiedLoop->RetrieveSurface());
    EXPECT_EQ(boxUV->GetMode(), 1);
    ASSERT_NE(boxUV->GetBoxXYZ(), nullptr);
    EXPECT_EQ(boxUV->GetBoxXYZ()->GetBox(),
              KyrMathBox(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 6, 0)));
  }
}

// A loop's oriented boxes go with the copies of its body: a clone keeps them as they are, a copy
// through a translation or a rotation and a move in place carry them (the centre of the bottom
// square moves; the half-sizes stay). The boxes are computed on the source before the copy. A
// move in place leaves no box where the loop was.
TEST_F(KyrVqCopyEdgeDomainsTest, LoopOrientedBoxes_CarriedByTheCopiesOfTheBody) {
  struct Row {
    const char* name;
    int type;  // 0 clone, 1 copy through the transformation, 2 move in place
    KyrMathTransformation transformation;
    KyrMathPoint centre;
  };
  const double quarter = std::acos(-1.0) / 2;
  const Row rows[] = {
      {"Clone", 0, KyrMathTransformation(), KyrMathPoint(0.5, 0.5, 0)},
      {"CopyTranslated", 1, KyrMathTransformation::Translation(KyrMathVector(0, 5, 0)),
       KyrMathPoint(0.5, 5.5, 0)},
      {"CopyTurnedAboutZ", 1,
       KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), quarter),
       KyrMathPoint(-0.5, 0.5, 0)},
      {"MovedInPlace", 2, KyrMathTransformation::Translation(KyrMathVector(0, 0, 2)),
       KyrMathPoint(0.5, 0.5, 2)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory source;
    KyrGeoFactory target;
    KyrTestBrep brep(source);
    KyrVqFace* bottom = brep.MakeClosedCube().faces[0];
    KyrVqLoop* loop = KyrTestBrep::Loops(bottom)[0];
    ForgetOwedMembersMet();
    KyrMathAdvancedBox box = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
    KyrMathAdvancedBox cloud = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBoxCloud);
    ASSERT_EQ(loop->GetAdvancedBoundingBox(box), 0);
    ASSERT_EQ(loop->GetAdvancedBoundingBox(cloud), 0);
    KyrIOrxObject* body = brep.Body()->GetInterface();
    KyrVqLoop* image = loop;
    std::unique_ptr<KyrCloneManager> manager;
    if (row.type == 0)
      manager = std::make_unique<KyrCloneManager>(&target, KyrCloneManager::kCloneType, nullptr);
    else if (row.type == 1)
      manager = std::make_unique<KyrTransfoManager>(row.transformation, &target,
                                                    KyrTransfoManager::kCopyType, nullptr);
    else
      manager = std::make_unique<KyrTransfoManager>(row.transformation, &source,
                                                    KyrTransfoManager::kMoveType, nullptr);
    manager->Add(body);
    manager->Run();
    if (row.type != 2) image = Image(*manager, loop);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    const KyrMathOBB* kept = image->GetOrientedBoxCache();
    const KyrMathOBBCloud* keptCloud = image->GetOrientedBoxCloudCache();
    // A move resets the boxes of the loops whose edges it moves: the boxes, when still kept,
    // are at the loop's new place.
    if (row.type == 2 && !kept && !keptCloud) continue;
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(keptCloud, nullptr);
    ASSERT_EQ(keptCloud->GetNbChildren(), 1);
    for (const KyrMathOBB* obb : {kept, &keptCloud->GetChildren()[0]}) {
      EXPECT_NEAR(obb->GetCentre().GetX(), row.centre.GetX(), 1e-12);
      EXPECT_NEAR(obb->GetCentre().GetY(), row.centre.GetY(), 1e-12);
      EXPECT_NEAR(obb->GetCentre().GetZ(), row.centre.GetZ(), 1e-12);
      EXPECT_NEAR(obb->GetHalfSize(0), 0.5, 1e-12);
      EXPECT_NEAR(obb->GetHalfSize(1), 0.5, 1e-12);
      EXPECT_NEAR(obb->GetHalfSize(2), 0.0, 1e-12);
    }
  }
}

// Faces copied with their loops: the copy has as many loops, on the images of the edges, and
// the same area; the face being cloned is cleared afterwards.
struct FaceCase {
  const char* name;
  KyrVqFace* (*make)(KyrTestBrep&);
  double area;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class KyrVqCopyFaceTest : public KyrVqCopyEdgeDomainsTest,
                          public ::testing::WithParamInterface<FaceCase> {};

TEST_P(KyrVqCopyFaceTest, Clone_HoldsCopiesOfItsLoopsMadeForIt) {
  KyrVqFace* face = GetParam().make(brep_);
  ASSERT_NE(face, nullptr);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrVqFace* copy = ImplOf(manager.ComputeImage(face->GetInterface()))->CastToFace();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(KyrVqFace::GetCloneFace(), nullptr);
  EXPECT_EQ(copy->GetFactory(), &target_);
  const auto loops = KyrTestBrep::Loops(face);
  const auto copiedLoops = KyrTestBrep::Loops(copy);
  ASSERT_EQ(copiedLoops.size(), loops.size());
  for (std::size_t i = 0; i < loops.size(); ++i) {
    KyrVqLoop* copiedLoop = copiedLoops[i];
    EXPECT_EQ(copiedLoop, Image(manager, loops[i]));
    EXPECT_EQ(copiedLoop->GetOwningSubdFace(), static_cast<KyrSubdFace*>(copy->GetSubdFace()));
    EXPECT_EQ(copiedLoop->GetSense(), loops[i]->GetSense());
    std::vector<KyrVqEdge*> images;
    for (KyrVqEdge* edge : Chain(loops[i])) images.push_back(Image(manager, edge));
    EXPECT_EQ(Chain(copiedLoop), images);
  }
  EXPECT_NEAR(copy->CalcArea(), GetParam().area, 1e-9);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrVqCopyFaceTest, CloneAndMove3D_KeepsTheAreaThroughARotation) {
  KyrVqFace* face = GetParam().make(brep_);
  ASSERT_NE(face, nullptr);
  const KyrMathTransformation rotation = KyrMathTransformation::Rotation(
      KyrMathPoint(0, 0, 0), KyrMathDirection(1, 1, 0), std::acos(-1.0) / 3);
  KyrTransfoManager manager(rotation, &target_, KyrTransfoManager::kCopyType, nullptr);
  KyrVqFace* copy = ImplOf(manager.ComputeImage(face->GetInterface()))->CastToFace();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(KyrTestBrep::Loops(copy).size(), KyrTestBrep::Loops(face).size());
  EXPECT_EQ(copy->GetGeometryOrientation(), face->GetGeometryOrientation());
  EXPECT_NEAR(copy->CalcArea(), GetParam().area, 1e-9);
  EXPECT_EQ(KyrVqFace::GetCloneFace(), nullptr);
}

TEST_P(KyrVqCopyFaceTest, CloneAndMove3DByAMirror_TurnsTheCopyOverAndKeepsItsLoops) {
  KyrVqFace* face = GetParam().make(brep_);
  ASSERT_NE(face, nullptr);
  std::vector<short> senses;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) senses.push_back(loop->GetSense());
  const KyrMathTransformation mirror(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  KyrTransfoManager manager(mirror, &target_, KyrTransfoManager::kCopyType, nullptr);
  KyrVqFace* copy = ImplOf(manager.ComputeImage(face->GetInterface()))->CastToFace();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetGeometryOrientation(), -face->GetGeometryOrientation());
  std::vector<short> copiedSenses;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(copy)) copiedSenses.push_back(loop->GetSense());
  EXPECT_EQ(copiedSenses, senses);
  EXPECT_NEAR(copy->CalcArea(), GetParam().area, 1e-9);
}

TEST_P(KyrVqCopyFaceTest, Move3DByAMirror_TurnsTheFaceOverAndKeepsItsLoops) {
  KyrVqFace* face = GetParam().make(brep_);
  ASSERT_NE(face, nullptr);
  const auto loops = KyrTestBrep::Loops(face);
  std::vector<short> senses;
  for (KyrVqLoop* loop : loops) senses.push_back(loop->GetSense());
  const KyrMathTransformation mirror(KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  KyrTransfoManager manager(mirror, nullptr, KyrTransfoManager::kMoveType, nullptr);
  manager.Add(face->GetInterface());
  manager.Run();
  EXPECT_EQ(face->GetGeometryOrientation(), -1);
  // The loops are their own images on the same surface: they stay as they were.
  EXPECT_EQ(KyrTestBrep::Loops(face), loops);
  std::vector<short> moved;
  for (KyrVqLoop* loop : loops) moved.push_back(loop->GetSense());
  EXPECT_EQ(moved, senses);
  EXPECT_NEAR(face->CalcArea(), GetParam().area, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrVqCopyFaceTest,
    ::testing::Values(
        FaceCase{"CubeBottom", [](KyrTestBrep& b) { return b.MakeUnitCube()[0]; }, 1.0},
        FaceCase{"CubeRight", [](KyrTestBrep& b) { return b.MakeUnitCube()[5]; }, 1.0},
        FaceCase{"Hole", [](KyrTestBrep& b) { return b.MakeFaceWithHole(); }, 8.0},
        FaceCase{"Seam", [](KyrTestBrep& b) { return b.MakeSeamFace(); }, 1.0}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST_F(KyrVqCopyEdgeDomainsTest, FaceCloneAtAnOlderLevel_AlsoSetsThePointsOfTheImageVertices) {
  // Below the level where a loop's copy takes only its direct dependencies, the copy also gives
  // each image vertex the image of its point on the image edge: the copy comes out the same.
  KyrVqFace* face = brep_.MakeFaceWithHole();
  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_VqLoop_Clone_OnlyDirectDependencies - 1);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, configuration);
  configuration->Release();
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrVqFace* copy = ImplOf(manager.ComputeImage(face->GetInterface()))->CastToFace();
  KyrOrxnullHooks::SetThrowOnReport(false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->CalcArea(), 8.0, 1e-9);
  KyrVqEdge* edge = Image(manager, brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0)));
  ASSERT_NE(edge, nullptr);
  KyrPointOnEdgeCurve* start = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, nullptr);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetEdgeCurve(), edge->GetCurve());
}

// A loop that runs backwards (turned in its face), copied and moved with the identity: from the
// level that keeps the edge order, the copy's chain is the source's, marked reversed; below it,
// the copy's chain follows the walk, from the last edge back.
struct OrderCase {
  const char* name;
  int level;
  bool keepsOrder;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class KyrVqCopyLoopOrderTest : public KyrVqCopyEdgeDomainsTest,
                               public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KyrVqCopyLoopOrderTest, CloneAndMove3DWithIdentity_ChainOrderOfABackwardsSource) {
  const OrderCase& c = GetParam();
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  loop->Invert();
  ASSERT_TRUE(loop->RunsBackwards());
  auto* configuration = new KyrSoftwareConfiguration(c.level);
  KyrTransfoManager manager(KyrMathTransformation(), &target_, KyrTransfoManager::kCopyType,
                            configuration);
  configuration->Release();
  KyrVqLoop* copy = ImplOf(manager.ComputeImage(loop->GetInterface()))->CastToLoop();
  ASSERT_NE(copy, nullptr);
  std::vector<KyrVqEdge*> images;
  for (KyrVqEdge* edge : Chain(loop)) images.push_back(Image(manager, edge));
  std::vector<KyrVqEdge*> copied = Chain(copy);
  ASSERT_EQ(copied.size(), images.size());
  if (c.keepsOrder) {
    EXPECT_EQ(copied, images);
    EXPECT_TRUE(copy->IsReversedInFace());
  } else {
    // The backward walk starts at the last edge.
    std::vector<KyrVqEdge*> walked(images.rbegin(), images.rend());
    EXPECT_EQ(copied, walked);
    EXPECT_FALSE(copy->IsReversedInFace());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrVqCopyLoopOrderTest,
    ::testing::Values(OrderCase{"Newest", KyrSoftwareConfiguration::GetCurrentLevel(), true},
                      OrderCase{"BeforeKeepEdgeOrder",
                                KyrOrxVersionLevel_LoopClone_KeepEdgeOrder - 1, false}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST_F(KyrVqCopyEdgeDomainsTest, LoopMoveInPlace_KeepsItsUses) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqLoop* hole = KyrTestBrep::Loops(face)[1];
  const auto chain = Chain(hole);
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrTransfoManager manager(KyrMathTransformation::Translation(KyrMathVector(3, 0, 0)), nullptr,
                            KyrTransfoManager::kMoveType, nullptr);
  manager.Add(face->GetInterface());
  manager.Run();
  EXPECT_EQ(Chain(hole), chain);
  EXPECT_NEAR(face->CalcArea(), 8.0, 1e-9);
}

TEST_F(KyrVqCopyEdgeDomainsTest, LoopMoveInPlace_EdgeCurveRunningBackwards_SetsThePCurvesAgain) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqLoop* hole = KyrTestBrep::Loops(face)[1];
  const auto chain = Chain(hole);
  // The edge curves are their own images, read the other way along their parameter.
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  for (KyrVqEdge* edge : chain) {
    auto* curve = const_cast<KyrEdgeCurve*>(edge->GetCurve());
    ASSERT_NE(curve, nullptr);
    manager.Add(curve, curve);
    manager.SetTransfoW(curve, KyrMathTransformation1D(-1.0, 1.0));
  }
  ForgetOwedMembersMet();
  manager.Add(face->GetInterface());
  manager.Run();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Chain(hole), chain);
  EXPECT_NEAR(face->CalcArea(), 8.0, 1e-9);
}

// Another edge on the curve, vertices and points of `old`.
KyrVqEdge* SameEdgeAs(KyrGeoFactory& factory, KyrVqEdge* old) {
  KyrVqEdge* replacement = Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  old->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  old->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  replacement->SetCurve(old->GetCurve(), old->GetGeometryOrientation());
  replacement->SetStartVertex(start, 1);
  replacement->SetEndVertex(end, 1);
  replacement->SetVerticesPointsOnEdgeCurve(startPoint, endPoint);
  return replacement;
}

TEST_F(KyrVqCopyEdgeDomainsTest, LoopMove_RebuildsTheLoopOnAnEdgesOtherImage) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqLoop* hole = KyrTestBrep::Loops(face)[1];
  std::vector<KyrVqEdge*> chain = Chain(hole);
  // Another edge on the same curve, vertices and points stands for the hole's second edge.
  KyrVqEdge* old = chain[1];
  KyrVqEdge* replacement = SameEdgeAs(source_, old);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(old->GetInterface(), replacement->GetInterface());
  manager.Add(face->GetInterface());
  manager.Run();

  EXPECT_EQ(KyrTestBrep::Loops(face)[1], hole);
  std::vector<KyrVqEdge*> moved = Chain(hole);
  chain[1] = replacement;
  std::sort(chain.begin(), chain.end());
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, chain);
  EXPECT_NEAR(face->CalcArea(), 8.0, 1e-9);
}

// The face's intersection skin holds two edges of the hole in its scar: the replaced one leaves
// the scar and its replacement's engine edge takes its place there; the other stays as it was.
TEST_F(KyrVqCopyEdgeDomainsTest, LoopMove_TheScarOfTheFacesSkinFollowsTheEdgesImage) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqLoop* hole = KyrTestBrep::Loops(face)[1];
  std::vector<KyrSubdEdgeCurve*> curves;
  KyrSubdBoundingEdge* first = hole->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && curves.size() < 2; e = hole->GetNextEdgeInDomain(e))
    curves.push_back(e->CastToEdgeCurve());
  ASSERT_EQ(curves.size(), 2u);
  ASSERT_NE(curves[0], nullptr);
  ASSERT_NE(curves[1], nullptr);
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
  for (KyrSubdEdgeCurve* curve : curves) curve->AddInScar(&skin, KyrSubdBooleanFalse);

  KyrVqEdge* kept = curves[0]->GetVqEdge();
  KyrVqEdge* old = curves[1]->GetVqEdge();
  KyrVqEdge* replacement = SameEdgeAs(source_, old);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(old->GetInterface(), replacement->GetInterface());
  manager.Add(face->GetInterface());
  ForgetOwedMembersMet();
  manager.Run();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

  // The loop is rebuilt on the face, every edge on a new engine edge: the scar holds the hole's
  // engine edges of the kept edge and of the replacement, once each, and nothing else.
  std::vector<KyrSubdEdgeCurve*> inHole;
  for (KyrSubdBoundingEdge* e = hole->GetFirstEdge(); e;) {
    inHole.push_back(e->CastToEdgeCurve());
    e = hole->GetNextEdgeInDomain(e);
    if (e == hole->GetFirstEdge()) break;
  }
  KyrSubdArrayEdgeCurveP& scar = skin.GetScar();
  ASSERT_EQ(scar.GetCount(), 2);
  std::vector<KyrVqEdge*> scarEdges;
  for (int i = 0; i < scar.GetCount(); ++i) {
    EXPECT_NE(std::find(inHole.begin(), inHole.end(), scar[i]), inHole.end());
    EXPECT_EQ(scar[i]->GetScarCount(), 1);
    scarEdges.push_back(scar[i]->GetVqEdge());
  }
  EXPECT_EQ(scarEdges, (std::vector<KyrVqEdge*>{kept, replacement}));
  for (KyrSubdEdgeCurve* curve : inHole)
    if (scar.Find(curve) < 0) {
      EXPECT_EQ(curve->GetScarCount(), 0);
    }
  EXPECT_NEAR(face->CalcArea(), 8.0, 1e-9);

  skin.DeleteFromArrays();
  face->GetSubdFace()->SetShared(nullptr);
}

TEST_F(KyrVqCopyEdgeDomainsTest, ClassWithoutACopyOfItsOwn_NamesTheMissingMember) {
  // The test domain has no copy or move of its own: the model's base answers for it.
  auto* domain = new KyrTestDomain(&source_, 1, 3, 3);
  KyrCloneManager copier(&target_, KyrCloneManager::kCloneType, nullptr);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { domain->Clone(copier); }), 0x20001);
  KyrTransfoManager mover(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType, nullptr);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { domain->Move3D(mover); }), 0x20001);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { domain->CloneAndMove3D(mover); }), 0x20001);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

// A loop rebuilt on its face for an edge's other image keeps its chain: the uses come back in
// the same cyclic order with the same sides, the replacement where the replaced edge was, for
// the outer loop and the hole, and for a loop turned over in its face (walked backwards).
struct RebuildCase {
  const char* name;
  int loop;
  bool turned;
  int replaced;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

class KyrVqLoopRebuildTest : public KyrVqCopyEdgeDomainsTest,
                             public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(KyrVqLoopRebuildTest, MoveOnAnEdgesOtherImage_KeepsTheCyclicChainAndSides) {
  const RebuildCase& c = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[c.loop];
  if (c.turned) loop->Invert();
  std::vector<std::pair<KyrVqEdge*, int>> uses;
  for (KyrSubdBoundingEdge* e = loop->GetFirstEdge(); e;) {
    uses.emplace_back(e->GetVqEdge(), e->GetOriVsEdgeDomain());
    e = loop->GetNextEdgeInDomain(e);
    if (e == loop->GetFirstEdge() || uses.size() > 32) break;
  }
  ASSERT_GT(uses.size(), static_cast<std::size_t>(c.replaced));
  const double area = loop->CalcArea();
  KyrVqEdge* old = uses[c.replaced].first;
  KyrVqEdge* replacement = SameEdgeAs(source_, old);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(old->GetInterface(), replacement->GetInterface());
  ForgetOwedMembersMet();
  loop->Move3D(manager);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  uses[c.replaced].first = replacement;

  std::vector<std::pair<KyrVqEdge*, int>> moved;
  for (KyrSubdBoundingEdge* e = loop->GetFirstEdge(); e;) {
    moved.emplace_back(e->GetVqEdge(), e->GetOriVsEdgeDomain());
    e = loop->GetNextEdgeInDomain(e);
    if (e == loop->GetFirstEdge() || moved.size() > 32) break;
  }
  ASSERT_EQ(moved.size(), uses.size());
  auto start = std::find(moved.begin(), moved.end(), uses[0]);
  ASSERT_NE(start, moved.end());
  std::rotate(moved.begin(), start, moved.end());
  EXPECT_EQ(moved, uses);
  EXPECT_EQ(loop->IsReversedInFace(), c.turned);
  EXPECT_EQ(loop->CalcArea(), area);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, KyrVqLoopRebuildTest,
    ::testing::Values(RebuildCase{"Outer", 0, false, 2}, RebuildCase{"Hole", 1, false, 1},
                      RebuildCase{"HoleFirstEdge", 1, false, 0},
                      RebuildCase{"TurnedHole", 1, true, 1},
                      RebuildCase{"TurnedOuter", 0, true, 3}),
    [](const ::testing::TestParamInfo<RebuildCase>& info) { return info.param.name; });
