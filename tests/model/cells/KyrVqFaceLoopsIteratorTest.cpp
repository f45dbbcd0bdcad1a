// A face's loops seen from the face: the boundary iterator's order (faces of orientation -1
// included), turning the face over (its loops inverted, its area negated, its order kept), the
// uses that AddBoundingCell makes (a p-curve running against the edge's curve included), their
// removal, and the refusals of AddBoundingCell.

#include <gtest/gtest.h>

#include <functional>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrPointOnSurface.h"
#include "KyrVertexInFace.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"

namespace {
using KyrTestModel::CodeOf;
using Corners = std::vector<std::vector<std::pair<double, double>>>;

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// One step of a boundary walk: the cell, its side, its domain and the new-domain flag.
struct Step {
  KyrCell* cell;
  short side;
  KyrDomain* domain;
  int newDomain;
};

std::vector<Step> Walk(KyrVqFace* face) {
  std::unique_ptr<KyrBoundaryIterator> it(face->CreateBoundaryIterator());
  std::vector<Step> steps;
  Step step{};
  while ((step.cell = it->Next(&step.side, &step.domain, &step.newDomain))) {
    steps.push_back(step);
    if (steps.size() > 32) break;
  }
  // The end answers side 2, no domain and flag 0.
  EXPECT_EQ(step.side, 2);
  EXPECT_EQ(step.domain, nullptr);
  EXPECT_EQ(step.newDomain, 0);
  return steps;
}

struct WalkRow {
  const char* name;
  Corners corners;
  short orientation;
  bool reversedWalk;
};
void PrintTo(const WalkRow& row, std::ostream* os) { *os << row.name; }

class KyrVqFaceLoopsWalkTest : public ::testing::TestWithParam<WalkRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

class KyrVqFaceLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrVqFace* Square() {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrVqFaceLoopsWalkTest,
    ::testing::Values(
        WalkRow{"Square", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 1, false},
        WalkRow{"SquareOnFaceOfOrientationMinusOne", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, -1, true},
        WalkRow{
            "Hole", {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, 1, false},
        WalkRow{"Seam", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0.5}}}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk follows each loop's corners (backwards on a face of orientation -1 whose loops were
// given before it turned), each edge with its matter side, a new domain at each loop.
TEST_P(KyrVqFaceLoopsWalkTest, BoundaryIterator_FollowsEachLoopInTheFacesSense) {
  const WalkRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), row.corners, row.orientation);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  std::vector<Step> expected;
  for (std::size_t k = 0; k < row.corners.size(); ++k) {
    const auto& c = row.corners[k];
    const std::size_t n = c.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = row.reversedWalk ? (n - 1 - i) : i;
      const KyrMathPoint a(c[at].first, c[at].second, 0);
      const KyrMathPoint b(c[(at + 1) % n].first, c[(at + 1) % n].second, 0);
      KyrVqEdge* edge = brep_.Edge(a, b);
      const short side = static_cast<short>((brep_.RunsFrom(a, b) ? 1 : -1) * row.orientation);
      expected.push_back(
          {Itf(edge), side, static_cast<KyrDomain*>(loops[k]->GetInterface()), i == 0 ? 1 : 0});
    }
  }
  const std::vector<Step> steps = Walk(face);
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].cell, expected[i].cell) << i;
    EXPECT_EQ(steps[i].side, expected[i].side) << i;
    EXPECT_EQ(steps[i].domain, expected[i].domain) << i;
    EXPECT_EQ(steps[i].newDomain, expected[i].newDomain) << i;
  }
  // A loop given along a face of orientation -1 runs clockwise: the face measures minus its area.
  EXPECT_GT(face->CalcArea() * row.orientation, 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceLoopsTest, TurningOver_InvertsTheLoopsKeepsTheWalkAndNegatesTheArea) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  const std::vector<Step> before = Walk(face);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  face->SetGeometryOrientation(-1);
  EXPECT_EQ(face->GetGeometryOrientation(), -1);
  for (KyrVqLoop* loop : loops) EXPECT_TRUE(loop->IsReversedInFace());
  EXPECT_NEAR(face->CalcArea(), -8.0, 1e-9);
  const std::vector<Step> after = Walk(face);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].cell, before[i].cell) << i;
    EXPECT_EQ(after[i].side, before[i].side) << i;
  }
  // The same orientation again changes nothing; the first one restores everything.
  face->SetGeometryOrientation(-1);
  for (KyrVqLoop* loop : loops) EXPECT_TRUE(loop->IsReversedInFace());
  face->SetGeometryOrientation(1);
  for (KyrVqLoop* loop : loops) EXPECT_FALSE(loop->IsReversedInFace());
  EXPECT_NEAR(face->CalcArea(), 8.0, 1e-9);
  EXPECT_EQ(CodeOf([&] { face->SetGeometryOrientation(0); }), 0x2000b);
  EXPECT_EQ(CodeOf([&] { face->SetGeometryOrientation(2); }), 0x2000b);
}

