// The border substitution of the fast run on engine edges along one p-line: contents of an old
// edge moved onto new edges (by geometry, by class from the fix level on, with two candidate
// ends told apart), contents moved edge by edge, the intersection edge laid on a face for a
// model edge, the walk along a chain of edges, the contents around groups of border edges, and
// whether edges cover a segment of the line.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The two sides of the level from which a content may find its new edge by class.
const int kFromFix = KyrOrxVersionLevel_BooleanFastRun_FixChangeContainer;
const int kBelowFix = KyrOrxVersionLevel_BooleanFastRun_FixChangeContainer - 1;

using KyrSubdTest::CodeOf;
namespace Ops = KyrSubdBooleanOperators;

// The p-line from (0, 0) to (4, 0) on the plane z = 0, parameter 0 to 1, under an edge curve of
// its own; model edges and vertices of one body.
class FastRunBordersTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    // Contents first, then the edges that held them.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      KyrSubdOccurence* gone = *it;
      if (KyrSubdIntersectionVertex* vertex = gone->CastToIntersectionVertex())
        if (vertex->GetContainer()) vertex->RemoveFromContainer();
    }
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->IsolateAndDelete();
    if (low_) low_->Release();
    if (high_) high_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), curve_);
  }
  KyrVqVertex* Vertex() {
    return KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
  }
  KyrVqEdge* Model() { return KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge()); }
  // An engine edge curve of `model` on the line from `s` to `e`, its ends on `from` and `to`.
  KyrSubdEdgeCurve* Piece(KyrVqEdge* model, KyrPointOnEdgeCurve* s, KyrPointOnEdgeCurve* e,
                          KyrVqVertex* from, KyrVqVertex* to) {
    auto* piece = new KyrSubdEdgeCurve(line_, s, e);
    model->LinkOccurence(piece);
    from->LinkOccurence(piece->GetStart());
    to->LinkOccurence(piece->GetEnd());
    made_.push_back(piece);
    return piece;
  }
  // An intersection vertex on `point`, a lower content of `edge`.
  KyrSubdIntersectionVertex* ContentOf(KyrSubdEdge* edge, KyrPointOnEdgeCurve* point) {
    auto* vertex = new KyrSubdIntersectionVertex(point);
    edge->LinkLowerDimContent(vertex, 0);
    made_.push_back(vertex);
    return vertex;
  }
  KyrSoftwareConfiguration* Configuration(int level) {
    KyrSoftwareConfiguration*& kept = level < kFromFix ? low_ : high_;
    if (!kept) kept = new KyrSoftwareConfiguration(level);
    return kept;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPLine* line_ = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(4, 0));
  KyrEdgeCurve* curve_ = factory_.CreateEdgeCurve(line_);
  const double tolerance_ = factory_.GetResolution();
  std::vector<KyrSubdOccurence*> made_;
  KyrSoftwareConfiguration* low_ = nullptr;
  KyrSoftwareConfiguration* high_ = nullptr;
};

