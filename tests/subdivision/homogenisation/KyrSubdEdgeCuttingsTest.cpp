// Homogenisation of an edge's plain cutting vertices: vertices at one point along the edge merge
// into the first, which becomes multi-confused with unknown sides; the others stay as they are.

#include <gtest/gtest.h>

#include <algorithm>

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdEdgeCuttingsTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    edge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    edge_->GetStart()->SetClass(ModelVertex());
    edge_->GetEnd()->SetClass(ModelVertex());
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : made_)
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
    configuration_->Release();
    ReleaseVertices();
    edge_->GetStart()->SetClass(nullptr);
    edge_->GetEnd()->SetClass(nullptr);
    edge_->IsolateAndDelete();
    KyrSubdSettingsHooks::Reset();
  }
  // The vertex is collected by the step under test: the fixture must not release it again.
  void Forget(KyrSubdIntersectionVertex* v) {
    made_.erase(std::remove(made_.begin(), made_.end(), v), made_.end());
  }
  static bool IsHomogenised(KyrSubdIntersectionVertex* v) {
    return v->GetMultiConfused() == KyrSubdBooleanTrue && v->GetBeforeBefore() == 4 &&
           v->GetBeforeAfter() == 4 && v->GetAfterBefore() == 4 && v->GetAfterAfter() == 4;
  }

  // A vertex inside the edge at `t`, held by a model vertex of its own.
  KyrSubdIntersectionVertex* Linked(double t) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, 7);
    v->LinkOnEdgeByKind(edge_);
    ModelVertex()->LinkOccurence(v);
    Keep(v);
    return v;
  }
  // Runs `f` in a session with a configuration, where merged model vertices hand their
  // occurrences over; not a subdivision session, whose collection of a vertex also asks its
  // model vertex to drop unused points (not provided yet).
  template <typename F>
  void InSession(F f) {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      f();
    });
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdEdgeCurve* edge_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdEdgeCuttingsTest, ThreePlainVertices_TheTwoThatCoincideMerge) {
  // Given out of order: the sort along the edge brings the coincident pair together.
  KyrSubdIntersectionVertex* far = Linked(0.7);
  KyrSubdIntersectionVertex* first = Linked(0.3);
  KyrSubdIntersectionVertex* second = Linked(0.3);
  for (KyrSubdIntersectionVertex* v : {far, first, second}) v->SetPositions(0, 1, 0, 1);
  KyrVqVertex* kept = first->GetVqVertex();
  KyrVqVertex* absorbed = second->GetVqVertex();
  KyrSubdArrayIntersectionVertexP plain;
  plain.Add(far);
  plain.Add(first);
  plain.Add(second);
  Forget(second);
  InSession([&] { edge_->HomogenizeVertexVsVertex(&plain); });
  ASSERT_EQ(plain.GetCount(), 2);
  EXPECT_EQ(plain[0], first);
  EXPECT_EQ(plain[1], far);
  EXPECT_EQ(first->GetVqVertex(), kept);
  EXPECT_NE(far->GetVqVertex(), kept);
  EXPECT_NE(kept, absorbed);
  EXPECT_EQ(kept->GetSubdVerticesCount(), 1) << "the merged vertex is gone from its class";
  EXPECT_TRUE(IsHomogenised(first));
  EXPECT_FALSE(IsHomogenised(far)) << "a vertex apart is compared and left alone";
  EXPECT_EQ(far->GetBeforeBefore(), 0);
  EXPECT_EQ(edge_->GetLowerDimContentsCount(), 2) << "the merged vertex left the edge";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdEdgeCuttingsTest, HomogenizeVsVertex_BothSidesUnknownAndMultiConfused) {
  KyrSubdIntersectionVertex* a = Linked(0.5);
  KyrSubdIntersectionVertex* b = Linked(0.5);
  a->SetPositions(0, 1, 2, 3);
  b->SetPositions(1, 0, 3, 2);
  InSession([&] { KyrSubdIntersectionVertex::HomogenizeVsVertex(a, b); });
  EXPECT_TRUE(IsHomogenised(a));
  EXPECT_TRUE(IsHomogenised(b));
  EXPECT_NE(a->GetVqVertex(), b->GetVqVertex()) << "without projections no model vertex merges";
  EXPECT_TRUE(NoOwedMemberMet());
}
