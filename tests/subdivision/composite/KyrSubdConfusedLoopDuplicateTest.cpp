// The copy of a confused loop onto another confused face: each limit edge gets its counterpart
// on the intersection edge of the target face that stands for its container edge, at the swapped
// corner or, with a lookup face, at the corner of a limit lying on that face. A limit that a loop
// of the lookup face holds there (the face whose loops the copies replace) leaves that loop for
// the target's; one that another face's loop holds on the target edge is no counterpart. A partner held by no container
// but lying along the target face's border (through its confused edge) is that intersection
// edge already: it is taken as it is, not projected again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/composite/KyrSubdTestPlaneEdge.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

class KyrSubdConfusedLoopDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    plane_ = KyrTestBrep::PlaneOf(square);
    for (KyrSubdConfusedFace** face : {&source_, &target_, &lookup_, &other_}) {
      *face = new KyrSubdConfusedFace(plane_);
      (*face)->SetOriVsClass(T);
    }
    container_ = new KyrSubdFaceSurface();
    container_->LinkIsoDimContent(target_, 0);
  }
  void TearDown() override {
    // The loops give back their limits, the faces go with their loops, then the target's
    // container; the intersection edges, which go with the model, first let go of the limits at
    // their corners and of the container.
    for (KyrSubdIntersectionEdge* edge : edges_) {
      edge->DetachConfusionLimits();
      if (edge->GetContainer() == container_) container_->UnlinkLowerDimContent(edge, 0);
    }
    for (KyrSubdConfusedLoop* loop : loops_) loop->IsolateCleaner();
    container_->UnlinkIsoDimContent(target_, 0);
    for (KyrSubdConfusedFace* face : {source_, target_, lookup_, other_}) {
      KyrSubdOccurence* made = face;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    }
    KyrSubdOccurence* made = container_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    SetFactory(nullptr);
  }

  // An intersection edge between the model vertices at `from` and `to` on a model edge of its
  // own, with its p-line on the plane, running like the model edge.
  KyrSubdIntersectionEdge* Edge(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrSubdIntersectionEdge* edge =
        KyrSubdCompositeTest::PlaneEdge(factory_, brep_, plane_, from, to);
    edges_.push_back(edge);
    return edge;
  }

  // A limit edge of `edge` at `corner`, on its curve and between its model vertices, appended
  // forward to `loop`; `along` FALSE makes it run from the edge's end to its start, against its
  // model edge.
  static KyrSubdConfusionLimitEdge* Limit(KyrSubdIntersectionEdge* edge, int corner,
                                          KyrVqLoop* loop, KyrSubdBoolean along = T) {
    KyrSubdBoundingVertex* from = along == T ? edge->GetStart() : edge->GetEnd();
    KyrSubdBoundingVertex* to = along == T ? edge->GetEnd() : edge->GetStart();
    auto* limit = new KyrSubdConfusionLimitEdge(edge->RetrievePCurve(), from->RetrievePOEC(),
                                                to->RetrievePOEC());
    limit->SetOriVsClass(along);
    from->GetClass()->LinkOccurence(limit->GetStart());
    to->GetClass()->LinkOccurence(limit->GetEnd());
    edge->AttachConfusionLimit(corner, limit, along);
    loop->LinkBoundary(limit, T);
    return limit;
  }

  // Lays `edge` along a border edge of `face`: a confused edge of it lying on an edge curve of
  // a loop of `face`. The edge itself stays out of every container.
  void AlongBorderOf(KyrSubdIntersectionEdge* edge, KyrSubdFace* face) {
    auto* border = new KyrVqLoop(&factory_);
    border->SetFace(face);
    auto* curve = new KyrSubdEdgeCurve;
    border->LinkBoundary(curve, T);
    auto* confused = new KyrSubdConfusedEdge;
    curve->LinkIsoDimContent(confused, 0);
    edge->LinkConfusedEdge(confused, T);
  }

  KyrSubdConfusedLoop* LoopOf(KyrSubdConfusedFace* face) {
    auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(face->CreateLoop());
    face->AddExternalLoop(loop, 1);
    loops_.push_back(loop);
    return loop;
  }

  // The triangle (0.1, y), (0.9, y), (0.5, y + 0.3) of container edges, each with a partner on
  // the same two model vertices, in the target's container or, `alongBorder`, confused with a
  // border edge of it; the source loop runs the containers.
  struct Triangle {
    KyrMathPoint p[3];
    KyrSubdIntersectionEdge* containers[3];
    KyrSubdIntersectionEdge* partners[3];
    KyrSubdConfusedLoop* source;
  };
  Triangle MakeTriangle(double y, bool alongBorder = false) {
    Triangle t{{KyrMathPoint(0.1, y, 0), KyrMathPoint(0.9, y, 0), KyrMathPoint(0.5, y + 0.3, 0)},
               {},
               {},
               nullptr};
    for (int i = 0; i < 3; ++i) {
      t.containers[i] = Edge(t.p[i], t.p[(i + 1) % 3]);
      t.partners[i] = Edge(t.p[i], t.p[(i + 1) % 3]);
      t.containers[i]->SetInter(t.partners[i]);
      t.partners[i]->SetInter(t.containers[i]);
      if (alongBorder)
        AlongBorderOf(t.partners[i], container_);
      else
        container_->LinkLowerDimContent(t.partners[i], 0);
    }
    t.source = LoopOf(source_);
    for (KyrSubdIntersectionEdge* edge : t.containers) Limit(edge, 0, t.source);
    return t;
  }
  // The three limits of `target` from its first on, each the next of the one before; the loop
  // closes after the third.
  static void ThreeLimitsClosed(KyrSubdConfusedLoop* target, KyrSubdBoundingEdge* made[3]) {
    made[0] = target->GetFirstEdge();
    ASSERT_NE(made[0], nullptr);
    for (int i = 1; i < 3; ++i) {
      made[i] = made[i - 1]->GetNextInEdgeDomain();
      ASSERT_NE(made[i], nullptr);
    }
    EXPECT_EQ(made[2]->GetNextInEdgeDomain(), made[0]) << "three limits, closed";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrSubdConfusedFace* source_ = nullptr;
  KyrSubdConfusedFace* target_ = nullptr;
  KyrSubdConfusedFace* lookup_ = nullptr;
  KyrSubdConfusedFace* other_ = nullptr;
  KyrSubdFaceSurface* container_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> edges_;
  std::vector<KyrSubdConfusedLoop*> loops_;
};