// The old container is an edge over [0, 1] of another model edge; the new edges are [0, 0.5] and
// [0.5, 1], each with its own point at 0.5. The content goes to the new edge it lies strictly
// in, to the one end it is confused with, or, at the shared vertex, to the end resting on its
// own point; an end outside the allowed cells, or two ends on none of its points, leave no
// answer.
TEST_F(FastRunBordersTest, ChangeContainerOfContent_ByGeometry) {
  KyrVqVertex* v0 = Vertex();
  KyrVqVertex* vm = Vertex();
  KyrVqVertex* v1 = Vertex();
  KyrVqEdge* replaced = Model();
  KyrVqEdge* model = Model();
  KyrPointOnEdgeCurve* firstMid = At(0.5);
  KyrPointOnEdgeCurve* secondMid = At(0.5);
  KyrSubdEdgeCurve* old = Piece(replaced, At(0), At(1), v0, v1);
  KyrSubdEdgeCurve* first = Piece(model, At(0), firstMid, v0, vm);
  KyrSubdEdgeCurve* second = Piece(model, secondMid, At(1), vm, v1);
  HashTableAssocList edges;
  edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(first));
  edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(second));
  KyrAdaptiveHashTable withoutStart;
  withoutStart.Insert(vm);
  withoutStart.Insert(v1);

  struct Row {
    const char* name;
    double t;
    KyrPointOnEdgeCurve* own;  // null: a point of its own at t
    KyrAdaptiveHashTable* allowed;
    KyrSubdOccurence* expected;  // null: internal error
  };
  for (const Row& row : {Row{"inside the first", 0.25, nullptr, nullptr, first},
                         Row{"inside the second", 0.75, nullptr, nullptr, second},
                         Row{"on the first's start", 0, nullptr, nullptr, first->GetStart()},
                         Row{"on the second's end", 1, nullptr, nullptr, second->GetEnd()},
                         Row{"shared vertex, first's point", 0.5, firstMid, nullptr,
                             first->GetEnd()},
                         Row{"shared vertex, second's point", 0.5, secondMid, nullptr,
                             second->GetStart()},
                         Row{"start not allowed", 0, nullptr, &withoutStart, nullptr},
                         Row{"shared vertex, no point of either", 0.5, nullptr, nullptr,
                             nullptr}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* content = ContentOf(old, row.own ? row.own : At(row.t));
    const unsigned code = CodeOf([&] {
      Ops::ChangeContainerOfContent(Configuration(kBelowFix), tolerance_, content, &edges, line_,
                                    row.allowed);
    });
    if (!row.expected) {
      EXPECT_NE(code, 0u);
      EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(old));
      continue;
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(content->GetContainer(), row.expected);
  }
}

// A content on the end vertex of an old edge [0, 0.5], at the shared vertex of the new edges
// [0, 0.5] and [0.5, 1] but on a point of its own: the end on the old vertex's side (after its
// edge's other end, as the first new edge's end) takes it.
TEST_F(FastRunBordersTest, ChangeContainerOfContent_TieToldApartBySide) {
  KyrVqVertex* v0 = Vertex();
  KyrVqVertex* vm = Vertex();
  KyrVqVertex* v1 = Vertex();
  KyrVqEdge* model = Model();
  KyrSubdEdgeCurve* old = Piece(Model(), At(0), At(0.5), v0, vm);
  KyrSubdEdgeCurve* first = Piece(model, At(0), At(0.5), v0, vm);
  KyrSubdEdgeCurve* second = Piece(model, At(0.5), At(1), vm, v1);
  HashTableAssocList edges;
  edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(first));
  edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(second));
  auto* content = new KyrSubdIntersectionVertex(At(0.5));
  old->GetEnd()->LinkIsoDimContent(content, 0);
  made_.push_back(content);
  Ops::ChangeContainerOfContent(Configuration(kBelowFix), tolerance_, content, &edges, line_,
                                nullptr);
  EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(first->GetEnd()));
}

// An old container of the new edge's own model edge: below the fix level a content outside the
// new edge finds no place; from the fix level on the class takes it there without geometry.
TEST_F(FastRunBordersTest, ChangeContainerOfContent_ByClassFromTheFixLevel) {
  KyrVqVertex* v0 = Vertex();
  KyrVqVertex* vm = Vertex();
  KyrVqVertex* v1 = Vertex();
  KyrVqEdge* model = Model();
  KyrSubdEdgeCurve* old = Piece(model, At(0), At(1), v0, v1);
  KyrSubdEdgeCurve* fresh = Piece(model, At(0), At(0.5), v0, vm);
  HashTableAssocList edges;
  edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(fresh));
  KyrSubdIntersectionVertex* content = ContentOf(old, At(0.75));
  EXPECT_NE(CodeOf([&] {
              Ops::ChangeContainerOfContent(Configuration(kBelowFix), tolerance_, content, &edges,
                                            line_, nullptr);
            }),
            0u);
  EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(old));
  Ops::ChangeContainerOfContent(Configuration(kFromFix), tolerance_, content, &edges, line_,
                                nullptr);
  EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(fresh));
}

