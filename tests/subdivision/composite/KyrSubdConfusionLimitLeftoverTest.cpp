// The limit vertex's projection point and its counterpart through the projection of its
// confused edge.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

// A confused edge with one limit vertex at its start (TRUE) or end (FALSE), projected onto an
// intersection edge, onto an intersection vertex, or onto nothing.
struct ProjectedLimit {
  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex* limit = new KyrSubdConfusionLimitVertex;
  KyrSubdIntersectionEdge image;
  KyrSubdBoundingVertex imageStart, imageEnd;
  explicit ProjectedLimit(bool atStart) {
    confused.UpdateOriVsClass(KyrSubdBooleanTrue);
    if (atStart)
      confused.LinkStart(limit);
    else
      confused.LinkEnd(limit);
    limit->SetOriVsEdge(atStart ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    image.LinkStart(&imageStart);
    image.LinkEnd(&imageEnd);
  }
  ~ProjectedLimit() {
    confused.SetProjectionResult(nullptr);
    image.SetStart(nullptr);
    image.SetEnd(nullptr);
  }
};

class KyrSubdConfusionLimitLeftoverTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Projected onto an edge, the limit's point is the model vertex of the result's extremity that
// stands for it (start for a start limit, end for an end limit); onto a vertex, that vertex's.
TEST_F(KyrSubdConfusionLimitLeftoverTest, ProjectionPoint_FollowsTheProjectionResult) {
  KyrVqVertex* first = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* second = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* alone = brep_.Vertex(KyrMathPoint(2, 0, 0));
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart);
    ProjectedLimit p(atStart);
    p.imageStart.SetClass(first);
    p.imageEnd.SetClass(second);
    p.confused.SetProjectionResult(&p.image);
    EXPECT_EQ(p.limit->GetProjectionPoint(), atStart ? first : second);
    EXPECT_EQ(p.limit->FindCounterpart(), atStart ? &p.imageStart : &p.imageEnd);
    KyrSubdIntersectionVertex target;
    target.SetClass(alone);
    p.confused.SetProjectionResult(&target);
    EXPECT_EQ(p.limit->GetProjectionPoint(), alone);
    EXPECT_EQ(p.limit->FindCounterpart(), nullptr) << "a vertex result has no counterpart";
    target.SetClass(nullptr);
    p.imageStart.SetClass(nullptr);
    p.imageEnd.SetClass(nullptr);
  }
}

// No projection result, or a result without model vertex, is refused.
TEST_F(KyrSubdConfusionLimitLeftoverTest, ProjectionPoint_RefusesAMissingResultOrClass) {
  ProjectedLimit p(true);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { p.limit->GetProjectionPoint(); }), kAbort);
  p.confused.SetProjectionResult(&p.image);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { p.limit->GetProjectionPoint(); }), kAbort);
  KyrSubdConfusionLimitVertex loose;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loose.GetProjectionPoint(); }), kAbort);
}

}  // namespace
