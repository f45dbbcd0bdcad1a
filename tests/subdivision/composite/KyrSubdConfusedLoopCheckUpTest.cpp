// The check-up of a confused loop: a loop of limit edges around a triangle of container edges,
// as the copy onto a confused face leaves it, passes with no record; each way of breaking it is
// recorded under its own name, at the place of the limit edge concerned, and the check-up still
// walks the rest of the loop.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/composite/KyrSubdTestPlaneEdge.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdConfusedLoopCheckUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    plane_ = KyrTestBrep::PlaneOf(square);
    face_ = new KyrSubdConfusedFace(plane_);
    face_->SetOriVsClass(T);
    loop_ = dynamic_cast<KyrSubdConfusedLoop*>(face_->CreateLoop());
    face_->AddExternalLoop(loop_, 1);
    const KyrMathPoint p[3] = {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.9, 0.1, 0),
                               KyrMathPoint(0.5, 0.6, 0)};
    for (int i = 0; i < 3; ++i) {
      containers_[i] = Edge(p[i], p[(i + 1) % 3]);
      limits_[i] = Limit(containers_[i]);
    }
    spare_ = Edge(p[0], p[2]);
    loop_->Close();
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : edges_) edge->DetachConfusionLimits();
    loop_->IsolateCleaner();
    KyrSubdOccurence* made = face_;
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

  // A limit edge of `edge` at its corner 0, along it and between its model vertices, appended
  // forward to the loop.
  KyrSubdConfusionLimitEdge* Limit(KyrSubdIntersectionEdge* edge) {
    auto* limit = new KyrSubdConfusionLimitEdge(edge->RetrievePCurve(),
                                                edge->GetStart()->RetrievePOEC(),
                                                edge->GetEnd()->RetrievePOEC());
    limit->SetOriVsClass(T);
    edge->GetStart()->GetClass()->LinkOccurence(limit->GetStart());
    edge->GetEnd()->GetClass()->LinkOccurence(limit->GetEnd());
    edge->AttachConfusionLimit(0, limit, T);
    loop_->LinkBoundary(limit, T);
    return limit;
  }

  // The records of a check-up of the loop, as "name@place" (the place left out when none).
  std::vector<std::string> Records(int* answered = nullptr) {
    KyrVq_CHECKUP checkup("ConfusedLoop", 0);
    const int count = loop_->CheckUp(checkup);
    if (answered) *answered = count;
    std::vector<std::string> records;
    for (KyrVqReport* report : checkup.GetListOfKyrVqReport()) {
      std::string text = report->GetName();
      if (report->GetNbValues() > 0) text += std::string("@") + report->GetValue(0);
      EXPECT_EQ(report->GetNbObjects(), 1);
      if (report->GetNbObjects() > 0) {
        EXPECT_EQ(report->GetObject(0), static_cast<KyrOrxObject*>(loop_));
      }
      EXPECT_NE(report->GetError(), 0);
      records.push_back(text);
    }
    EXPECT_EQ(checkup.GetNbRepressiveErrors(), static_cast<int>(records.size()));
    return records;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrSubdConfusedFace* face_ = nullptr;
  KyrSubdConfusedLoop* loop_ = nullptr;
  KyrSubdIntersectionEdge* containers_[3] = {};
  KyrSubdConfusionLimitEdge* limits_[3] = {};
  KyrSubdIntersectionEdge* spare_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

TEST_F(KyrSubdConfusedLoopCheckUpTest, SoundLoop_PassesWithoutRecord) {
  int count = -1;
  EXPECT_EQ(Records(&count), std::vector<std::string>{});
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

class KyrSubdConfusedLoopBrokenTest;

// One fault made in the sound loop, the records it gives, and how it is undone before the loop
// goes.
struct Fault {
  const char* name;
  std::function<void(KyrSubdConfusedLoopBrokenTest&)> make;
  std::vector<std::string> records;
  std::function<void(KyrSubdConfusedLoopBrokenTest&)> undo;
};
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class KyrSubdConfusedLoopBrokenTest : public KyrSubdConfusedLoopCheckUpTest,
                                      public ::testing::WithParamInterface<Fault> {
 public:
  // Access for the rows of the table.
  KyrSubdConfusedLoop* Loop() { return loop_; }
  KyrSubdConfusionLimitEdge* LimitAt(int i) { return limits_[i]; }
  KyrSubdIntersectionEdge* ContainerAt(int i) { return containers_[i]; }
  KyrSubdIntersectionEdge* Spare() { return spare_; }
};

TEST_P(KyrSubdConfusedLoopBrokenTest, IsReportedAtItsPlace) {
  const Fault& fault = GetParam();
  fault.make(*this);
  int count = -1;
  const std::vector<std::string> records = Records(&count);
  EXPECT_EQ(records, fault.records);
  EXPECT_EQ(count, static_cast<int>(fault.records.size()));
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  if (fault.undo) fault.undo(*this);
  EXPECT_EQ(Records(), std::vector<std::string>{}) << "sound again once undone";
}

using Test = KyrSubdConfusedLoopBrokenTest;

INSTANTIATE_TEST_SUITE_P(
    Faults, KyrSubdConfusedLoopBrokenTest,
    ::testing::Values(
        Fault{"LeftHermetised", [](Test& t) { t.Loop()->SetIsHermetic(); },
              {"ConfusedLoop.Hermetised"}, [](Test& t) { t.Loop()->UnsetIsHermetic(); }},
        // The container forgets the second limit: the limit has no container edge left.
        Fault{"LimitDetachedFromItsContainer", [](Test& t) { t.ContainerAt(1)->DetachConfusionLimit(0); },
              {"ConfusedLoop.NoContainer@2"},
              [](Test& t) { t.ContainerAt(1)->AttachConfusionLimit(0, t.LimitAt(1), T); }},
        // The third limit names an edge that holds it at no corner.
        Fault{"ContainerThatDoesNotHoldIt",
              [](Test& t) { KyrSubdEdgeSetContainer(t.LimitAt(2), t.Spare()); },
              {"ConfusedLoop.NotHeldByContainer@3"},
              [](Test& t) { KyrSubdEdgeSetContainer(t.LimitAt(2), t.ContainerAt(2)); }},
        Fault{"LimitOfAnotherDomain", [](Test& t) { t.LimitAt(0)->SetEdgeDomain(nullptr); },
              {"ConfusedLoop.ForeignEdge@1"},
              [](Test& t) { t.LimitAt(0)->SetEdgeDomain(t.Loop()); }},
        // The second limit turned round in the loop: it no longer meets the first one's end
        // nor the third one's start.
        Fault{"LimitTurnedRound", [](Test& t) { t.LimitAt(1)->SetOriVsEdgeDomain(F); },
              {"ConfusedLoop.DisjointVertices@1", "ConfusedLoop.DisjointVertices@2"},
              [](Test& t) { t.LimitAt(1)->SetOriVsEdgeDomain(T); }},
        // The first limit said to run against its model edge, which its container edge runs
        // along: its ends are no longer its container's, in that order.
        Fault{"LimitAgainstItsContainer", [](Test& t) { t.LimitAt(0)->SetOriVsClass(F); },
              {"ConfusedLoop.OffItsContainer@1"},
              [](Test& t) { t.LimitAt(0)->SetOriVsClass(T); }},
        Fault{"ContainerOrientationUnset",
              [](Test& t) { t.ContainerAt(0)->SetOriVsClass(KyrSubdBooleanUnset); },
              {"ConfusedLoop.BadOrientation@1"},
              [](Test& t) { t.ContainerAt(0)->SetOriVsClass(T); }},
        // An undetermined orientation is recorded once; its neighbours are not compared with
        // it.
        Fault{"UndeterminedOrientation",
              [](Test& t) { t.LimitAt(2)->SetOriVsEdgeDomain(KyrSubdBooleanUnset); },
              {"ConfusedLoop.BadOrientation@3"},
              [](Test& t) { t.LimitAt(2)->SetOriVsEdgeDomain(T); }},
        // The chain of the second limit leads back to itself: the walk never meets the first
        // edge again.
        Fault{"ChainLoopingShort",
              [](Test& t) { t.LimitAt(1)->SetNextInEdgeDomain(t.LimitAt(1)); },
              {"ConfusedLoop.Open"},
              [](Test& t) { t.LimitAt(1)->SetNextInEdgeDomain(t.LimitAt(2)); }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The copy of the loop onto a confused face whose container holds the partners of the three
// container edges makes a loop of new limits that the check-up passes too.
TEST_F(KyrSubdConfusedLoopCheckUpTest, CopyOntoAnotherFace_PassesWithoutRecord) {
  auto* target = new KyrSubdConfusedFace(plane_);
  target->SetOriVsClass(T);
  auto* container = new KyrSubdFaceSurface();
  container->LinkIsoDimContent(target, 0);
  KyrSubdIntersectionEdge* partners[3];
  for (int i = 0; i < 3; ++i) {
    KyrSubdBoundingVertex* start = containers_[i]->GetStart();
    KyrSubdBoundingVertex* end = containers_[i]->GetEnd();
    KyrMathPoint from, to;
    start->GetMathPoint(from);
    end->GetMathPoint(to);
    partners[i] = Edge(from, to);
    containers_[i]->SetInter(partners[i]);
    partners[i]->SetInter(containers_[i]);
    container->LinkLowerDimContent(partners[i], 0);
  }
  auto* copy = dynamic_cast<KyrSubdConfusedLoop*>(target->CreateLoop());
  target->AddExternalLoop(copy, 1);

  KyrSubdConfusedLoop::DuplicateOnFace(copy, loop_, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(copy->GetFirstEdge(), nullptr);
  KyrVq_CHECKUP checkup("ConfusedLoop", 0);
  EXPECT_EQ(copy->CheckUp(checkup), 0);
  for (KyrVqReport* report : checkup.GetListOfKyrVqReport()) ADD_FAILURE() << report->GetName();

  for (KyrSubdIntersectionEdge* partner : partners) {
    partner->DetachConfusionLimits();
    container->UnlinkLowerDimContent(partner, 0);
  }
  copy->IsolateCleaner();
  container->UnlinkIsoDimContent(target, 0);
  for (KyrSubdOccurence* made : {static_cast<KyrSubdOccurence*>(target),
                                 static_cast<KyrSubdOccurence*>(container)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

TEST_F(KyrSubdConfusedLoopCheckUpTest, EmptyLoop_IsRecordedEmpty) {
  auto* empty = dynamic_cast<KyrSubdConfusedLoop*>(face_->CreateLoop());
  KyrVq_CHECKUP checkup("ConfusedLoop", 0);
  EXPECT_EQ(empty->CheckUp(checkup), 1);
  ASSERT_EQ(checkup.GetListOfKyrVqReport().size(), 1u);
  EXPECT_STREQ(checkup.GetListOfKyrVqReport()[0]->GetName(), "ConfusedLoop.Empty");
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