// A source loop around a triangle of three container edges, each with a partner in the
// target's container; the second partner already holds, at another corner, a limit of another
// face's loop ending at the same vertices. With or without a lookup face, the target loop gets
// three new limits at the swapped corners and closes; the other face's limit stays where it was.
// Against a target face turned the other way, the new limits run the triangle backwards, each
// one before the previous in the loop, which closes all the same.
TEST_F(KyrSubdConfusedLoopDuplicateTest, LimitOfAnotherFace_IsNoCounterpart) {
  int row = 0;
  struct Case {
    bool lookup;
    KyrSubdBoolean targetOrientation;
  };
  for (const Case& c : {Case{false, T}, Case{true, T}, Case{false, KyrSubdBooleanFalse}}) {
    KyrSubdFace* lookup = c.lookup ? lookup_ : nullptr;
    SCOPED_TRACE(lookup ? "with a lookup face" : "without lookup face");
    SCOPED_TRACE(c.targetOrientation == T ? "target along" : "target turned");
    target_->SetOriVsClass(c.targetOrientation);
    const bool turned = c.targetOrientation != T;
    // Each row on a triangle of its own, so that the model edges are new.
    const double y = 0.1 + 0.27 * row++;
    Triangle triangle = MakeTriangle(y);
    KyrSubdIntersectionEdge** partners = triangle.partners;
    KyrSubdConfusedLoop* source = triangle.source;
    KyrSubdConfusedLoop* foreign = LoopOf(other_);
    KyrSubdConfusionLimitEdge* kept = Limit(partners[1], 1, foreign);
    KyrSubdConfusedLoop* target = LoopOf(target_);

    KyrSubdConfusedLoop::DuplicateOnFace(target, source, nullptr, lookup);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

    KyrSubdBoundingEdge* made[3] = {};
    ASSERT_NO_FATAL_FAILURE(ThreeLimitsClosed(target, made));
    for (int i = 0; i < 3; ++i) {
      // Along, the loop runs partners 0, 1, 2; turned, it starts with the last one made and
      // runs 2, 1, 0.
      const int k = turned ? 2 - i : i;
      EXPECT_EQ(partners[k]->GetConfusionLimit(0), made[i]) << "partner " << k;
      if (!turned) {
        EXPECT_EQ(made[(i + 1) % 3]->GetStart()->GetAdjacentVertex(), made[i]->GetEnd());
      } else {
        EXPECT_EQ(made[i]->GetOriVsEdgeDomain(), KyrSubdBooleanFalse);
        EXPECT_EQ(made[(i + 1) % 3]->GetEnd()->GetAdjacentVertex(), made[i]->GetStart());
      }
    }
    EXPECT_EQ(partners[1]->GetConfusionLimit(1), kept);
    EXPECT_EQ(kept->RetrieveEdgeDomain(), foreign);
  }
}