TEST_F(KyrVqFaceLoopsTest, AddBoundingCell_TurnsAUseOverWhenItsPCurveRunsAgainstTheEdge) {
  // A triangle whose first edge receives a p-line running from its end to its start.
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  face->SetSurface(plane, 1);
  KyrLoop* loop = brep_.Body()->CreateLoop(1);
  face->AddDomain(loop, 1);
  const KyrMathPoint corners[3] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(0, 1, 0)};
  std::vector<KyrSubdBoundingEdge*> uses;
  for (int i = 0; i < 3; ++i) {
    const KyrMathPoint& a = corners[i];
    const KyrMathPoint& b = corners[(i + 1) % 3];
    KyrVqEdge* edge = brep_.Edge(a, b);
    const bool against = i == 0;
    KyrPLine* pline = against ? factory_.CreatePLine(plane, KyrSurParam(b.GetX(), b.GetY()),
                                                     KyrSurParam(a.GetX(), a.GetY()))
                              : factory_.CreatePLine(plane, KyrSurParam(a.GetX(), a.GetY()),
                                                     KyrSurParam(b.GetX(), b.GetY()));
    ASSERT_TRUE(edge->GetCurve()->AddCurve(pline, against ? KyrMapX(-1, 1) : KyrMapX()));
    face->AddBoundingCell(Itf(edge), 1, loop, pline);
    uses.push_back(KyrOrxTopologyImpl::GetImplementVqLoop(loop)->GetLastEdgeNoExpand());
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  EXPECT_EQ(uses[0]->GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(uses[0]->GetOriVsEdgeDomain(), KyrSubdBooleanFalse);
  EXPECT_EQ(uses[1]->GetOriVsClass(), KyrSubdBooleanTrue);
  EXPECT_EQ(uses[1]->GetOriVsEdgeDomain(), KyrSubdBooleanTrue);
  // Turned over, the use keeps its side and the loop its area.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(brep_.Edge(corners[i], corners[(i + 1) % 3])->GetMatterSide(Itf(face)), 1) << i;
  EXPECT_NEAR(face->CalcArea(), 0.5, 1e-9);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceLoopsTest, RemoveBoundingCell_TakesTheEdgeOutOfItsLoop) {
  KyrVqFace* face = Square();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  ASSERT_EQ(loop->GetNbCellUses(), 4);
  face->RemoveBoundingCell(Itf(edge), 0);
  EXPECT_EQ(loop->GetNbCellUses(), 3);
  EXPECT_FALSE(edge->IsOnBorder(Itf(face)));
  EXPECT_EQ(edge->GetNbBoundedCells(brep_.BodyItf(), 0), 0u);
  EXPECT_DOUBLE_EQ(face->CalcArea(), 0.0);
}

TEST_F(KyrVqFaceLoopsTest, AddBoundingCell_RefusesWrongCellsDomainsAndGeometry) {
  KyrVqFace* face = Square();
  KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}}});
  KyrDomain* loop = static_cast<KyrDomain*>(KyrTestBrep::Loops(face)[0]->GetInterface());
  KyrDomain* vertexDomain = brep_.Body()->CreateVertexInFace();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrPLine* elsewhere =
      KyrTestBrep::PLineOf(brep_.Edge(KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5)), other);
  ASSERT_NE(elsewhere, nullptr);
  struct Row {
    const char* name;
    std::function<void()> call;
    int code;
  };
  const Row rows[] = {
      {"FaceAsBoundingCell", [&] { face->AddBoundingCell(Itf(other), 1, loop, nullptr); }, 0x20002},
      {"VertexIntoALoop", [&] { face->AddBoundingCell(Itf(vertex), 0, loop, nullptr); }, 0x20003},
      {"EdgeIntoAVertexDomain", [&] { face->AddBoundingCell(Itf(edge), 1, vertexDomain, nullptr); },
       0x20003},
      {"VertexWithAnOrientation",
       [&] { face->AddBoundingCell(Itf(vertex), 1, vertexDomain, nullptr); }, 0x2000c},
      {"PCurveOnAnotherSurface", [&] { face->AddBoundingCell(Itf(edge), 1, loop, elsewhere); },
       0x20009},
  };
  for (const Row& row : rows) EXPECT_EQ(CodeOf(row.call), row.code) << row.name;
  // The refused calls left the loop as it was.
  EXPECT_EQ(KyrTestBrep::Loops(face)[0]->GetNbCellUses(), 4);
  EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9);
}

