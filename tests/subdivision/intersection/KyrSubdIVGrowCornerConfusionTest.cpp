// The growth of a corner confusion whose far end stands where the pair stands (the edge's
// confusion answers status -1): the far vertices take the pair's bounding vertices when the pair
// stands on vertices, and the limits of the pair at the opposite corner move onto them.

#include <gtest/gtest.h>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// An edge on `support_` whose confusion with any other edge is found, ending at `found_` with
// `status_`.
class ConfusedOnce : public KyrSubdIntersectionEdge {
 public:
  explicit ConfusedOnce(KyrCurve* support) : support_(support) {}
  KyrCurve* HasParametricSupport() override { return support_; }
  KyrSubdBoolean CalculateConfusion(KyrSubdEdge*, KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                    KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*, KyrSubdVertex*, int,
                                    KyrSubdVertex*& vertex, KyrPointOnEdgeCurve*& first,
                                    KyrPointOnEdgeCurve*& second, KyrSubdBoolean& status) override {
    vertex = found_;
    first = nullptr;
    second = nullptr;
    status = status_;
    return KyrSubdBooleanTrue;
  }
  KyrCurve* support_ = nullptr;
  KyrSubdIntersectionVertex* found_ = nullptr;
  KyrSubdBoolean status_ = KyrSubdBooleanFalse;
};

class KyrSubdIVGrowCornerConfusionTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    alongX_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetSubdEdges()[0];
    alongY_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetSubdEdges()[0];
    alongZ_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1))->GetSubdEdges()[0];
    model_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // `v` on the start vertex of `edge` (kind 1) or inside it (kind 7).
  void Place(KyrSubdIntersectionVertex& v, KyrSubdEdge* edge, int kind) {
    v.SetCuttingKind(kind);
    v.LinkOnEdgeByKind(edge);
    v.SetClass(model_);
  }
  static void Pair(KyrSubdIntersectionVertex& a, KyrSubdIntersectionVertex& b) {
    a.SetInterLink(&b);
    b.SetInterLink(&a);
  }
  static void Release(KyrSubdIntersectionVertex& v) {
    for (int corner = 0; corner < 4; ++corner)
      if (v.GetSetConfusionLimit(corner)) v.UnlinkConfusionLimit(corner);
    v.SetInterLink(nullptr);
    v.RemoveFromContainer();
    v.SetClass(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdEdge* alongX_ = nullptr;
  KyrSubdEdge* alongY_ = nullptr;
  KyrSubdEdge* alongZ_ = nullptr;
  KyrVqVertex* model_ = nullptr;
};

// Corner (1, 1) is corner 0, its opposite corner 3 (the same on the partner). The far vertex N
// lies inside an edge; it moves onto the pair's bounding vertex only when the pair's vertex
// stands on one. The far vertex holds a limit at corner 0 already, so its own corner is settled
// and the answer is 2.
TEST_F(KyrSubdIVGrowCornerConfusionTest, FarEndAtThePair_TakesThePlaceAndTheLimits) {
  for (const bool pairOnVertex : {true, false}) {
    SCOPED_TRACE(pairOnVertex ? "the pair on a vertex" : "the pair inside edges");
    KyrSubdConfusionLimitVertex limitV, limitP, settled;
    // The limits at corner 3 end their confusions; the one at corner 0 starts its own.
    limitV.SetOriVsEdge(KyrSubdBooleanFalse);
    limitP.SetOriVsEdge(KyrSubdBooleanFalse);
    settled.SetOriVsEdge(KyrSubdBooleanTrue);
    auto* confusedV = new KyrSubdConfusedEdge();
    auto* confusedP = new KyrSubdConfusedEdge();
    confusedV->LinkEnd(&limitV);
    confusedP->LinkEnd(&limitP);
    KyrSubdIntersectionVertex v, p, n, n2;
    Place(v, alongX_, pairOnVertex ? 1 : 7);
    Place(p, alongY_, 7);
    Place(n, alongZ_, 7);
    Place(n2, alongY_, 7);
    Pair(v, p);
    Pair(n, n2);
    v.SetConfusionLimit(3, &limitV);
    p.SetConfusionLimit(3, &limitP);
    n.SetConfusionLimit(0, &settled);
    ConfusedOnce mine(alongX_->GetSupportCurve()), its(alongY_->GetSupportCurve());
    mine.found_ = &n;
    KyrSubdOccurence* heldV = v.GetContainer();
    int flag = 0;
    int answer = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      answer = v.GrowCornerConfusion(1, 1, flag, &mine, nullptr, &its, nullptr);
    });
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(flag, -1);
    if (pairOnVertex) {
      EXPECT_EQ(n.GetContainer(), heldV);
      EXPECT_EQ(n.GetIsoDimContainer(), KyrSubdBooleanTrue);
    } else {
      EXPECT_EQ(n.GetContainer(), alongZ_);
    }
    EXPECT_EQ(n2.GetContainer(), alongY_) << "the partner lies inside an edge";
    EXPECT_EQ(n.GetSetConfusionLimit(3), &limitV);
    EXPECT_EQ(n2.GetSetConfusionLimit(3), &limitP);
    EXPECT_EQ(v.GetSetConfusionLimit(3), nullptr);
    EXPECT_EQ(p.GetSetConfusionLimit(3), nullptr);
    EXPECT_EQ(limitV.GetLimit(), &n);
    EXPECT_EQ(limitP.GetLimit(), &n2);
    for (KyrSubdIntersectionVertex* vertex : {&v, &p, &n, &n2}) Release(*vertex);
    for (KyrSubdConfusedEdge* confused : {confusedV, confusedP}) {
      confused->SetEnd(nullptr);
      KyrSubdOccurence* dead = confused;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  }
}

}  // namespace
