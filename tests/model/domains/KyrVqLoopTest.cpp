// The loop: a new loop, the engine edge curve of each use, insertion positions along the loop's
// direction, inversion, the border iterator with its geometry step (a full loop of a seam edge
// included), the signed area, the face and surface it lies on, its upward links and its public
// interface.
//
// The loops lie on the plane z = 0 (u along x, v along y) around the rectangle of corners
// c0 = (0,0), c1 = (2,0), c2 = (2,3), c3 = (0,3). Edge Ei runs from ci to c(i+1) on a line whose
// edge curve also holds the p-line of the edge on the plane; its points sit at parameter 0 and 1
// of both. Each use made here gets that p-line as the support of its edge curve, as a face does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrMathConstants.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLocation.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLoopBrdrIter.h"
#include "KyrTestOwedMembers.h"
#include "KyrPCurve.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestModel::Make;

using KyrTestModel::SubdCodeOf;

class KyrVqLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    ASSERT_NE(plane_, nullptr);
    const double corners[4][2] = {{0, 0}, {2, 0}, {2, 3}, {0, 3}};
    for (const auto& c : corners) {
      uv_.push_back(KyrSurParam(c[0], c[1]));
      vertices_.push_back(Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    }
    for (int i = 0; i < 4; ++i) NewEdge(i, (i + 1) % 4, plane_);
  }
  void TearDown() override { KyrOrxnullHooks::SetThrowOnReport(false); }

  /// A new edge from corner `from` to corner `to` on a line and its p-line on `surface`, with its
  /// points when engine vertices can rest on points; with `orientation` -1 the edge runs against
  /// curves drawn from `to` to `from`.
  KyrVqEdge* NewEdge(int from, int to, KyrSurface* surface, short orientation = 1) {
    const int a = orientation == 1 ? from : to;
    const int b = orientation == 1 ? to : from;
    KyrLine* line = factory_.CreateLine(KyrMathPoint(uv_[a].GetU(), uv_[a].GetV(), 0),
                                        KyrMathPoint(uv_[b].GetU(), uv_[b].GetV(), 0));
    KyrPLine* pline = factory_.CreatePLine(surface, uv_[a], uv_[b]);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    EXPECT_TRUE(curve->AddCurve(pline));
    auto pointAt = [&](double t) {
      return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), pline, KyrCrvParam(t), curve);
    };
    KyrVqEdge* edge = Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetCurve(curve, orientation);
    edge->SetStartVertex(vertices_[from], 1);
    edge->SetEndVertex(vertices_[to], 1);
    if (orientation == 1)
      edge->SetVerticesPointsOnEdgeCurve(pointAt(0), pointAt(1));
    else
      edge->SetVerticesPointsOnEdgeCurve(pointAt(1), pointAt(0));
    edges_.push_back(edge);
    plines_.push_back(pline);
    return edge;
  }
  KyrVqLoop* NewLoop(short location = KyrLocationOuter) {
    KyrVqLoop* loop = Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    if (location != KyrLocationUnknown) loop->SetLocation(location);
    return loop;
  }
  KyrVqFace* NewFace(short orientation = 1) {
    KyrVqFace* face = Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
    face->SetSurface(plane_, orientation);
    return face;
  }
  /// Appends a use of edge `i` and gives its edge curve the edge's p-line.
  KyrSubdEdgeCurve* Add(KyrVqLoop* loop, int i, short orientation = 1) {
    KyrSubdEdgeCurve* ec = loop->AddEdgeImpl(edges_[i], orientation);
    if (ec) ec->SetSupportCurve(plines_[i]);
    return ec;
  }
  /// The loop around the rectangle, every use forwards.
  KyrVqLoop* RectangleLoop() {
    KyrVqLoop* loop = NewLoop();
    for (int i = 0; i < 4; ++i) Add(loop, i);
    return loop;
  }
  int IndexOf(const KyrVqCell* edge) const {
    for (std::size_t i = 0; i < edges_.size(); ++i)
      if (edges_[i] == edge) return static_cast<int>(i);
    return -1;
  }
  int IndexOf(KyrCell* cell) const {
    for (std::size_t i = 0; i < edges_.size(); ++i)
      if (edges_[i]->GetInterface() == cell) return static_cast<int>(i);
    return -1;
  }
  /// The edges of the chain from its first bounding edge.
  std::vector<int> Chain(KyrVqLoop* loop) const {
    std::vector<int> chain;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e;) {
      chain.push_back(IndexOf(e->GetVqEdge()));
      e = loop->GetNextEdgeInDomain(e);
      if (e == first || chain.size() > 16) break;
    }
    return chain;
  }
  /// The edges the border iterator gives, in the loop's direction.
  std::vector<int> Iterated(KyrVqDomainBrdrIter* it) const {
    std::vector<int> order;
    while (KyrCell* cell = it->Next()) {
      order.push_back(IndexOf(cell));
      if (order.size() > 16) break;
    }
    return order;
  }
  std::vector<int> Iterated(KyrVqLoop* loop) const {
    std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
    return Iterated(it.get());
  }
  static KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }


  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  std::vector<KyrSurParam> uv_;
  std::vector<KyrVqVertex*> vertices_;
  std::vector<KyrVqEdge*> edges_;
  std::vector<KyrPLine*> plines_;
};

