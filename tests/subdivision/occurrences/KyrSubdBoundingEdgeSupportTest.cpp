// The support curve of a bounding edge: the change to another curve of its edge curve (reversed
// only when allowed), the take-over of another edge's support and extremities through the
// confusion orientation, and the refusals of the merge of two consecutive edges.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

// A square face on z = 0 whose first edge, (0,0,0) to (1,0,0), runs on an edge curve holding its
// 3D line and its p-line on the plane, both the same way; the test adds a line running the other
// way. Edges of the test stand on that edge's points on edge curve.
class SupportFixture {
 public:
  SupportFixture() : brep_(factory_) {
    face_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                           {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    cell_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    pline_ = KyrTestBrep::PLineOf(cell_, face_);
    edgeCurve_ = cell_->GetCurve();
    line_ = edgeCurve_->GetReferenceCurve();
    reversed_ = factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
    edgeCurve_->AddCurve(reversed_, KyrMapX(-1, 1));
    foreign_ = factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  }
  // A new edge on the p-line between the edge's points, classed by the model edge without being
  // listed by it, with orientation 1 against the class and `domain` against its domain.
  KyrSubdEdgeCurve* NewEdge(KyrSubdBoolean domain = T) {
    auto* e = new KyrSubdEdgeCurve(pline_, cell_->GetStartPointOnEdgeCurve(),
                                   cell_->GetEndPointOnEdgeCurve());
    e->SetClass(cell_);
    e->SetOriVsClass(T);
    e->SetOriVsEdgeDomain(domain);
    return e;
  }
  // A new edge on the support curve of `model` between its points, unclassed, with orientation
  // 1 against its class and its domain.
  static KyrSubdEdgeCurve* NewEdgeAlong(KyrVqEdge* model) {
    auto* e =
        new KyrSubdEdgeCurve(model->GetCurve()->GetReferenceCurve(),
                             model->GetStartPointOnEdgeCurve(), model->GetEndPointOnEdgeCurve());
    e->SetOriVsClass(T);
    e->SetOriVsEdgeDomain(T);
    return e;
  }
  static void Delete(KyrSubdEdge* e) {
    e->SetConfusedEdge(nullptr);
    e->SetClass(nullptr);
    e->IsolateAndDelete();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrVqFace* face_ = nullptr;
  KyrVqEdge* cell_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrPLine* pline_ = nullptr;
  KyrCurve* line_ = nullptr;
  KyrLine* reversed_ = nullptr;
  KyrLine* foreign_ = nullptr;
};

struct ChangeRow {
  const char* name;
  int curve;  // 0 the 3D line (same sense), 1 the reversed line, 2 a line outside the edge curve
  KyrSubdBoolean allow;
  KyrSubdBoolean domain;  // orientation against the edge domain before
  bool changes, swaps;
  unsigned code;
};
void PrintTo(const ChangeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingEdgeChangeSupport : public ::testing::TestWithParam<ChangeRow>,
                                         public SupportFixture {};

}  // namespace

// The Delivers line: a curve running the other way is taken only when reversal is allowed, and
// then the extremities swap and both orientations turn.
TEST_P(KyrSubdBoundingEdgeChangeSupport, NewCurve_ReversesOnlyWhenAllowed) {
  const ChangeRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrSubdEdgeCurve* e = NewEdge(row.domain);
  KyrSubdBoundingVertex* start = e->GetStart();
  KyrSubdBoundingVertex* end = e->GetEnd();
  KyrCurve* curves[] = {line_, reversed_, foreign_};
  KyrCurve* curve = curves[row.curve];
  EXPECT_EQ(CodeOf([&] { e->ChangeGeometricalSupport(curve, row.allow); }), row.code);
  EXPECT_EQ(e->GetSupportCurve(), row.changes ? curve : static_cast<KyrCurve*>(pline_));
  EXPECT_EQ(e->GetStart(), row.swaps ? end : start);
  EXPECT_EQ(e->GetEnd(), row.swaps ? start : end);
  EXPECT_EQ(e->GetStart()->GetOriVsEdge(), T);
  EXPECT_EQ(e->GetEnd()->GetOriVsEdge(), F);
  EXPECT_EQ(e->GetStart()->GetEdge(), e);
  EXPECT_EQ(e->GetOriVsClass(), row.swaps ? F : T);
  const KyrSubdBoolean turned = row.domain == U ? U : (row.domain == T ? F : T);
  EXPECT_EQ(e->GetOriVsEdgeDomain(), row.swaps ? turned : row.domain);
  EXPECT_TRUE(NoOwedMemberMet());
  Delete(e);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingEdgeChangeSupport,
    ::testing::Values(
        ChangeRow{"SameSense_Replaces", 0, F, T, true, false, 0},
        ChangeRow{"OppositeSenseNotAllowed_LeavesTheEdge", 1, F, T, false, false, 0},
        ChangeRow{"OppositeSenseAllowed_Reverses", 1, T, T, true, true, 0},
        ChangeRow{"OppositeSense_UnsetDomainOrientationStays", 1, T, U, true, true, 0},
        ChangeRow{"CurveOutsideTheEdgeCurve_IsRefused", 2, T, T, false, false, kAbort}),
    [](const ::testing::TestParamInfo<ChangeRow>& info) { return info.param.name; });

namespace {

class KyrSubdBoundingEdgeSupportTest : public ::testing::Test, public SupportFixture {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

}  // namespace

TEST_F(KyrSubdBoundingEdgeSupportTest, ChangeSupport_ToNothingOrToItself) {
  KyrSubdEdgeCurve* e = NewEdge();
  EXPECT_EQ(CodeOf([&] { e->ChangeGeometricalSupport(nullptr, T); }), kAbort);
  KyrSubdBoundingVertex* start = e->GetStart();
  e->ChangeGeometricalSupport(pline_, T);
  EXPECT_EQ(e->GetStart(), start);
  // Without class the edge curve to compare in is the one the edge's points lie on.
  e->SetClass(nullptr);
  EXPECT_EQ(CodeOf([&] { e->ChangeGeometricalSupport(line_, T); }), 0u);
  EXPECT_EQ(e->GetSupportCurve(), line_);
  Delete(e);
}

// Through a confusion running the other way, an edge without vertices takes its start on the
// other edge's end; a second take-over with both vertices in place keeps them and moves their
// points.
TEST_F(KyrSubdBoundingEdgeSupportTest, CopySupportLinks_ThroughTheConfusionOrientation) {
  KyrSubdEdgeCurve* other = NewEdge();
  auto* e = new KyrSubdEdgeCurve();
  e->SetClass(cell_);
  e->SetOriVsClass(F);
  e->SetConfusedEdge(other);
  other->SetConfusedEdge(e);
  e->CopySupportLinks(other);
  EXPECT_EQ(e->GetSupportCurve(), pline_);
  EXPECT_EQ(e->GetOriVsClass(), T);
  ASSERT_NE(e->GetStart(), nullptr);
  ASSERT_NE(e->GetEnd(), nullptr);
  EXPECT_EQ(e->GetStart()->RetrievePOEC(), other->GetEnd()->RetrievePOEC());
  EXPECT_EQ(e->GetEnd()->RetrievePOEC(), other->GetStart()->RetrievePOEC());
  EXPECT_EQ(e->GetStart()->GetEdge(), e);
  // Now both run the same way: the vertices stay, on the points of the same extremities.
  KyrSubdBoundingVertex* start = e->GetStart();
  e->CopySupportLinks(other);
  EXPECT_EQ(e->GetStart(), start);
  EXPECT_EQ(e->GetStart()->RetrievePOEC(), other->GetStart()->RetrievePOEC());
  EXPECT_EQ(e->GetEnd()->RetrievePOEC(), other->GetEnd()->RetrievePOEC());
  EXPECT_TRUE(NoOwedMemberMet());
  // A confused partner other than the source is refused.
  KyrSubdEdgeCurve* third = NewEdge();
  EXPECT_EQ(CodeOf([&] { e->CopySupportLinks(third); }), kAbort);
  Delete(third);
  Delete(e);
  Delete(other);
}

// An edge confused with a confusion limit edge takes the support links of the intersection
// edge that bounds it (the edge laid onto the limit of the limit edge it is confused with),
// through the orientation that the limit edge shares with its limit; a limit edge of another
// intersection edge, or without limit, stands for no source and is refused.
TEST_F(KyrSubdBoundingEdgeSupportTest, CopySupportLinks_ThroughALimitEdgeOfTheSource) {
  KyrPointOnEdgeCurve* p1 = cell_->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* p2 = cell_->GetEndPointOnEdgeCurve();
  auto* source = new KyrSubdIntersectionEdge(pline_, p1, p2);
  auto* foreign = new KyrSubdIntersectionEdge(pline_, p1, p2);
  for (KyrSubdIntersectionEdge* ie : {source, foreign}) {
    ie->SetClass(cell_);
    ie->SetOriVsClass(F);
  }
  struct Row {
    const char* name;
    KyrSubdIntersectionEdge* bound;  // the intersection edge holding the limit edge
    unsigned code;
  };
  const Row rows[] = {
      {"bounded by the source", source, 0},
      {"bounded by another intersection edge", foreign, kAbort},
      {"without limit", nullptr, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    auto* limitEdge = new KyrSubdConfusionLimitEdge(pline_, p1, p2);
    limitEdge->SetOriVsClass(F);
    if (row.bound) row.bound->LinkConfusionLimit(0, limitEdge);
    auto* e = new KyrSubdEdgeCurve();
    e->SetClass(cell_);
    e->SetOriVsClass(T);
    e->SetConfusedEdge(limitEdge);
    limitEdge->SetConfusedEdge(e);
    EXPECT_EQ(CodeOf([&] { e->CopySupportLinks(source); }), row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.code == 0) {
      // The limit edge runs against this edge, as its limit does: the start is on the end.
      EXPECT_EQ(e->GetSupportCurve(), pline_);
      EXPECT_EQ(e->GetOriVsClass(), F);
      ASSERT_NE(e->GetStart(), nullptr);
      ASSERT_NE(e->GetEnd(), nullptr);
      EXPECT_EQ(e->GetStart()->RetrievePOEC(), source->GetEnd()->RetrievePOEC());
      EXPECT_EQ(e->GetEnd()->RetrievePOEC(), source->GetStart()->RetrievePOEC());
    } else {
      EXPECT_EQ(e->GetStart(), nullptr) << "nothing is made when the source is refused";
    }
    limitEdge->SetConfusedEdge(nullptr);
    if (row.bound) row.bound->DetachConfusionLimit(0);
    Delete(e);
    limitEdge->IsolateAndDelete();
  }
  for (KyrSubdIntersectionEdge* ie : {source, foreign}) Delete(ie);
}

TEST_F(KyrSubdBoundingEdgeSupportTest, CopySupportLinks_OntoOneVertexOnly_IsRefused) {
  KyrSubdEdgeCurve* other = NewEdge();
  KyrSubdEdgeCurve* e = NewEdge();
  KyrSubdBoundingVertex* end = e->GetEnd();
  e->SetEnd(nullptr);
  EXPECT_EQ(CodeOf([&] { e->CopySupportLinks(other); }), kAbort);
  e->LinkEnd(end);
  Delete(e);
  Delete(other);
}

TEST_F(KyrSubdBoundingEdgeSupportTest, SimplifyOn_Refusals_KeepTheVertex) {
  KyrSubdEdgeCurve* a = NewEdge();
  KyrSubdEdgeCurve* b = NewEdge();
  KyrSubdBoundingVertex* vertex = a->GetEnd();
  KyrSubdBoundingVertex* missing = nullptr;
  EXPECT_EQ(CodeOf([&] { a->SimplifyOn(b, missing); }), kAbort);
  // Two supports: no merge.
  b->SetSupportCurve(line_);
  EXPECT_EQ(a->SimplifyOn(b, vertex), F);
  EXPECT_EQ(vertex, a->GetEnd());
  // One support, but an edge confused with another edge curve is not merged.
  b->SetSupportCurve(pline_);
  KyrSubdEdgeCurve* partner = NewEdge();
  a->SetConfusedEdge(partner);
  EXPECT_EQ(a->SimplifyOn(b, vertex), F);
  EXPECT_EQ(vertex, a->GetEnd());
  EXPECT_TRUE(NoOwedMemberMet());
  a->SetConfusedEdge(nullptr);
  // Edges of a wire whose class also bounds the face: the face's edge curve lies in no wire.
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  a->SetEdgeDomain(wire);
  EXPECT_EQ(CodeOf([&] { a->SimplifyOn(b, vertex); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(vertex, a->GetEnd());
  a->SetEdgeDomain(nullptr);
  Delete(partner);
  Delete(b);
  Delete(a);
}

// Two consecutive edges of a wire, on one support, merge across their common vertex: the first
// takes the second's far vertex, and the class, whose only occurrence is the first, ends on that
// vertex's model vertex. When the class also stands in another wire, the edges are not merged.
struct MergeRow {
  const char* name;
  bool secondWire;  // another occurrence of the class in another wire
  KyrSubdBoolean merged;
};
void PrintTo(const MergeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingEdgeSimplifyOn : public ::testing::TestWithParam<MergeRow>,
                                      public SupportFixture {};

TEST_P(KyrSubdBoundingEdgeSimplifyOn, EdgesOfOneWire_MergeAndTheClassFollows) {
  const MergeRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5));
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  model->GetVerticesImpl(&start, &end);
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  KyrSubdEdgeCurve* a = NewEdgeAlong(model);
  KyrSubdEdgeCurve* b = NewEdgeAlong(model);
  model->LinkOccurence(a);
  b->SetClass(model);
  a->SetEdgeDomain(wire);
  b->SetEdgeDomain(wire);
  KyrSubdEdgeCurve* elsewhere = nullptr;
  if (row.secondWire) {
    elsewhere = NewEdgeAlong(model);
    model->LinkOccurence(elsewhere);
    elsewhere->SetEdgeDomain(KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire());
  }
  KyrVqVertex* middle = brep_.Vertex(KyrMathPoint(0.5, 0, 5));
  KyrVqVertex* far = brep_.Vertex(KyrMathPoint(2, 0, 5));
  start->LinkOccurence(a->GetStart());
  middle->LinkOccurence(a->GetEnd());
  middle->LinkOccurence(b->GetStart());
  far->LinkOccurence(b->GetEnd());
  KyrSubdBoundingVertex* vertex = a->GetEnd();
  KyrSubdBoundingVertex* farVertex = b->GetEnd();
  vertex->CreateTwinData();
  b->GetStart()->CreateTwinData();
  vertex->GetTwinData()->LinkTwin(b->GetStart());

  EXPECT_EQ(a->SimplifyOn(b, vertex), row.merged);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrVqVertex* classStart = nullptr;
  KyrVqVertex* classEnd = nullptr;
  model->GetVerticesImpl(&classStart, &classEnd);
  EXPECT_EQ(classStart, start);
  if (row.merged == T) {
    EXPECT_EQ(vertex, nullptr);
    EXPECT_EQ(a->GetEnd(), farVertex);
    EXPECT_EQ(farVertex->GetEdge(), a);
    EXPECT_EQ(b->GetEnd(), nullptr);
    EXPECT_EQ(classEnd, far) << "the class ends where its merged occurrence ends";
  } else {
    EXPECT_EQ(vertex, a->GetEnd());
    EXPECT_EQ(b->GetEnd(), farVertex);
    EXPECT_EQ(classEnd, end);
  }
  b->SetEdgeDomain(nullptr);
  Delete(b);
  for (KyrSubdEdgeCurve* e : {elsewhere, a}) {  // listed by the class: Isolate unlists them
    if (!e) continue;
    e->SetEdgeDomain(nullptr);
    e->IsolateAndDelete();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdBoundingEdgeSimplifyOn,
                         ::testing::Values(MergeRow{"OneWire_Merges", false, T},
                                           MergeRow{"ClassInTwoWires_Refused", true, F}),
                         [](const ::testing::TestParamInfo<MergeRow>& info) {
                           return info.param.name;
                         });

// A class confused with the other operand also has a confused occurrence: at the merged vertex
// it ends on a confusion limit whose intersection vertex holds, at the opposite corner, the limit
// starting the next confused edge. The confused occurrence takes the far end of that next edge,
// which goes with the limit, its intersection vertex and the merged vertex. An occurrence that is
// neither confused nor an intersection edge cannot be followed.
TEST_F(KyrSubdBoundingEdgeSupportTest, SimplifyOn_ConfusedOccurrence_TakesTheNextConfusionsEnd) {
  for (const bool confusedKind : {true, false}) {
    SCOPED_TRACE(confusedKind ? "confused occurrence" : "edge curve occurrence");
    ForgetOwedMembersMet();
    KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 6), KyrMathPoint(1, 0, 6));
    KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
    KyrSubdEdgeCurve* a = NewEdgeAlong(model);
    KyrSubdEdgeCurve* b = NewEdgeAlong(model);
    a->SetClass(model);
    b->SetClass(model);
    a->SetEdgeDomain(wire);
    b->SetEdgeDomain(wire);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    model->GetVerticesImpl(&start, &end);
    KyrVqVertex* middle = brep_.Vertex(KyrMathPoint(0.5, 0, 6));
    start->LinkOccurence(a->GetStart());
    middle->LinkOccurence(a->GetEnd());
    middle->LinkOccurence(b->GetStart());
    brep_.Vertex(KyrMathPoint(2, 0, 6))->LinkOccurence(b->GetEnd());
    KyrSubdBoundingVertex* vertex = a->GetEnd();
    vertex->CreateTwinData();
    b->GetStart()->CreateTwinData();
    vertex->GetTwinData()->LinkTwin(b->GetStart());

    KyrSubdEdge* c = nullptr;
    KyrSubdEdgeCurve* curveOccurrence = nullptr;
    KyrSubdConfusedEdge* next = nullptr;
    KyrSubdBoundingVertex* far = nullptr;
    if (confusedKind) {
      auto* confused = new KyrSubdConfusedEdge;
      confused->SetOriVsClass(T);
      confused->LinkStart(new KyrSubdConfusionLimitVertex);
      auto* h = new KyrSubdConfusionLimitVertex;
      confused->LinkEnd(h);
      next = new KyrSubdConfusedEdge;
      next->SetOriVsClass(T);
      auto* t = new KyrSubdConfusionLimitVertex;
      next->LinkStart(t);
      far = new KyrSubdBoundingVertex;
      next->LinkEnd(far);
      auto* w = new KyrSubdIntersectionVertex;
      // An end limit stands at a corner after the confusion, a start limit at one before it.
      w->SetConfusionLimit(2, h);
      w->SetConfusionLimit(KyrSubdLimitSideReverse(2), t);
      c = confused;
    } else {
      curveOccurrence = NewEdgeAlong(model);
      curveOccurrence->SetEdgeDomain(wire);
      c = curveOccurrence;
    }
    // The other occurrence comes first: one that cannot be followed stops the merge before
    // anything changed.
    model->LinkOccurence(c);
    a->SetClass(nullptr);
    model->LinkOccurence(a);

    if (confusedKind) {
      EXPECT_EQ(a->SimplifyOn(b, vertex), T);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(vertex, nullptr);
      EXPECT_EQ(c->GetEnd(), far) << "the confused occurrence ends where the next one ended";
      EXPECT_EQ(far->GetEdge(), c);
      EXPECT_EQ(far->GetOriVsEdge(), F);
    } else {
      EXPECT_EQ(CodeOf([&] { a->SimplifyOn(b, vertex); }), kAbort);
      EXPECT_TRUE(NoOwedMemberMet());
      curveOccurrence->SetEdgeDomain(nullptr);
    }
    b->SetEdgeDomain(nullptr);
    Delete(b);
    a->SetEdgeDomain(nullptr);
    for (KyrSubdEdge* e : {c, static_cast<KyrSubdEdge*>(a)}) e->IsolateAndDelete();
  }
}

// Two edges whose classes have p-curves on one surface move onto them; the class's p-curve on a
// face's surface replaces a support running the same way, never one running the other way.
TEST_F(KyrSubdBoundingEdgeSupportTest, OptimizeSupport_MovesOntoTheCommonSurface) {
  KyrVqEdge* side = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrPLine* sidePLine = KyrTestBrep::PLineOf(side, face_);
  KyrSubdEdgeCurve* a = NewEdge();
  auto* b = new KyrSubdEdgeCurve(side->GetCurve()->GetReferenceCurve(), nullptr, nullptr);
  b->SetClass(side);
  b->SetOriVsClass(T);
  a->SetSupportCurve(line_);
  a->OptimizeGeometricalSupport(b);
  EXPECT_EQ(a->GetSupportCurve(), pline_);
  EXPECT_EQ(b->GetSupportCurve(), sidePLine);
  EXPECT_EQ(
      CodeOf([&] { a->OptimizeGeometricalSupport(static_cast<KyrSubdBoundingEdge*>(nullptr)); }),
      kAbort);

  KyrSubdBoundingFace* face = face_->GetSubdFace();
  ASSERT_NE(face, nullptr);
  a->SetSupportCurve(line_);
  a->OptimizeGeometricalSupport(face);
  EXPECT_EQ(a->GetSupportCurve(), pline_);
  a->SetSupportCurve(reversed_);
  a->OptimizeGeometricalSupport(face);
  EXPECT_EQ(a->GetSupportCurve(), reversed_);
  EXPECT_EQ(
      CodeOf([&] { a->OptimizeGeometricalSupport(static_cast<KyrSubdBoundingFace*>(nullptr)); }),
      kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  Delete(b);
  Delete(a);
}
