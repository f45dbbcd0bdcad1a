// The geometric simplifier through the domain simplifier's steps: coplanar faces on several
// plane objects end on one plane and merge, a face around a hole keeps its loops, collinear edges
// on several curves get one concatenated curve and merge, groups with two surfaces that must
// stay are split; and the platform's concatenation of straight edge curves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyCylinderFaces.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyManager.h"
#include "KyrSimplifyMergeTestFixture.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

const KyrMathVector kX(1, 0, 0);
const KyrMathVector kY(0, 1, 0);
using Polygon = std::vector<std::pair<double, double>>;

// One group of faces handed to the group step, the edges that vanish with it, and what the
// step leaves of them; the tables the step leaves are deleted with the run.
struct GroupStepRun {
  explicit GroupStepRun(const std::vector<KyrVqFace*>& faces) {
    auto* group = new KyrCellTagHashTable(4);
    for (KyrVqFace* face : faces) group->Insert(Itf(face));
    groups.Append(group);
  }
  ~GroupStepRun() {
    for (int g = 1; g <= groups.Size(); ++g) delete static_cast<KyrCellTagHashTable*>(groups[g]);
    delete vanishing;
  }
  /// The step over the group: it answers 0 and meets no owed member.
  void Run(KyrSimplifyGeoOperator& simplifier, KyrSimplifyClosureCache& cache,
           KyrSimplifyEquivalenceClasses* classes = nullptr) {
    EXPECT_EQ(OwedMemberMetBy([&] {
                EXPECT_EQ(simplifier.SimplifyGroups(count, &groups, &vanishing, &cache, classes),
                          0);
              }),
              "");
  }
  KyrCellTagHashTable* First() const { return static_cast<KyrCellTagHashTable*>(groups[1]); }

  KyrRawCollPV groups;
  KyrCellTagHashTable* vanishing = new KyrCellTagHashTable(4);
  int count = 1;
};

// Every p-curve of the loops of `face` has both ends inside `limits` (to `tolerance`); the
// first `endsAtVertices` of its ends (its start, then its end) are still at one of the edge's
// vertices.
void ExpectPCurvesWithin(KyrVqFace* face, const KyrSurLimits& limits, double tolerance,
                         int endsAtVertices) {
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
      short side = 0;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(i, &side));
      KyrCrvParam start, end;
      KyrPCurve* pcurve = edge->GetGeometryOnFace(static_cast<KyrFace*>(Itf(face)), side, nullptr,
                                                  &start, &end);
      ASSERT_TRUE(pcurve);
      EXPECT_TRUE(limits.IsContaining(pcurve->EvalParam(start), tolerance));
      EXPECT_TRUE(limits.IsContaining(pcurve->EvalParam(end), tolerance));
      if (endsAtVertices == 0) continue;
      KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&p, &q);
      ASSERT_TRUE(p && q);
      const KyrMathPoint pa = p->GetMathPoint(), pb = q->GetMathPoint();
      const KyrCrvParam* ends[] = {&start, &end};
      for (int e = 0; e < endsAtVertices; ++e) {
        const KyrMathPoint at = pcurve->EvalPoint(*ends[e]);
        EXPECT_LT(std::min(at.DistanceTo(pa), at.DistanceTo(pb)), 1e-9);
      }
    }
}

class KyrSimplifyGeoTest : public KyrSimplifyTest {
 protected:
  KyrVqShell* ShellOf(const std::vector<KyrVqFace*>& faces, KyrTestBrep* brep = nullptr) {
    if (!brep) brep = &brep_;
    KyrVqShell* shell = brep->Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep->Body()->AddDomain(Itf(shell), 3);
    return shell;
  }
  // One step `k` of the domain simplifier in `domain` over `cells`, at the newest level, with
  // the reference cells `kept` (may be null) and the operation's journal.
  void RunStep(KyrVqDomain* domain, int k, std::initializer_list<KyrCell*> cells,
               KyrCellHashTable* kept = nullptr, KyrTestBrep* brep = nullptr) {
    if (!brep) brep = &brep_;
    KyrCellHashTable candidates;
    for (KyrCell* cell : cells) candidates.Insert(cell);
    KyrTopData data(configuration_, &journal_);
    const short level = static_cast<short>(configuration_->GetOrxLevel(""));
    KyrSimplifyDomainOperator step(&factory_, &data, brep->BodyItf(), Itf(domain), &candidates,
                                   kept, nullptr, &resolution_, level, 0, k, 0, 0);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(step.Run(), 0); }), "");
  }
  // The faces of the shell, and the surface every p-curve of their loops lies on.
  static void ExpectBoundaryOnOwnSurface(KyrVqFace* face) {
    KyrSurface* surface = face->GetSurface();
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
      for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
        short side = 0;
        KyrCell* edge = loop->GetCell(i, &side);
        KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
        ASSERT_TRUE(impl);
        KyrPCurve* pcurve = impl->GetGeometryOnFace(static_cast<KyrFace*>(Itf(face)), side);
        ASSERT_TRUE(pcurve);
        EXPECT_EQ(pcurve->GetSurface(), surface);
        EXPECT_TRUE(impl->GetCurve()->HasCurve(pcurve));
      }
  }
  // Two unit cylinders about the z axis, the second turned by half a turn (its seam where the
  // first has u = pi).
  std::pair<KyrCylinder*, KyrCylinder*> TwoCylindersHalfATurnApart() {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    KyrCylinder* first = factory_.CreateCylinder(axis, 1.0);
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(-1, 0, 0), KyrMathVector(0, -1, 0),
             KyrMathVector(0, 0, 1));
    return {first, factory_.CreateCylinder(axis, 1.0)};
  }
  std::vector<KyrOrxJournalItem*> Items(int type) const {
    std::vector<KyrOrxJournalItem*> items, found;
    journal_.CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == type) found.push_back(item);
    return found;
  }

  ~KyrSimplifyGeoTest() override { configuration_->Release(); }

  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  double resolution_ = 1e-6;
};

// Two unit squares side by side, each on a plane object of its own (the second plane with
// another origin and, in one row, the opposite normal): the face step puts both on one plane
// and merges them into one face of one loop; the face that moved is journalled modified.
TEST_F(KyrSimplifyGeoTest, CoplanarFacesOnTwoPlanesBecomeOneFace) {
  struct Row {
    const char* name;
    KyrMathPoint origin;
    KyrMathVector u, v;
    Polygon right;          // in the second plane's parameters
    short orientation = 1;  // of the second face on its plane
  };
  const Row rows[] = {
      Row{"SameFrame", KyrMathPoint(0, 0, 0), kX, kY, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}},
      Row{"ShiftedOrigin", KyrMathPoint(5, 3, 0), kX, kY, {{-4, -3}, {-3, -3}, {-3, -2}, {-4, -2}}},
      Row{"TurnedFrame", KyrMathPoint(1, 0, 0), kY, kX * -1.0, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}},
      // A plane of opposite normal, the face against it.
      Row{"OppositeNormal", KyrMathPoint(0, 0, 0), kY, kX, {{0, 1}, {1, 1}, {1, 2}, {0, 2}}, -1}};
  double z = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    z += 10;  // each row in a plane of its own
    const KyrMathVector up(0, 0, z);
    journal_.ClearFrom(nullptr);
    KyrVqFace* left =
        brep_.MakeFace(KyrMathPoint(0, 0, 0) + up, kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right = brep_.MakeFace(row.origin + up, row.u, row.v, {row.right}, row.orientation);
    ASSERT_NE(left->GetSurface(), right->GetSurface());
    KyrVqShell* shell = ShellOf({left, right});
    KyrVqEdge* shared = brep_.Edge(KyrMathPoint(1, 0, z), KyrMathPoint(1, 1, z));
    // The merge may free the shared edge and the absorbed face: only what was read before it is
    // compared after it.
    KyrCell* sharedItf = Itf(shared);
    KyrCell* leftItf = Itf(left);
    KyrCell* rightItf = Itf(right);
    const KyrSurface* leftSurface = left->GetSurface();
    const KyrSurface* rightSurface = right->GetSurface();
    RunStep(shell, 2, {sharedItf});
    ASSERT_EQ(shell->GetNbCellUses(), 1);
    KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->GetSurface() == leftSurface || merged->GetSurface() == rightSurface);
    ASSERT_EQ(KyrTestBrep::Loops(merged).size(), 1u);
    EXPECT_EQ(KyrTestBrep::Loops(merged)[0]->GetNbCellUses(), 6);
    ExpectBoundaryOnOwnSurface(merged);
    // The modifications of the shell's cells are journalled, but not those of a cell that
    // bounds two cells (the edge between the two faces).
    KyrCell* moved = merged->GetSurface() == leftSurface ? rightItf : leftItf;
    bool movedReported = false;
    for (KyrOrxJournalItem* item : Items(23)) {
      movedReported = movedReported || item->GetLastObjs().Locate(moved);
      EXPECT_FALSE(item->GetLastObjs().Locate(sharedItf));
    }
    EXPECT_TRUE(movedReported);
    EXPECT_FALSE(Items(25).empty());
  }
}