TEST_F(KyrVqLoopTest, NewLoop_IsEmptyAtLocation10WithoutFace) {
  KyrVqLoop* loop = NewLoop(KyrLocationUnknown);
  EXPECT_EQ(loop->GetLocation(), KyrLocationUnknown);
  EXPECT_EQ(loop->GetType(), 521);
  EXPECT_EQ(loop->GetDependencyDimension(), 2);
  EXPECT_EQ(loop->GetLimitsManagement(), 176);
  EXPECT_EQ(loop->IsLoop(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->IsWire(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->IsConfusedLoop(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->GetConfusedLoop(), nullptr);
  EXPECT_EQ(loop->GetSense(), 1);
  EXPECT_FALSE(loop->RunsBackwards());
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);
  EXPECT_EQ(loop->RetrieveFace(), nullptr);
  EXPECT_EQ(loop->HasAlreadyBox(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { loop->RetrieveSurface(); }), 0x2000eu);

  std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
  ASSERT_NE(it, nullptr);
  EXPECT_TRUE(it->GivesGeometry());
  short orientation = 0;
  EXPECT_EQ(it->Next(&orientation), nullptr);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

struct AddEdgeCase {
  const char* name;
  short geometryOrientation;  // of the edge against its curve
  short orientation;          // of the use in the loop
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const AddEdgeCase& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopAddEdgeTest : public KyrVqLoopTest,
                             public ::testing::WithParamInterface<AddEdgeCase> {};

TEST_P(KyrVqLoopAddEdgeTest, AddEdgeImpl_MakesAnEdgeCurveAlongTheEdgesCurve) {
  const AddEdgeCase& c = GetParam();
  KyrVqEdge* edge = NewEdge(0, 1, plane_, c.geometryOrientation);
  KyrVqLoop* loop = NewLoop();
  KyrSubdEdgeCurve* ec = loop->AddEdgeImpl(edge, c.orientation);
  ASSERT_NE(ec, nullptr);
  EXPECT_EQ(ec->GetVqEdge(), edge);
  EXPECT_EQ(ec->GetOriVsClass(), KyrSubdBooleanTrue);
  // The edge curve runs along the edge's curve, so it lies in the loop with the use's
  // orientation times the edge's on its curve, and the use reads back as it was added.
  EXPECT_EQ(ec->GetOriVsEdgeDomain(), c.orientation * c.geometryOrientation);
  EXPECT_EQ(ec->GetOriClassInItsEdgeDomain(), c.orientation);
  short used = 0;
  EXPECT_EQ(loop->GetCell(1, &used), edge->GetInterface());
  EXPECT_EQ(used, c.orientation);
  EXPECT_EQ(ec->RetrieveEdgeDomain(), loop);
  EXPECT_EQ(ec->IsInsertedInDomain(), 1);
  EXPECT_EQ(ec->IsModifiable(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->GetFirstEdge(), ec);

  // The edge curve starts where the edge's curve starts.
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  const bool direct = c.geometryOrientation == 1;
  ASSERT_NE(ec->GetStart(), nullptr);
  ASSERT_NE(ec->GetEnd(), nullptr);
  EXPECT_EQ(ec->GetStart()->GetVqVertex(), direct ? vertices_[0] : vertices_[1]);
  EXPECT_EQ(ec->GetEnd()->GetVqVertex(), direct ? vertices_[1] : vertices_[0]);
  EXPECT_EQ(ec->GetStart()->GetPOEC(), direct ? startPoint : endPoint);
  EXPECT_EQ(ec->GetEnd()->GetPOEC(), direct ? endPoint : startPoint);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqLoopAddEdgeTest,
                         ::testing::Values(AddEdgeCase{"WithItsCurveForwards", 1, 1},
                                           AddEdgeCase{"WithItsCurveBackwards", 1, -1},
                                           AddEdgeCase{"AgainstItsCurveForwards", -1, 1},
                                           AddEdgeCase{"AgainstItsCurveBackwards", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqLoopTest, AddEdgeImpl_OfAFrozenLoopMakesAnEdgeCurveThatCannotBeModified) {
  // A frozen loop takes a use only while it is under temporary change.
  KyrVqLoop* loop = NewLoop();
  const uint32_t bits =
      KyrOrxObject::kFrozen2 | KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2;
  loop->SetStateBits(bits);
  KyrSubdEdgeCurve* ec = loop->AddEdgeImpl(edges_[0], 1);
  loop->ClearStateBits(bits);
  ASSERT_NE(ec, nullptr);
  EXPECT_EQ(ec->IsModifiable(), KyrSubdBooleanFalse);
}

TEST_F(KyrVqLoopTest, AddEdgeImpl_RefusesNullAndOrientationsOtherThanOne) {
  KyrVqLoop* loop = NewLoop();
  EXPECT_EQ(loop->AddEdgeImpl(nullptr, 1), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  for (short bad : {0, 2, -2}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(SubdCodeOf([&] { loop->AddEdgeImpl(edges_[0], bad); }), 0x20006u);
  }
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
}

TEST_F(KyrVqLoopTest, AddCellImpl_AppendsEdgesAndReportsOtherCells) {
  KyrVqLoop* loop = NewLoop();
  KyrVqFace* face = NewFace();
  loop->AddCellImpl(face, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  loop->AddCellImpl(nullptr, 1);
  EXPECT_GE(KyrOrxnullHooks::Count(), 2);
  for (int i = 0; i < 3; ++i) loop->AddCellImpl(edges_[i], 1);
  EXPECT_EQ(Chain(loop), (std::vector<int>{0, 1, 2}));
}

TEST_F(KyrVqLoopTest, InsertEdge_OnAnEmptyLoopTakesPositionOneOnly) {
  for (unsigned position : {0u, 2u, 7u}) {
    SCOPED_TRACE(position);
    KyrVqLoop* loop = NewLoop();
    EXPECT_EQ(CodeOf([&] { loop->InsertEdge(Itf(edges_[0]), position, 1); }), 0x20010);
    EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  }
  KyrVqLoop* loop = NewLoop();
  loop->InsertEdge(Itf(edges_[0]), 1, 1);
  EXPECT_EQ(Chain(loop), (std::vector<int>{0}));
  loop->InsertEdge(nullptr, 1, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

/// How the loop of E0, E1, E2 lies on its face.
enum class Placement { kPlain, kReversedInFace, kOnATurnedFace, kReversedOnATurnedFace };

struct InsertCase {
  const char* name;
  Placement placement;
  unsigned position;
  std::vector<int> expected;  // the edges in the loop's direction; empty when refused
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class KyrVqLoopInsertTest : public KyrVqLoopTest,
                            public ::testing::WithParamInterface<InsertCase> {};

TEST_P(KyrVqLoopInsertTest, InsertEdge_PutsTheEdgeAtItsPositionAlongTheLoop) {
  const InsertCase& c = GetParam();
  KyrVqLoop* loop = NewLoop();
  for (int i = 0; i < 3; ++i) Add(loop, i);
  const bool reversed =
      c.placement == Placement::kReversedInFace || c.placement == Placement::kReversedOnATurnedFace;
  const bool turned =
      c.placement == Placement::kOnATurnedFace || c.placement == Placement::kReversedOnATurnedFace;
  loop->SetReversedInFace(reversed);
  KyrVqFace* face = NewFace(turned ? -1 : 1);
  loop->SetFace(face->GetSubdFace());
  const bool backwards = reversed != turned;
  ASSERT_EQ(loop->RunsBackwards(), backwards);
  const std::vector<int> before = Iterated(loop);
  ASSERT_EQ(before, backwards ? (std::vector<int>{2, 1, 0}) : (std::vector<int>{0, 1, 2}));

  if (c.expected.empty()) {
    EXPECT_EQ(CodeOf([&] { loop->InsertEdge(Itf(edges_[3]), c.position, 1); }), 0x20010);
    EXPECT_EQ(Iterated(loop), before);
    loop->SetFace(nullptr);
    return;
  }
  loop->InsertEdge(Itf(edges_[3]), c.position, 1);
  EXPECT_EQ(Iterated(loop), c.expected);
  // The chain holds the loop's order, backwards when the loop runs backwards.
  std::vector<int> chain(c.expected.rbegin(), c.expected.rend());
  EXPECT_EQ(Chain(loop), backwards ? chain : c.expected);
  // The index queries read the loop in the same direction.
  const int index = c.position == 0 ? 4 : static_cast<int>(c.position);
  EXPECT_EQ(loop->GetCellImpl(index), edges_[3]);
  loop->SetFace(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqLoopInsertTest,
    ::testing::Values(
        InsertCase{"FirstPosition", Placement::kPlain, 1, {3, 0, 1, 2}},
        InsertCase{"SecondPosition", Placement::kPlain, 2, {0, 3, 1, 2}},
        InsertCase{"LastUsePosition", Placement::kPlain, 3, {0, 1, 3, 2}},
        InsertCase{"AfterTheLastUse", Placement::kPlain, 4, {0, 1, 2, 3}},
        InsertCase{"ZeroAppends", Placement::kPlain, 0, {0, 1, 2, 3}},
        InsertCase{"BeyondTheEnd", Placement::kPlain, 5, {}},
        InsertCase{"FarBeyondTheEnd", Placement::kPlain, 9, {}},
        InsertCase{"ReversedFirstPosition", Placement::kReversedInFace, 1, {3, 2, 1, 0}},
        InsertCase{"ReversedSecondPosition", Placement::kReversedInFace, 2, {2, 3, 1, 0}},
        InsertCase{"ReversedAfterTheLastUse", Placement::kReversedInFace, 4, {2, 1, 0, 3}},
        InsertCase{"ReversedZeroAppends", Placement::kReversedInFace, 0, {2, 1, 0, 3}},
        InsertCase{"ReversedBeyondTheEnd", Placement::kReversedInFace, 5, {}},
        InsertCase{"TurnedFaceSecondPosition", Placement::kOnATurnedFace, 2, {2, 3, 1, 0}},
        InsertCase{"ReversedOnTurnedFaceSecondPosition",
                   Placement::kReversedOnATurnedFace,
                   2,
                   {0, 3, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvertCase {
  const char* name;
  short location;
  short senseAfterOne;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const InvertCase& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopInvertTest : public KyrVqLoopTest,
                            public ::testing::WithParamInterface<InvertCase> {};

TEST_P(KyrVqLoopInvertTest, Invert_TogglesTheSenseOfInnerAndOuterLoopsOnly) {
  const InvertCase& c = GetParam();
  KyrVqLoop* loop = NewLoop(c.location);
  loop->Invert();
  EXPECT_EQ(loop->GetSense(), c.senseAfterOne);
  EXPECT_EQ(loop->IsReversedInFace(), c.senseAfterOne == -1);
  loop->Invert();
  EXPECT_EQ(loop->GetSense(), c.location == KyrLocationFull ? 0 : 1);
  EXPECT_FALSE(loop->IsReversedInFace());
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqLoopInvertTest,
                         ::testing::Values(InvertCase{"Outer", KyrLocationOuter, -1},
                                           InvertCase{"Inner", KyrLocationInner, -1},
                                           InvertCase{"Full", KyrLocationFull, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqLoopTest, FullLoop_ClearsAReversedFlagOnInvert) {
  KyrVqLoop* loop = NewLoop(KyrLocationFull);
  loop->SetReversedInFace(true);
  EXPECT_EQ(loop->GetSense(), 0);
  loop->Invert();
  EXPECT_FALSE(loop->IsReversedInFace());
}

TEST_F(KyrVqLoopTest, Iterator_WalksTheLoopsDirectionAndReverses) {
  KyrVqLoop* loop = RectangleLoop();
  EXPECT_EQ(Iterated(loop), (std::vector<int>{0, 1, 2, 3}));

  std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
  auto* loopIt = static_cast<KyrVqLoopBrdrIter*>(it.get());
  loopIt->Reverse();
  EXPECT_TRUE(loopIt->IsBackward());
  EXPECT_EQ(Iterated(it.get()), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(it->Next(), nullptr);
  it->Reset();
  EXPECT_EQ(IndexOf(it->Next()), 3);
  std::unique_ptr<KyrVqDomainBrdrIter> copy(it->Clone());
  EXPECT_EQ(Iterated(copy.get()), (std::vector<int>{2, 1, 0}));

  loop->Invert();
  EXPECT_EQ(Iterated(loop), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopTest, Iterator_GivesTheSideOfEachUseOnItsFace) {
  KyrVqLoop* loop = RectangleLoop();
  KyrVqFace* face = NewFace();
  loop->SetFace(face->GetSubdFace());
  for (short expected : {1, -1}) {
    SCOPED_TRACE(expected);
    std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
    short side = 0;
    int uses = 0;
    while (it->Next(&side)) {
      EXPECT_EQ(side, expected);
      ++uses;
    }
    EXPECT_EQ(uses, 4);
    EXPECT_EQ(side, 2);
    loop->Invert();  // the same uses, seen from the other side
  }
  loop->SetFace(nullptr);
}

TEST_F(KyrVqLoopTest, Iterator_WithoutLoopThrows0x20012) {
  KyrVqLoopBrdrIter it;
  EXPECT_EQ(CodeOf([&] { it.Next(); }), 0x20012);
}

TEST_F(KyrVqLoopTest, GeometryStep_GivesThePCurveOfTheUseAndItsEndParameters) {
  KyrVqEdge* backwards = NewEdge(3, 0, plane_, -1);
  KyrVqLoop* loop = NewLoop();
  Add(loop, 0);
  KyrSubdEdgeCurve* ec = loop->AddEdgeImpl(backwards, 1);
  ec->SetSupportCurve(plines_[4]);
  std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
  auto* loopIt = static_cast<KyrVqLoopBrdrIter*>(it.get());

  KyrCurve* curve = nullptr;
  loopIt->Geometry(&curve);
  EXPECT_EQ(curve, nullptr);  // no current use yet
  const struct {
    int pline;
    short orientation;
  } expected[] = {{0, 1}, {4, -1}};
  for (const auto& e : expected) {
    ASSERT_NE(it->Next(), nullptr);
    short orientation = 0;
    KyrCrvParam start;
    KyrCrvParam end;
    loopIt->Geometry(&curve, &orientation, &start, &end);
    EXPECT_EQ(curve, plines_[e.pline]);
    EXPECT_EQ(orientation, e.orientation);
    // The edge curve runs along the p-line: from its parameter 0 to its parameter 1.
    EXPECT_DOUBLE_EQ(start.GetParam(), 0.0);
    EXPECT_DOUBLE_EQ(end.GetParam(), 1.0);
  }
}

// The walk with geometry through the base interface: each step gives what the geometry step of
// the loop's iterator gives, nothing at the end, and leaves the geometry alone without `curve`.
TEST_F(KyrVqLoopTest, NextWithGeometry_GivesEachUsesPCurveAndEndParameters) {
  KyrVqEdge* backwards = NewEdge(3, 0, plane_, -1);
  KyrVqLoop* loop = NewLoop();
  Add(loop, 0);
  KyrSubdEdgeCurve* ec = loop->AddEdgeImpl(backwards, 1);
  ec->SetSupportCurve(plines_[4]);
  std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
  ForgetOwedMembersMet();
  const struct {
    int edge;
    int pline;
    short side;
    short orientation;
  } expected[] = {{0, 0, 1, 1}, {-1, 4, 1, -1}};  // the second: used forwards, against its curve
  for (const auto& e : expected) {
    KyrPCurve* curve = nullptr;
    short side = 2, orientation = 0;
    double start = -7.0, end = -7.0;
    KyrCell* cell = it->NextWithGeometry(&side, &curve, &orientation, &start, &end);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, e.edge < 0 ? backwards->GetInterface() : edges_[e.edge]->GetInterface());
    EXPECT_EQ(side, e.side);
    EXPECT_EQ(curve, plines_[e.pline]);
    EXPECT_EQ(orientation, e.orientation);
    EXPECT_DOUBLE_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 1.0);
  }
  KyrPCurve* curve = plines_[1];
  short orientation = 5;
  EXPECT_EQ(it->NextWithGeometry(nullptr, &curve, &orientation, nullptr, nullptr), nullptr);
  EXPECT_EQ(curve, nullptr);  // the end of the walk gives no geometry
  EXPECT_EQ(orientation, 5);

  it->Reset();
  short orientation2 = 5;
  EXPECT_NE(it->NextWithGeometry(nullptr, nullptr, &orientation2, nullptr, nullptr), nullptr);
  EXPECT_EQ(orientation2, 5);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopTest, FullLoopOfASeamEdge_IteratesTheEdgeOnceWithOrientationZero) {
  KyrVqLoop* loop = NewLoop(KyrLocationFull);
  Add(loop, 0, 1);
  Add(loop, 0, -1);
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse);
    std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
    if (reverse) static_cast<KyrVqLoopBrdrIter*>(it.get())->Reverse();
    short orientation = 5;
    EXPECT_EQ(IndexOf(it->Next(&orientation)), 0);
    EXPECT_EQ(orientation, 0);
    EXPECT_EQ(it->Next(&orientation), nullptr);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(it->Next(&orientation), nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopTest, FullLoopOfTwoEdges_IsANullReport) {
  KyrVqLoop* loop = NewLoop(KyrLocationFull);
  Add(loop, 0, 1);
  Add(loop, 1, -1);
  std::unique_ptr<KyrVqDomainBrdrIter> it(loop->CreateBrdrIter());
  EXPECT_EQ(IndexOf(it->Next()), 0);
  EXPECT_EQ(it->Next(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqLoopTest, CalcArea_OfAClosedLoopFlipsWithItsSense) {
  KyrVqLoop* loop = RectangleLoop();
  const double area = loop->CalcArea();
  EXPECT_NEAR(area, 6.0, 1e-9);
  loop->Invert();
  EXPECT_NEAR(loop->CalcArea(), -6.0, 1e-9);
  EXPECT_NEAR(static_cast<KyrLoop*>(loop->GetInterface())->CalcArea(), -6.0, 1e-9);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopTest, CalcArea_OfOpenAndFullLoopsIsZero) {
  KyrVqLoop* open = NewLoop();
  for (int i = 0; i < 3; ++i) Add(open, i);
  EXPECT_DOUBLE_EQ(open->CalcArea(), 0.0);
  KyrVqLoop* full = NewLoop(KyrLocationFull);
  Add(full, 0, 1);
  Add(full, 0, -1);
  EXPECT_DOUBLE_EQ(full->CalcArea(), 0.0);
}

TEST_F(KyrVqLoopTest, CalcArea_OnTwoSurfacesThrows0x20010) {
  KyrPlane* other =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrVqEdge* elsewhere = NewEdge(2, 3, other);
  KyrVqLoop* loop = NewLoop();
  for (int i = 0; i < 2; ++i) Add(loop, i);
  loop->AddEdgeImpl(elsewhere, 1)->SetSupportCurve(plines_[4]);
  Add(loop, 3);
  EXPECT_EQ(CodeOf([&] { loop->CalcArea(); }), 0x20010);
}

TEST_F(KyrVqLoopTest, CalcArea_WithoutPCurveIsANullReportAndZero) {
  KyrVqLoop* loop = NewLoop();
  for (int i = 0; i < 3; ++i) Add(loop, i);
  loop->AddEdgeImpl(edges_[3], 1);
  EXPECT_DOUBLE_EQ(loop->CalcArea(), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A loop of a closed surface may cross its seam with no edge along it: two uses meet at one
// point of the seam while their p-curves lie a period apart. The rectangle u in [5.8, 2 pi + 0.5],
// v in [0, 1] of the unit cylinder about z, drawn with its bottom and top each in two edges that
// meet at the seam (u = 2 pi on one, 0 on the next), encloses r (2 pi + 0.5 - 5.8) of area
// whichever edge the loop starts from.
TEST_F(KyrVqLoopTest, CalcArea_OfALoopCrossingTheSeamWithoutAnEdge) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(cylinder, nullptr);
  const double turn = 2 * KyrPI;
  const double width = turn + 0.5 - 5.8;
  struct Side {
    double u0, v0, u1, v1;
  };
  const auto areaOf = [&](const std::vector<Side>& sides, std::size_t from) {
    std::vector<KyrVqVertex*> corners;
    for (std::size_t i = 0; i < sides.size(); ++i)
      corners.push_back(Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    KyrVqLoop* loop = NewLoop();
    for (std::size_t k = 0; k < sides.size(); ++k) {
      const std::size_t i = (from + k) % sides.size();
      const Side& s = sides[i];
      KyrPLine* pline =
          factory_.CreatePLine(cylinder, KyrSurParam(s.u0, s.v0), KyrSurParam(s.u1, s.v1));
      KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
      KyrVqEdge* edge = Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      edge->SetCurve(curve, 1);
      edge->SetStartVertex(corners[i], 1);
      edge->SetEndVertex(corners[(i + 1) % sides.size()], 1);
      edge->SetVerticesPointsOnEdgeCurve(
          factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve),
          factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve));
      loop->AddEdgeImpl(edge, 1)->SetSupportCurve(pline);
    }
    return loop->CalcArea();
  };
  const std::vector<Side> across = {{5.8, 0, turn, 0}, {0, 0, 0.5, 0}, {0.5, 0, 0.5, 1},
                                    {0.5, 1, 0, 1},    {turn, 1, 5.8, 1}, {5.8, 1, 5.8, 0}};
  for (std::size_t from = 0; from < across.size(); ++from)
    EXPECT_NEAR(areaOf(across, from), width, 1e-9) << from;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopTest, OwningFace_FollowsTheOwnerEntries) {
  KyrVqLoop* loop = RectangleLoop();
  KyrVqFace* face = NewFace();
  KyrVqFace* other = NewFace();
  const KyrVqLinkType link = KyrVqLinkType::Located(KyrLocationOuter);
  loop->AddOwningCellOrBody(face, link);
  EXPECT_EQ(loop->GetOwningSubdFace(), face->GetSubdFace());
  EXPECT_EQ(loop->RetrieveFace(), face->GetSubdFace());
  EXPECT_EQ(loop->RetrieveSurface(), plane_);

  // Two faces and no upward context: no unique face. A used loop then falls back on its
  // exclusive owning cell (the last face met); an unused one has no face.
  loop->AddOwningCellOrBody(other, link);
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);
  EXPECT_EQ(loop->RetrieveFace(), nullptr);
  loop->AddRef();
  EXPECT_EQ(loop->RetrieveFace(), other->GetSubdFace());
  loop->Release();
  // In an upward context, the only face of that context.
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  loop->SetUpwardLinksComputedForBody(body);
  other->SetUpwardLinksComputedForBody(body);
  loop->UpdateOwningSubdFace();
  EXPECT_EQ(loop->GetOwningSubdFace(), other->GetSubdFace());
  face->SetUpwardLinksComputedForBody(body);
  loop->UpdateOwningSubdFace();
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);

  // Removing the active link of one face moves the loop to the other face of the context.
  loop->AddUpwardLink(face, link);
  EXPECT_EQ(loop->GetOwningSubdFace(), face->GetSubdFace());
  loop->RemoveUpwardLink(face, link);
  EXPECT_EQ(loop->GetOwningSubdFace(), other->GetSubdFace());
  loop->AddUpwardLink(other, link);
  loop->RemoveAllUpwardLink();
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);

  for (KyrVqTopology* t : std::vector<KyrVqTopology*>{loop, face, other})
    t->SetUpwardLinksComputedForBody(nullptr);
  loop->DelOwningCellOrBody(other, link);
  EXPECT_EQ(loop->GetOwningSubdFace(), face->GetSubdFace());
  loop->DelOwningCellOrBody(face, link);
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);
  // Without face, the surface of the first use's p-curve.
  EXPECT_EQ(loop->RetrieveSurface(), plane_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopTest, UpwardLinks_AreLocatedInnerOuterOrFullOnly) {
  KyrVqLoop* loop = NewLoop();
  KyrVqFace* face = NewFace();
  for (short location : {KyrLocationInner, KyrLocationOuter, KyrLocationFull}) {
    SCOPED_TRACE(location);
    const KyrVqLinkType link = KyrVqLinkType::Located(location);
    loop->AddOwningCellOrBody(face, link);
    loop->AddUpwardLink(face, link);
    EXPECT_EQ(loop->GetOwningSubdFace(), face->GetSubdFace());
    loop->RemoveUpwardLink(face, link);
    EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);
    loop->DelOwningCellOrBody(face, link);
  }
  EXPECT_EQ(CodeOf([&] { loop->AddUpwardLink(face, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { loop->RemoveUpwardLink(face, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { loop->AddUpwardLink(face, KyrVqLinkType::Located(10)); }), 0x20009);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // An owner that is no face is a null report.
  KyrVqLoop* notAFace = NewLoop();
  EXPECT_EQ(CodeOf([&] { loop->AddUpwardLink(notAFace, KyrVqLinkType::Located(1)); }), 0x20009);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  loop->AddUpwardLink(nullptr, KyrVqLinkType::Located(1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrVqLoopTest, PublicInterface_InsertsCompletesAndMeasures) {
  KyrVqLoop* loop = NewLoop();
  KyrLoop* itf = static_cast<KyrLoop*>(loop->GetInterface());
  ASSERT_NE(itf, nullptr);
  itf->InsertEdge(Itf(edges_[0]), 1, 1);
  itf->InsertEdge(Itf(edges_[2]), 2, 1);
  itf->InsertEdge(Itf(edges_[1]), 2, 1);
  itf->InsertEdge(Itf(edges_[3]), 0, 1);
  EXPECT_EQ(Chain(loop), (std::vector<int>{0, 1, 2, 3}));
  // Done links the facing bounding vertices of consecutive uses.
  itf->Done();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoundingEdge* second = loop->GetNextEdgeInDomain(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetEnd()->GetAdjacentVertex(), second->GetStart());
  EXPECT_EQ(loop->GetPreviousEdgeInDomain(first)->GetEnd()->GetAdjacentVertex(), first->GetStart());

  KyrVqLoop* full = NewLoop(KyrLocationFull);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(CodeOf([&] { static_cast<KyrLoop*>(full->GetInterface())->Done(); }), 0x20009);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find("NewTopologicalObjects Error in KyrVqEdgeDomain::Done(). Full Loop is "
                      "forbidden"),
            std::string::npos);
}

// A loop owned by the faces of several bodies, as a frozen loop is by the copies of its face in
// the results of a run of booleans: among the owners, only the faces of the loop's upward
// context count. `bodies` gives each owner face's context in entry order (0 the loop's, 1 and 2
// other bodies, -1 none); the loop's face is the only face of its context (`alone`, -1 none or
// several), and removing the active link of face `removed` moves the loop to the first other
// face of the context in entry order (`next`, -1 none).
struct SharedLoopRow {
  const char* name;
  std::vector<int> bodies;
  int alone;
  int removed;
  int next;
};

void PrintTo(const SharedLoopRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopSharedOwnersTest : public KyrVqLoopTest,
                                  public ::testing::WithParamInterface<SharedLoopRow> {};

TEST_P(KyrVqLoopSharedOwnersTest, FaceOfTheContext_OnlyFacesOfTheLoopsBodyCount) {
  const SharedLoopRow& row = GetParam();
  KyrVqLoop* loop = RectangleLoop();
  KyrVqBody* bodies[3];
  for (KyrVqBody*& body : bodies) body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  const KyrVqLinkType link = KyrVqLinkType::Located(KyrLocationOuter);
  std::vector<KyrVqFace*> faces;
  for (int b : row.bodies) {
    KyrVqFace* face = NewFace();
    loop->AddOwningCellOrBody(face, link);
    if (b >= 0) face->SetUpwardLinksComputedForBody(bodies[b]);
    faces.push_back(face);
  }
  loop->SetUpwardLinksComputedForBody(bodies[0]);
  const auto faceAt = [&](int i) { return i >= 0 ? faces[i]->GetSubdFace() : nullptr; };

  loop->UpdateOwningSubdFace();
  EXPECT_EQ(loop->GetOwningSubdFace(), faceAt(row.alone));
  loop->AddUpwardLink(faces[row.removed], link);
  EXPECT_EQ(loop->GetOwningSubdFace(), faceAt(row.removed));
  loop->RemoveUpwardLink(faces[row.removed], link);
  EXPECT_EQ(loop->GetOwningSubdFace(), faceAt(row.next));

  loop->SetUpwardLinksComputedForBody(nullptr);
  for (KyrVqFace* face : faces) {
    face->SetUpwardLinksComputedForBody(nullptr);
    loop->DelOwningCellOrBody(face, link);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

std::vector<int> ManyOthersBetween(int others) {
  std::vector<int> bodies{0};
  for (int i = 0; i < others; ++i) bodies.push_back(1 + i % 2);
  bodies.push_back(0);
  return bodies;
}

INSTANTIATE_TEST_SUITE_P(
    Owners, KyrVqLoopSharedOwnersTest,
    ::testing::Values(SharedLoopRow{"OnlyFaceOfTheBodyLast", {1, 2, 0}, 2, 2, -1},
                      SharedLoopRow{"OthersBeforeAndBetween", {1, 0, 2, 0, 1, 0}, -1, 3, 1},
                      SharedLoopRow{"RemovedFirstOfTwo", {0, 2, 2, 0}, -1, 0, 3},
                      SharedLoopRow{"FaceWithoutContextBeforeTheOther", {0, -1, 1, 0}, -1, 3, 0},
                      SharedLoopRow{"ManyOtherBodiesBetween", ManyOthersBetween(40), -1, 0, 41}),
    [](const ::testing::TestParamInfo<SharedLoopRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
