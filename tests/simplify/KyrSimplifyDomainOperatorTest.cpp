// The domain simplifier on small hand-made bodies: the grouping services, the merge conditions
// of a boundary cell (neighbours, supports, seams, modifiability), the seam test and the two
// passes of a step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrBodyInputElementAttribute.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCylinderFaces.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyOperator.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

const KyrMathVector kX(1, 0, 0);
const KyrMathVector kY(0, 1, 0);
const KyrMathVector kZ(0, 0, 1);
const std::vector<std::pair<double, double>> kUnit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<std::pair<double, double>> kRight = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};

/// The domain simplifier with its state open to the tests.
class KyrOpenDomainOperator : public KyrSimplifyDomainOperator {
 public:
  using KyrSimplifyDomainOperator::candidates;
  using KyrSimplifyDomainOperator::closeRotateNeeded;
  using KyrSimplifyDomainOperator::CollectCandidates;
  using KyrSimplifyDomainOperator::equivalenceClasses;
  using KyrSimplifyDomainOperator::geometryNeeded;
  using KyrSimplifyDomainOperator::KyrSimplifyDomainOperator;
  using KyrSimplifyDomainOperator::localMode;
  using KyrSimplifyDomainOperator::setAsideCells;
  using KyrSimplifyDomainOperator::SetAsideOnClosedSupport;
  using KyrSimplifyDomainOperator::specialMode;
  using KyrSimplifyDomainOperator::tolerance;
  using KyrSimplifyDomainOperator::tolerant;
  using KyrSimplifyDomainOperator::TreatInverseClosedSurfaces;
};

class KyrSimplifyDomainTest : public KyrSimplifyTest {
 protected:
  /// A shell of the body (located 3) holding `faces` with orientation 1.
  static KyrVqShell* ShellOf(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces) {
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(Itf(shell), 3);
    return shell;
  }

  /// A domain simplifier of the step `k` in `domain` of the fixture's body at `level`.
  std::unique_ptr<KyrOpenDomainOperator> Step(KyrTestBrep& brep, KyrVqDomain* domain, int k,
                                              KyrCellHashTable* cells, int level = -1,
                                              unsigned char remoteEdges = 0,
                                              KyrOrxJournalList* journal = nullptr) {
    data_ = std::make_unique<KyrSimplifyTestData>(level);
    data_->data.SetJournal(journal);
    const short general = static_cast<short>(level < 0 ? data_->configuration->GetOrxLevel("")
                                                       : static_cast<short>(level));
    return std::make_unique<KyrOpenDomainOperator>(
        &factory_, &data_->data, brep.BodyItf(), domain ? Itf(domain) : nullptr, cells, nullptr,
        nullptr, &resolution_, general, 0, k, 0, remoteEdges);
  }

  /// ConsiderBoundaryCell on `candidate` with a table and an iterator of the test's own.
  static KyrCellTagHashTable* Consider(KyrSimplifyDomainOperator& op, KyrCell* candidate,
                                       std::unique_ptr<KyrCellTagHashTable>& vanishing) {
    KyrCellTagHashTable* table = vanishing.release();
    KyrBoundedCellsIterator* iterator = nullptr;
    short dimension = -1;
    KyrCellTagHashTable* group = nullptr;
    try {
      group = op.ConsiderBoundaryCell(candidate, 8, &table, &iterator, &dimension);
    } catch (...) {
      vanishing.reset(table);
      delete iterator;
      throw;
    }
    vanishing.reset(table);
    delete iterator;
    return group;
  }

  double resolution_ = 1e-6;
  std::unique_ptr<KyrSimplifyTestData> data_;
};

// --- Grouping services ---------------------------------------------------------------------

// Free cells make a new group; a free cell joins the other's group; cells of one group stay; two
// groups become the first, the second emptied; every grouped cell names its group.
TEST_F(KyrSimplifyDomainTest, JoinGroups_NewJoinSameAndMerge) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto op = Step(brep, cube.shells[0], 2, nullptr);
  KyrCell* f[6];
  for (int i = 0; i < 6; ++i) f[i] = Itf(cube.faces[i]);

  std::unique_ptr<KyrCellTagHashTable> first(op->JoinGroups(f[0], f[1]));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Size(), 2);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(f[0]), first.get());
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(f[1]), first.get());

  EXPECT_EQ(op->JoinGroups(f[2], f[0]), nullptr);  // f2 free, f0 grouped
  EXPECT_EQ(op->JoinGroups(f[1], f[2]), nullptr);  // one group already
  EXPECT_EQ(first->Size(), 3);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(f[2]), first.get());

  std::unique_ptr<KyrCellTagHashTable> second(op->JoinGroups(f[3], f[4]));
  ASSERT_TRUE(second);
  EXPECT_EQ(op->JoinGroups(f[1], f[4]), nullptr);
  EXPECT_EQ(second->Size(), 0);
  EXPECT_EQ(first->Size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(f[i]), first.get());
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(f[5]), nullptr);

  KyrSimplifyDomainOperator::ClearGroupMarks(first.get());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(f[i]), nullptr);
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(KyrOrxGetRawAttribute(cube.faces[i], KyrSimplifyOperator::GetFirstAttributeKey()));
}

TEST_F(KyrSimplifyDomainTest, JoinGroups_NullsReported) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto op = Step(brep, cube.shells[0], 2, nullptr);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(op->JoinGroups(nullptr, Itf(cube.faces[0])), nullptr);
  KyrSimplifyDomainOperator::ClearGroupMarks(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 2);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(cube.faces[0])), nullptr);
}

// --- Construction --------------------------------------------------------------------------

TEST_F(KyrSimplifyDomainTest, Construction_EdgeStepLocalModeFromLevel) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  for (const int level : {KyrOrxVersionLevel_Simplify_Edges_LocalMode - 1,
                          KyrOrxVersionLevel_Simplify_Edges_LocalMode}) {
    const int expected = level >= KyrOrxVersionLevel_Simplify_Edges_LocalMode ? 1 : 0;
    EXPECT_EQ(Step(brep, cube.shells[0], 1, nullptr, level)->localMode, expected) << level;
    EXPECT_EQ(Step(brep, cube.shells[0], 2, nullptr, level)->localMode, 0) << level;
  }
  auto op = Step(brep, cube.shells[0], 2, nullptr);
  op->SetTolerantMode(0.01);
  op->SetSpecialMode(4);
  EXPECT_EQ(op->tolerant, 1);
  EXPECT_DOUBLE_EQ(op->tolerance, 0.01);
  EXPECT_EQ(op->specialMode, 4);
}

// --- Merge conditions ----------------------------------------------------------------------

// Two faces of one shell side by side on the plane z = 0, sharing the edge x = 1.
struct SideBySide {
  explicit SideBySide(KyrGeoFactory& factory) : brep(factory) {
    left = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kUnit});
    right = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kRight});
    shared = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  }
  KyrTestBrep brep;
  KyrVqFace* left;
  KyrVqFace* right;
  KyrVqEdge* shared;
};

// Two faces on one plane object: accepted at once, one new group, the edge vanishing, no
// geometry needed. Two coplanar plane objects: accepted by the identical-surfaces test, geometry
// needed. Planes at a right angle: refused, nothing recorded.
TEST_F(KyrSimplifyDomainTest, Faces_OnePlaneCoplanarPlanesAndCorner) {
  struct Row {
    const char* name;
    int kind;  // 0 one plane object, 1 two coplanar planes, 2 planes at a right angle
    bool accepted;
    int geometryNeeded;
  };
  for (const Row& row :
       {Row{"OnePlane", 0, true, 0}, Row{"Coplanar", 1, true, 1}, Row{"RightAngle", 2, false, 0}}) {
    KyrTestBrep brep(factory_);
    KyrVqFace* left = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kUnit});
    KyrVqFace* right = row.kind == 2 ? brep.MakeFace(KyrMathPoint(1, 0, 0), kZ, kY,
                                                     {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}})
                                     : brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kRight});
    if (row.kind == 0) right->SetSurface(left->GetSurface(), 1);
    KyrVqShell* shell = ShellOf(brep, {left, right});
    KyrVqEdge* shared = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    auto op = Step(brep, shell, 2, nullptr);
    std::unique_ptr<KyrCellTagHashTable> vanishing;
    std::unique_ptr<KyrCellTagHashTable> group(Consider(*op, Itf(shared), vanishing));
    EXPECT_EQ(group != nullptr, row.accepted) << row.name;
    EXPECT_EQ(vanishing != nullptr, row.accepted) << row.name;
    EXPECT_EQ(op->geometryNeeded, row.geometryNeeded) << row.name;
    EXPECT_EQ(op->closeRotateNeeded, 0) << row.name;
    if (group) {
      EXPECT_EQ(group->Size(), 2) << row.name;
      EXPECT_TRUE(group->Locate(Itf(left)) && group->Locate(Itf(right))) << row.name;
      EXPECT_EQ(vanishing->Size(), 1) << row.name;
      EXPECT_TRUE(vanishing->Locate(Itf(shared))) << row.name;
      KyrSimplifyDomainOperator::ClearGroupMarks(group.get());
    }
  }
}