// The same squares, the second pierced by a round hole whose edge curve also holds the p-line
// running a whole turn of a cylinder about the hole (the lateral face of a drilled cylinder, as a
// boolean leaves it). When the pierced square moves onto the other plane, the hole's edge curve
// is copied onto that plane with the p-line kept as it is, the cylinder's parameters unchanged;
// the turn once made the copy fail (the p-line's ends, inverted on the cylinder, fell on one
// parameter) and the step stopped.
TEST_F(KyrSimplifyGeoTest, HoleOnAWholeTurnOfACylinderMovesWithItsFace) {
  const double z = 50;
  const KyrMathVector up(0, 0, z);
  KyrVqFace* left =
      brep_.MakeFace(KyrMathPoint(0, 0, 0) + up, kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* right =
      brep_.MakeFace(KyrMathPoint(0, 0, 0) + up, kX, kY, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  ASSERT_NE(left->GetSurface(), right->GetSurface());
  // The hole: one closed edge about (1.5, 0.5), radius 0.2, its edge curve made of the turn on
  // the cylinder (parameter 0 to 1) and the circle on the pierced square's plane (angle 0 to
  // 2 pi).
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(1.5, 0.5, z), kX, kY, KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 0.2);
  ASSERT_TRUE(cylinder);
  KyrPLine* turn = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(2 * KyrPI, 0));
  KyrPCircle* circle = factory_.CreatePCircle(KyrTestBrep::PlaneOf(right), KyrSurParam(1.5, 0.5),
                                              KyrMathVector2D(0.2, 0), KyrMathVector2D(0, 0.2));
  ASSERT_TRUE(turn && circle);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(turn);
  ASSERT_TRUE(curve->AddCurve(circle, KyrMapX(2 * KyrPI, 0)));
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
  vertex->SetPoint(factory_.CreateMacroPoint(), 1);
  KyrVqEdge* hole = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
  hole->SetCurve(curve, 1);
  hole->SetStartVertex(vertex, 1);
  hole->SetEndVertex(vertex, 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(turn, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(turn, KyrCrvParam(1), curve);
  hole->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p1);
  KyrLoop* loop = brep_.Body()->CreateLoop(-1);
  right->AddDomain(loop, -1);
  right->AddBoundingCell(Itf(hole), -1, loop, circle);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();

  KyrVqShell* shell = ShellOf({left, right});
  KyrVqEdge* shared = brep_.Edge(KyrMathPoint(1, 0, z), KyrMathPoint(1, 1, z));
  const KyrSurface* leftSurface = left->GetSurface();
  RunStep(shell, 2, {Itf(shared)});
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
  ASSERT_TRUE(merged);
  // The pierced square is the one that moved.
  EXPECT_EQ(merged->GetSurface(), leftSurface);
  ASSERT_EQ(KyrTestBrep::Loops(merged).size(), 2u);
  ExpectBoundaryOnOwnSurface(merged);
  // The hole's new edge curve keeps the turn, and the circle on the kept plane runs along it.
  KyrEdgeCurve* moved = hole->GetCurve();
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, curve);
  EXPECT_TRUE(moved->HasCurve(turn));
  KyrPCurve* onPlane = hole->GetGeometryOnFace(static_cast<KyrFace*>(Itf(merged)), -1);
  ASSERT_TRUE(onPlane);
  for (double t : {0.0, 0.25, 0.5, 0.75}) {
    SCOPED_TRACE(t);
    EXPECT_LT(moved->EvalPoint(KyrCrvParam(t)).DistanceTo(turn->EvalPoint(KyrCrvParam(t))), 1e-9);
  }
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  hole->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_TRUE(start && end);
  EXPECT_LT(start->GetMathPoint().DistanceTo(KyrMathPoint(1.7, 0.5, z)), 1e-9);
  EXPECT_LT(end->GetMathPoint().DistanceTo(KyrMathPoint(1.7, 0.5, z)), 1e-9);
}

// The same squares in tolerant mode: the tolerant comparison accepts the two planes and maps
// the parameters of the moved face onto the kept plane, whatever the frames; the merged face's
// boundary lies on its own plane.
TEST_F(KyrSimplifyGeoTest, TolerantMode_CoplanarFacesOnTwoPlanesBecomeOneFace) {
  struct Row {
    const char* name;
    KyrMathPoint origin;
    KyrMathVector u, v;
    Polygon right;
    short orientation = 1;
  };
  const Row rows[] = {
      Row{"ShiftedOrigin", KyrMathPoint(5, 3, 0), kX, kY, {{-4, -3}, {-3, -3}, {-3, -2}, {-4, -2}}},
      Row{"TurnedFrame", KyrMathPoint(1, 0, 0), kY, kX * -1.0, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}},
      Row{"OppositeNormal", KyrMathPoint(0, 0, 0), kY, kX, {{0, 1}, {1, 1}, {1, 2}, {0, 2}}, -1}};
  double z = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    z += 10;
    const KyrMathVector up(0, 0, z);
    KyrVqFace* left =
        brep_.MakeFace(KyrMathPoint(0, 0, 0) + up, kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right = brep_.MakeFace(row.origin + up, row.u, row.v, {row.right}, row.orientation);
    KyrVqShell* shell = ShellOf({left, right});
    KyrCell* shared = Itf(brep_.Edge(KyrMathPoint(1, 0, z), KyrMathPoint(1, 1, z)));
    KyrCellHashTable candidates;
    candidates.Insert(shared);
    KyrTopData data(configuration_, &journal_);
    const short level = static_cast<short>(configuration_->GetOrxLevel(""));
    KyrSimplifyDomainOperator step(&factory_, &data, brep_.BodyItf(), Itf(shell), &candidates,
                                   nullptr, nullptr, &resolution_, level, 0, 2, 0, 0);
    step.SetTolerantMode(1.0);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(step.Run(), 0); }), "");
    ASSERT_EQ(shell->GetNbCellUses(), 1);
    KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
    ASSERT_TRUE(merged);
    ASSERT_EQ(KyrTestBrep::Loops(merged).size(), 1u);
    EXPECT_EQ(KyrTestBrep::Loops(merged)[0]->GetNbCellUses(), 6);
    ExpectBoundaryOnOwnSurface(merged);
  }
}

// A square with a square hole next to a face on another, coplanar plane: the merged face keeps
// the outer loop and the hole.
TEST_F(KyrSimplifyGeoTest, FaceAroundAHoleKeepsBothLoops) {
  KyrVqFace* holed =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), kX, kY,
                     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
  KyrVqFace* next =
      brep_.MakeFace(KyrMathPoint(0, 7, 0), kX, kY, {{{3, -7}, {4, -7}, {4, -4}, {3, -4}}});
  KyrVqShell* shell = ShellOf({holed, next});
  RunStep(shell, 2, {Itf(brep_.Edge(KyrMathPoint(3, 0, 0), KyrMathPoint(3, 3, 0)))});
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
  ASSERT_TRUE(merged);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(merged);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0]->GetNbCellUses() + loops[1]->GetNbCellUses(), 10);
  ExpectBoundaryOnOwnSurface(merged);
}