// Partners held by no container, each confused with a border edge: along the target's
// container's border they are the target edges themselves (no projection; each container edge
// keeps its partner, and each partner gets the new limit at the swapped corner). When the
// partner's swapped corner already holds a limit of another face's loop, the copy stops at its
// marker before anything moves.
TEST_F(KyrSubdConfusedLoopDuplicateTest, PartnerAlongTheTargetsBorder_IsTheTargetEdge) {
  struct Case {
    const char* what;
    bool foreignLimit;
  };
  int row = 0;
  for (const Case& c : {Case{"partners free", false}, Case{"a partner's corner taken", true}}) {
    SCOPED_TRACE(c.what);
    const double y = 0.1 + 0.4 * row++;
    Triangle triangle = MakeTriangle(y, true);
    KyrSubdIntersectionEdge** containers = triangle.containers;
    KyrSubdIntersectionEdge** partners = triangle.partners;
    KyrSubdConfusedLoop* source = triangle.source;
    KyrSubdConfusionLimitEdge* foreign =
        c.foreignLimit ? Limit(partners[2], 0, LoopOf(other_)) : nullptr;
    KyrSubdConfusedLoop* target = LoopOf(target_);

    ForgetOwedMembersMet();
    const std::string met =
        OwedMemberMetBy([&] { KyrSubdConfusedLoop::DuplicateOnFace(target, source, nullptr, nullptr); });
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(containers[i]->GetInter(), partners[i]) << "container " << i;
      EXPECT_EQ(partners[i]->GetContainer(), nullptr) << "partner " << i;
    }
    if (c.foreignLimit) {
      EXPECT_EQ(met, "KyrSubdConfusedLoop::DuplicateOnFace (a limit held by another face's loop)");
      EXPECT_EQ(target->GetFirstEdge(), nullptr);
      EXPECT_EQ(partners[0]->GetConfusionLimit(0), nullptr);
      EXPECT_EQ(partners[2]->GetConfusionLimit(0), foreign);
      continue;
    }
    EXPECT_EQ(met, "");
    KyrSubdBoundingEdge* made = target->GetFirstEdge();
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(partners[i]->GetConfusionLimit(0), made) << "partner " << i;
      EXPECT_EQ(made->GetNextInEdgeDomain()->GetStart()->GetAdjacentVertex(), made->GetEnd());
      made = made->GetNextInEdgeDomain();
    }
    EXPECT_EQ(made, target->GetFirstEdge()) << "three limits, closed";
  }
}