// A vertex of three edges, an edge of one face (the boundary of a face with a hole, outer and
// inner) and an edge of three faces are never removed.
TEST_F(KyrSimplifyDomainTest, Neighbours_NotExactlyTwoRefused) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto edgeStep = Step(brep, cube.shells[0], 1, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  EXPECT_EQ(Consider(*edgeStep, Itf(brep.Vertex(KyrMathPoint(0, 0, 0))), vanishing), nullptr);
  EXPECT_EQ(vanishing, nullptr);

  KyrTestBrep holed(factory_);
  KyrVqFace* face =
      holed.MakeFace(KyrMathPoint(0, 0, 0), kX, kY,
                     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
  KyrVqShell* shell = ShellOf(holed, {face});
  auto faceStep = Step(holed, shell, 2, nullptr);
  EXPECT_EQ(
      Consider(*faceStep, Itf(holed.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0))), vanishing),
      nullptr);
  EXPECT_EQ(
      Consider(*faceStep, Itf(holed.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 2, 0))), vanishing),
      nullptr);
  EXPECT_EQ(vanishing, nullptr);

  KyrTestBrep fan(factory_);
  KyrVqFace* a = fan.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kUnit});
  KyrVqFace* b = fan.MakeFace(KyrMathPoint(0, 0, 0), kX, kZ, {kUnit});
  KyrVqFace* c = fan.MakeFace(KyrMathPoint(0, 0, 0), kX, KyrMathVector(0, -1, 0), {kUnit});
  KyrVqShell* fanShell = ShellOf(fan, {a, b, c});
  auto fanStep = Step(fan, fanShell, 2, nullptr);
  EXPECT_EQ(
      Consider(*fanStep, Itf(fan.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))), vanishing),
      nullptr);
  EXPECT_EQ(vanishing, nullptr);
}

// An edge that one face uses on both sides (a slit into the face) separates the face from
// itself: there is nothing to merge, and the edge stays.
TEST_F(KyrSimplifyDomainTest, Faces_EdgeUsedTwiceByOneFaceRefused) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY,
                                  {{{0, 0}, {1, 0}, {1, 1}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqShell* shell = ShellOf(brep, {face});
  KyrVqEdge* slit = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  auto op = Step(brep, shell, 2, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  EXPECT_EQ(Consider(*op, Itf(slit), vanishing), nullptr);
  EXPECT_EQ(vanishing, nullptr);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(face)), nullptr);
}

// Tolerant mode registers two faces on different surfaces with the equivalence classes, made on
// first need (the regions of both planes are known then), and the tolerant-surfaces comparison
// accepts the two coplanar planes; two faces on one surface need no registration and are
// accepted as in exact mode.
TEST_F(KyrSimplifyDomainTest, Faces_TolerantModeAsksEquivalenceClasses) {
  for (const bool onePlane : {false, true}) {
    SideBySide model(factory_);
    if (onePlane) model.right->SetSurface(model.left->GetSurface(), 1);
    KyrVqShell* shell = ShellOf(model.brep, {model.left, model.right});
    auto op = Step(model.brep, shell, 2, nullptr);
    op->SetTolerantMode(0.001);
    std::unique_ptr<KyrCellTagHashTable> vanishing;
    std::unique_ptr<KyrCellTagHashTable> group;
    EXPECT_EQ(OwedMemberMetBy([&] { group.reset(Consider(*op, Itf(model.shared), vanishing)); }),
              "")
        << onePlane;
    EXPECT_EQ(op->equivalenceClasses != nullptr, !onePlane);
    if (!onePlane) {
      for (KyrVqFace* face : {model.left, model.right}) {
        const KyrSurLimits* region = op->equivalenceClasses->GetRegion(face->GetSurface());
        ASSERT_TRUE(region);
        EXPECT_TRUE(region->IsContaining(*face->Get2DBoundingBox()));
      }
      EXPECT_DOUBLE_EQ(op->equivalenceClasses->GetLengthTolerance(), 0.001 * 0.001);
    }
    EXPECT_NE(group, nullptr) << onePlane;
    if (!onePlane)  // the pair is remembered in both directions
      for (auto [x, y] :
           {std::make_pair(model.left, model.right), std::make_pair(model.right, model.left)}) {
        unsigned char accepted = 0;
        double deviation = -1;
        int hasMap = 0;
        EXPECT_TRUE(op->equivalenceClasses->GetRelation(x->GetSurface(), y->GetSurface(), accepted,
                                                        deviation, nullptr, hasMap));
        EXPECT_EQ(accepted, 1);
        EXPECT_EQ(deviation, 0.0);
      }
    if (group) KyrSimplifyDomainOperator::ClearGroupMarks(group.get());
  }
}

// A frozen shell keeps its faces apart; the refusal records nothing.
TEST_F(KyrSimplifyDomainTest, Faces_FrozenDomainRefused) {
  SideBySide model(factory_);
  model.right->SetSurface(model.left->GetSurface(), 1);
  KyrVqShell* shell = ShellOf(model.brep, {model.left, model.right});
  shell->SetStateBits(KyrOrxObject::kFrozen1);
  auto op = Step(model.brep, shell, 2, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  EXPECT_EQ(Consider(*op, Itf(model.shared), vanishing), nullptr);
  EXPECT_EQ(vanishing, nullptr);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(model.left)), nullptr);
  shell->ClearStateBits(KyrOrxObject::kFrozen1);
}

// A body that carries the input elements of a live operation: the faces across the shared edge
// are still merged when no journal tells their cell-manifold groups.
TEST_F(KyrSimplifyDomainTest, Faces_InputElementsWithoutJournalStillAccepted) {
  SideBySide model(factory_);
  model.right->SetSurface(model.left->GetSurface(), 1);
  KyrVqShell* shell = ShellOf(model.brep, {model.left, model.right});
  KyrBody* body = model.brep.BodyItf();
  ASSERT_NE(KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(body), nullptr);
  auto op = Step(model.brep, shell, 2, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  std::unique_ptr<KyrCellTagHashTable> group;
  EXPECT_EQ(OwedMemberMetBy([&] { group.reset(Consider(*op, Itf(model.shared), vanishing)); }), "");
  EXPECT_NE(group, nullptr);
  if (group) KyrSimplifyDomainOperator::ClearGroupMarks(group.get());
}

// Two volumes across their shared face: no geometric condition. A candidate of dimension 3 and
// a null candidate are refused (the null one reported).
TEST_F(KyrSimplifyDomainTest, Volumes_AcceptedWithoutGeometry) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  auto op = Step(brep, cubes.lump, 3, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  std::unique_ptr<KyrCellTagHashTable> group(Consider(*op, Itf(cubes.faces[5]), vanishing));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Size(), 2);
  EXPECT_EQ(op->geometryNeeded, 0);
  KyrSimplifyDomainOperator::ClearGroupMarks(group.get());
  EXPECT_EQ(Consider(*op, Itf(cubes.volumes[0]), vanishing), nullptr);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(Consider(*op, nullptr, vanishing), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
}

// Two edges of a wire on different curves, meeting at (1, 0, 0): collinear edges that go on
// are accepted (their curves to be made one); a corner, or an edge that turns back over the
// first, is refused; below the inverse-cylinders level they are refused at once.
TEST_F(KyrSimplifyDomainTest, Edges_DifferentCurvesConcatenation) {
  struct Row {
    const char* name;
    KyrMathPoint far;  // the far end of the second edge
    int level;
    bool accepted;
  };
  for (const Row& row : {Row{"Collinear", KyrMathPoint(2, 0, 0), -1, true},
                         Row{"Corner", KyrMathPoint(1, 1, 0), -1, false},
                         Row{"TurnsBack", KyrMathPoint(0.5, 0, 0), -1, false},
                         Row{"CollinearOldLevel", KyrMathPoint(2, 0, 0),
                             KyrOrxVersionLevel_Simplify_Cylinders_Inverse - 1, false}}) {
    KyrTestBrep brep(factory_);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* second = brep.Edge(KyrMathPoint(1, 0, 0), row.far);
    wire->AddCellImpl(first, 1);
    wire->AddCellImpl(second, 1);
    brep.Body()->AddDomain(Itf(wire), 3);
    auto op = Step(brep, wire, 1, nullptr, row.level);
    std::unique_ptr<KyrCellTagHashTable> vanishing;
    std::unique_ptr<KyrCellTagHashTable> group(
        Consider(*op, Itf(brep.Vertex(KyrMathPoint(1, 0, 0))), vanishing));
    EXPECT_EQ(group != nullptr, row.accepted) << row.name;
    EXPECT_EQ(vanishing != nullptr, row.accepted) << row.name;
    EXPECT_EQ(op->geometryNeeded, row.accepted ? 1 : 0) << row.name;
    if (group) {
      EXPECT_EQ(group->Get(0), Itf(first)) << row.name;
      EXPECT_EQ(group->Get(1), Itf(second)) << row.name;
      KyrSimplifyDomainOperator::ClearGroupMarks(group.get());
    }
  }
}

// Two collinear edges of a shell, each bounding the same faces (a fold along the x axis): with
// two faces their sharpness along both decides (both sharp and of one convexity: accepted); a
// third face around them makes the edges non-manifold, refused from the level that says so and
// skipped below it, and skipped too when the shell bounds a volume and holds every face around
// the edges (a solid pinched along an edge, where a boolean leaves such a vertex in a body it does
// not change), though not when the third face lies in the shell of another volume.
TEST_F(KyrSimplifyDomainTest, Edges_InShellSharpnessAndNonManifold) {
  struct Row {
    const char* name;
    bool third;
    int level;
    const char* met;
    bool accepted;
    int volumes = 0;  // 1: the faces bound one volume; 2: the third face bounds a second one
  };
  for (const Row& row :
       {Row{"TwoFaces", false, -1, "", true}, Row{"ThreeFaces", true, -1, "", false},
        Row{"ThreeFacesOldLevel", true, KyrOrxVersionLevel_Simplify_NonManifoldEdges_No - 1, "",
            true},
        Row{"ThreeFacesBoundingAVolume", true, -1, "", true, 1},
        Row{"ThirdFaceOfAnotherVolume", true, -1, "", false, 2}}) {
    KyrTestBrep brep(factory_);
    const std::vector<std::pair<double, double>> folded = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    std::vector<KyrVqFace*> faces = {brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {folded}),
                                     brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kZ, {folded})};
    if (row.third)
      faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), kX, KyrMathVector(0, -1, 0), {folded}));
    KyrVqShell* shell = nullptr;
    if (row.volumes > 0) {
      KyrVqLump* lump = brep.Body()->CreateLumpInContainer();
      std::vector<KyrVqShell*> shells;
      for (int v = 0; v < row.volumes; ++v) {
        shells.push_back(brep.Body()->CreateShellInContainer(1));
        KyrVqVolume* volume =
            KyrOrxTopologyImpl::GetImplementVqVolume(brep.BodyItf()->CreateVolume());
        volume->AddDomain(Itf(shells.back()), 1);
        lump->AddCellImpl(volume, 1);
      }
      for (std::size_t f = 0; f < faces.size(); ++f)
        shells[f == 2 ? shells.size() - 1 : 0]->AddCellImpl(faces[f], 1);
      brep.Body()->AddDomain(Itf(lump), 3);
      shell = shells.front();
    } else {
      shell = ShellOf(brep, faces);
    }
    auto op = Step(brep, shell, 1, nullptr, row.level);
    std::unique_ptr<KyrCellTagHashTable> vanishing;
    std::unique_ptr<KyrCellTagHashTable> group;
    EXPECT_EQ(OwedMemberMetBy([&] {
                group.reset(Consider(*op, Itf(brep.Vertex(KyrMathPoint(1, 0, 0))), vanishing));
              }),
              row.met)
        << row.name;
    EXPECT_EQ(group != nullptr, row.accepted) << row.name;
    if (group) KyrSimplifyDomainOperator::ClearGroupMarks(group.get());
  }
}