// Two faces on planes that must both stay (each carries a reference cell) cannot merge: the
// group is split by geometry into single faces, which are dropped, and the edge between them
// no longer vanishes.
TEST_F(KyrSimplifyGeoTest, TwoKeptSurfacesSplitTheGroup) {
  KyrVqFace* left =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* right =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  KyrVqShell* shell = ShellOf({left, right});
  KyrCellHashTable kept;
  kept.Insert(Itf(left));
  kept.Insert(Itf(right));
  RunStep(shell, 2, {Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))}, &kept);
  EXPECT_EQ(shell->GetNbCellUses(), 2);
  EXPECT_NE(left->GetSurface(), right->GetSurface());
  EXPECT_TRUE(Items(25).empty());
}

// Collinear edges on two line curves across their common vertex, in a wire and in the loop of a
// face: the vertex step gives them one concatenated curve and merges them into one edge.
// Reference cells keep their supports in a face step only: in an edge step the same cells,
// given as reference, do not stop two collinear edges on two curves from becoming one edge.
TEST_F(KyrSimplifyGeoTest, ReferenceCellsIgnoredByAnEdgeStep) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  KyrVqEdge* a = brep_.Edge(KyrMathPoint(0, 0, 7), KyrMathPoint(1, 0, 7));
  KyrVqEdge* b = brep_.Edge(KyrMathPoint(1, 0, 7), KyrMathPoint(3, 0, 7));
  ASSERT_NE(a->GetCurve(), b->GetCurve());
  wire->AddCellImpl(a, 1);
  wire->AddCellImpl(b, 1);
  brep_.Body()->AddDomain(Itf(wire), 3);
  KyrCellHashTable kept;
  kept.Insert(Itf(a));
  kept.Insert(Itf(b));
  RunStep(wire, 1, {Itf(brep_.Vertex(KyrMathPoint(1, 0, 7)))}, &kept);
  ASSERT_EQ(wire->GetNbCellUses(), 1);
  KyrVqEdge* merged = wire->GetCellImpl(1)->CastToEdge();
  ASSERT_TRUE(merged);
  KyrVqVertex *start = nullptr, *end = nullptr;
  merged->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, brep_.Vertex(KyrMathPoint(0, 0, 7)));
  EXPECT_EQ(end, brep_.Vertex(KyrMathPoint(3, 0, 7)));
}

// A closed wire whose last and first edges are collinear: the run of the two straddles the
// wire's start; the merged edge takes the place where the run starts (the last use), the other
// uses keep their order, and the wire still closes.
TEST_F(KyrSimplifyGeoTest, ClosedWire_RunAcrossTheStartReplacedWhereItStarts) {
  const double z = 9;
  const KyrMathPoint corners[5] = {KyrMathPoint(0, 0, z), KyrMathPoint(1, 0, z),
                                   KyrMathPoint(1, 1, z), KyrMathPoint(-1, 1, z),
                                   KyrMathPoint(-1, 0, z)};
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  std::vector<KyrVqEdge*> edges;
  for (int i = 0; i < 5; ++i) {
    edges.push_back(brep_.Edge(corners[i], corners[(i + 1) % 5]));
    wire->AddCellImpl(edges.back(), 1);
  }
  brep_.Body()->AddDomain(Itf(wire), 3);
  RunStep(wire, 1, {Itf(brep_.Vertex(corners[0]))});
  ASSERT_EQ(wire->GetNbCellUses(), 4);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(wire->GetCellImpl(i), edges[i]) << i;
  KyrVqEdge* merged = wire->GetCellImpl(4)->CastToEdge();
  ASSERT_TRUE(merged);
  short orientation = 0;
  wire->GetCellImpl(4, &orientation);
  KyrVqVertex *start = nullptr, *end = nullptr;
  merged->GetVerticesImpl(&start, &end);
  if (orientation < 0) std::swap(start, end);
  EXPECT_EQ(start, brep_.Vertex(corners[4]));
  EXPECT_EQ(end, brep_.Vertex(corners[1]));
}

// The support pass of edge groups, each group a chain that becomes one edge, in a wire whose
// edges from x = 0 on lie on one edge curve C (edge i over [i, i + 1]); the group's other edge
// has a line of its own. A group whose edges are all on C keeps it; a group with an edge on C
// gets one concatenated curve unless another group, or an edge outside every group, also lies
// on C: the group is then split (its count falls) and its curves stay.
TEST_F(KyrSimplifyGeoTest, EdgeGroups_ACurveSharedOutsideTheGroupSplitsIt) {
  struct Row {
    const char* name;
    int onC;           // edges of the wire on C
    bool secondGroup;  // a second group {C's last edge, an edge of its own beyond it}
    bool allOnC;       // the first group is {C's first two edges} instead of {before, C's first}
    int count;         // groups left
    bool concatenated;
  };
  const Row rows[] = {
      {"AloneOnC", 1, false, false, 1, true},
      {"AnOutsideEdgeOnC", 2, false, false, 0, false},
      {"TwoGroupsOnC", 3, true, false, 0, false},
      {"AllOnC", 2, false, true, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrSimplifyMergeTesting::OneCurveWire wire(factory_, brep, row.onC);
    KyrVqEdge* before = brep.Edge(KyrMathPoint(-1, 0, 0), KyrMathPoint(0, 0, 0));
    KyrVqEdge* beyond = brep.Edge(KyrMathPoint(row.onC, 0, 0), KyrMathPoint(row.onC + 1, 0, 0));
    wire.wire->AddCellImpl(before, 1);
    wire.wire->AddCellImpl(beyond, 1);
    KyrTopData data(configuration_, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(wire.wire), nullptr,
                                      nullptr, 0, 1, 0, 0, 0, 0);
    GroupStepRun run({});
    KyrCellTagHashTable* first = run.First();
    first->Insert(Itf(row.allOnC ? wire.edges[1] : before));
    first->Insert(Itf(wire.edges[0]));
    run.vanishing->Insert(Itf(row.allOnC ? wire.vertices[1] : wire.vertices[0]));
    if (row.secondGroup) {
      auto* second = new KyrCellTagHashTable(4);
      second->Insert(Itf(wire.edges.back()));
      second->Insert(Itf(beyond));
      run.groups.Append(second);
      run.vanishing->Insert(Itf(wire.vertices.back()));
    }
    run.count = run.groups.Size();
    run.Run(simplifier, cache);
    EXPECT_EQ(run.count, row.count);
    EXPECT_EQ(run.groups.Size(), row.count);
    EXPECT_EQ(before->GetCurve() == wire.edges[0]->GetCurve(), row.concatenated);
    EXPECT_EQ(wire.edges[0]->GetCurve() == wire.curve, !row.concatenated);
  }
}

// Four squares in a row on one plane, laid on three plane objects of that plane: A on P1, B and
// C on P2, D on P3, in two groups {A, B} and {C, D}. The groups share P2 and form one component:
// all four faces end on one surface: P1, the surface met first in the shell's faces, or, with
// P3 fixed (a kept surface), P3, the only candidate; whichever group comes first.
TEST_F(KyrSimplifyGeoTest, FaceGroupsSharingASurface_OneComponentOneSurface) {
  struct Row {
    const char* name;
    bool keepThird;
    bool swapped;  // {C, D} handed first
  };
  for (const Row& row : {Row{"Free", false, false}, Row{"FreeSwapped", false, true},
                         Row{"ThirdKept", true, false}, Row{"ThirdKeptSwapped", true, true}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrPlane* planes[3];
    for (KyrPlane*& plane : planes) plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
    const int on[4] = {0, 1, 1, 2};
    std::vector<KyrVqFace*> faces;
    for (int i = 0; i < 4; ++i) {
      const double x = i;
      faces.push_back(brep.MakeFaceOnPlane(planes[on[i]], KyrMathPoint(0, 0, 0), kX, kY,
                                           {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}}));
    }
    KyrVqShell* shell = ShellOf(faces, &brep);
    KyrOrxHashTable kept(4);
    if (row.keepThird) kept.Insert(planes[2]);
    KyrTopData data(configuration_, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(shell), nullptr,
                                      row.keepThird ? &kept : nullptr, 0, 2, 0, 0, 0, 0);
    GroupStepRun run(row.swapped ? std::vector<KyrVqFace*>{faces[2], faces[3]}
                                 : std::vector<KyrVqFace*>{faces[0], faces[1]});
    auto* second = new KyrCellTagHashTable(4);
    for (int i : row.swapped ? std::vector<int>{0, 1} : std::vector<int>{2, 3})
      second->Insert(Itf(faces[i]));
    run.groups.Append(second);
    run.count = 2;
    for (double x : {1.0, 3.0})
      run.vanishing->Insert(Itf(brep.Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x, 1, 0))));
    run.Run(simplifier, cache);
    EXPECT_EQ(run.count, 2);
    for (KyrVqFace* face : faces) EXPECT_EQ(face->GetSurface(), faces[0]->GetSurface());
    // Without a kept surface the first candidate is the surface met first in the shell's faces
    // (A's), whichever group comes first.
    EXPECT_EQ(faces[0]->GetSurface(), row.keepThird ? planes[2] : planes[0]);
  }
}