// Every array is moved and emptied; arrays and p-curves of different counts are refused.
TEST_F(FastRunBordersTest, ChangeContainerOfAllContents_EmptiesEachArray) {
  KyrVqVertex* v0 = Vertex();
  KyrVqVertex* v1 = Vertex();
  KyrSubdEdgeCurve* old = Piece(Model(), At(0), At(1), v0, v1);
  KyrSubdEdgeCurve* fresh = Piece(Model(), At(0), At(1), v0, v1);
  HashTableAssocList edges;
  edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(fresh));
  KyrSubdArrayOccurenceP group;
  group.Add(ContentOf(old, At(0.3)));
  group.Add(ContentOf(old, At(0.6)));
  KyrSubdArrayArrayOccurencePP contents;
  contents.Add(&group);
  KyrSubdArrayPCurveP pcurves;
  EXPECT_NE(CodeOf([&] {
              Ops::ChangeContainerOfAllContents(Configuration(kFromFix), tolerance_, &contents,
                                                &edges, pcurves, nullptr);
            }),
            0u);
  pcurves.Add(line_);
  KyrSubdOccurence* moved[2] = {group[0], group[1]};
  Ops::ChangeContainerOfAllContents(Configuration(kFromFix), tolerance_, &contents, &edges,
                                    pcurves, nullptr);
  EXPECT_EQ(group.GetCount(), 0);
  for (KyrSubdOccurence* each : moved)
    EXPECT_EQ(each->GetContainer(), static_cast<KyrSubdOccurence*>(fresh));
}

// The new edge [0.25, 0.75]: a vertex strictly inside goes into it, one on its low end to that
// end, one outside stays in the array; a confused edge is neither vertex nor edge curve content
// here, and a null entry is refused.
TEST_F(FastRunBordersTest, FillEdgeWithVertices_MovesWhatLiesOnTheEdge) {
  KyrVqVertex* v0 = Vertex();
  KyrVqVertex* v1 = Vertex();
  KyrVqVertex* va = Vertex();
  KyrVqVertex* vb = Vertex();
  KyrSubdEdgeCurve* old = Piece(Model(), At(0), At(1), v0, v1);
  KyrSubdEdgeCurve* fresh = Piece(Model(), At(0.75), At(0.25), vb, va);  // runs backwards
  KyrSubdIntersectionVertex* inside = ContentOf(old, At(0.5));
  KyrSubdIntersectionVertex* onLow = ContentOf(old, At(0.25));
  KyrSubdIntersectionVertex* outside = ContentOf(old, At(0.1));
  KyrSubdArrayOccurenceP vertices;
  for (KyrSubdOccurence* each : {static_cast<KyrSubdOccurence*>(inside),
                                 static_cast<KyrSubdOccurence*>(onLow),
                                 static_cast<KyrSubdOccurence*>(outside)})
    vertices.Add(each);
  Ops::FillEdgeWithVertices(tolerance_, &vertices, fresh, line_, nullptr);
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], static_cast<KyrSubdOccurence*>(outside));
  EXPECT_EQ(inside->GetContainer(), static_cast<KyrSubdOccurence*>(fresh));
  EXPECT_EQ(onLow->GetContainer(), static_cast<KyrSubdOccurence*>(fresh->GetEnd()));
  EXPECT_EQ(outside->GetContainer(), static_cast<KyrSubdOccurence*>(old));

  // The low end outside the allowed cells: the vertex on it stays.
  KyrSubdIntersectionVertex* refused = ContentOf(old, At(0.25));
  KyrSubdArrayOccurenceP more;
  more.Add(refused);
  KyrAdaptiveHashTable allowed;
  allowed.Insert(vb);
  Ops::FillEdgeWithVertices(tolerance_, &more, fresh, line_, &allowed);
  EXPECT_EQ(more.GetCount(), 1);
  EXPECT_EQ(refused->GetContainer(), static_cast<KyrSubdOccurence*>(old));

  more.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { Ops::FillEdgeWithVertices(tolerance_, &more, fresh, line_, nullptr); }),
            0x2000du);
}

// A new edge so short that a vertex halfway along it is confused with both of its ends (within
// the tolerance of each, and half the edge's range from each): it goes to neither end nor into
// the edge, and stays in the array. Slightly off the middle it is confused with one end only and
// goes to that end.
TEST_F(FastRunBordersTest, FillEdgeWithVertices_ConfusedWithBothEndsStays) {
  // Parameters in powers of two, so that the halfway one is exactly half the range from each end;
  // the line runs 4 per unit of parameter, so the ends are 4 * 2^-13 apart, within the tolerance.
  const double a = 0.5, b = 0.5 + std::ldexp(1.0, -13);
  ASSERT_LT(4 * (b - a), tolerance_);
  KyrSubdEdgeCurve* old = Piece(Model(), At(0), At(1), Vertex(), Vertex());
  KyrSubdEdgeCurve* fresh = Piece(Model(), At(a), At(b), Vertex(), Vertex());
  struct Row {
    const char* name;
    double at;
    KyrSubdOccurence* holder;
  };
  for (const Row& row : {Row{"halfway: both ends", (a + b) / 2, old},
                         Row{"nearer the low end", a + (b - a) / 8, fresh->GetStart()},
                         Row{"nearer the high end", b - (b - a) / 8, fresh->GetEnd()}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* content = ContentOf(old, At(row.at));
    KyrSubdArrayOccurenceP vertices;
    vertices.Add(content);
    Ops::FillEdgeWithVertices(tolerance_, &vertices, fresh, line_, nullptr);
    EXPECT_EQ(content->GetContainer(), row.holder);
    EXPECT_EQ(vertices.GetCount(), row.holder == old ? 1 : 0);
  }
}

// The same short new edge as the only edge of the p-line when a content of the old edge is
// moved: halfway along it, confused with both ends, it gets no candidate from that edge, none
// comes from another, and the move stops with the internal error, the content left where it
// was; with a second edge that holds the place, that edge takes it.
TEST_F(FastRunBordersTest, ChangeContainerOfContent_ConfusedWithBothEndsOfTheOnlyEdge) {
  const double a = 0.5, b = 0.5 + std::ldexp(1.0, -13);
  ASSERT_LT(4 * (b - a), tolerance_);
  KyrSubdEdgeCurve* old = Piece(Model(), At(0), At(1), Vertex(), Vertex());
  KyrSubdEdgeCurve* fresh = Piece(Model(), At(a), At(b), Vertex(), Vertex());
  KyrSubdEdgeCurve* wide = Piece(Model(), At(0.25), At(0.75), Vertex(), Vertex());
  for (bool withWide : {false, true}) {
    SCOPED_TRACE(withWide ? "a second edge holds it" : "the short edge alone");
    HashTableAssocList edges;
    edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(fresh));
    if (withWide) edges.AddAssoc(line_, static_cast<KyrSubdEdge*>(wide));
    KyrSubdIntersectionVertex* content = ContentOf(old, At((a + b) / 2));
    for (int level : {kBelowFix, kFromFix}) {
      SCOPED_TRACE(level == kFromFix ? "from the fix level" : "below it");
      if (content->GetContainer() != old) continue;
      const unsigned code = CodeOf([&] {
        Ops::ChangeContainerOfContent(Configuration(level), tolerance_, content, &edges, line_,
                                      nullptr);
      });
      if (withWide) {
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(wide));
      } else {
        EXPECT_EQ(code, 0x2000du);
        EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(old));
      }
    }
  }
}

// Edges on the line chained from the earliest end: two edges meeting at one place cover the
// whole segment; with a gap between them only the part before the gap is covered.
TEST_F(FastRunBordersTest, EdgesCoverCurveSegment_WithAndWithoutGap) {
  auto edge = [&](double s, double e) {
    KyrVqEdge* model = Model();
    model->SetVerticesPointsOnEdgeCurve(At(s), At(e));
    return model;
  };
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> edges;
    double from, to;
    int covered;
  };
  const std::vector<Row> rows = {
      {"meeting at one place", {{0.5, 1}, {0, 0.5}}, 0, 1, 1},
      {"one edge run backwards", {{1, 0}}, 0.2, 0.8, 1},
      {"gap, whole segment", {{0, 0.4}, {0.6, 1}}, 0, 1, 0},
      {"gap, part before it", {{0, 0.4}, {0.6, 1}}, 0.1, 0.3, 1},
      {"starting after the segment", {{0.2, 1}}, 0, 1, 0},
      {"no edge", {}, 0, 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayVqEdgeP edges;
    for (const auto& [s, e] : row.edges) edges.Add(edge(s, e));
    EXPECT_EQ(Ops::EdgesCoverCurveSegment(tolerance_, line_, KyrCrvParam(0), KyrCrvParam(1),
                                          At(row.from), At(row.to), edges),
              row.covered);
  }
  KyrSubdArrayVqEdgeP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(CodeOf([&] {
              Ops::EdgesCoverCurveSegment(tolerance_, line_, KyrCrvParam(0), KyrCrvParam(1),
                                          At(0), At(1), withNull);
            }),
            0x2000du);
}

// A model edge over [0.2, 0.8] of the line laid in a face: along its geometry the new edge runs
// from the edge's start point and its start joins the edge's start vertex; against it, from
// the end point, the edge's start vertex joining the new edge's end. A p-curve off the edge's
// edge curve and a missing face are refused.
TEST_F(FastRunBordersTest, CreateOrderedIntersectionEdge_RunsAsTheGeometry) {
  auto* face = new KyrSubdConfusedFace(plane_);
  made_.push_back(face);
  for (const short orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    KyrVqVertex* from = Vertex();
    KyrVqVertex* to = Vertex();
    KyrVqEdge* model = Model();
    KyrEdgeCurve* own = factory_.CreateEdgeCurve(line_);
    model->SetCurve(own, orientation);
    model->SetStartVertex(from, 1);
    model->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* startPoint = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.2), own);
    KyrPointOnEdgeCurve* endPoint = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.8), own);
    model->SetVerticesPointsOnEdgeCurve(startPoint, endPoint);
    KyrSubdIntersectionEdge* edge = Ops::CreateOrderedIntersectionEdge(model, face, line_);
    ASSERT_NE(edge, nullptr);
    made_.push_back(edge);
    const bool along = orientation == 1;
    EXPECT_EQ(edge->GetStart()->GetSupportPoint(), along ? startPoint : endPoint);
    EXPECT_EQ(edge->GetEnd()->GetSupportPoint(), along ? endPoint : startPoint);
    EXPECT_EQ(edge->GetStart()->GetClass(), along ? from : to);
    EXPECT_EQ(edge->GetEnd()->GetClass(), along ? to : from);
    EXPECT_EQ(edge->GetClass(), model);
    EXPECT_EQ(edge->GetContainer(), static_cast<KyrSubdOccurence*>(face));
    EXPECT_EQ(edge->GetContainerDimension(), 1);
    ASSERT_NE(face->GetLowerDimContents(), nullptr);
    EXPECT_GE(face->GetLowerDimContents()->Find(edge), 0);

    KyrPLine* elsewhere = factory_.CreatePLine(plane_, KyrSurParam(0, 1), KyrSurParam(4, 1));
    EXPECT_NE(CodeOf([&] { Ops::CreateOrderedIntersectionEdge(model, face, elsewhere); }), 0u);
    EXPECT_NE(CodeOf([&] { Ops::CreateOrderedIntersectionEdge(model, nullptr, line_); }), 0u);
  }
}

// Two edge curves of two model edges closing a loop through their adjacent ends, walked from the
// first at its start vertex: an edge that both sets hold is passed through (and the walk, back
// at its start, answers nothing); one that a single set holds, or neither without another edge
// curve, stops the walk there, which answers that edge when the class reached is a result.
TEST_F(FastRunBordersTest, FollowEdgeChain_StopsWhereTheSetsDisagree) {
  KyrVqVertex* a = Vertex();
  KyrVqVertex* b = Vertex();
  KyrVqEdge* m1 = Model();
  KyrVqEdge* m2 = Model();
  KyrSubdEdgeCurve* e1 = Piece(m1, At(0), At(1), a, b);
  KyrSubdEdgeCurve* e2 = Piece(m2, At(1), At(0), b, a);
  e1->GetEnd()->SetAdjacentVertex(e2->GetStart());
  e2->GetStart()->SetAdjacentVertex(e1->GetEnd());
  e2->GetEnd()->SetAdjacentVertex(e1->GetStart());
  e1->GetStart()->SetAdjacentVertex(e2->GetEnd());

  struct Row {
    const char* name;
    bool inA, inB, aIsResult;
    KyrSubdEdge* expected;
  };
  for (const Row& row : {Row{"both sets: back at the start", true, true, true, nullptr},
                         Row{"only A, a result", true, false, true, e2},
                         Row{"only B, not a result", false, true, false, nullptr},
                         Row{"neither, no other edge curve", false, false, true, e2}}) {
    SCOPED_TRACE(row.name);
    KyrAdaptiveHashTable setA, setB, result, visited;
    setA.Insert(m1);
    setB.Insert(m1);
    if (row.inA) setA.Insert(m2);
    if (row.inB) setB.Insert(m2);
    if (row.aIsResult) result.Insert(a);
    EXPECT_EQ(Ops::FollowEdgeChain(e1, a, &setA, &setB, &result, &visited), row.expected);
    EXPECT_TRUE(visited.Locate(a));
    EXPECT_EQ(visited.Locate(b) != 0, row.inA && row.inB);
  }
}

// The contents of a group's edges and of their ends, once each; a dead edge adds nothing, so a
// group of dead edges only gives no array at all; a null group is refused.
TEST_F(FastRunBordersTest, RetrieveBorderSubstitutionOccurences_ContentsAroundTheEdges) {
  KyrVqVertex* a = Vertex();
  KyrVqVertex* b = Vertex();
  KyrSubdEdgeCurve* edge = Piece(Model(), At(0), At(1), a, b);
  KyrSubdEdgeCurve* dead = Piece(Model(), At(0), At(1), a, b);
  KyrSubdIntersectionVertex* inside = ContentOf(edge, At(0.5));
  auto* onStart = new KyrSubdIntersectionVertex(At(0));
  edge->GetStart()->LinkIsoDimContent(onStart, 0);
  made_.push_back(onStart);
  ContentOf(dead, At(0.5));

  KyrSubdArrayOccurenceP group;
  group.Add(edge);
  group.Add(edge);
  KyrSubdArrayArrayOccurencePP groups;
  groups.Add(&group);
  KyrSubdArrayArrayOccurencePP* found = Ops::RetrieveBorderSubstitutionOccurences(&groups);
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->GetCount(), 1);
  KyrSubdArrayOccurenceP& around = *(*found)[0];
  ASSERT_EQ(around.GetCount(), 2);
  EXPECT_EQ(around[0], static_cast<KyrSubdOccurence*>(inside));
  EXPECT_EQ(around[1], static_cast<KyrSubdOccurence*>(onStart));
  Ops::ClearArraysOfOccurenceArrays(found);
  delete found;

  KyrSubdArrayOccurenceP deadGroup;
  deadGroup.Add(dead);
  KyrSubdArrayArrayOccurencePP deadGroups;
  deadGroups.Add(&deadGroup);
  dead->SetCollectorMark(1);
  EXPECT_EQ(Ops::RetrieveBorderSubstitutionOccurences(&deadGroups), nullptr);
  dead->SetCollectorMark(0);
  EXPECT_EQ(Ops::RetrieveBorderSubstitutionOccurences(nullptr), nullptr);

  deadGroups.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { Ops::RetrieveBorderSubstitutionOccurences(&deadGroups); }), 0x2000du);
}

// Without anything to lay no session is opened and nothing is made.
TEST_F(FastRunBordersTest, CreateOneFaceShellCutByEdges_NothingToLay) {
  KyrSoftwareConfiguration* configuration = Configuration(kFromFix);
  KyrListPtrKyrEdge none;
  EXPECT_EQ(Ops::CreateOneFaceShellCutByEdges(&factory_, configuration, plane_, none,
                                              brep_.BodyItf()),
            nullptr);
}

}  // namespace
