// The confusion computed from a limit at a corner: an edge curve, an intersection edge and a gap
// each hand the computation to the other edge with the roles exchanged, and answer for their own
// side.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTestConfusionCall.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// An edge that records what it is asked to grow, by either form.
class GrowingEdge : public KyrSubdIntersectionEdge, public KyrTestConfusionCall {
 public:
  GrowingEdge() : KyrSubdIntersectionEdge(nullptr, nullptr, nullptr) {}
  KyrSubdBoolean ConfusionIsCalculatedOnEdge(KyrSubdEdge* other, KyrPointOnEdgeCurve* p1,
                                             KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                             KyrPointOnEdgeCurve* q2,
                                             KyrSubdIntersectionVertex* limit, int limitType,
                                             KyrSubdIntersectionVertex*& vertex,
                                             KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
                                             KyrSubdBoolean& result) override {
    return Record(1, other, p1, q1, p2, q2, limit, limitType, vertex, a, b, result);
  }
  KyrSubdBoolean ConfusionIsCalculatedOnVirtualEdge(
      KyrSubdVirtualEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
      KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex* limit,
      int limitType, KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
      KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) override {
    return Record(2, other, p1, q1, p2, q2, limit, limitType, vertex, a, b, result);
  }
  KyrSubdBoolean Record(int form, KyrSubdEdge* other, KyrPointOnEdgeCurve* p1,
                        KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2,
                        KyrSubdIntersectionVertex* limit, int limitType,
                        KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
                        KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) {
    form_ = form;
    return Take(other, p1, q1, p2, q2, limit, limitType, vertex, a, b, result, answer_);
  }
  int form_ = 0;
};

KyrPointOnEdgeCurve* Fake(uintptr_t n) { return reinterpret_cast<KyrPointOnEdgeCurve*>(n); }

}  // namespace

// The other edge gets its own two points first, then this edge's, the twin of the limit vertex
// (the one lying on it) and the limit type with sides 1 and 2 swapped; its two output points come
// back exchanged and the vertex it finds, on its side, is handed over as its twin. An edge curve
// and an intersection edge ask for the growth against an edge, a gap for the growth against a gap.
TEST(KyrSubdConfusionGrowth, CalculateConfusion_HandsTheRolesToTheOtherEdge) {
  ForgetOwedMembersMet();
  auto* s = new KyrSubdBoundingVertex();
  auto* e = new KyrSubdBoundingVertex();
  auto* curve = new KyrSubdEdgeCurve();
  auto* inter = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
  auto* gap = new KyrSubdVirtualEdge(s, e);
  GrowingEdge other;
  KyrSubdIntersectionVertex limit, limitTwin, found, foundTwin;
  limit.SetInterLink(&limitTwin);
  limitTwin.SetInterLink(&limit);
  found.SetInterLink(&foundTwin);
  foundTwin.SetInterLink(&found);
  KyrPointOnEdgeCurve* p[4] = {Fake(0x1), Fake(0x2), Fake(0x3), Fake(0x4)};
  struct Callee {
    const char* what;
    KyrSubdEdge* edge;
    int form;
  } callees[] = {{"edge curve", curve, 1}, {"intersection edge", inter, 1}, {"gap", gap, 2}};
  struct Row {
    int corner, swapped;
    bool finds;
    KyrSubdBoolean answer;
  } rows[] = {{1, 2, true, T}, {2, 1, false, F}, {0, 0, true, T}, {3, 3, false, F}};
  for (const Callee& callee : callees) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << callee.what << " corner " << row.corner);
      other.found_ = row.finds ? &found : nullptr;
      other.a_ = Fake(0x10);
      other.b_ = Fake(0x20);
      other.answer_ = row.answer;
      KyrSubdVertex* oVertex = nullptr;
      KyrPointOnEdgeCurve* o1 = nullptr;
      KyrPointOnEdgeCurve* o2 = nullptr;
      KyrSubdBoolean status = KyrSubdBooleanUnset;
      EXPECT_EQ(callee.edge->CalculateConfusion(&other, p[0], p[1], p[2], p[3], &limit,
                                                row.corner, oVertex, o1, o2, status),
                row.answer);
      EXPECT_EQ(other.form_, callee.form);
      EXPECT_EQ(other.other_, callee.edge);
      EXPECT_EQ(other.points_[0], p[2]);
      EXPECT_EQ(other.points_[1], p[3]);
      EXPECT_EQ(other.points_[2], p[0]);
      EXPECT_EQ(other.points_[3], p[1]);
      EXPECT_EQ(other.limit_, &limitTwin);
      EXPECT_EQ(other.limitType_, row.swapped);
      EXPECT_EQ(o1, Fake(0x20));
      EXPECT_EQ(o2, Fake(0x10));
      EXPECT_EQ(status, row.answer);
      EXPECT_EQ(oVertex, row.finds ? static_cast<KyrSubdVertex*>(&foundTwin) : nullptr);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());

  // A missing other edge, a missing vertex or a vertex without its twin is refused before the
  // other edge is asked.
  KyrSubdIntersectionVertex lone;
  for (const Callee& callee : callees) {
    SCOPED_TRACE(callee.what);
    other.form_ = 0;
    KyrSubdVertex* oVertex = nullptr;
    KyrPointOnEdgeCurve* o1 = nullptr;
    KyrPointOnEdgeCurve* o2 = nullptr;
    KyrSubdBoolean status = F;
    EXPECT_EQ(CodeOf([&] {
                callee.edge->CalculateConfusion(nullptr, p[0], p[1], p[2], p[3], &limit, 0,
                                                oVertex, o1, o2, status);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                callee.edge->CalculateConfusion(&other, p[0], p[1], p[2], p[3], nullptr, 0,
                                                oVertex, o1, o2, status);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                callee.edge->CalculateConfusion(&other, p[0], p[1], p[2], p[3], &lone, 0,
                                                oVertex, o1, o2, status);
              }),
              kAbort);
    EXPECT_EQ(other.form_, 0);
  }
  limit.SetInterLink(nullptr);
  limitTwin.SetInterLink(nullptr);
  found.SetInterLink(nullptr);
  foundTwin.SetInterLink(nullptr);
  for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(curve), static_cast<KyrSubdEdge*>(inter),
                            static_cast<KyrSubdEdge*>(gap)})
    edge->IsolateAndDelete();
  other.Isolate();  // its own end vertices go with it
}