// Three faces side by side on one cylinder covering its whole turn ([0, 2], [2, 4], [4, 2 pi]):
// merged, they would wrap onto themselves. The face at the start of the period is set aside with
// the edge after it; the two others, reached from the last face, merge into one face.
TEST_F(KyrSimplifyGeoTest, FacesCoveringAWholeTurn_TheFirstSetAsideTheRestMerged) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 30), KyrMathDirection(0, 0, 1), 1.0);
  std::vector<KyrVqEdge*> shared;
  const std::vector<KyrVqFace*> faces =
      KyrSimplifyMergeTesting::CylinderStrip(factory_, brep_.Body(), {cylinder, cylinder, cylinder},
                                             {{0.0, 2.0}, {2.0, 4.0}, {4.0, 2 * KyrPI}}, shared);
  ASSERT_EQ(shared.size(), 2u);
  KyrVqShell* shell = ShellOf(faces);
  KyrCell* firstEdge = Itf(shared[0]);
  RunStep(shell, 2, {firstEdge, Itf(shared[1])});
  ASSERT_EQ(shell->GetNbCellUses(), 2);
  bool firstKept = false;
  for (int i = 1; i <= 2; ++i) {
    KyrVqFace* face = shell->GetCellImpl(i)->CastToFace();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetSurface(), cylinder);
    firstKept = firstKept || face == faces[0];
  }
  EXPECT_TRUE(firstKept);
  // The edge after the first face still bounds it.
  bool bounded = false;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(faces[0]))
    for (int e = 1; e <= loop->GetNbCellUses(); ++e)
      bounded = bounded || loop->GetCell(e) == firstEdge;
  EXPECT_TRUE(bounded);
}

// Two edge groups, each of two edges on one edge curve of its own (C1 along y = 0, C2 along
// y = 5). From the level of the same-curve invariant each group is compared with its own first
// curve: both keep their curves. Below it the second group is compared with the first curve
// claimed in the pass (C1): it is taken for a group on several curves and its edges get a new
// concatenated curve.
TEST_F(KyrSimplifyGeoTest, EdgeGroups_SameCurveTestAgainstTheirOwnFirstCurveFromItsLevel) {
  for (const int level : {KyrOrxVersionLevel_Simplify_SameEdgeCurve_Invariant - 1,
                          KyrOrxVersionLevel_Simplify_SameEdgeCurve_Invariant}) {
    const bool invariant = level >= KyrOrxVersionLevel_Simplify_SameEdgeCurve_Invariant;
    SCOPED_TRACE(invariant ? "own first curve" : "first curve of the pass");
    configuration_->SetOrxLevel("Orx_Versionning_Simplify_Cylinders_Inverse", level);
    KyrTestBrep brep(factory_);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    KyrEdgeCurve* curves[2];
    KyrVqEdge* edges[2][2];
    for (int c = 0; c < 2; ++c) {
      const double y = 5.0 * c;
      KyrLine* line = factory_.CreateLine(KyrMathPoint(0, y, 0), KyrMathPoint(1, y, 0));
      curves[c] = factory_.CreateEdgeCurve(line);
      KyrVqVertex* vertices[3];
      KyrPointOnEdgeCurve* points[3];
      for (int i = 0; i < 3; ++i) {
        vertices[i] = brep.Vertex(KyrMathPoint(i, y, 0));
        points[i] = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(i), curves[c]);
        static_cast<KyrMacroPoint*>(vertices[i]->GetPoint())->AddPoint(points[i]);
      }
      for (int i = 0; i < 2; ++i) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.BodyItf()->CreateEdge());
        edge->SetCurve(curves[c], 1);
        edge->SetStartVertex(vertices[i], 1);
        edge->SetEndVertex(vertices[i + 1], 1);
        edge->SetVerticesPointsOnEdgeCurve(points[i], points[i + 1]);
        wire->AddCellImpl(edge, 1);
        edges[c][i] = edge;
      }
    }
    brep.Body()->AddDomain(Itf(wire), 3);
    KyrTopData data(configuration_, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(wire), nullptr, nullptr,
                                      0, 1, 0, 0, 0, 0);
    GroupStepRun run({});
    run.First()->Insert(Itf(edges[0][0]));
    run.First()->Insert(Itf(edges[0][1]));
    auto* second = new KyrCellTagHashTable(4);
    second->Insert(Itf(edges[1][0]));
    second->Insert(Itf(edges[1][1]));
    run.groups.Append(second);
    run.count = 2;
    run.vanishing->Insert(Itf(brep.Vertex(KyrMathPoint(1, 0, 0))));
    run.vanishing->Insert(Itf(brep.Vertex(KyrMathPoint(1, 5, 0))));
    run.Run(simplifier, cache);
    EXPECT_EQ(run.count, 2);
    EXPECT_EQ(edges[0][0]->GetCurve(), curves[0]);
    EXPECT_EQ(edges[0][1]->GetCurve(), curves[0]);
    EXPECT_EQ(edges[1][0]->GetCurve() == curves[1], invariant);
    EXPECT_EQ(edges[1][1]->GetCurve(), edges[1][0]->GetCurve());
  }
  configuration_->ResetOrxLevel("Orx_Versionning_Simplify_Cylinders_Inverse");
}

// Seven unit squares of one plane around the square [2, 3] x [1, 2], which they enclose but for
// its corner (2, 2), where two of them meet diagonally: merged, the boundary passes that corner
// twice, four boundary edges meeting there. The loop follows at each visit the edge that turns
// least, so the face gets its outer loop and, apart, the loop around the enclosed square; its
// area is that of the seven squares.
TEST_F(KyrSimplifyGeoTest, PinchedBoundary_OuterLoopAndHoleApart) {
  const double z = 40;
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, z), kX, kY);
  const std::pair<int, int> cells[7] = {{1, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}};
  std::vector<KyrVqFace*> faces;
  for (const auto& [i, j] : cells) {
    const double x = i, y = j;
    faces.push_back(brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, z), kX, kY,
                                          {{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}}));
  }
  KyrVqShell* shell = ShellOf(faces);
  // The edges between consecutive squares of the chain.
  const double between[6][4] = {{1, 1, 2, 1}, {2, 0, 2, 1}, {3, 0, 3, 1},
                                {3, 1, 4, 1}, {3, 2, 4, 2}, {3, 2, 3, 3}};
  KyrCellHashTable table;
  for (const auto& e : between)
    table.Insert(Itf(brep_.Edge(KyrMathPoint(e[0], e[1], z), KyrMathPoint(e[2], e[3], z))));
  KyrTopData data(configuration_, &journal_);
  const short level = static_cast<short>(configuration_->GetOrxLevel(""));
  KyrSimplifyDomainOperator step(&factory_, &data, brep_.BodyItf(), Itf(shell), &table, nullptr,
                                 nullptr, &resolution_, level, 0, 2, 0, 0);
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(step.Run(), 0); }), "");
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
  ASSERT_TRUE(merged);
  EXPECT_NEAR(merged->CalcArea(), 7.0, 1e-9);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(merged);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0]->GetNbCellUses(), 12);
  EXPECT_EQ(loops[0]->GetLocation(), 1);
  EXPECT_EQ(loops[1]->GetNbCellUses(), 4);
  EXPECT_EQ(loops[1]->GetLocation(), -1);
}

