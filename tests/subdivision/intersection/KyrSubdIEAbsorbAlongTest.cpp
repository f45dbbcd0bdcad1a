// The search along an edge domain for an intersection edge lying on the same reference edge as
// a given one, and the answers that need no absorption.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrTestModel::SubdCodeOf;

namespace {

// Two edge curves chained in one domain (first -> second -> first), both on the model edge
// `reference_`, and the intersection edge `edge_` on a face whose partner `partner_` lies
// in the first curve.
class KyrSubdIEAbsorbAlongTest : public ::testing::Test {
 public:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    reference_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    other_ = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    shell_ = brep_.MakeOpenShell();
    for (auto* curve : {&first_, &second_}) {
      curve->SetClass(reference_);
      curve->SetTwinData(new KyrSubdTwinEdgeData(curve, 1));
    }
    first_.SetNextInEdgeDomain(&second_);
    second_.SetNextInEdgeDomain(&first_);
    edge_.SetContainerDimension(1);
    edge_.SetContainer(&face_);
    Pair(&edge_, &partner_, &first_);
  }
  void TearDown() override {
    for (auto* curve : {&first_, &second_, &elsewhere_}) {
      if (curve->GetTwinData()) {
        curve->SetInter(nullptr);
        delete curve->GetTwinData();
        curve->SetTwinData(nullptr);
      }
      curve->SetNextInEdgeDomain(nullptr);
      curve->SetClass(nullptr);
    }
    for (KyrSubdIntersectionEdge* edge : All()) {
      edge->SetInter(nullptr);
      edge->SetConfusedEdge(nullptr);
      edge->SetContainer(nullptr);
    }
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  std::vector<KyrSubdIntersectionEdge*> All() {
    std::vector<KyrSubdIntersectionEdge*> all{&edge_, &partner_};
    for (auto& edge : more_) all.push_back(edge.get());
    return all;
  }
  KyrSubdIntersectionEdge* IE() {
    more_.push_back(std::make_unique<KyrSubdIntersectionEdge>());
    return more_.back().get();
  }
  // `onFace` lies on the face, its partner `inCurve` in `curve` (no container).
  static void Pair(KyrSubdIntersectionEdge* onFace, KyrSubdIntersectionEdge* inCurve,
                   KyrSubdEdge* curve) {
    onFace->SetInter(inCurve);
    inCurve->SetInter(onFace);
    inCurve->SetConfusedEdge(curve);
    inCurve->SetContainerDimension(0);
  }
  // Runs the search from `start` in a session that knows its shell.
  int Absorb(KyrSubdBoundingEdge* start, bool withShell = true) {
    int answer = 0;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_CurrentShell = withShell ? shell_ : nullptr;
      answer = edge_.AbsorbAlongEdgeDomain(start);
      KyrSubdSession::GetParameters()->_CurrentShell = nullptr;
    });
    return answer;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* reference_ = nullptr;
  KyrVqEdge* other_ = nullptr;
  KyrVqShell* shell_ = nullptr;
  KyrSubdEdgeCurve first_;
  KyrSubdEdgeCurve second_;
  KyrSubdEdgeCurve elsewhere_;  // an edge curve on another model edge, in no domain
  KyrSubdFaceSurface face_;
  KyrSubdIntersectionEdge edge_;
  KyrSubdIntersectionEdge partner_;
  std::vector<std::unique_ptr<KyrSubdIntersectionEdge>> more_;
};

}  // namespace

