// The search, around a bounding vertex, for an intersection vertex that already stands at the
// far end of a corner's confusion: the vertices placed there (and at the adjacent vertex) are
// asked whether they see the given point on the given curve from that corner.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdCornerConnectionTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    along_ = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(2, 0));
    across_ = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(0, 2));
    v_.SetAdjacentVertex(&w_);
  }
  void TearDown() override {
    for (auto& [at, iv] : placed_) at->UnlinkIsoDimContent(iv, 0);
    for (KyrSubdIntersectionVertex* iv : made_) {
      for (int corner = 0; corner < 4; ++corner) iv->ReplaceConfusionLimit(corner, nullptr);
      iv->SetInterLink(nullptr);
      KyrSubdOccurence* dead = iv;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    for (KyrSubdConfusionLimitVertex* limit : limits_) delete limit;
    v_.SetAdjacentVertex(nullptr);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  KyrPointOnEdgeCurve* PointOn(KyrPLine* line, double t) {
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), curve);
  }
  // A vertex made at its point (origin TRUE), placed at `at`, whose InterLink lies inside an
  // edge on `line` at parameter `t`; it holds a limit at `corner` when one is given.
  KyrSubdIntersectionVertex* Place(KyrSubdBoundingVertex* at, KyrPLine* line, double t,
                                   int corner = -1) {
    KyrSubdIntersectionVertex* iv = KyrSubdIntersectionVertex::Create(PointOn(along_, t), along_, 1);
    KyrSubdIntersectionVertex* twin = KyrSubdIntersectionVertex::Create(PointOn(line, t), line, 7);
    iv->SetOrigin(KyrSubdBooleanTrue);
    iv->SetInterLink(twin);
    twin->SetInterLink(iv);
    made_.push_back(iv);
    made_.push_back(twin);
    at->LinkIsoDimContent(iv, 0);
    placed_.push_back({at, iv});
    if (corner >= 0) {
      auto* limit = new KyrSubdConfusionLimitVertex;
      limits_.push_back(limit);
      iv->ReplaceConfusionLimit(corner, limit);
    }
    return iv;
  }
  struct Answer {
    int result;
    int status;
    KyrSubdIntersectionVertex* candidate;
  };
  Answer Ask(int corner, KyrPointOnEdgeCurve* point, KyrCurve* curve,
             KyrSubdIntersectionVertex* excluded = nullptr) {
    Answer answer{0, 0, nullptr};
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdGarbageCollector garbage;
    InSession({false, false, false}, edges, vertices, garbage, [&](KyrSubdParameters*) {
      answer.result = v_.RetrieveConfusionLimitConnection(corner, point, curve, excluded,
                                                          answer.candidate, answer.status);
    });
    return answer;
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrPLine* along_ = nullptr;
  KyrPLine* across_ = nullptr;
  KyrSubdBoundingVertex v_, w_;
  std::vector<KyrSubdIntersectionVertex*> made_;
  std::vector<KyrSubdConfusionLimitVertex*> limits_;
  std::vector<std::pair<KyrSubdBoundingVertex*, KyrSubdIntersectionVertex*>> placed_;
};

// Nothing placed, or only the asking vertex itself: nothing is found and nothing is bounded.
TEST_F(KyrSubdCornerConnectionTest, NothingPlacedButTheAskingVertex_FindsNothing) {
  Answer none = Ask(0, PointOn(across_, 0.5), across_);
  EXPECT_EQ(none.result, -1);
  EXPECT_EQ(none.status, -1);
  EXPECT_EQ(none.candidate, nullptr);
  KyrSubdIntersectionVertex* self = Place(&v_, across_, 0.5);
  Answer excluded = Ask(0, PointOn(across_, 0.5), across_, self);
  EXPECT_EQ(excluded.result, -1);
  EXPECT_EQ(excluded.status, -1);
  EXPECT_EQ(excluded.candidate, nullptr);
}

// A vertex whose InterLink runs along the curve and sees the same point is the one found, at
// the bounding vertex or at its adjacent vertex; another point, another curve or no point at
// all find nothing.
TEST_F(KyrSubdCornerConnectionTest, VertexSeeingThePointOnTheCurve_IsFound) {
  struct Row {
    const char* what;
    bool adjacent;   // placed at the adjacent vertex
    bool sameCurve;  // the InterLink runs along the curve asked
    double asked;    // the parameter of the point asked (< 0: no point)
    int result;
  };
  const Row rows[] = {
      {"same point, here", false, true, 0.5, 1},
      {"same point, adjacent", true, true, 0.5, 1},
      {"another point", false, true, 0.9, -1},
      {"another curve", false, false, 0.5, -1},
      {"no point", false, true, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdIntersectionVertex* placed = Place(row.adjacent ? &w_ : &v_, along_, 0.5);
    KyrPointOnEdgeCurve* point = row.asked < 0 ? nullptr : PointOn(along_, row.asked);
    Answer answer = Ask(1, point, row.sameCurve ? static_cast<KyrCurve*>(along_) : across_);
    EXPECT_EQ(answer.result, row.result);
    EXPECT_EQ(answer.status, -1);
    EXPECT_EQ(answer.candidate, row.result == 1 ? placed : nullptr);
    placed_.back().first->UnlinkIsoDimContent(placed, 0);
    placed_.pop_back();
  }
}

// A vertex along the same curve that already holds a limit at the corner bounds the confusion
// there already: the search stops with status 1 and no candidate, even after a match.
TEST_F(KyrSubdCornerConnectionTest, VertexAlreadyHoldingTheCorner_StopsTheSearch) {
  Place(&v_, along_, 0.5);
  Place(&v_, along_, 0.5, 2);
  Answer answer = Ask(2, PointOn(along_, 0.5), along_);
  EXPECT_EQ(answer.result, -1);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.candidate, nullptr);
  // The same vertex holding another corner matches as any other.
  Answer other = Ask(1, PointOn(along_, 0.5), along_);
  EXPECT_EQ(other.result, 1);
  EXPECT_EQ(other.status, -1);
}

}  // namespace