// In a wire step both edges must be edges of the wire: a vertex joining two wires stays.
TEST_F(KyrSimplifyDomainTest, Edges_WireStepKeepsEdgesOfOtherWire) {
  KyrTestBrep brep(factory_);
  KyrVqWire* first = brep.Body()->CreateWireInContainer();
  first->AddCellImpl(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 1);
  brep.Body()->AddDomain(Itf(first), 3);
  KyrVqWire* second = brep.Body()->CreateWireInContainer();
  second->AddCellImpl(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0)), 1);
  brep.Body()->AddDomain(Itf(second), 3);
  auto op = Step(brep, first, 1, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  EXPECT_EQ(Consider(*op, Itf(brep.Vertex(KyrMathPoint(1, 0, 0))), vanishing), nullptr);
  EXPECT_EQ(vanishing, nullptr);
}

// Two edges on one edge curve ask whether the curve is closed (its closing point stays).
TEST_F(KyrSimplifyDomainTest, Edges_OneCurveAsksClosure) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  KyrVqEdge* a = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* b = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
  b->SetGeometry(a->GetGeometry(), 1);
  wire->AddCellImpl(a, 1);
  wire->AddCellImpl(b, 1);
  brep.Body()->AddDomain(Itf(wire), 3);
  auto op = Step(brep, wire, 1, nullptr);
  std::unique_ptr<KyrCellTagHashTable> vanishing;
  // The curve is asked whether it closes (a line never does), and the pair is accepted.
  std::unique_ptr<KyrCellTagHashTable> group(
      Consider(*op, Itf(brep.Vertex(KyrMathPoint(1, 0, 0))), vanishing));
  EXPECT_NE(group, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Groups on supports that do not close are not examined for closed supports: two faces of a
// plane and two edges of a line keep their group and their vanishing boundary, and nothing is
// set aside.
TEST_F(KyrSimplifyDomainTest, ClosedSupports_GroupsOnAPlaneOrALineLeftAlone) {
  KyrTestBrep brep(factory_);
  KyrVqFace* left = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kUnit});
  KyrVqFace* right = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kRight});
  KyrVqShell* shell = ShellOf(brep, {left, right});
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  KyrVqEdge* a = brep.Edge(KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5));
  KyrVqEdge* b = brep.Edge(KyrMathPoint(1, 0, 5), KyrMathPoint(2, 0, 5));
  b->SetGeometry(a->GetGeometry(), 1);
  wire->AddCellImpl(a, 1);
  wire->AddCellImpl(b, 1);
  brep.Body()->AddDomain(Itf(wire), 3);
  struct Row {
    const char* name;
    KyrVqDomain* domain;
    int k;
    KyrVqCell* cells[2];
    KyrCell* between;
  };
  const Row rows[] = {
      {"FacesOnAPlane", shell, 2, {left, right},
       Itf(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))},
      {"EdgesOnALine", wire, 1, {a, b}, Itf(brep.Vertex(KyrMathPoint(1, 0, 5)))}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto op = Step(brep, row.domain, row.k, nullptr);
    KyrCellTagHashTable group(4), vanishing(4);
    group.Insert(Itf(row.cells[0]));
    group.Insert(Itf(row.cells[1]));
    vanishing.Insert(row.between);
    op->SetAsideOnClosedSupport(&group, &vanishing);
    EXPECT_EQ(group.Size(), 2);
    EXPECT_EQ(vanishing.Size(), 1);
    EXPECT_EQ(op->setAsideCells, nullptr);
  }
}

// Frozen faces around two edges: none lets the merge go on untouched; one of the domain is
// replaced there by a modifiable copy; three, or one outside the domain, stop the merge.
TEST_F(KyrSimplifyDomainTest, DuplicateFrozenFaces_CopiesTakeTheirPlaces) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCell* bottomFront = Itf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* bottomLeft = Itf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
  auto op = Step(brep, cube.shells[0], 1, nullptr);
  EXPECT_EQ(op->DuplicateFrozenFaces(bottomFront, bottomLeft), 1);
  EXPECT_EQ(cube.shells[0]->GetNbCellUses(), 6);

  // Faces around the two edges: z = 0, y = 0 and x = 0.
  for (KyrVqFace* face : {cube.faces[0], cube.faces[2], cube.faces[4]})
    face->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(op->DuplicateFrozenFaces(bottomFront, bottomLeft), 0);
  for (KyrVqFace* face : {cube.faces[2], cube.faces[4]})
    face->ClearStateBits(KyrOrxObject::kFrozen1);

  EXPECT_EQ(op->DuplicateFrozenFaces(bottomFront, bottomLeft), 1);
  EXPECT_EQ(cube.shells[0]->GetNbCellUses(), 6);
  EXPECT_FALSE(cube.shells[0]->Owns(Itf(cube.faces[0])));
  for (int i = 1; i <= cube.shells[0]->GetNbCellUses(); ++i) {
    short orientation = 0;
    KyrVqCell* cell = cube.shells[0]->GetCellImpl(i, &orientation);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->IsFrozen());
    EXPECT_EQ(orientation, 1);
  }
  cube.faces[0]->ClearStateBits(KyrOrxObject::kFrozen1);
}

// --- Seam test -----------------------------------------------------------------------------

// On an unbounded plane no p-curve follows a boundary; two p-curves of one surface far apart at
// their ends are a seam of the surface along the larger difference (from the level of
// self-intersecting surfaces).
TEST_F(KyrSimplifyDomainTest, FindSeamDirections_PlaneAndFarSides) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {kUnit});
  KyrVqShell* shell = ShellOf(brep, {face});
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  auto* plane = static_cast<KyrSurface*>(face->GetSurface());
  KyrPLine* near = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(0, 1));
  KyrPLine* farU = factory_.CreatePLine(plane, KyrSurParam(5, 0), KyrSurParam(5, 1));
  KyrPLine* farV = factory_.CreatePLine(plane, KyrSurParam(0, 7), KyrSurParam(0, 8));
  struct Row {
    const char* name;
    KyrPLine* second;
    int level;
    int expected;
  };
  for (const Row& row :
       {Row{"Same", near, -1, 0}, Row{"FarInU", farU, -1, 1}, Row{"FarInV", farV, -1, 2},
        Row{"FarBelowLevel", farU, KyrOrxVersionLevel_Simplify_AutoIntersectingSurface - 1, 0}}) {
    auto op = Step(brep, shell, 2, nullptr, row.level);
    int closure[2] = {-1, -1};
    op->FindSeamDirections(static_cast<KyrEdge*>(Itf(edge)), near, row.second, plane, plane,
                           closure);
    EXPECT_EQ(closure[0], row.expected) << row.name;
    EXPECT_EQ(closure[1], row.expected) << row.name;
  }
}

// --- The step ------------------------------------------------------------------------------

// A step without candidates opens and closes its session and changes nothing.
TEST_F(KyrSimplifyDomainTest, Run_NoCandidateOpensAndClosesSession) {
  SideBySide model(factory_);
  KyrVqShell* shell = ShellOf(model.brep, {model.left, model.right});
  KyrCellTagHashTable none;
  auto op = Step(model.brep, shell, 2, &none);
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  EXPECT_EQ(SessionsOpenedBy([&] { EXPECT_EQ(op->Run(), 0); }), 1);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(shell->GetNbCellUses(), 2);
}

// Candidates that are all refused (a cube's edges between perpendicular faces) make no group.
TEST_F(KyrSimplifyDomainTest, Run_AllRefusedMergesNothing) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell edges;
  cube.shells[0]->GetAllCells(edges, 1);
  KyrCellTagHashTable candidates;
  for (int i = 1; i <= edges.Size(); ++i) candidates.Insert(edges[i]);
  auto op = Step(brep, cube.shells[0], 2, &candidates);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(cube.shells[0]->GetNbCellUses(), 6);
  for (KyrVqFace* face : cube.faces)
    EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(face)), nullptr);
}