// Touching a face marks it touched; at the newest level its outer loop is not touched with it,
// the face keeps a new-touch mark instead.
TEST_F(KyrVqFaceLoopsTest, Touch_OfAFaceSetsItsNewTouchMarkAndLeavesItsLoop) {
  KyrVqFace* face = Square();
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  face->SetTouched(false);
  loop->SetTouched(false);
  ASSERT_FALSE(face->IsNewTouch());
  face->Touch(brep_.BodyItf());
  EXPECT_TRUE(face->IsTouched());
  EXPECT_FALSE(loop->IsTouched());
  EXPECT_TRUE(face->IsNewTouch());
  face->resetNewTouch();
  EXPECT_FALSE(face->IsNewTouch());
}

// A loop enters a face under its own location: an outer loop goes first, a loop of unknown
// location becomes inner, a full loop stays full with no reversed mark; a loop reversed before
// it enters keeps its mark. Each loop takes the face's engine face as its own.
TEST_F(KyrVqFaceLoopsTest, AddDomain_PlacesEachLoopByItsLocation) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  face->SetSurface(plane, 1);
  struct Row {
    short given;
    bool reversed;
    short location;
  };
  const Row rows[] = {{-1, false, -1}, {10, true, -1}, {2, false, 2}, {1, false, 1}};
  std::vector<KyrVqLoop*> loops;
  for (const Row& row : rows) {
    KyrVqLoop* loop = KyrOrxTopologyImpl::GetImplementVqLoop(brep_.Body()->CreateLoop(row.given));
    if (row.reversed) loop->Invert();
    face->AddDomain(static_cast<KyrDomain*>(loop->GetInterface()), 0);
    loops.push_back(loop);
  }
  const std::vector<KyrVqLoop*> held = KyrTestBrep::Loops(face);
  ASSERT_EQ(held.size(), 4u);
  EXPECT_EQ(held[0], loops[3]);
  for (std::size_t i = 0; i < loops.size(); ++i) {
    EXPECT_EQ(loops[i]->GetLocation(), rows[i].location) << i;
    EXPECT_EQ(loops[i]->IsReversedInFace(), rows[i].reversed) << i;
    EXPECT_EQ(loops[i]->GetOwningSubdFace(), static_cast<KyrSubdFace*>(face->GetSubdFace())) << i;
  }
  EXPECT_EQ(face->GetNbInternalDomains(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An isolated vertex enters its vertex-in-face domain with its point on the face's surface and
// is walked after the loop as a domain of its own; it adds no area. A point on another surface
// is refused.
TEST_F(KyrVqFaceLoopsTest, IsolatedVertex_IsHeldWithItsPointAndWalkedAsADomain) {
  KyrVqFace* face = Square();
  KyrVqVertexInFace* isolated =
      KyrOrxTopologyImpl::GetImplementVqVertexInFace(brep_.Body()->CreateVertexInFace());
  ASSERT_NE(isolated, nullptr);
  isolated->SetLocation(2);
  face->AddDomain(static_cast<KyrDomain*>(isolated->GetInterface()), 2);
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0.5, 0.5, 0));
  KyrPointOnSurface* point = factory_.CreatePointOnSurface(face->GetSurface(), KyrSurParam(0.5, 0.5));
  KyrPlane* other = factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPointOnSurface* elsewhere = factory_.CreatePointOnSurface(other, KyrSurParam(0.5, 0.5));
  KyrDomain* domain = static_cast<KyrDomain*>(isolated->GetInterface());
  try {
    face->AddBoundingCell(Itf(vertex), 0, domain, elsewhere);
    ADD_FAILURE() << "a point on another surface was accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009);
  }
  face->AddBoundingCell(Itf(vertex), 0, domain, point);
  EXPECT_EQ(isolated->GetVertex(), vertex);
  EXPECT_EQ(isolated->GetPointOnSurface(), point);
  const std::vector<Step> steps = Walk(face);
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[4].cell, Itf(vertex));
  EXPECT_EQ(steps[4].domain, domain);
  EXPECT_EQ(steps[4].newDomain, 1);
  EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9);
}