TEST_F(KyrSimplifyGeoTest, CollinearEdgesOnTwoCurvesBecomeOneEdge) {
  {
    SCOPED_TRACE("wire");
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    KyrVqEdge* a = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* b = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(3, 0, 0));
    ASSERT_NE(a->GetCurve(), b->GetCurve());
    KyrPointOnEdgeCurve* formerStart = nullptr;
    a->GetVerticesPointsOnEdgeCurve(&formerStart, nullptr);
    wire->AddCellImpl(a, 1);
    wire->AddCellImpl(b, 1);
    brep_.Body()->AddDomain(Itf(wire), 3);
    RunStep(wire, 1, {Itf(brep_.Vertex(KyrMathPoint(1, 0, 0)))});
    ASSERT_EQ(wire->GetNbCellUses(), 1);
    KyrVqEdge* merged = wire->GetCellImpl(1)->CastToEdge();
    ASSERT_TRUE(merged);
    KyrVqVertex *start = nullptr, *end = nullptr;
    merged->GetVerticesImpl(&start, &end);
    EXPECT_EQ(start, brep_.Vertex(KyrMathPoint(0, 0, 0)));
    EXPECT_EQ(end, brep_.Vertex(KyrMathPoint(3, 0, 0)));
    KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
    merged->GetVerticesPointsOnEdgeCurve(&p, &q);
    ASSERT_TRUE(p && q);
    EXPECT_NEAR(p->GetMathPoint().DistanceTo(KyrMathPoint(0, 0, 0)), 0, 1e-9);
    EXPECT_NEAR(q->GetMathPoint().DistanceTo(KyrMathPoint(3, 0, 0)), 0, 1e-9);
    EXPECT_EQ(p->GetEdgeCurve(), merged->GetCurve());
    // The start vertex holds the new point, not the one of the old curve.
    auto* macro = dynamic_cast<KyrMacroPoint*>(start->GetPoint());
    ASSERT_TRUE(macro);
    EXPECT_TRUE(macro->Locate(p));
    EXPECT_FALSE(macro->Locate(formerStart));
  }
  // In a loop, with the edges along the loop or both against it (made beforehand the other
  // way), so that the concatenated curve runs against the old curves. Each face lies in the
  // body of the wire, on a plane of its own above it.
  for (const bool against : {false, true}) {
    SCOPED_TRACE(against ? "loop, edges against it" : "loop");
    const double z = against ? 2 : 1;
    if (against) {
      brep_.Edge(KyrMathPoint(1, 0, z), KyrMathPoint(0, 0, z));
      brep_.Edge(KyrMathPoint(2, 0, z), KyrMathPoint(1, 0, z));
    }
    KyrVqFace* face =
        brep_.MakeFace(KyrMathPoint(0, 0, z), kX, kY, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}});
    KyrVqShell* shell = ShellOf({face});
    RunStep(shell, 1, {Itf(brep_.Vertex(KyrMathPoint(1, 0, z)))});
    ASSERT_EQ(shell->GetNbCellUses(), 1);
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->GetNbCellUses(), 4);
    ExpectBoundaryOnOwnSurface(face);
  }
}

// The concatenation of straight edge curves: a chain run either way gives one line with its
// p-lines on the planes every curve has one on, and the maps of every curve into it; a bent
// chain gives nothing.
TEST_F(KyrSimplifyGeoTest, ConcatenationOfStraightEdgeCurves) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
  auto curveOf = [&](const KyrMathPoint& a, const KyrMathPoint& b, bool onPlane) {
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(factory_.CreateLine(a, b));
    if (onPlane)
      curve->AddCurve(factory_.CreatePLine(plane, KyrSurParam(a.GetX(), a.GetY()),
                                           KyrSurParam(b.GetX(), b.GetY())));
    return curve;
  };
  auto point = [&](KyrEdgeCurve* curve, double t) {
    return factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(t), curve);
  };
  // (0,0) -> (1,0) then (3,0) <- (1,0): the second curve runs against the chain.
  KyrEdgeCurve* first = curveOf(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), true);
  KyrEdgeCurve* second = curveOf(KyrMathPoint(3, 0, 0), KyrMathPoint(1, 0, 0), true);
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  op->AddInput(first, point(first, 0), point(first, 1));
  op->AddInput(second, point(second, 1), point(second, 0));
  op->Run();
  KyrEdgeCurve* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_NEAR(result->EvalPoint(KyrCrvParam(0)).DistanceTo(KyrMathPoint(0, 0, 0)), 0, 1e-9);
  EXPECT_NEAR(result->EvalPoint(KyrCrvParam(1)).DistanceTo(KyrMathPoint(3, 0, 0)), 0, 1e-9);
  KyrEdgeCurveIterator onPlane(result, 1);
  onPlane.SetRequiredSurface(plane);
  EXPECT_TRUE(onPlane.Next());
  KyrMathTransformation1D w;
  ASSERT_TRUE(op->GetCorrespondingTransformation1D(second, w));
  EXPECT_NEAR(w.Apply(0), 1.0, 1e-12);        // (3,0) is the end of the result
  EXPECT_NEAR(w.Apply(1), 1.0 / 3.0, 1e-12);  // (1,0)
  EXPECT_TRUE(w.IsReversing());
  KyrMathTransformation1D lw;
  EXPECT_EQ(op->GetCorrespondingCurve(first->GetReferenceCurve(), lw), result->GetReferenceCurve());
  op->Remove();

  KyrEdgeCurve* bent = curveOf(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 0), false);
  KyrConcatenateEdgeCurves* refused = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  refused->AddInput(first, point(first, 0), point(first, 1));
  refused->AddInput(bent, point(bent, 0), point(bent, 1));
  refused->Run();
  EXPECT_EQ(refused->GetResult(), nullptr);
  KyrMathTransformation1D none;
  EXPECT_FALSE(refused->GetCorrespondingTransformation1D(first, none));
  refused->Remove();
}

}  // namespace

namespace {

// Whether faces cover a whole period: two faces filling the u range of a plane with limits of
// its own cover it when u is said closed, not when no direction is; their v range is the
// plane's, so said closed in v they cover it too; one face alone does not cover u.
// The face of smallest lower bound is the seam face, the one of largest lower bound the last.
TEST_F(KyrSimplifyGeoTest, FacesCoverPeriod_UnionOfBoxesAgainstTheSurfaceRange) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                         KyrSurLimits(0, 0, 2, 1));
  ASSERT_TRUE(plane);
  KyrVqFace* left = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), kX, kY,
                                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* right = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), kX, kY,
                                           {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  struct Row {
    const char* name;
    bool closedU, closedV, both;
    int covered;
  };
  for (const Row& row :
       {Row{"ClosedInU", true, false, true, 1}, Row{"NotClosed", false, false, true, 0},
        Row{"ClosedInVOnly", false, true, true, 1}, Row{"OneFace", true, false, false, 0}}) {
    SCOPED_TRACE(row.name);
    KyrCellTagHashTable faces(4);
    faces.Insert(Itf(right));
    if (row.both) faces.Insert(Itf(left));
    KyrListPtrKyrCell seam;
    KyrCell* last = nullptr;
    EXPECT_EQ(KyrSimplifyGeoOperator::FacesCoverPeriod(&factory_, configuration_->GetOrxLevel(""),
                                                       row.closedU, row.closedV, plane, &faces,
                                                       seam, last),
              row.covered);
    if (row.closedU && row.both) {
      ASSERT_EQ(seam.Size(), 1);
      EXPECT_EQ(seam[1], Itf(left));
      EXPECT_EQ(last, Itf(right));
    }
  }
}