// An accepted pair reaches the merge of its group and the run ends: the session is closed and
// no cell keeps its group mark.
TEST_F(KyrSimplifyDomainTest, Run_AcceptedPairReachesMergeAndCleansUp) {
  SideBySide model(factory_);
  model.right->SetSurface(model.left->GetSurface(), 1);
  KyrVqShell* shell = ShellOf(model.brep, {model.left, model.right});
  KyrCellTagHashTable candidates;
  candidates.Insert(Itf(model.shared));
  auto op = Step(model.brep, shell, 2, &candidates);
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  int result = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { result = op->Run(); }), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(model.left)), nullptr);
  EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(model.right)), nullptr);
  EXPECT_EQ(op->candidates.Size(), 0);
}

// Two pairs of squares side by side on one plane, merged in one face step; the first pair's
// left square has lost its left side, so the boundary of its merge is an open chain (the
// model's error 0x20010). Below the Cedar level that merge is given up and the second pair is
// still merged; from it the error leaves the step.
TEST_F(KyrSimplifyDomainTest, Run_FailingMergeGivenUpBelowCedarOnly) {
  for (const int level :
       {KyrOrxVersionLevel_General_Perfo_Cedar - 1, KyrOrxVersionLevel_General_Perfo_Cedar}) {
    const bool cedar = level >= KyrOrxVersionLevel_General_Perfo_Cedar;
    SCOPED_TRACE(cedar ? "Cedar" : "below Cedar");
    KyrTestBrep brep(factory_);
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
    std::vector<KyrVqFace*> faces;
    for (double x : {0.0, 1.0, 5.0, 6.0})
      faces.push_back(brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), kX, kY,
                                           {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}}));
    faces[0]->RemoveBoundingCellImpl(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)), 0, 0);
    ASSERT_EQ(KyrTestBrep::Loops(faces[0])[0]->GetNbCellUses(), 3);
    KyrVqShell* shell = ShellOf(brep, faces);
    KyrCellTagHashTable candidates;
    candidates.Insert(Itf(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))));
    candidates.Insert(Itf(brep.Edge(KyrMathPoint(6, 0, 0), KyrMathPoint(6, 1, 0))));
    auto op = Step(brep, shell, 2, &candidates, level);
    unsigned code = 0;
    EXPECT_EQ(OwedMemberMetBy([&] { code = KyrTestModel::CodeOf([&] { op->Run(); }); }), "");
    EXPECT_EQ(code, cedar ? 0x20010u : 0u);
    // Below Cedar the second pair became one face; the first pair stays as it was.
    EXPECT_EQ(shell->GetNbCellUses(), cedar ? 4 : 3);
  }
}

// Two supports in a group: from the inverse-closed-surfaces level a group of two faces is first
// offered to that treatment (faces off cylinders are left to the next steps); at both levels the
// geometric simplifier puts both faces on one plane and the group merges into one face.
TEST_F(KyrSimplifyDomainTest, Run_TwoSupportsGetOneBeforeTheMerge) {
  for (const int level : {-1, KyrOrxVersionLevel_Simplify_ClosedSurface_Inverse - 1}) {
    SideBySide model(factory_);
    KyrSurface* planes[2] = {model.left->GetSurface(), model.right->GetSurface()};
    ASSERT_NE(planes[0], planes[1]);
    KyrVqShell* shell = ShellOf(model.brep, {model.left, model.right});
    KyrCellTagHashTable candidates;
    candidates.Insert(Itf(model.shared));
    auto op = Step(model.brep, shell, 2, &candidates, level);
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "") << level;
    ASSERT_EQ(shell->GetNbCellUses(), 1) << level;
    KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->GetSurface() == planes[0] || merged->GetSurface() == planes[1]);
    EXPECT_EQ(KyrSimplifyDomainOperator::GroupOf(Itf(model.left)), nullptr);
  }
}

// The second pass examines only the boundary cells shared by two set-aside cells.
TEST_F(KyrSimplifyDomainTest, SecondPass_BoundaryCellsOfTwoSetAsideCells) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto op = Step(brep, cube.shells[0], 2, nullptr);
  op->CollectCandidates(1);
  EXPECT_EQ(op->candidates.Size(), 0);
  op->setAsideCells = new KyrCellTagHashTable(4);
  op->setAsideCells->Insert(Itf(cube.faces[0]));  // z = 0
  op->setAsideCells->Insert(Itf(cube.faces[2]));  // y = 0
  op->setAsideCells->Insert(Itf(cube.faces[1]));  // z = 1, no edge with z = 0
  op->CollectCandidates(1);
  ASSERT_EQ(op->candidates.Size(), 2);
  EXPECT_TRUE(op->candidates.Locate(Itf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))));
  EXPECT_TRUE(op->candidates.Locate(Itf(brep.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)))));
}

}  // namespace

// With remote edges asked for, the edges of a wire merged across their common vertex first stop
// sharing edge curves with other groups (the break step runs); the two edges lie on two curves,
// which the geometric simplifier concatenates, and the wire ends with one edge on the new curve.
TEST_F(KyrSimplifyDomainTest, Run_RemoteEdgesBreakTheCurveSharingBeforeTheMerge) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  KyrVqEdge* a = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* b = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
  wire->AddCellImpl(a, 1);
  wire->AddCellImpl(b, 1);
  brep.Body()->AddDomain(Itf(wire), 3);
  KyrCellHashTable candidates;
  candidates.Insert(Itf(brep.Vertex(KyrMathPoint(1, 0, 0))));
  auto op = Step(brep, wire, 1, &candidates, -1, 1);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  ASSERT_EQ(wire->GetNbCellUses(), 1);
  KyrVqEdge* merged = wire->GetCellImpl(1)->CastToEdge();
  ASSERT_TRUE(merged);
  KyrVqVertex *start = nullptr, *end = nullptr;
  merged->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, brep.Vertex(KyrMathPoint(0, 0, 0)));
  EXPECT_EQ(end, brep.Vertex(KyrMathPoint(2, 0, 0)));
}

namespace {

// Groups of faces on cylinders that are no ring on two inverse cylinders: the recognition
// leaves them as they are, without reaching the rebuilding. Each row gives, per face, its
// cylinder (0 or 1) and its group (0, the treated one, or 1).
struct InverseRow {
  const char* name;
  std::vector<std::pair<int, int>> faces;
};

void PrintTo(const InverseRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyInverseCylindersTest : public KyrSimplifyDomainTest,
                                        public ::testing::WithParamInterface<InverseRow> {};

TEST_P(KyrSimplifyInverseCylindersTest, NoRing_GroupsLeftAsTheyAre) {
  const InverseRow& row = GetParam();
  KyrTestBrep brep(factory_);
  KyrCylinder* cylinders[2] = {
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0),
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0)};
  std::vector<KyrVqFace*> faces;
  KyrCellTagHashTable* tables[2] = {new KyrCellTagHashTable(4), new KyrCellTagHashTable(4)};
  double u = 0.0;
  for (const auto& [cylinder, group] : row.faces) {
    KyrVqFace* face = KyrSimplifyMergeTesting::CylinderFace(
        factory_, brep.Body(), cylinders[cylinder], u, u + 1.0, 0.0, 1.0);
    u += 1.5;
    faces.push_back(face);
    tables[group]->Insert(Itf(face));
  }
  KyrVqShell* shell = ShellOf(brep, faces);
  KyrCellHashTable cells;
  auto op = Step(brep, shell, 2, &cells);
  KyrRawCollPV groups;
  groups.Append(tables[0]);
  if (tables[1]->Size() > 0) groups.Append(tables[1]);
  KyrCellTagHashTable vanishing;
  const int sizes[2] = {tables[0]->Size(), tables[1]->Size()};
  EXPECT_EQ(OwedMemberMetBy([&] { op->TreatInverseClosedSurfaces(1, &groups, &vanishing); }), "");
  EXPECT_EQ(tables[0]->Size(), sizes[0]);
  EXPECT_EQ(tables[1]->Size(), sizes[1]);
  EXPECT_EQ(shell->GetNbCellUses(), static_cast<int>(faces.size()));
  for (std::size_t i = 0; i < faces.size(); ++i)
    EXPECT_EQ(faces[i]->GetSurface(), cylinders[row.faces[i].first]);
  delete tables[0];
  delete tables[1];
}