namespace {

// The boundary walk of a face with the geometry of its edges: each edge comes with the p-line
// that carries it on the face's plane, the p-curve's orientation that the edge itself answers
// for that face and side, and the parameters of its use's two ends on the p-line, which stand at
// the edge's two vertices. A face turned over walks the same.
struct PCurveWalkRow {
  const char* name;
  short faceOrientation;
};
void PrintTo(const PCurveWalkRow& row, std::ostream* os) { *os << row.name; }

class KyrVqFacePCurveWalkTest : public ::testing::TestWithParam<PCurveWalkRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqFacePCurveWalkTest, NextWithPCurve_GivesEachEdgesPLineAndItsUsesEnds) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  for (KyrVqFace* face : cube) {
    SCOPED_TRACE(face->GetTag());
    if (GetParam().faceOrientation == -1) face->SetGeometryOrientation(-1);
    const KyrSurface* plane = face->GetSurface();
    std::unique_ptr<KyrBoundaryIterator> walk(face->CreateBoundaryIterator());
    ASSERT_NE(walk, nullptr);
    std::vector<KyrCell*> ends;
    short side = 9;
    KyrDomain* domain = nullptr;
    int newDomain = 9;
    KyrPCurve* pcurve = nullptr;
    short orientation = 9;
    double start = -7.0;
    double end = -7.0;
    while (KyrCell* cell = walk->NextWithPCurve(&side, &domain, &newDomain, &pcurve, &orientation,
                                                &start, &end)) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(cell));
      ASSERT_NE(edge, nullptr);
      ASSERT_NE(pcurve, nullptr);
      EXPECT_EQ(pcurve, KyrTestBrep::PLineOf(edge, face));
      short answered = 9;
      EXPECT_EQ(edge->GetGeometryOnFace(static_cast<KyrFace*>(face->GetInterface()), side,
                                        &answered),
                pcurve);
      EXPECT_EQ(orientation, answered);
      const KyrMathPoint from = plane->EvalPoint(pcurve->EvalParam(KyrCrvParam(start)));
      const KyrMathPoint to = plane->EvalPoint(pcurve->EvalParam(KyrCrvParam(end)));
      KyrVqVertex* first = nullptr;
      KyrVqVertex* last = nullptr;
      edge->GetVerticesImpl(&first, &last);
      const KyrMathPoint a = first->GetPoint()->GetMathPoint();
      const KyrMathPoint b = last->GetPoint()->GetMathPoint();
      EXPECT_TRUE((from.DistanceTo(a) < 1e-12 && to.DistanceTo(b) < 1e-12) ||
                  (from.DistanceTo(b) < 1e-12 && to.DistanceTo(a) < 1e-12));
      ends.push_back(cell);
    }
    EXPECT_EQ(pcurve, nullptr);
    EXPECT_EQ(side, 2);
    EXPECT_EQ(ends.size(), 4u);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, KyrVqFacePCurveWalkTest,
                         ::testing::Values(PCurveWalkRow{"AlongTheirPlanes", 1},
                                           PCurveWalkRow{"TurnedOver", -1}),
                         [](const ::testing::TestParamInfo<PCurveWalkRow>& info) {
                           return std::string(info.param.name);
                         });

// The walk of a volume's domains gives no geometry: asked for it, the iterator refuses, while
// the plain walk goes on.
TEST(KyrVqCellPCurveWalkTest, NextWithPCurve_OnlyForFaces) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  std::unique_ptr<KyrBoundaryIterator> walk(cube.volumes[0]->CreateBoundaryIterator());
  ASSERT_NE(walk, nullptr);
  KyrPCurve* pcurve = nullptr;
  EXPECT_EQ(CodeOf([&] {
              walk->NextWithPCurve(nullptr, nullptr, nullptr, &pcurve, nullptr, nullptr, nullptr);
            }),
            0x20009);
  int faces = 0;
  while (walk->Next(nullptr, nullptr, nullptr)) ++faces;
  EXPECT_EQ(faces, 6);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