// The scope of the comparison: a second shell on the replaced plane that shares no vertex with
// the merged shell keeps its plane; one that shares a vertex is impacted, the whole body is the
// scope, and its face moves onto the common plane too.
TEST_F(KyrSimplifyGeoTest, Scope_OnlyImpactedShellsFollowTheReplacedPlane) {
  for (const bool touching : {false, true}) {
    SCOPED_TRACE(touching ? "touching shell" : "far shell");
    KyrTestBrep brep(factory_);
    KyrPlane* first = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
    KyrPlane* second = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
    KyrVqFace* left = brep.MakeFaceOnPlane(first, KyrMathPoint(0, 0, 0), kX, kY,
                                           {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right = brep.MakeFaceOnPlane(second, KyrMathPoint(0, 0, 0), kX, kY,
                                            {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    // The other face: at (2,0)-(3,1), sharing the corner (2,0) with `right`, or far away.
    const double x = touching ? 2 : 10;
    KyrVqFace* other = brep.MakeFaceOnPlane(second, KyrMathPoint(0, 0, 0), kX, kY,
                                            {{{x, -1}, {x + 1, -1}, {x + 1, 0}, {x, 0}}});
    KyrVqShell* shell = ShellOf({left, right}, &brep);
    ShellOf({other}, &brep);
    RunStep(shell, 2, {Itf(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))}, nullptr,
            &brep);
    ASSERT_EQ(shell->GetNbCellUses(), 1);
    KyrSurface* common = shell->GetCellImpl(1)->CastToFace()->GetSurface();
    EXPECT_EQ(common, first);
    EXPECT_EQ(other->GetSurface(), touching ? static_cast<KyrSurface*>(first) : second);
    ExpectBoundaryOnOwnSurface(other);
  }
}

}  // namespace

namespace {

// The entry on its own: missing inputs answer 1 (after the null report); a group whose faces
// lie on one plane keeps it as its own image, the run changes nothing and journals nothing,
// and the group set is left as it is.
TEST_F(KyrSimplifyGeoTest, SimplifyGroups_MissingInputsAndAGroupOnOneSurface) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
  KyrVqFace* left = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), kX, kY,
                                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* right = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), kX, kY,
                                           {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  KyrVqShell* shell = ShellOf({left, right});
  KyrTopData data(configuration_, &journal_);
  KyrSimplifyClosureCache cache;
  KyrSimplifyGeoOperator simplifier(&factory_, &data, brep_.BodyItf(), Itf(shell), nullptr, nullptr,
                                    0, 2, 0, 0, 0, 0);
  GroupStepRun run({left, right});
  KyrCellTagHashTable* group = run.First();
  run.vanishing->Insert(Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))));
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(simplifier.SimplifyGroups(run.count, nullptr, &run.vanishing, &cache, nullptr), 1);
  KyrCellTagHashTable* none = nullptr;
  EXPECT_EQ(simplifier.SimplifyGroups(run.count, &run.groups, &none, &cache, nullptr), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 2);

  run.Run(simplifier, cache);
  EXPECT_EQ(run.count, 1);
  ASSERT_EQ(run.groups.Size(), 1);
  EXPECT_EQ(run.groups[1], group);
  EXPECT_EQ(group->Size(), 2);
  EXPECT_EQ(run.vanishing->Size(), 1);
  EXPECT_EQ(simplifier.GetManager()->ReadImage(static_cast<KyrOrxObject*>(plane)), plane);
  EXPECT_EQ(left->GetSurface(), plane);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
}

}  // namespace

namespace {

// The first candidate plane (the first met in the shell) has limits of its own that do not
// hold the second face's boundary: it is passed over, and both faces go onto the second plane.
TEST_F(KyrSimplifyGeoTest, CandidateWhoseLimitsMissTheBoundaryIsPassedOver) {
  KyrPlane* limited = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           KyrSurLimits(-0.5, -0.5, 1.5, 1.5));
  KyrPlane* open = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY);
  ASSERT_TRUE(limited && open);
  KyrVqFace* left = brep_.MakeFaceOnPlane(limited, KyrMathPoint(0, 0, 0), kX, kY,
                                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* right = brep_.MakeFaceOnPlane(open, KyrMathPoint(0, 0, 0), kX, kY,
                                           {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  KyrVqShell* shell = ShellOf({left, right});
  RunStep(shell, 2, {Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))});
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->GetSurface(), open);
  ExpectBoundaryOnOwnSurface(merged);
}

}  // namespace

namespace {

// Two faces on two planes that must both stay: the support pass flags the group; the group is
// split (into single faces, dropped) unless the whole body is simplified, where flags are
// ignored and the group stays as it is.
TEST_F(KyrSimplifyGeoTest, SimplifyGroups_FlaggedGroupSplitUnlessWholeBody) {
  for (const int wholeBody : {0, 1}) {
    SCOPED_TRACE(wholeBody ? "whole body" : "one domain");
    KyrTestBrep brep(factory_);
    KyrVqFace* left =
        brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right =
        brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    KyrVqShell* shell = ShellOf({left, right}, &brep);
    KyrOrxHashTable kept(4);
    kept.Insert(left->GetSurface());
    kept.Insert(right->GetSurface());
    KyrTopData data(configuration_, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(),
                                      wholeBody ? nullptr : Itf(shell), nullptr, &kept, 0, 2, 0,
                                      wholeBody, 0, 0);
    GroupStepRun run({left, right});
    KyrVqEdge* shared = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    run.vanishing->Insert(Itf(shared));
    run.Run(simplifier, cache);
    EXPECT_EQ(run.count, wholeBody ? 1 : 0);
    EXPECT_EQ(run.groups.Size(), run.count);
    EXPECT_NE(left->GetSurface(), right->GetSurface());
    // Once split, the edge between the two faces no longer vanishes.
    EXPECT_EQ(run.vanishing->Locate(Itf(shared)) != nullptr, wholeBody == 1);
  }
}

}  // namespace

namespace {

// A group of more than two faces on one closed surface has nothing to split: at the newest
// level it goes through the ordinary handling, keeping its surface, and meets no owed member.
TEST_F(KyrSimplifyGeoTest, ClosedSurfaceGroupOnOneSurface_NotSplit) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  std::vector<KyrVqFace*> faces;
  for (double u : {0.5, 1.5, 3.0})
    faces.push_back(KyrSimplifyMergeTesting::CylinderFace(factory_, brep_.Body(), cylinder, u,
                                                          u + 0.8, 0.0, 1.0));
  KyrVqShell* shell = ShellOf(faces);
  KyrTopData data(configuration_, &journal_);
  KyrSimplifyClosureCache cache;
  KyrSimplifyGeoOperator simplifier(&factory_, &data, brep_.BodyItf(), Itf(shell), nullptr, nullptr,
                                    0, 2, 0, 0, 0, 0);
  GroupStepRun run(faces);
  run.Run(simplifier, cache);
  EXPECT_EQ(run.count, 1);
  ASSERT_EQ(run.groups.Size(), 1);
  EXPECT_EQ(run.First()->Size(), 3);
  for (KyrVqFace* face : faces) EXPECT_EQ(face->GetSurface(), cylinder);
}