INSTANTIATE_TEST_SUITE_P(
    Groups, KyrSimplifyInverseCylindersTest,
    ::testing::Values(InverseRow{"TwoFacesOnOneCylinder", {{0, 0}, {0, 0}}},
                      InverseRow{"TwoFacesWithoutCompletingGroup", {{0, 0}, {1, 0}}},
                      InverseRow{"CompletingGroupOnOneCylinder", {{0, 0}, {1, 0}, {0, 1}, {0, 1}}},
                      InverseRow{"FourFacesThreeAndOne", {{0, 0}, {0, 0}, {0, 0}, {1, 0}}},
                      InverseRow{"CompletedRingNotJoined", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
                      InverseRow{"FourFacesNotJoined", {{0, 0}, {1, 0}, {0, 0}, {1, 0}}}),
    [](const ::testing::TestParamInfo<InverseRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A ring on two inverse cylinders about the z axis, of radius 1: the band A0 (angles [0, pi]) and
// A1 ([pi, 2 pi]) on SA for z in [0, 1], the band B0, B1 on SB (the same cylinder turned by half
// a turn, its seam at the angle pi) for z in [1, 2], and the face N whose outer loop holds the
// far edges O0 and O1 of the second band: on a third such cylinder SC for z in [2, 3], or the
// disc of the plane z = 2 (u along x, v along y) inside them, or the ring of that plane between
// them (an inner loop) and the circle of radius 2 (the rim, the outer loop). SB is made first, so
// SA has the larger tag.
enum class OutsideFace { kCoaxialCylinder, kPlane, kAnnulus };

struct Ring {
  KyrCylinder* sa = nullptr;
  KyrCylinder* sb = nullptr;
  KyrSurface* sn = nullptr;
  KyrVqFace* a[2] = {nullptr, nullptr};
  KyrVqFace* b[2] = {nullptr, nullptr};
  KyrVqFace* n = nullptr;
  KyrVqEdge* t[2] = {nullptr, nullptr};
  KyrVqEdge* s[2] = {nullptr, nullptr};
  KyrVqEdge* p[2] = {nullptr, nullptr};
  KyrVqEdge* o[2] = {nullptr, nullptr};
  KyrVqEdge* rim = nullptr;
};

class KyrSimplifyInverseRingTest : public KyrSimplifyDomainTest {
 protected:
  // The vertex at the angle `angle` (0 or pi; 2 pi is 0) and the height z.
  KyrVqVertex* VertexAt(double angle, double z) {
    const double a = std::fmod(angle, 2 * KyrPI);
    for (auto& [key, vertex] : vertices_)
      if (std::abs(key.first - a) < 1e-9 && std::abs(key.second - z) < 1e-9) return vertex;
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
    vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    vertices_.push_back({{a, z}, vertex});
    return vertex;
  }
  // An edge from `from` to `to` carrying the p-lines (surface, start, end) given, the first one
  // its reference.
  struct OnSurface {
    KyrSurface* surface;
    KyrSurParam start, end;
  };
  KyrVqEdge* EdgeOn(KyrVqVertex* from, KyrVqVertex* to, const std::vector<OnSurface>& curves,
                    std::vector<KyrPLine*>& plines) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    KyrEdgeCurve* curve = nullptr;
    for (const OnSurface& on : curves) {
      KyrPLine* pline = factory_.CreatePLine(on.surface, on.start, on.end);
      plines.push_back(pline);
      if (!curve)
        curve = factory_.CreateEdgeCurve(pline);
      else
        EXPECT_TRUE(curve->AddCurve(pline));
    }
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(from, 1);
    edge->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(plines[plines.size() - curves.size()],
                                                              KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(plines[plines.size() - curves.size()],
                                                              KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return edge;
  }
  // The same edge given a further member: the p-circle of the plane `plane` about (0, 0) of
  // radius 1 whose angle is `scale` t + `offset` at the edge curve's parameter t.
  KyrPCircle* AddCircleOn(KyrVqEdge* edge, KyrSurface* plane, double scale, double offset) {
    KyrPCircle* circle = factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                                KyrMathVector2D(0, 1));
    EXPECT_TRUE(edge->GetCurve()->AddCurve(circle, KyrMapX(scale, offset)));
    return circle;
  }
  // A face on `surface` whose loop (location 1) uses the edges with their orientations and
  // p-lines.
  struct Use {
    KyrVqEdge* edge;
    short orientation;
    KyrPCurve* curve;
  };
  KyrVqFace* FaceOf(KyrSurface* surface, const std::vector<Use>& uses) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(surface, 1);
    KyrLoop* loop = brep_.Body()->CreateLoop(1);
    face->AddDomain(loop, 1);
    for (const Use& use : uses)
      face->AddBoundingCell(Itf(use.edge), use.orientation, loop, use.curve);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

  Ring MakeRing(OutsideFace outside = OutsideFace::kCoaxialCylinder) {
    vertices_.clear();
    const double pi = KyrPI, twoPi = 2 * KyrPI;
    KyrMathAxis axis;
    Ring ring;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(-1, 0, 0), KyrMathVector(0, -1, 0),
             KyrMathVector(0, 0, 1));
    ring.sb = factory_.CreateCylinder(axis, 1.0);
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    ring.sa = factory_.CreateCylinder(axis, 1.0);
    KyrCylinder* sc = factory_.CreateCylinder(axis, 1.0);
    KyrSurface *sa = ring.sa, *sb = ring.sb;
    auto uv = [](double u, double v) { return KyrSurParam(u, v); };
    std::vector<KyrPLine*> p;
    // The bottom arcs of the first band, on SA only.
    KyrVqEdge* bottom0 = EdgeOn(VertexAt(0, 0), VertexAt(pi, 0), {{sa, uv(0, 0), uv(pi, 0)}}, p);
    KyrPLine* bottom0a = p.back();
    KyrVqEdge* bottom1 =
        EdgeOn(VertexAt(pi, 0), VertexAt(0, 0), {{sa, uv(pi, 0), uv(twoPi, 0)}}, p);
    KyrPLine* bottom1a = p.back();
    // T0 at the angle 0 (SA's seam: u 0 on A0, 2 pi on A1), T1 at pi, both running up.
    KyrVqEdge* t0 = EdgeOn(VertexAt(0, 0), VertexAt(0, 1),
                           {{sa, uv(0, 0), uv(0, 1)}, {sa, uv(twoPi, 0), uv(twoPi, 1)}}, p);
    KyrPLine* t0a0 = p[p.size() - 2];
    KyrPLine* t0a1 = p.back();
    KyrVqEdge* t1 = EdgeOn(VertexAt(pi, 0), VertexAt(pi, 1), {{sa, uv(pi, 0), uv(pi, 1)}}, p);
    KyrPLine* t1a = p.back();
    // The junction P0 (angles 0 to pi) and P1 (pi to 2 pi), on SA and on SB (u = angle - pi).
    KyrVqEdge* p0 = EdgeOn(VertexAt(0, 1), VertexAt(pi, 1),
                           {{sa, uv(0, 1), uv(pi, 1)}, {sb, uv(pi, 1), uv(twoPi, 1)}}, p);
    KyrPLine* p0a = p[p.size() - 2];
    KyrPLine* p0b = p.back();
    KyrVqEdge* p1 = EdgeOn(VertexAt(pi, 1), VertexAt(0, 1),
                           {{sa, uv(pi, 1), uv(twoPi, 1)}, {sb, uv(0, 1), uv(pi, 1)}}, p);
    KyrPLine* p1a = p[p.size() - 2];
    KyrPLine* p1b = p.back();
    // S0 at the angle 0 (u = pi on SB), S1 at pi (SB's seam: u 2 pi on B0, 0 on B1), running up.
    KyrVqEdge* s0 = EdgeOn(VertexAt(0, 1), VertexAt(0, 2), {{sb, uv(pi, 1), uv(pi, 2)}}, p);
    KyrPLine* s0b = p.back();
    KyrVqEdge* s1 = EdgeOn(VertexAt(pi, 1), VertexAt(pi, 2),
                           {{sb, uv(twoPi, 1), uv(twoPi, 2)}, {sb, uv(0, 1), uv(0, 2)}}, p);
    KyrPLine* s1b0 = p[p.size() - 2];
    KyrPLine* s1b1 = p.back();
    // The far edges O0 and O1, on SB and on N's surface: SC, or the plane z = 2 (u along x, v
    // along y) where they run on the circle of radius 1 at the angles pi t and pi + pi t.
    const bool onPlane = outside != OutsideFace::kCoaxialCylinder;
    KyrSurface* sn =
        onPlane ? static_cast<KyrSurface*>(factory_.CreatePlane(
                      KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)))
                : sc;
    ring.sn = sn;
    std::vector<OnSurface> onO0 = {{sb, uv(pi, 2), uv(twoPi, 2)}};
    std::vector<OnSurface> onO1 = {{sb, uv(0, 2), uv(pi, 2)}};
    if (!onPlane) {
      onO0.push_back({sc, uv(0, 2), uv(pi, 2)});
      onO1.push_back({sc, uv(pi, 2), uv(twoPi, 2)});
    }
    KyrVqEdge* o0 = EdgeOn(VertexAt(0, 2), VertexAt(pi, 2), onO0, p);
    KyrPLine* o0b = p[p.size() - onO0.size()];
    KyrPCurve* o0n = onPlane ? static_cast<KyrPCurve*>(AddCircleOn(o0, sn, pi, 0.0)) : p.back();
    KyrVqEdge* o1 = EdgeOn(VertexAt(pi, 2), VertexAt(0, 2), onO1, p);
    KyrPLine* o1b = p[p.size() - onO1.size()];
    KyrPCurve* o1n = onPlane ? static_cast<KyrPCurve*>(AddCircleOn(o1, sn, pi, pi)) : p.back();
    ring.t[0] = t0;
    ring.t[1] = t1;
    ring.s[0] = s0;
    ring.s[1] = s1;
    ring.p[0] = p0;
    ring.p[1] = p1;
    ring.o[0] = o0;
    ring.o[1] = o1;

    ring.a[0] = FaceOf(sa, {{bottom0, 1, bottom0a}, {t1, 1, t1a}, {p0, -1, p0a}, {t0, -1, t0a0}});
    ring.a[1] = FaceOf(sa, {{bottom1, 1, bottom1a}, {t0, 1, t0a1}, {p1, -1, p1a}, {t1, -1, t1a}});
    ring.b[0] = FaceOf(sb, {{p0, 1, p0b}, {s1, 1, s1b0}, {o0, -1, o0b}, {s0, -1, s0b}});
    ring.b[1] = FaceOf(sb, {{p1, 1, p1b}, {s0, 1, s0b}, {o1, -1, o1b}, {s1, -1, s1b1}});
    if (outside == OutsideFace::kPlane) {
      ring.n = FaceOf(sn, {{o0, 1, o0n}, {o1, 1, o1n}});
      return ring;
    }
    if (outside == OutsideFace::kAnnulus) {
      // The rim: one closed edge on the circle of radius 2, from and back to (2, 0, 2).
      KyrVqVertex* start =
          KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
      start->SetPoint(factory_.CreateMacroPoint(), 1);
      KyrPCircle* circle = factory_.CreatePCircle(sn, KyrSurParam(0, 0), KyrMathVector2D(2, 0),
                                                  KyrMathVector2D(0, 2));
      KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
      ring.rim = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
      ring.rim->SetCurve(curve, 1);
      ring.rim->SetStartVertex(start, 1);
      ring.rim->SetEndVertex(start, 1);
      KyrPointOnEdgeCurve* from = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
      KyrPointOnEdgeCurve* to =
          factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(twoPi), curve);
      ring.rim->SetVerticesPointsOnEdgeCurve(from, to);
      static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(from);
      static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(to);
      // The outer loop along the rim, the inner loop LN along O1 and O0 backwards.
      ring.n = FaceOf(sn, {{ring.rim, 1, circle}});
      KyrLoop* inner = brep_.Body()->CreateLoop(-1);
      ring.n->AddDomain(inner, -1);
      ring.n->AddBoundingCell(Itf(o1), -1, inner, o1n);
      ring.n->AddBoundingCell(Itf(o0), -1, inner, o0n);
      KyrOrxTopologyImpl::GetImplementVqLoop(inner)->Done();
      return ring;
    }
    // N's seam (angle 0, up) and its top circle (closed, at z = 3, running back from 2 pi to 0).
    KyrVqEdge* seam = EdgeOn(VertexAt(0, 2), VertexAt(0, 3),
                             {{sc, uv(twoPi, 2), uv(twoPi, 3)}, {sc, uv(0, 2), uv(0, 3)}}, p);
    KyrPLine* seamUp = p[p.size() - 2];
    KyrPLine* seamDown = p.back();
    KyrVqEdge* top = EdgeOn(VertexAt(0, 3), VertexAt(0, 3), {{sc, uv(twoPi, 3), uv(0, 3)}}, p);
    KyrPLine* topc = p.back();
    ring.n = FaceOf(
        sc, {{o0, 1, o0n}, {o1, 1, o1n}, {seam, 1, seamUp}, {top, 1, topc}, {seam, -1, seamDown}});
    return ring;
  }

  KyrTestBrep brep_{factory_};
  std::vector<std::pair<std::pair<double, double>, KyrVqVertex*>> vertices_;
};

// The faces of a shell, in its order.
std::vector<KyrVqFace*> FacesOf(KyrVqShell* shell) {
  std::vector<KyrVqFace*> faces;
  for (int i = 1; i <= shell->GetNbCellUses(); ++i)
    if (KyrVqCell* cell = shell->GetCellImpl(i)) faces.push_back(cell->CastToFace());
  return faces;
}

bool Holds(const std::vector<KyrVqFace*>& faces, const KyrVqFace* face) {
  return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// The faces of `faces` that are none of `known`.
std::vector<KyrVqFace*> NewFaces(const std::vector<KyrVqFace*>& faces,
                                 const std::vector<KyrVqFace*>& known) {
  std::vector<KyrVqFace*> fresh;
  for (KyrVqFace* face : faces)
    if (!Holds(known, face)) fresh.push_back(face);
  return fresh;
}

// The ring is recognised and its second band laid again on the first cylinder, from a group of
// its four faces or from a group of two completed by another group of two: the new faces take
// the places of B0 and B1 in their groups and in the shell, and a copy of N takes N's. Without
// the partner group, with N in another group of the set, or with N on a cylinder coaxial with
// the first (which it meets along no curve), the ring is left as it is. Faces: 0 A0, 1 A1, 2 B0,
// 3 B1, 4 N; the first group is the one treated. No row meets an owed member.
TEST_F(KyrSimplifyInverseRingTest, RingRebuilt_OrLeftAsItIs) {
  struct Row {
    const char* name;
    OutsideFace outside;
    std::vector<std::vector<int>> groups;
    bool tolerant;
    bool rebuilt;
  };
  const Row rows[] = {
      {"FourFaces", OutsideFace::kPlane, {{0, 1, 2, 3}}, false, true},
      {"FourFacesAroundAHoleOfN", OutsideFace::kAnnulus, {{0, 1, 2, 3}}, false, true},
      {"FourFacesTolerant", OutsideFace::kPlane, {{0, 1, 2, 3}}, true, true},
      {"TwoCompletedByTwo", OutsideFace::kPlane, {{0, 2}, {1, 3}}, false, true},
      {"TwoWithoutPartners", OutsideFace::kPlane, {{0, 2}, {1}}, true, false},
      {"OutsideFaceInAnotherGroup", OutsideFace::kPlane, {{0, 1, 2, 3}, {4}}, false, false},
      {"OutsideOnACoaxialCylinder", OutsideFace::kCoaxialCylinder, {{0, 1, 2, 3}}, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Ring ring = MakeRing(row.outside);
    const std::vector<KyrVqFace*> faces = {ring.a[0], ring.a[1], ring.b[0], ring.b[1], ring.n};
    KyrVqShell* shell = ShellOf(brep_, faces);
    KyrCellHashTable cells;
    auto op = Step(brep_, shell, 2, &cells);
    if (row.tolerant) op->SetTolerantMode(1e-3);
    KyrRawCollPV groups;
    for (const std::vector<int>& members : row.groups) {
      auto* group = new KyrCellTagHashTable(8);
      for (int k : members) group->Insert(Itf(faces[k]));
      groups.Append(group);
    }
    KyrCellTagHashTable vanishing;
    const long nulls = KyrOrxnullHooks::Count();
    EXPECT_EQ(OwedMemberMetBy([&] { op->TreatInverseClosedSurfaces(1, &groups, &vanishing); }), "");
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls);
    // In tolerant mode the new faces join the equivalence classes, made for them.
    EXPECT_EQ(op->equivalenceClasses != nullptr, row.tolerant && row.rebuilt);
    const std::vector<KyrVqFace*> after = FacesOf(shell);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_TRUE(Holds(after, ring.a[0]) && Holds(after, ring.a[1]));
    const std::vector<KyrVqFace*> fresh = NewFaces(after, faces);
    if (row.rebuilt) {
      // F'0, F'1 on SA and N' on N's surface; B0, B1 and N are out.
      ASSERT_EQ(fresh.size(), 3u);
      EXPECT_FALSE(Holds(after, ring.b[0]) || Holds(after, ring.b[1]) || Holds(after, ring.n));
      int onSa = 0, onN = 0;
      for (KyrVqFace* face : fresh) {
        onSa += face->GetSurface() == ring.sa;
        onN += face->GetSurface() == ring.sn;
      }
      EXPECT_EQ(onSa, 2);
      EXPECT_EQ(onN, 1);
      // N's copy keeps N's other loops on N's own edges, so that it stays joined to the faces
      // beyond them: the rim, in a loop of its own.
      if (ring.rim) {
        for (KyrVqFace* face : fresh) {
          if (face->GetSurface() != ring.sn) continue;
          const auto loops = KyrTestBrep::Loops(face);
          ASSERT_EQ(loops.size(), 2u);
          int rims = 0;
          for (KyrVqLoop* loop : loops)
            for (int e = 1; e <= loop->GetNbCellUses(); ++e)
              rims += KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(e)) == ring.rim;
          EXPECT_EQ(rims, 1);
        }
      }
    } else {
      EXPECT_TRUE(fresh.empty());
    }
    // Each group keeps its size; B0 and B1 are replaced in the group that held them.
    for (int g = 1; g <= groups.Size(); ++g) {
      auto* group = static_cast<KyrCellTagHashTable*>(groups[g]);
      const std::vector<int>& members = row.groups[g - 1];
      EXPECT_EQ(group->Size(), static_cast<int>(members.size()));
      // The faces replaced have left the model: only the members are read.
      std::vector<KyrVqFace*> held;
      for (int i = 0; i < group->Size(); ++i)
        held.push_back(KyrOrxTopologyImpl::GetImplementVqFace(group->Get(i)));
      for (int k : members) {
        const bool replaced = row.rebuilt && (k == 2 || k == 3);
        EXPECT_EQ(Holds(held, faces[k]), !replaced) << "face " << k;
      }
      for (KyrVqFace* member : held) {
        if (!Holds(faces, member)) {
          EXPECT_EQ(member->GetSurface(), ring.sa);
        }
      }
      delete group;
    }
  }
}

// The edges of the loops of `face`, with their orientations, in order.
std::vector<std::pair<KyrVqEdge*, short>> UsesOf(KyrVqFace* face) {
  std::vector<std::pair<KyrVqEdge*, short>> uses;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
      short orientation = 2;
      KyrCell* edge = loop->GetCell(e, &orientation);
      uses.emplace_back(KyrOrxTopologyImpl::GetImplementVqEdge(edge), orientation);
    }
  return uses;
}

KyrMathPoint PositionOf(KyrVqVertex* vertex) { return vertex->GetPoint()->GetMathPoint(); }

// The rebuilt band continues the first one up to N: the new vertices lie where the lines of T0
// and T1 meet N's plane, the new side edges run on the edge curves of T0 and T1 from the
// junction to them, the new outer edges on one circle of the plane, and every use of the new
// faces and of N's copy has a curve on its face that reaches its edge's ends (checked by the
// surface point at each end); the side edges take the old ones' places among the vanishing.
TEST_F(KyrSimplifyInverseRingTest, RebuiltBand_ContinuesTheFirstBandUpToN) {
  const Ring ring = MakeRing(OutsideFace::kPlane);
  const std::vector<KyrVqFace*> faces = {ring.a[0], ring.a[1], ring.b[0], ring.b[1], ring.n};
  KyrVqShell* shell = ShellOf(brep_, faces);
  KyrCellHashTable cells;
  KyrOrxJournalList journal;
  auto op = Step(brep_, shell, 2, &cells, -1, 0, &journal);
  // The interfaces of the replaced faces, compared as addresses only once they have gone.
  const void* replaced[3] = {Itf(ring.n), Itf(ring.b[0]), Itf(ring.b[1])};
  KyrRawCollPV groups;
  auto* group = new KyrCellTagHashTable(8);
  for (int k = 0; k < 4; ++k) group->Insert(Itf(faces[k]));
  groups.Append(group);
  KyrCellTagHashTable vanishing;
  for (KyrVqEdge* edge : {ring.s[0], ring.s[1], ring.t[0]}) vanishing.Insert(Itf(edge));
  EXPECT_EQ(OwedMemberMetBy([&] { op->TreatInverseClosedSurfaces(1, &groups, &vanishing); }), "");
  delete group;

  const std::vector<KyrVqFace*> fresh = NewFaces(FacesOf(shell), faces);
  ASSERT_EQ(fresh.size(), 3u);
  KyrVqFace* copyOfN = nullptr;
  std::vector<KyrVqFace*> band;
  for (KyrVqFace* face : fresh) {
    if (face->GetSurface() == ring.sn)
      copyOfN = face;
    else
      band.push_back(face);
  }
  ASSERT_TRUE(copyOfN);
  ASSERT_EQ(band.size(), 2u);

  // The journal: one modification each, N into its copy and B0, B1 into the new faces.
  std::vector<std::pair<const void*, const void*>> modifications;
  for (KyrOrxJournal* node = journal.Next(); node; node = journal.Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetType(), 23);
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    modifications.emplace_back(item->GetFirstObjs()[1], item->GetLastObjs()[1]);
  }
  ASSERT_EQ(modifications.size(), 3u);
  EXPECT_EQ(modifications[0], std::make_pair(replaced[0], static_cast<const void*>(Itf(copyOfN))));
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(modifications[i].first, replaced[i]);
    KyrVqFace* image = KyrOrxTopologyImpl::GetImplementVqFace(
        static_cast<KyrIOrxObject*>(const_cast<void*>(modifications[i].second)));
    EXPECT_TRUE(image == band[0] || image == band[1]);
  }

  // Every use: an edge of the ring's kind, its curve on the face reaching both ends.
  const std::vector<KyrVqEdge*> kept = {ring.p[0], ring.p[1]};
  std::vector<KyrVqEdge*> sides, outer;
  for (KyrVqFace* face : {band[0], band[1], copyOfN}) {
    for (const auto& [edge, orientation] : UsesOf(face)) {
      ASSERT_TRUE(edge);
      KyrPCurve* pcurve = edge->GetGeometryOnFace(static_cast<KyrFace*>(Itf(face)), orientation);
      ASSERT_TRUE(pcurve);
      EXPECT_EQ(pcurve->GetSurface(), face->GetSurface());
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      ASSERT_TRUE(startPoint && endPoint);
      for (auto [vertex, point] : {std::pair{start, startPoint}, std::pair{end, endPoint}}) {
        KyrCrvParam t;
        ASSERT_TRUE(point->GetParam(pcurve, t));
        const KyrMathPoint onFace = face->GetSurface()->EvalPoint(pcurve->EvalParam(t));
        EXPECT_LT(onFace.DistanceTo(PositionOf(vertex)), 1e-9);
      }
      if (std::find(kept.begin(), kept.end(), edge) != kept.end()) continue;
      const bool vertical = std::abs(PositionOf(start).GetZ() - PositionOf(end).GetZ()) > 0.5;
      auto& list = vertical ? sides : outer;
      if (std::find(list.begin(), list.end(), edge) == list.end()) list.push_back(edge);
    }
  }
  ASSERT_EQ(sides.size(), 2u);
  ASSERT_EQ(outer.size(), 2u);
  // S'0 and S'1 on the edge curves of T0 and T1, from z = 1 up to the new vertices at z = 2.
  for (KyrVqEdge* side : sides) {
    EXPECT_TRUE(side->GetCurve() == ring.t[0]->GetCurve() ||
                side->GetCurve() == ring.t[1]->GetCurve());
    KyrVqVertex *start = nullptr, *end = nullptr;
    side->GetVerticesImpl(&start, &end);
    const KyrMathPoint top = PositionOf(PositionOf(start).GetZ() > 1.5 ? start : end);
    const double x = side->GetCurve() == ring.t[0]->GetCurve() ? 1.0 : -1.0;
    EXPECT_LT(top.DistanceTo(KyrMathPoint(x, 0, 2)), 1e-9);
    EXPECT_TRUE(vanishing.Locate(Itf(side)));
  }
  EXPECT_FALSE(vanishing.Locate(Itf(ring.s[0])) || vanishing.Locate(Itf(ring.s[1])));
  EXPECT_TRUE(vanishing.Locate(Itf(ring.t[0])));
  // O'0 and O'1 on one curve: the face that keeps P0 runs along the half y > 0 of the circle,
  // as B0 did, the face that keeps P1 along the half y < 0.
  EXPECT_EQ(outer[0]->GetCurve(), outer[1]->GetCurve());
  for (KyrVqFace* face : band) {
    const auto uses = UsesOf(face);
    const bool first = std::any_of(uses.begin(), uses.end(),
                                   [&](const auto& use) { return use.first == ring.p[0]; });
    for (const auto& [edge, orientation] : uses) {
      if (std::find(outer.begin(), outer.end(), edge) == outer.end()) continue;
      KyrCrvParam from, to;
      edge->GetVerticesParamsOnEdgeCurve(&from, &to);
      const KyrMathPoint middle =
          edge->GetCurve()->EvalPoint(KyrCrvParam(0.5 * (from.GetParam() + to.GetParam())));
      EXPECT_LT(middle.DistanceTo(KyrMathPoint(0, first ? 1 : -1, 2)), 1e-9);
    }
  }
  // N's copy is bounded by the two new outer edges alone.
  const auto usesOfN = UsesOf(copyOfN);
  ASSERT_EQ(usesOfN.size(), 2u);
  for (const auto& [edge, orientation] : usesOfN) {
    EXPECT_TRUE(edge == outer[0] || edge == outer[1]);
    EXPECT_EQ(orientation, 1);
  }
}

// The band of SA between heights 0 and 1, its bottom and top circles each in two arcs (angles 0
// to pi and pi to 2 pi) and its seam T0 used once each way. Its boundary, chained from an arc
// that ends on the seam, is one loop of six uses: at the seam the loop turns onto it rather than
// going on with the arc across it (the same point of space, a whole turn away on the support),
// whichever arc it starts from.
TEST_F(KyrSimplifyInverseRingTest, BandAroundACylinder_ItsLoopRunsAlongTheSeam) {
  const double pi = KyrPI, twoPi = 2 * KyrPI;
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCylinder* sa = factory_.CreateCylinder(axis, 1.0);
  auto uv = [](double u, double v) { return KyrSurParam(u, v); };
  std::vector<KyrPLine*> p;
  KyrVqEdge* b0 = EdgeOn(VertexAt(0, 0), VertexAt(pi, 0), {{sa, uv(0, 0), uv(pi, 0)}}, p);
  KyrPLine* b0a = p.back();
  KyrVqEdge* b1 = EdgeOn(VertexAt(pi, 0), VertexAt(0, 0), {{sa, uv(pi, 0), uv(twoPi, 0)}}, p);
  KyrPLine* b1a = p.back();
  KyrVqEdge* t0 = EdgeOn(VertexAt(0, 0), VertexAt(0, 1),
                         {{sa, uv(0, 0), uv(0, 1)}, {sa, uv(twoPi, 0), uv(twoPi, 1)}}, p);
  KyrPLine* t0a0 = p[p.size() - 2];
  KyrPLine* t0a1 = p.back();
  KyrVqEdge* q0 = EdgeOn(VertexAt(0, 1), VertexAt(pi, 1), {{sa, uv(0, 1), uv(pi, 1)}}, p);
  KyrPLine* q0a = p.back();
  KyrVqEdge* q1 = EdgeOn(VertexAt(pi, 1), VertexAt(0, 1), {{sa, uv(pi, 1), uv(twoPi, 1)}}, p);
  KyrPLine* q1a = p.back();
  // The loop runs clockwise in the parameters, as the merged face's pieces of a common part
  // with the box bring it: the arc across the seam then turns less than the seam about the
  // support's normal.
  KyrVqFace* band = FaceOf(sa, {{t0, 1, t0a0},
                                {q0, 1, q0a},
                                {q1, 1, q1a},
                                {t0, -1, t0a1},
                                {b1, -1, b1a},
                                {b0, -1, b0a}});
  KyrVqShell* shell = ShellOf(brep_, {band});
  KyrCellHashTable table;
  auto op = Step(brep_, shell, 2, &table);
  struct Use {
    KyrVqEdge* edge;
    int orientation;
  };
  const struct Row {
    const char* name;
    std::vector<Use> uses;
  } rows[] = {{"from the top arc ending on the seam",
               {{q1, 1}, {q0, 1}, {b1, -1}, {b0, -1}, {t0, 1}, {t0, -1}}},
              {"from the bottom arc ending on the seam",
               {{b0, -1}, {b1, -1}, {q0, 1}, {q1, 1}, {t0, -1}, {t0, 1}}},
              {"from the seam",
               {{t0, 1}, {q0, 1}, {q1, 1}, {t0, -1}, {b1, -1}, {b0, -1}}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell cells, owners;
    KyrRawCollint orientations;
    for (const Use& use : row.uses) {
      cells.Append(Itf(use.edge));
      orientations.Append(use.orientation);
      owners.Append(Itf(band));
    }
    KyrVqFace* fresh = KyrOrxTopologyImpl::GetImplementVqFace(brep_.BodyItf()->CreateFace());
    fresh->SetSurface(sa, 1);
    EXPECT_TRUE(op->BuildBoundary(Itf(fresh), sa, 1, cells, orientations, owners));
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(fresh);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->GetNbEdges(), 6);
  }
}

// Null inputs and groups of another size than 2 or 4 are null reports, with nothing changed.
TEST_F(KyrSimplifyInverseRingTest, MissingInputsOrOtherSizes_NullReports) {
  const Ring ring = MakeRing(OutsideFace::kPlane);
  const std::vector<KyrVqFace*> faces = {ring.a[0], ring.a[1], ring.b[0], ring.b[1], ring.n};
  KyrVqShell* shell = ShellOf(brep_, faces);
  KyrCellHashTable cells;
  auto op = Step(brep_, shell, 2, &cells);
  KyrCellTagHashTable three(8), four(8);
  for (int k = 0; k < 3; ++k) three.Insert(Itf(faces[k]));
  for (int k = 0; k < 4; ++k) four.Insert(Itf(faces[k]));
  KyrRawCollPV ofThree, ofFour;
  ofThree.Append(&three);
  ofFour.Append(&four);
  KyrCellTagHashTable vanishing;
  struct Row {
    const char* name;
    int index;
    KyrRawCollPV* groups;
    KyrCellTagHashTable* vanishing;
  };
  const Row rows[] = {{"NoGroups", 1, nullptr, &vanishing},
                      {"IndexOutside", 2, &ofFour, &vanishing},
                      {"NoVanishingTable", 1, &ofFour, nullptr},
                      {"GroupOfThree", 1, &ofThree, &vanishing}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const long before = KyrOrxnullHooks::Count();
    EXPECT_EQ(OwedMemberMetBy(
                  [&] { op->TreatInverseClosedSurfaces(row.index, row.groups, row.vanishing); }),
              "");
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
    EXPECT_EQ(FacesOf(shell), faces);
  }
}

// The edges that two of the ring's four band faces share.
void InsertSharedEdgesOfBands(const Ring& ring, KyrCellHashTable& candidates) {
  KyrVqFace* const bands[4] = {ring.a[0], ring.a[1], ring.b[0], ring.b[1]};
  std::vector<KyrCell*> edgesOf[4];
  for (int f = 0; f < 4; ++f)
    for (KyrVqLoop* loop : KyrTestBrep::Loops(bands[f]))
      for (int e = 1; e <= loop->GetNbCellUses(); ++e) edgesOf[f].push_back(loop->GetCell(e));
  for (int f = 0; f < 4; ++f)
    for (int g = f + 1; g < 4; ++g)
      for (KyrCell* edge : edgesOf[f])
        if (std::find(edgesOf[g].begin(), edgesOf[g].end(), edge) != edgesOf[g].end())
          candidates.Insert(edge);
}

// The whole face step over the ring's band faces (candidates: the edges two of them share): from
// the inverse-closed-surfaces level the group reaches the ring's treatment, which lays the second
// band on the first cylinder, and the merge then makes the band faces one face on it; below it
// the treatment is never called. One ring per test: the step changes it.
TEST_F(KyrSimplifyInverseRingTest, AtItsLevel_TheRingTreatmentIsReachedByTheStep) {
  const Ring ring = MakeRing(OutsideFace::kPlane);
  KyrVqShell* shell = ShellOf(brep_, {ring.a[0], ring.a[1], ring.b[0], ring.b[1], ring.n});
  KyrCellHashTable candidates;
  InsertSharedEdgesOfBands(ring, candidates);
  ASSERT_GT(candidates.Size(), 0);
  auto op = Step(brep_, shell, 2, &candidates);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  const std::vector<KyrVqFace*> after = FacesOf(shell);
  // N's copy, and two half turns of SA from z = 0 to z = 2 (each the merge of Ai and F'i; the
  // band is not closed onto itself across the seam).
  ASSERT_EQ(after.size(), 3u);
  int onSa = 0;
  for (KyrVqFace* face : after) {
    if (face->GetSurface() == ring.sn) {
      EXPECT_EQ(UsesOf(face).size(), 2u);
      continue;
    }
    ASSERT_EQ(face->GetSurface(), ring.sa);
    ++onSa;
    EXPECT_EQ(UsesOf(face).size(), 6u);
    double low = 10, high = -10;
    for (const auto& [edge, orientation] : UsesOf(face)) {
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      for (KyrVqVertex* vertex : {start, end}) {
        low = std::min(low, PositionOf(vertex).GetZ());
        high = std::max(high, PositionOf(vertex).GetZ());
      }
    }
    EXPECT_NEAR(low, 0.0, 1e-9);
    EXPECT_NEAR(high, 2.0, 1e-9);
  }
  EXPECT_EQ(onSa, 2);
}

TEST_F(KyrSimplifyInverseRingTest, BelowItsLevel_TheRingTreatmentIsNeverCalled) {
  const Ring ring = MakeRing(OutsideFace::kPlane);
  KyrVqShell* shell = ShellOf(brep_, {ring.a[0], ring.a[1], ring.b[0], ring.b[1], ring.n});
  KyrCellHashTable candidates;
  InsertSharedEdgesOfBands(ring, candidates);
  ASSERT_GT(candidates.Size(), 0);
  auto op =
      Step(brep_, shell, 2, &candidates, KyrOrxVersionLevel_Simplify_ClosedSurface_Inverse - 1);
  // The step runs through (it meets no owed member at all), N is never replaced by a copy and
  // no face of SB moves onto SA.
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  const std::vector<KyrVqFace*> after = FacesOf(shell);
  EXPECT_TRUE(Holds(after, ring.n));
  for (KyrVqFace* face : after) {
    if (face->GetSurface() != ring.sa) continue;
    for (const auto& [edge, orientation] : UsesOf(face)) {
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      EXPECT_LT(PositionOf(start).GetZ(), 1.0 + 1e-9);
      EXPECT_LT(PositionOf(end).GetZ(), 1.0 + 1e-9);
    }
  }
}

}  // namespace

namespace {

// A plane that presents itself as a surface of revolution: the loop check of a new face reads
// the ends of each use on it (the plane is closed in neither direction, so no use is an iso line).
class KyrRevolutionTypedPlane : public KyrPlane {
 public:
  using KyrPlane::KyrPlane;
  unsigned int GetVolatileType() const override { return 0x60d0004; }
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrRevolutionTypedPlane(container);
  }
};

// CheckLoopOnRevolution on the uses of a unit square: a loop whose consecutive uses meet (run
// with their edges or against them) passes, a loop whose uses are out of order is refused on a
// surface of revolution and passes on any other surface; so does a chain that does not come back
// to its start.
TEST_F(KyrSimplifyDomainTest, LoopOnRevolution_ConsecutiveUsesMustMeet) {
  struct Row {
    const char* name;
    bool revolution;
    bool against;            // the face runs against the edges (every use -1)
    std::vector<int> order;  // positions of the uses in the loop
    bool passes;
  };
  const std::vector<Row> rows = {
      {"with the edges", true, false, {1, 2, 3, 4}, true},
      {"against the edges", true, true, {1, 2, 3, 4}, true},
      {"out of order", true, false, {1, 3, 2, 4}, false},
      {"against and out of order", true, true, {1, 3, 2, 4}, false},
      {"three uses that do not close", true, false, {1, 2, 3}, false},
      {"out of order on a plain plane", false, false, {1, 3, 2, 4}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrMathPoint origin(0, 0, 0);
    KyrPlane* plane = row.revolution ? new KyrRevolutionTypedPlane(&factory_, origin, kX, kY)
                                     : factory_.CreatePlane(origin, kX, kY);
    std::vector<std::pair<double, double>> corners = kUnit;
    if (row.against) {
      // The edges run round the square one way, the face's loop the other way.
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [a, b] = corners[i];
        const auto& [c, d] = corners[(i + 1) % corners.size()];
        brep.Edge(KyrMathPoint(a, b, 0), KyrMathPoint(c, d, 0));
      }
      corners = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    }
    KyrVqFace* face = brep.MakeFaceOnPlane(plane, origin, kX, kY, {corners});
    ASSERT_NE(face, nullptr);
    KyrListPtrKyrCell cells, owners;
    KyrRawCollint orientations;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const auto& [a, b] = corners[i];
      const auto& [c, d] = corners[(i + 1) % corners.size()];
      cells.Append(Itf(brep.Edge(KyrMathPoint(a, b, 0), KyrMathPoint(c, d, 0))));
      orientations.Append(row.against ? -1 : 1);
      owners.Append(Itf(face));
    }
    KyrRawCollint loop;
    for (const int position : row.order) loop.Append(position);
    std::unique_ptr<KyrOpenDomainOperator> op = Step(brep, nullptr, 2, nullptr);
    EXPECT_EQ(op->CheckLoopOnRevolution(loop, cells, orientations, owners, resolution_),
              row.passes);
  }
}

}  // namespace
