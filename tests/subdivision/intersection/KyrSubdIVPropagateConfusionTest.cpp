// The propagation of a confusion from a pair of intersection vertices along two edges: what it
// answers when an end is missing, when both edges are parametric, when the edges part and when
// the growth finds the far end of the zone (the vertex it made is returned, nothing more laid).

#include <gtest/gtest.h>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"

using namespace KyrSubdIntersectionTest;

namespace {

// What the edge's growth was handed.
struct Handed {
  int calls = 0;
  KyrSubdEdge* other = nullptr;
  KyrPointOnEdgeCurve *p1 = nullptr, *q1 = nullptr, *p2 = nullptr, *q2 = nullptr;
  KyrSubdVertex* limit = nullptr;
  int corner = -1;
};

// An edge between two bounding vertices, parametric when it has a support, whose material runs
// along it and whose growth of a confusion answers `answer_` with `found_`.
class Stretch : public KyrSubdIntersectionEdge {
 public:
  Stretch(KyrCurve* support, KyrPointOnEdgeCurve* from, KyrPointOnEdgeCurve* to)
      : support_(support) {
    LinkStart(&first_);
    LinkEnd(&last_);
    first_.SetOriVsEdge(KyrSubdBooleanTrue);
    last_.SetOriVsEdge(KyrSubdBooleanFalse);
    first_.SetSupportPoint(from);
    last_.SetSupportPoint(to);
  }
  ~Stretch() override {
    first_.SetSupportPoint(nullptr);
    last_.SetSupportPoint(nullptr);
    SetStart(nullptr);
    SetEnd(nullptr);
  }
  KyrCurve* HasParametricSupport() override { return support_; }
  KyrSubdBoolean RetrieveOriVsMaterial() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean CalculateConfusion(KyrSubdEdge* other, KyrPointOnEdgeCurve* p1,
                                    KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                    KyrPointOnEdgeCurve* q2, KyrSubdVertex* limit, int corner,
                                    KyrSubdVertex*& vertex, KyrPointOnEdgeCurve*& first,
                                    KyrPointOnEdgeCurve*& second, KyrSubdBoolean& status) override {
    handed_ = {handed_.calls + 1, other, p1, q1, p2, q2, limit, corner};
    vertex = found_;
    first = second = nullptr;
    status = KyrSubdBooleanTrue;
    return answer_;
  }
  KyrCurve* support_ = nullptr;
  KyrSubdBoundingVertex first_, last_;
  KyrSubdBoolean answer_ = KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex* found_ = nullptr;
  Handed handed_;
};

class KyrSubdIVPropagateConfusionTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line_);
    for (int i = 0; i < 4; ++i)
      points_[i] = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.25 * i), curve_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrPointOnEdgeCurve* points_[4] = {};
};

// The pair V (inside `mine`) and W (inside `its`), propagated along sides (1, 1): corner 0,
// whose reverse is corner 3.
struct Pair {
  Stretch& mine;
  Stretch& its;
  KyrSubdIntersectionVertex v, w;
  Pair(Stretch& m, Stretch& i) : mine(m), its(i) {
    for (auto [vertex, edge] : {std::pair{&v, &mine}, std::pair{&w, &its}}) {
      vertex->SetCuttingKind(7);
      vertex->LinkOnEdgeByKind(edge);
    }
    v.SetInterLink(&w);
    w.SetInterLink(&v);
  }
  ~Pair() {
    for (KyrSubdIntersectionVertex* vertex : {&v, &w}) {
      vertex->SetInterLink(nullptr);
      vertex->RemoveFromContainer();
    }
  }
  KyrSubdIntersectionVertex* Propagate(KyrSubdArrayIntersectionVertexP& collected, int& status) {
    KyrSubdIntersectionVertex* answer = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      answer = v.PropagateConfusion(1, 1, &collected, status);
    });
    return answer;
  }
};

TEST_F(KyrSubdIVPropagateConfusionTest, AnswersByTheEndsAndTheEdgesSupports) {
  struct Case {
    const char* what;
    bool parametric;
    bool endsKnown;
    KyrSubdBoolean growth;
    bool returnsThis;
    int status;
    int calls;
  };
  const Case kCases[] = {
      {"both edges parametric", true, true, KyrSubdBooleanTrue, true, 0, 0},
      {"an end of propagation missing", false, false, KyrSubdBooleanTrue, false, 1, 0},
      {"gaps that part at once", false, true, KyrSubdBooleanFalse, false, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    KyrCurve* support = c.parametric ? line_ : nullptr;
    Stretch mine(support, points_[0], c.endsKnown ? points_[1] : nullptr);
    Stretch its(support, points_[2], points_[3]);
    mine.answer_ = its.answer_ = c.growth;
    Pair pair(mine, its);
    KyrSubdArrayIntersectionVertexP collected;
    int status = 7;
    KyrSubdIntersectionVertex* answer = pair.Propagate(collected, status);
    EXPECT_EQ(answer, c.returnsThis ? &pair.v : nullptr);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(mine.handed_.calls, c.calls);
    EXPECT_EQ(its.handed_.calls, 0) << "the growth runs on the vertex's own edge";
    EXPECT_EQ(collected.GetCount(), 0);
  }
}

// Along gaps, the growth gets each edge's point towards the corner (the start, the material
// running along the edge) followed by its end of propagation (the end), the vertex and the
// reverse corner; the far vertex it made comes back with status 0 and no confused edge is added
// by the propagation (the growth lays the zone itself).
TEST_F(KyrSubdIVPropagateConfusionTest, Grown_ReturnsTheFarVertexAndLaysNothingMore) {
  Stretch mine(nullptr, points_[0], points_[1]);
  Stretch its(nullptr, points_[2], points_[3]);
  Pair pair(mine, its);
  KyrSubdIntersectionVertex far, farTwin;
  far.SetInterLink(&farTwin);
  farTwin.SetInterLink(&far);
  mine.answer_ = KyrSubdBooleanTrue;
  mine.found_ = &far;
  KyrSubdArrayIntersectionVertexP collected;
  int status = 7;
  EXPECT_EQ(pair.Propagate(collected, status), &far);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(mine.handed_.calls, 1);
  EXPECT_EQ(mine.handed_.other, &its);
  EXPECT_EQ(mine.handed_.p1, points_[0]);
  EXPECT_EQ(mine.handed_.q1, points_[1]);
  EXPECT_EQ(mine.handed_.p2, points_[2]);
  EXPECT_EQ(mine.handed_.q2, points_[3]);
  EXPECT_EQ(mine.handed_.limit, &pair.v);
  EXPECT_EQ(mine.handed_.corner, 3);
  EXPECT_EQ(collected.GetCount(), 0);
  EXPECT_EQ(mine.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(its.GetIsoDimContentsCount(), 0);
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_EQ(pair.v.GetSetConfusionLimit(corner), nullptr);
    EXPECT_EQ(far.GetSetConfusionLimit(corner), nullptr);
  }

  // A far vertex without its twin is refused.
  far.SetInterLink(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { pair.Propagate(collected, status); }), kAbort);
  farTwin.SetInterLink(nullptr);
}

}  // namespace