// Two unit cylinders about the z axis, the second turned by half a turn (its seam where the
// first has u = pi). In the first row each cylinder holds one face that straddles the other
// cylinder's seam, so neither cylinder can take both faces: the first one is turned so that
// its seam falls in the gap between them, both faces move onto that new cylinder, inside its
// limits, and the group stays whole. In the second row the new seam falls between the two faces
// of the first cylinder, which then reach the new one with maps a turn apart: each face still
// lies within its limits. (Faces that leave too narrow a gap on the turn go on to the merge of
// parameter ranges, below.)
TEST_F(KyrSimplifyGeoTest, ClosedSurfaces_TurnedSoThatTheSeamClearsTheFaces) {
  using Range = std::pair<double, double>;
  struct Row {
    std::vector<Range> onFirst;
    Range onSecond;
  };
  const Row rows[] = {{{{2.9, 3.4}}, {2.9, 3.4}}, {{{0.3, 0.5}, {2.9, 4.5}}, {2.96, 3.16}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.onFirst.size());
    KyrTestBrep brep(factory_);
    const auto [first, second] = TwoCylindersHalfATurnApart();
    std::vector<KyrVqFace*> faces;
    for (const Range& u : row.onFirst)
      faces.push_back(KyrSimplifyMergeTesting::CylinderFace(factory_, brep.Body(), first, u.first,
                                                            u.second, 0, 1));
    faces.push_back(KyrSimplifyMergeTesting::CylinderFace(
        factory_, brep.Body(), second, row.onSecond.first, row.onSecond.second, 0, 1));
    KyrVqShell* shell = ShellOf(faces, &brep);
    KyrTopData data(configuration_, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(shell), nullptr,
                                      nullptr, 0, 2, 0, 0, 0, 0);
    GroupStepRun run(faces);
    run.Run(simplifier, cache);
    EXPECT_EQ(run.count, 1);
    KyrSurface* common = faces[0]->GetSurface();
    EXPECT_NE(common, first);
    EXPECT_NE(common, second);
    ASSERT_TRUE(dynamic_cast<KyrCylinder*>(common));
    for (KyrVqFace* face : faces) EXPECT_EQ(face->GetSurface(), common);
    KyrSurLimits limits;
    common->GetLimits(limits);
    for (KyrVqFace* face : faces) {
      ExpectBoundaryOnOwnSurface(face);
      ExpectPCurvesWithin(face, limits, 1e-9, 0);
    }
  }
}

// The same two cylinders (the second turned by half a turn), one face on each, whose faces
// leave on the turn a gap too narrow to turn the first cylinder (less than a twentieth of it),
// or none: the merge of parameter ranges makes one new cylinder, the first one turned so that
// its seam falls in the middle of the gap (at the start of the faces' range when they fill the
// turn), and both faces move onto it within its limits. Faces that spread over more than a turn
// of the first cylinder keep their cylinders. The same in tolerant mode, where the tolerant
// comparison of the supports decides.
TEST_F(KyrSimplifyGeoTest, ClosedSurfaces_ParameterRangesMergedOntoOneTurnedCylinder) {
  using Range = std::pair<double, double>;
  struct Row {
    const char* name;
    Range onFirst, onSecond;
    bool merged;
    double seamOnFirst;  // where the first cylinder has the new cylinder's seam
  };
  const double pi = 3.14159265358979323846;
  const Row rows[] = {
      // The second face covers the first's [6.04, 6.54]: the gap (6.0, 6.04) takes the seam.
      {"NarrowGap", {0.2, 6.0}, {2.9, 3.4}, true, (6.0 + 2.9 + pi) / 2},
      // The second face covers the first's [3.5, 2 pi + 0.5]: the faces fill the turn.
      {"FilledTurn", {0.5, 3.5}, {3.5 - pi, pi + 0.5}, true, 3.5},
      // The second face covers the first's [5.84, 6.54]: more than a turn with the first face.
      {"MoreThanATurn", {0.2, 6.0}, {2.7, 3.4}, false, 0.0}};
  for (const unsigned char tolerant : {0, 1})
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (tolerant ? " tolerant" : ""));
      KyrTestBrep brep(factory_);
      const auto [first, second] = TwoCylindersHalfATurnApart();
      std::vector<KyrVqFace*> faces = {
          KyrSimplifyMergeTesting::CylinderFace(factory_, brep.Body(), first, row.onFirst.first,
                                                row.onFirst.second, 0, 1),
          KyrSimplifyMergeTesting::CylinderFace(factory_, brep.Body(), second, row.onSecond.first,
                                                row.onSecond.second, 0, 1)};
      KyrVqShell* shell = ShellOf(faces, &brep);
      KyrTopData data(configuration_, &journal_);
      KyrSimplifyClosureCache cache;
      KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(shell), nullptr,
                                        nullptr, 0, 2, 0, 0, 0, tolerant);
      KyrSimplifyEquivalenceClasses classes(&factory_, configuration_, 1.0);
      GroupStepRun run(faces);
      auto cylinders = [&] {
        int count = 0;
        for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o))
          count += dynamic_cast<KyrCylinder*>(o) && !o->IsBeingRemoved() ? 1 : 0;
        return count;
      };
      const int cylindersBefore = cylinders();
      run.Run(simplifier, cache, tolerant ? &classes : nullptr);
      // A group left as it is leaves no new cylinder in the factory; a merged one, the one its
      // faces now lie on.
      EXPECT_EQ(cylinders(), cylindersBefore + (row.merged ? 1 : 0));
      if (row.merged) {
        KyrSurface* common = faces[0]->GetSurface();
        EXPECT_NE(common, first);
        EXPECT_NE(common, second);
        ASSERT_TRUE(dynamic_cast<KyrCylinder*>(common));
        EXPECT_EQ(faces[1]->GetSurface(), common);
        // The new seam, on the first cylinder.
        EXPECT_LT(common->EvalPoint(KyrSurParam(0, 0.5))
                      .DistanceTo(first->EvalPoint(KyrSurParam(row.seamOnFirst, 0.5))),
                  1e-3);
        KyrSurLimits limits;
        common->GetLimits(limits);
        // Faces that fill the turn leave no spare: the new cylinder keeps one period, no margin.
        if (std::string(row.name) == "FilledTurn") {
          EXPECT_NEAR(limits.GetHigh().GetU() - limits.GetLow().GetU(), 2 * pi, 1e-9);
        }
        for (KyrVqFace* face : faces) {
          ExpectBoundaryOnOwnSurface(face);
          // Each p-curve end is still at the point it was.
          ExpectPCurvesWithin(face, limits, 1e-7, 2);
        }
      } else {
        EXPECT_EQ(faces[0]->GetSurface(), first);
        EXPECT_EQ(faces[1]->GetSurface(), second);
      }
    }
}

}  // namespace

namespace {

using KyrSimplifyMergeTesting::CylinderStrip;

// Three faces in a row, two on a unit cylinder about the z axis and the last on a unit cylinder
// about a parallel axis, touching the first along the line (-1, 0, z): the two cylinders refuse
// each other, either one left alone keeps the rest
// connected, and the smaller box goes: the face on the second cylinder is split off into a group
// of its own, the edge it shares with the others no longer vanishes (unless whole body), and the
// two faces left keep their cylinder. Only the two faces on one cylinder: nothing to split.
TEST_F(KyrSimplifyGeoTest, ClosedSurfaceGroup_DisagreeingSurfaceSplitOff) {
  for (const int wholeBody : {0, 1}) {
    KyrTestBrep brep(factory_);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), kX, kY, KyrMathVector(0, 0, 1));
    KyrCylinder* first = factory_.CreateCylinder(axis, 1.0);
    axis.Set(KyrMathPoint(-2, 0, 0), kX, kY, KyrMathVector(0, 0, 1));
    KyrCylinder* second = factory_.CreateCylinder(axis, 1.0);
    const double pi = 3.14159265358979323846;
    std::vector<KyrVqEdge*> shared;
    std::vector<KyrVqFace*> faces = CylinderStrip(factory_, brep.Body(), {first, first, second},
                                                  {{1.5, 2.3}, {2.3, pi}, {0.0, 0.8}}, shared);
    ASSERT_EQ(shared.size(), 2u);
    KyrVqShell* shell = ShellOf(faces, &brep);
    KyrTopData data(configuration_, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(shell), nullptr,
                                      nullptr, 0, 2, 0, wholeBody, 0, 0);
    SCOPED_TRACE(wholeBody);
    GroupStepRun run(faces);
    KyrCellTagHashTable*& vanishing = run.vanishing;
    for (KyrVqEdge* edge : shared) vanishing->Insert(Itf(edge));
    run.Run(simplifier, cache);
    const int count = run.count;
    std::vector<KyrCellTagHashTable*> left;
    for (int g = 1; g <= run.groups.Size(); ++g)
      if (run.groups[g]) left.push_back(static_cast<KyrCellTagHashTable*>(run.groups[g]));
    // The group keeps the two faces on the first cylinder; the face set apart follows it.
    ASSERT_EQ(left.size(), 2u) << wholeBody;
    EXPECT_EQ(count, 2) << wholeBody;
    EXPECT_EQ(left[0]->Size(), 2) << wholeBody;
    EXPECT_TRUE(left[0]->Locate(Itf(faces[0])));
    EXPECT_TRUE(left[0]->Locate(Itf(faces[1])));
    EXPECT_EQ(left[1]->Size(), 1) << wholeBody;
    EXPECT_TRUE(left[1]->Locate(Itf(faces[2])));
    EXPECT_TRUE(vanishing->Locate(Itf(shared[0])));
    EXPECT_EQ(vanishing->Locate(Itf(shared[1])) != nullptr, wholeBody == 1) << wholeBody;
    EXPECT_EQ(faces[0]->GetSurface(), first);
    EXPECT_EQ(faces[1]->GetSurface(), first);
    EXPECT_EQ(faces[2]->GetSurface(), second);
  }
}

}  // namespace

