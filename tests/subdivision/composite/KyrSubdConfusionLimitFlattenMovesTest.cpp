// A confusion limit edge laid onto the intersection edge of the limit edge it is confused with:
// what moves onto that intersection edge (corner, twin vertices, sign, support, twin pairing)
// and what goes (the old limit), for the two ways the confused limit edge can run, and when a
// multiple confusion is given up (the confused limit edge goes too).

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

struct Row {
  const char* name;
  KyrSubdBoolean held;      // orientation against the class of the limit edge held by inter
  KyrSubdBoolean confused;  // orientation against the class of inter's confused edge
  bool givenUp;             // reached through the end of a multiple confusion
  bool twinned = true;      // the limit has a twin (a loop's duplication makes limits without)
  KyrSubdBoolean mode = F;  // TRUE leaves this edge on its own support
  // The confused edge's start vertex already joins inter's start and the end of the
  // intersection edge before inter (a closed run of intersection edges meeting there).
  bool startJoinsTwo = false;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusionLimitFlattenMoves : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    face_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                           {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    cell_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    pline_ = KyrTestBrep::PLineOf(cell_, face_);
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrSubdIntersectionEdge* NewInter() {
    auto* e = new KyrSubdIntersectionEdge(pline_, cell_->GetStartPointOnEdgeCurve(),
                                          cell_->GetEndPointOnEdgeCurve());
    e->SetClass(cell_);
    e->SetOriVsClass(T);
    e->GetStart()->CreateTwinData();
    e->GetEnd()->CreateTwinData();
    return e;
  }
  KyrSubdConfusionLimitEdge* NewLimitEdge(KyrSubdBoolean orientation, bool supported = true) {
    auto* e = new KyrSubdConfusionLimitEdge(supported ? pline_ : nullptr,
                                            cell_->GetStartPointOnEdgeCurve(),
                                            cell_->GetEndPointOnEdgeCurve());
    e->SetOriVsClass(orientation);
    e->GetStart()->CreateTwinData();
    e->GetEnd()->CreateTwinData();
    return e;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqEdge* cell_ = nullptr;
  KyrPLine* pline_ = nullptr;
};

}  // namespace

TEST_P(KyrSubdConfusionLimitFlattenMoves, TheLimitGivesWayToInter) {
  const Row& row = GetParam();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    // The limit and its twin, paired end to end; this edge at the limit's corner 0 and the
    // partner at the twin's mirrored corner.
    KyrSubdIntersectionEdge* limit = NewInter();
    KyrSubdIntersectionEdge* twin = NewInter();
    if (row.twinned) {
      limit->LinkInter(twin, T);
      limit->GetStart()->LinkTwin(twin->GetStart());
      limit->GetEnd()->LinkTwin(twin->GetEnd());
    }
    limit->SetIntersectionSign(-1);
    twin->SetIntersectionSign(1);
    KyrSubdConfusionLimitEdge* edge = NewLimitEdge(T, row.mode == F);
    KyrSubdConfusionLimitEdge* partner = NewLimitEdge(T);
    limit->LinkConfusionLimit(0, edge);
    const int mirrored = KyrSubdLimitSideSwap(0);
    twin->LinkConfusionLimit(mirrored, partner);

    // inter, with its confused edge between two intersection vertices and the limit edge it
    // holds at corner 0, which this edge is confused with.
    KyrSubdIntersectionEdge* inter = NewInter();
    inter->SetIntersectionSign(1);
    auto* s = new KyrSubdIntersectionVertex();
    auto* e = new KyrSubdIntersectionVertex();
    auto* confused = new KyrSubdConfusedEdge();
    confused->CreateLimitVertices(pline_, s, e, T);
    confused->SetOriVsClass(row.confused);
    confused->SetConfusedEdge(inter);
    inter->SetConfusedEdge(confused);
    KyrSubdConfusionLimitEdge* held = NewLimitEdge(row.held);
    inter->LinkConfusionLimit(0, held);
    edge->SetConfusedEdge(held);
    held->SetConfusedEdge(edge);

    const KyrSubdBoolean rc = row.held;  // this edge runs the class way
    const int n = KyrSubdLimitSideCombine(0, rc, T);
    KyrSubdBoundingVertex* ts = twin->GetStart();
    KyrSubdBoundingVertex* te = twin->GetEnd();
    KyrSubdBoundingVertex* interStart = inter->GetStart();
    KyrSubdBoundingVertex* interEnd = inter->GetEnd();
    KyrSubdIntersectionEdge* before = row.startJoinsTwo ? NewInter() : nullptr;
    if (before) {
      s->LinkEdge(interStart);
      s->LinkEdge(before->GetEnd());
    }

    if (row.givenUp)
      edge->DestroyMultiConfused();
    else
      edge->Flatten(inter, row.mode);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

    // The corner and the twin pairing move onto inter; the old limit goes.
    EXPECT_EQ(edge->GetLimit(), inter);
    EXPECT_EQ(inter->GetConfusionLimit(n), edge);
    if (row.givenUp) {
      EXPECT_FALSE(KyrSubdOccurence::IsLive(held)) << "the confusion given up goes";
    } else {
      EXPECT_EQ(held->GetLimit(), nullptr) << "the held limit edge leaves its corner";
    }
    if (n != 0) {
      EXPECT_EQ(inter->GetConfusionLimit(0), nullptr);
    }
    EXPECT_FALSE(KyrSubdOccurence::IsLive(limit));
    EXPECT_EQ(inter->GetIntersectionSign(), -1) << "inter takes the limit's sign";
    for (KyrSubdBoundingVertex* v : {edge->GetStart(), edge->GetEnd()})
      EXPECT_EQ(v->GetTwinData()->GetPositionCode(), 3u);
    // What the case made goes back, on either road out: the clean-ups answer FALSE on links
    // already broken.
    auto giveBack = [&] {
      for (KyrSubdIntersectionEdge* x : {inter, twin}) x->DetachConfusionLimits();
      if (before) {
        before->IsolateCleaner();
        KyrSubdOccurence* made = before;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
      }
      for (KyrSubdEdge* x : {static_cast<KyrSubdEdge*>(confused), static_cast<KyrSubdEdge*>(held),
                             static_cast<KyrSubdEdge*>(edge), static_cast<KyrSubdEdge*>(partner),
                             static_cast<KyrSubdEdge*>(inter), static_cast<KyrSubdEdge*>(twin)}) {
        if (!KyrSubdOccurence::IsLive(x)) continue;
        x->IsolateCleaner();
        KyrSubdOccurence* made = x;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
      }
      for (KyrSubdOccurence* made :
           {static_cast<KyrSubdOccurence*>(s), static_cast<KyrSubdOccurence*>(e)})
        if (KyrSubdOccurence::IsLive(made)) {
          made->IsolateCleaner();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
        }
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    };
    if (!row.twinned) {
      // Nothing across to pair with: inter stays without twin and so do its ends; the twin
      // that was no twin keeps its limit edge.
      EXPECT_EQ(inter->GetInter(), nullptr);
      EXPECT_EQ(twin->GetInter(), nullptr);
      EXPECT_EQ(twin->GetConfusionLimit(mirrored), partner);
      EXPECT_EQ(edge->GetFlattened(), nullptr);
      EXPECT_EQ(partner->GetFlattened(), nullptr);
      EXPECT_EQ(interStart->GetTwinData()->GetTwin(), nullptr);
      EXPECT_EQ(interEnd->GetTwinData()->GetTwin(), nullptr);
      EXPECT_EQ(edge->GetSupportCurve(), inter->RetrievePCurve());
      giveBack();
      return;
    }
    EXPECT_EQ(inter->GetInter(), twin);
    EXPECT_EQ(twin->GetInter(), inter);
    EXPECT_EQ(inter->GetIntersectionSign(), -1) << "inter takes the limit's sign";
    // The partner moves to the twin's corner mirroring n, and pairs with this edge.
    EXPECT_EQ(twin->GetConfusionLimit(KyrSubdLimitSideSwap(n)), partner);
    EXPECT_EQ(edge->GetFlattened(), partner);
    EXPECT_EQ(partner->GetFlattened(), edge);

    // inter's ends are twinned with the twin's, crossed when the confusion runs against this
    // edge; the twin's ends record the confused edge's vertices, crossed when the confused edge
    // runs against the limit.
    KyrSubdBoundingVertex* first = rc == T ? ts : te;
    KyrSubdBoundingVertex* second = rc == T ? te : ts;
    EXPECT_EQ(interStart->GetTwinData()->GetTwin(), first);
    EXPECT_EQ(interEnd->GetTwinData()->GetTwin(), second);
    EXPECT_EQ(first->GetTwinData()->GetTwin(), interStart);
    if (before) {
      // The vertex that joins two already keeps them: ts stands there through inter's start,
      // whose twin it becomes.
      EXPECT_EQ(ts->GetTwinInter(), nullptr);
      EXPECT_EQ(s->GetBoundingLink(1), interStart);
      EXPECT_EQ(s->GetBoundingLink(-1), before->GetEnd());
      EXPECT_EQ(te->GetTwinInter(), e);
    } else {
      EXPECT_EQ(ts->GetTwinInter(), row.confused == T ? s : e);
      EXPECT_EQ(te->GetTwinInter(), row.confused == T ? e : s);
    }

    // This edge takes inter's support and stands on the boundary of the 2D disconnection,
    // unless the mode leaves it on its own support.
    if (row.mode == F) {
      EXPECT_EQ(edge->GetSupportCurve(), inter->RetrievePCurve());
      for (KyrSubdBoundingVertex* v : {edge->GetStart(), edge->GetEnd()})
        EXPECT_EQ(v->GetTwinData()->GetPositionCode(), 3u);
    } else {
      EXPECT_EQ(edge->GetSupportCurve(), nullptr) << "the edge keeps its own support";
    }
    giveBack();
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdConfusionLimitFlattenMoves,
                         ::testing::Values(Row{"AllOneWay", T, T, false},
                                           Row{"HeldLimitEdgeAgainst", F, T, false},
                                           Row{"ConfusedEdgeAgainstTheLimit", T, F, false},
                                           Row{"MultipleConfusionGivenUp", T, T, true},
                                           Row{"LimitWithoutTwin", T, T, false, false},
                                           Row{"WithoutTheSupportLinks", T, T, false, true, T},
                                           Row{"StartVertexJoinsTwoAlready", T, T, false, true,
                                               F, true}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });
