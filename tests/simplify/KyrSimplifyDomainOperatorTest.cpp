// The domain simplifier on small hand-made bodies: the grouping services, the merge conditions
// of a boundary cell (neighbours, supports, seams, modifiability), the seam test and the two
// passes of a step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBodyInputElementAttribute.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCylinderFaces.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyOperator.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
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
                                              unsigned char remoteEdges = 0) {
    data_ = std::make_unique<KyrSimplifyTestData>(level);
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
// skipped below it.
TEST_F(KyrSimplifyDomainTest, Edges_InShellSharpnessAndNonManifold) {
  struct Row {
    const char* name;
    bool third;
    int level;
    const char* met;
    bool accepted;
  };
  for (const Row& row :
       {Row{"TwoFaces", false, -1, "", true}, Row{"ThreeFaces", true, -1, "", false},
        Row{"ThreeFacesOldLevel", true, KyrOrxVersionLevel_Simplify_NonManifoldEdges_No - 1, "",
            true}}) {
    KyrTestBrep brep(factory_);
    const std::vector<std::pair<double, double>> folded = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    std::vector<KyrVqFace*> faces = {brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {folded}),
                                     brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kZ, {folded})};
    if (row.third)
      faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), kX, KyrMathVector(0, -1, 0), {folded}));
    KyrVqShell* shell = ShellOf(brep, faces);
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