// The lookup face's loop (the loop the pieces' copies replace) holds limits on two of the three
// partners, at the corners the copy needs, and one more on an edge the source does not run
// along. The copy takes the two over: they leave the lookup face's loop, which keeps the third
// limit alone and chained to itself, and stand in the target loop in the source's order with the
// limit made new for the free partner, the loop closed. Against a target face turned the other
// way the three run the triangle backwards, taken limits included. A taken limit that runs
// against its model edge stands in the target loop the other way round, so that it still runs
// the model edge the way the source's limit does and the loop chains (with the source's
// orientation in the loop, the copy's closing found two vertices of different model vertices
// meeting).
TEST_F(KyrSubdConfusedLoopDuplicateTest, LimitsOfTheLookupFacesLoop_GoWithTheCopy) {
  constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
  struct Case {
    const char* what;
    KyrSubdBoolean targetOrientation;
    KyrSubdBoolean heldAlong;  // how the replaced loop's first limit runs along its model edge
  };
  int row = 0;
  for (const Case& c : {Case{"target along", T, T}, Case{"target turned", F, T},
                        Case{"taken limit against its edge", T, F},
                        Case{"target turned, taken limit against its edge", F, F}}) {
    SCOPED_TRACE(c.what);
    target_->SetOriVsClass(c.targetOrientation);
    const bool turned = c.targetOrientation != T;
    const double y = 0.1 + 0.2 * row++;
    Triangle triangle = MakeTriangle(y);
    const KyrMathPoint* p = triangle.p;
    KyrSubdIntersectionEdge** partners = triangle.partners;
    KyrSubdConfusedLoop* source = triangle.source;
    KyrSubdConfusedLoop* replaced = LoopOf(lookup_);
    KyrSubdConfusionLimitEdge* held[3] = {Limit(partners[0], 0, replaced, c.heldAlong), nullptr,
                                          Limit(partners[2], 0, replaced)};
    KyrSubdIntersectionEdge* elsewhere = Edge(p[0], KyrMathPoint(0.05, y + 0.15, 0));
    KyrSubdConfusionLimitEdge* left = Limit(elsewhere, 0, replaced);
    KyrSubdConfusedLoop* target = LoopOf(target_);

    ForgetOwedMembersMet();
    const std::string met = OwedMemberMetBy(
        [&] { KyrSubdConfusedLoop::DuplicateOnFace(target, source, nullptr, lookup_); });
    EXPECT_EQ(met, "");

    KyrSubdBoundingEdge* made[3] = {};
    ASSERT_NO_FATAL_FAILURE(ThreeLimitsClosed(target, made));
    for (int i = 0; i < 3; ++i) {
      const int k = turned ? 2 - i : i;
      SCOPED_TRACE(k);
      EXPECT_EQ(partners[k]->GetConfusionLimit(0), made[i]);
      if (held[k]) {
        EXPECT_EQ(made[i], held[k]) << "the replaced loop's limit, taken over";
      }
      EXPECT_EQ(made[i]->RetrieveEdgeDomain(), target);
      const bool against = k == 0 && c.heldAlong == F;
      EXPECT_EQ(made[i]->GetOriVsEdgeDomain(), turned != against ? F : T);
      // Each limit meets the next one in the loop's direction at one model vertex.
      KyrSubdBoundingVertex* ends[2][2] = {};
      made[i]->RetrieveLimitsVsEdgeDomain(ends[0][0], ends[0][1]);
      made[(i + 1) % 3]->RetrieveLimitsVsEdgeDomain(ends[1][0], ends[1][1]);
      ASSERT_NE(ends[0][1], nullptr);
      ASSERT_NE(ends[1][0], nullptr);
      EXPECT_EQ(ends[1][0]->GetAdjacentVertex(), ends[0][1]);
      EXPECT_EQ(ends[1][0]->GetClass(), ends[0][1]->GetClass());
    }
    EXPECT_EQ(replaced->GetFirstEdge(), left);
    EXPECT_EQ(left->GetNextInEdgeDomain(), left);
    EXPECT_EQ(left->GetPreviousInEdgeDomain(), left);
    EXPECT_EQ(elsewhere->GetConfusionLimit(0), left);
  }
}

}  // namespace