// Along the domain, the first edge curve recording an intersection edge that lies on the same
// reference edge, with a partner on a face, is the equivalent edge; when its partner is this
// edge the answer is 1 and nothing changes. Every other edge curve is passed over, the one the
// walk starts from last; none found answers -1.
TEST_F(KyrSubdIEAbsorbAlongTest, Walk_FindsTheEquivalentEdgeOrAnswersMinusOne) {
  elsewhere_.SetClass(other_);
  struct Row {
    const char* name;
    KyrSubdEdgeCurve* start;
    void (*prepare)(KyrSubdIEAbsorbAlongTest&);
    int expected;
  };
  const Row rows[] = {
      {"no curve records an edge", &first_, [](KyrSubdIEAbsorbAlongTest&) {}, -1},
      {"the next curve records this edge's partner", &first_,
       [](KyrSubdIEAbsorbAlongTest& t) { t.second_.SetInter(&t.partner_); }, 1},
      {"the start curve records it, examined last", &second_,
       [](KyrSubdIEAbsorbAlongTest& t) { t.second_.SetInter(&t.partner_); }, 1},
      {"the recorded edge lies on a face", &first_,
       [](KyrSubdIEAbsorbAlongTest& t) {
         KyrSubdIntersectionEdge* onFace = t.IE();
         onFace->SetConfusedEdge(&t.first_);
         onFace->SetContainerDimension(1);
         onFace->SetContainer(&t.face_);
         onFace->SetInter(&t.edge_);
         t.second_.SetInter(onFace);
       },
       -1},
      {"the recorded edge lies on another reference edge", &first_,
       [](KyrSubdIEAbsorbAlongTest& t) {
         KyrSubdIntersectionEdge* on = t.IE();
         on->SetConfusedEdge(&t.elsewhere_);
         on->SetContainerDimension(0);
         on->SetInter(&t.edge_);
         t.second_.SetInter(on);
       },
       -1},
      {"the recorded edge has no partner", &first_,
       [](KyrSubdIEAbsorbAlongTest& t) {
         KyrSubdIntersectionEdge* alone = t.IE();
         alone->SetConfusedEdge(&t.first_);
         alone->SetContainerDimension(0);
         t.second_.SetInter(alone);
       },
       -1},
      {"the recorded edge's partner is no face edge", &first_,
       [](KyrSubdIEAbsorbAlongTest& t) {
         KyrSubdIntersectionEdge* in = t.IE();
         KyrSubdIntersectionEdge* alsoIn = t.IE();
         Pair(alsoIn, in, &t.first_);
         alsoIn->SetConfusedEdge(&t.second_);
         alsoIn->SetContainerDimension(0);
         t.second_.SetInter(in);
       },
       -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.prepare(*this);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(Absorb(row.start), row.expected); }), "");
    // Nothing changed: the pair and the face edge's place stay as they were.
    EXPECT_EQ(edge_.GetInter(), &partner_);
    EXPECT_EQ(partner_.GetInter(), &edge_);
    EXPECT_EQ(edge_.GetContainer(), &face_);
    EXPECT_EQ(edge_.GetConfusedEdge(), nullptr);
    first_.SetInter(nullptr);
    second_.SetInter(nullptr);
  }
}

// The walk reaches the next curve before coming back to the start: a broken edge recorded on
// the next curve (its confused edge collected) is met even when the start curve records the
// equivalent edge.
TEST_F(KyrSubdIEAbsorbAlongTest, Walk_StartsAfterTheGivenCurve) {
  first_.SetInter(&partner_);
  KyrSubdEdgeCurve collected;
  collected.SetCollectorMark(1);
  KyrSubdIntersectionEdge* broken = IE();
  broken->SetConfusedEdge(&collected);
  broken->SetContainerDimension(0);
  second_.SetInter(broken);
  EXPECT_NE(SubdCodeOf([&] { Absorb(&first_); }), 0u);
  second_.SetInter(nullptr);
  EXPECT_EQ(Absorb(&first_), 1);
  broken->SetConfusedEdge(nullptr);
  collected.SetCollectorMark(0);
}

// Broken inputs are internal errors: a dead start, no partner, a partner in no confused edge or
// in one that is neither a confused edge, an edge curve nor a confusion limit, a reference
// without model edge, a session without shell, a domain that breaks off.
TEST_F(KyrSubdIEAbsorbAlongTest, BrokenInputsAreInternalErrors) {
  KyrSubdEdgeCurve bare;  // no model edge
  KyrSubdIntersectionEdge notAConfusion;
  struct Row {
    const char* name;
    void (*prepare)(KyrSubdIEAbsorbAlongTest&, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&);
    bool withShell;
  };
  const Row rows[] = {
      {"dead start",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&) {
         t.first_.SetCollectorMark(1);
         t.partner_.SetConfusedEdge(&t.second_);  // an equivalent edge would be found
         t.second_.SetInter(&t.partner_);
       },
       true},
      {"no partner",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&) {
         t.edge_.SetInter(nullptr);
       },
       true},
      {"partner in no confused edge",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&) {
         t.partner_.SetConfusedEdge(nullptr);
       },
       true},
      {"partner in an intersection edge",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge& ie) {
         ie.SetClass(t.reference_);
         t.partner_.SetConfusedEdge(&ie);
       },
       true},
      {"reference without model edge",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve& bare, KyrSubdIntersectionEdge&) {
         t.partner_.SetConfusedEdge(&bare);
       },
       true},
      {"no shell", [](KyrSubdIEAbsorbAlongTest&, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&) {},
       false},
      {"next curve collected",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&) {
         t.second_.SetCollectorMark(1);
         t.second_.SetInter(&t.partner_);
       },
       true},
      {"domain breaks off",
       [](KyrSubdIEAbsorbAlongTest& t, KyrSubdEdgeCurve&, KyrSubdIntersectionEdge&) {
         t.second_.SetNextInEdgeDomain(nullptr);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.prepare(*this, bare, notAConfusion);
    EXPECT_NE(SubdCodeOf([&] { Absorb(&first_, row.withShell); }), 0u);
    first_.SetCollectorMark(0);
    second_.SetCollectorMark(0);
    Pair(&edge_, &partner_, &first_);
    second_.SetNextInEdgeDomain(&first_);
    // Restored, the same search succeeds: the row's own fault raised.
    second_.SetInter(&partner_);
    EXPECT_EQ(Absorb(&first_), 1);
    second_.SetInter(nullptr);
  }
  notAConfusion.SetClass(nullptr);
}