namespace {

// Two faces of one cylinder meeting along its seam, [5, 2 pi] and [0, 1] in u: the face step,
// asked to remove the edge between them, first turns the cylinder so that its seam leaves them
// (the group straddled it), then merges the two faces into one face on the turned cylinder,
// whose boundary lies on it.
TEST_F(KyrSimplifyGeoTest, FacesAcrossACylinderSeam_TurnedThenMerged) {
  KyrTestBrep brep(factory_);
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  std::vector<KyrVqEdge*> shared;
  const std::vector<KyrVqFace*> faces = CylinderStrip(factory_, brep.Body(), {cylinder, cylinder},
                                                      {{5.0, 2 * KyrPI}, {0.0, 1.0}}, shared);
  ASSERT_EQ(shared.size(), 1u);
  KyrVqShell* shell = ShellOf(faces, &brep);
  RunStep(shell, 2, {Itf(shared[0])}, nullptr, &brep);
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = shell->GetCellImpl(1)->CastToFace();
  ASSERT_TRUE(merged);
  EXPECT_NE(merged->GetSurface(), cylinder);
  EXPECT_TRUE(dynamic_cast<KyrCylinder*>(merged->GetSurface()));
  ASSERT_EQ(KyrTestBrep::Loops(merged).size(), 1u);
  ExpectBoundaryOnOwnSurface(merged);
}

}  // namespace

namespace {

// Below the level of the newer rotation, in the special mode, a group of faces on one cylinder
// that cover its whole turn and leave a gap of more than a twentieth of it moves onto the
// cylinder turned so that its seam lies in the gap (at the middle of the range, pi, when that
// lies in the gap); faces that do not cover the turn, or leave no such gap, keep their cylinder.
TEST_F(KyrSimplifyGeoTest, OlderRotation_SeamMovedIntoTheGapOfFacesCoveringTheTurn) {
  using Range = std::pair<double, double>;
  struct Row {
    const char* name;
    std::vector<Range> ranges;
    bool turned;
    double seam;
  };
  const double twoPi = 2 * KyrPI;
  const Row rows[] = {{"MiddleOfTheRangeInTheGap", {{0.0, 1.0}, {5.0, twoPi}}, true, KyrPI},
                      {"MiddleOfTheGap", {{0.0, 3.5}, {5.0, twoPi}}, true, 4.25},
                      {"TurnNotCovered", {{0.5, 1.0}, {5.0, 6.0}}, false, 0.0},
                      {"NoWideGap", {{0.0, 3.1}, {3.2, twoPi}}, false, 0.0}};
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Simplify_RotateClosedSurface - 10);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrCylinder* cylinder =
        factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    std::vector<KyrVqFace*> faces;
    for (const Range& u : row.ranges)
      faces.push_back(KyrSimplifyMergeTesting::CylinderFace(factory_, brep.Body(), cylinder,
                                                            u.first, u.second, 0, 1));
    KyrVqShell* shell = ShellOf(faces, &brep);
    KyrTopData data(older, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(shell), nullptr,
                                      nullptr, 1, 2, 0, 0, 0, 0);
    GroupStepRun run(faces);
    run.Run(simplifier, cache);
    KyrSurface* common = faces[0]->GetSurface();
    if (!row.turned) {
      for (KyrVqFace* face : faces) EXPECT_EQ(face->GetSurface(), cylinder);
    } else {
      ASSERT_NE(common, cylinder);
      ASSERT_TRUE(dynamic_cast<KyrCylinder*>(common));
      EXPECT_LT(common->EvalPoint(KyrSurParam(0, 0.5))
                    .DistanceTo(cylinder->EvalPoint(KyrSurParam(row.seam, 0.5))),
                1e-9);
      KyrSurLimits limits;
      common->GetLimits(limits);
      for (KyrVqFace* face : faces) {
        EXPECT_EQ(face->GetSurface(), common);
        ExpectBoundaryOnOwnSurface(face);
        ExpectPCurvesWithin(face, limits, 1e-9, 1);
      }
    }
  }
  older->Release();
}

// The older rotation splits the faces into the two sides of its cut; neighbours that use one
// p-curve of their shared edge (strips on one cylinder) always fall on one side, since the cut
// lies in a gap wider than the step that no face passes, so the copies of a curve met from both
// sides are never asked for. Each row is strips of such neighbours covering the turn with a gap
// placed against the middle of the range and the step (a twentieth of the turn); every group
// moves onto the turned cylinder with its shared curves still shared and on it.
TEST_F(KyrSimplifyGeoTest, OlderRotation_FacesSharingCurvesStayOnOneSide) {
  using Strip = std::vector<std::pair<double, double>>;
  struct Row {
    const char* name;
    std::vector<Strip> strips;
  };
  const double twoPi = 2 * KyrPI;
  const Row rows[] = {
      {"GapHoldingTheMiddle", {{{0.0, 1.0}, {1.0, 2.0}}, {{4.0, 5.0}, {5.0, twoPi}}}},
      {"GapAfterTheMiddle", {{{0.0, 2.0}, {2.0, 3.5}}, {{5.0, 5.5}, {5.5, twoPi}}}},
      {"GapJustWiderThanTheStep", {{{0.0, 1.0}, {1.0, 2.0}}, {{2.35, 3.0}, {3.0, twoPi}}}}};
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Simplify_RotateClosedSurface - 10);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrCylinder* cylinder =
        factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    std::vector<KyrVqFace*> faces;
    std::vector<KyrVqEdge*> shared;
    for (const Strip& strip : row.strips)
      for (KyrVqFace* face : KyrSimplifyMergeTesting::CylinderStrip(
               factory_, brep.Body(), std::vector<KyrCylinder*>(strip.size(), cylinder), strip,
               shared, true))
        faces.push_back(face);
    KyrVqShell* shell = ShellOf(faces, &brep);
    KyrTopData data(older, &journal_);
    KyrSimplifyClosureCache cache;
    KyrSimplifyGeoOperator simplifier(&factory_, &data, brep.BodyItf(), Itf(shell), nullptr,
                                      nullptr, 1, 2, 0, 0, 0, 0);
    GroupStepRun run(faces);
    run.Run(simplifier, cache);
    KyrSurface* common = faces[0]->GetSurface();
    ASSERT_NE(common, cylinder);
    for (KyrVqFace* face : faces) {
      EXPECT_EQ(face->GetSurface(), common);
      ExpectBoundaryOnOwnSurface(face);
    }
    // Each shared edge keeps one curve for both its faces.
    for (KyrVqEdge* edge : shared) {
      std::vector<KyrPCurve*> curves;
      for (KyrVqFace* face : faces)
        for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
          for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
            short side = 0;
            if (KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(e, &side)) != edge) continue;
            curves.push_back(edge->GetGeometryOnFace(static_cast<KyrFace*>(Itf(face)), side));
          }
      ASSERT_EQ(curves.size(), 2u);
      EXPECT_EQ(curves[0], curves[1]);
    }
  }
  older->Release();
}

}  // namespace
