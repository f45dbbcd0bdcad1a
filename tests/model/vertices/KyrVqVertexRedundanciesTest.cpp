// The cleaning of a vertex after a merge: of its intersection vertices that share a container,
// the later ones go and the first one stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqVertexRedundanciesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* made : made_) {
      if (!Holds(made)) continue;
      made->IsolateAndDelete();
    }
    SetFactory(nullptr);
  }
  // A new intersection vertex of the vertex lying on `carrier`.
  KyrSubdIntersectionVertex* OnCarrier(KyrSubdEdgeCurve& carrier) {
    auto* made = new KyrSubdIntersectionVertex;
    made->SetCuttingKind(7);
    made->LinkOnEdgeByKind(&carrier);
    vertex_->LinkOccurence(made);
    made_.push_back(made);
    return made;
  }
  bool Holds(const KyrSubdVertex* occurrence) {
    KyrSubdArrayMemVertexP& held = vertex_->GetSubdVertices();
    for (int i = 0; i < held.GetCount(); ++i)
      if (held[i] == occurrence) return true;
    return false;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* vertex_ = nullptr;
  KyrSubdEdgeCurve carrier_, elsewhere_;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

// Three intersection vertices on one carrier and one on another: the first of the three stays
// with the one elsewhere, the two after it go (the second, found where the first went, too).
TEST_F(KyrVqVertexRedundanciesTest, SharedContainer_LaterIntersectionVerticesGo) {
  KyrSubdIntersectionVertex* first = OnCarrier(carrier_);
  KyrSubdIntersectionVertex* second = OnCarrier(carrier_);
  KyrSubdIntersectionVertex* alone = OnCarrier(elsewhere_);
  KyrSubdIntersectionVertex* third = OnCarrier(carrier_);
  const int before = vertex_->GetSubdVerticesCount();
  vertex_->EliminateRedondancies();
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), before - 2);
  EXPECT_TRUE(Holds(first));
  EXPECT_TRUE(Holds(alone));
  EXPECT_FALSE(Holds(second));
  EXPECT_FALSE(Holds(third));
  made_.erase(
      std::remove_if(made_.begin(), made_.end(),
                     [&](KyrSubdIntersectionVertex* v) { return v == second || v == third; }),
      made_.end());
  // A clean vertex stays as it is.
  vertex_->EliminateRedondancies();
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), before - 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
