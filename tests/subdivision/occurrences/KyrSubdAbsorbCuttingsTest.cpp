// The redundant cuttings of one cut on a bounding edge: the kept vertex takes the links of the
// absorbed one (corner limits, bounding links, InterLink, report ring) so that nothing is left
// designating a vertex that goes to the garbage; and the clean-up of what a refused
// intersection left on the boundaries of its occurrences.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/intersection/KyrSubdIntersectionTest.h"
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
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCleanContentsOfBoundaries.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdAbsorbCuttingsTest : public OwedMembersCheck {};

// A limit at a start corner (0 or 1) or at an end corner (2 or 3).
void SetLimit(KyrSubdIntersectionVertex& v, int corner, KyrSubdConfusionLimitVertex& limit) {
  limit.SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  v.SetConfusionLimit(corner, &limit);
}

}  // namespace

// ---- The vertex's own absorption members -------------------------------------------------

TEST_F(KyrSubdAbsorbCuttingsTest, AbsorbFree_TakesTheLimitsLinksAndRingOfTheLinkedVertex) {
  KyrSubdIntersectionVertex kept, absorbed, partner, reported;
  KyrSubdBoundingVertex end(1);
  KyrSubdConfusionLimitVertex limit;
  kept.SetInterLink(&partner);  // a point contact, free of any edge link
  partner.SetInterLink(&kept);
  absorbed.LinkBoundingVertex(&end);  // the end of a cutting curve
  SetLimit(absorbed, 2, limit);
  absorbed.MergeReportRings(&reported);
  ASSERT_EQ(kept.IsFree(), KyrSubdBooleanTrue);

  kept.AbsorbFree(&absorbed);
  EXPECT_EQ(kept.GetBoundingLink(1), &end);
  EXPECT_EQ(end.GetTwinData()->GetInter(), &kept);
  EXPECT_EQ(kept.GetConfusionLimit(2), &limit);
  EXPECT_EQ(limit.GetLimit(), &kept);
  EXPECT_EQ(absorbed.IsFree(), KyrSubdBooleanTrue);  // nothing left that designates it
  // The kept vertex joined the ring of the absorbed one; the pair of the contact let go.
  absorbed.LeaveReportRing();
  EXPECT_EQ(kept.GetReport(), &reported);
  EXPECT_EQ(reported.GetReport(), &kept);
  EXPECT_EQ(kept.GetInterLink(), nullptr);
  EXPECT_EQ(partner.GetInterLink(), nullptr);

  EXPECT_EQ(SubdCodeOf([&] { kept.AbsorbFree(&kept); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { kept.AbsorbFree(nullptr); }), kAbort);
  kept.UnlinkConfusionLimit(2);
  kept.UnlinkBoundingVertices();
  kept.ClearReportRing();
}

// Only the absorbed vertex's live limits move: its empty corners leave the kept vertex's limits
// alone, and two limits at one corner cannot be one cut. Under operation code 8 nothing moves.
TEST_F(KyrSubdAbsorbCuttingsTest, MergeEdgeLinks_MovesLiveLimitsIntoFreeCornersOnly) {
  KyrSubdIntersectionVertex kept, absorbed;
  KyrSubdConfusionLimitVertex own, moved, clash;
  SetLimit(kept, 1, own);
  SetLimit(absorbed, 3, moved);
  absorbed.ReplaceConfusionLimit(1, nullptr);  // an empty corner says nothing of the kept one
  kept.MergeEdgeLinks(&absorbed);
  EXPECT_EQ(kept.GetConfusionLimit(1), &own);
  EXPECT_EQ(kept.GetConfusionLimit(3), &moved);
  EXPECT_EQ(moved.GetLimit(), &kept);
  EXPECT_EQ(absorbed.CountConfusionLimits(), 0);

  SetLimit(absorbed, 1, clash);
  EXPECT_EQ(SubdCodeOf([&] { kept.MergeEdgeLinks(&absorbed); }), kAbort);
  EXPECT_EQ(absorbed.GetConfusionLimit(1), &clash);

  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = static_cast<KyrSubdOperation>(8);
    KyrSubdIntersectionVertex empty;
    empty.MergeEdgeLinks(&absorbed);
    EXPECT_EQ(empty.CountConfusionLimits(), 0);
    EXPECT_EQ(absorbed.GetConfusionLimit(1), &clash);
  });
  absorbed.UnlinkConfusionLimit(1);
  kept.UnlinkConfusionLimit(1);
  kept.UnlinkConfusionLimit(3);
}

// Along a wire the kept vertex also takes the InterLink of the absorbed one, when it has none.
TEST_F(KyrSubdAbsorbCuttingsTest, MergeCarrierLinks_TakesTheInterLinkWhenItHasNone) {
  KyrSubdIntersectionVertex kept, absorbed, partner, other, otherPartner;
  absorbed.SetInterLink(&partner);
  partner.SetInterLink(&absorbed);
  kept.MergeCarrierLinks(&absorbed, 1);
  EXPECT_EQ(kept.GetInterLink(), &partner);
  EXPECT_EQ(partner.GetInterLink(), &kept);
  EXPECT_EQ(absorbed.GetInterLink(), nullptr);

  other.SetInterLink(&otherPartner);  // the kept vertex has one already: it keeps its own
  otherPartner.SetInterLink(&other);
  kept.MergeCarrierLinks(&other, 1);
  EXPECT_EQ(kept.GetInterLink(), &partner);
  EXPECT_EQ(otherPartner.GetInterLink(), &other);

  EXPECT_EQ(SubdCodeOf([&] { kept.MergeCarrierLinks(&other, 0); }), kAbort);
  for (KyrSubdIntersectionVertex* v : {&kept, &partner, &other, &otherPartner})
    v->SetInterLink(nullptr);
}

// ---- On a bounding edge --------------------------------------------------------------------

namespace {

// A bounding edge on a p-line of the plane z = 0 along x from 0 to 1, with its two ends, and
// cuttings of one model vertex placed inside it; a second edge on the same line holds their
// reports.
class KyrSubdAbsorbOnEdgeTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline_ = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    curve_ = factory_.CreateEdgeCurve(pline_);
    edges_.edge.SetSupportCurve(pline_);
    other_.edge.SetSupportCurve(pline_);
    for (int i = 0; i < 4; ++i) classes_[i] = brep_.Vertex(KyrMathPoint(0.5, i, 0));
  }
  // The model vertex of the cuttings of one case: it leaves the model with the last of them.
  void NewClass() { class_ = classes_[next_++]; }
  // A cutting of the model vertex inside `edge` at parameter `t`.
  KyrSubdIntersectionVertex* Cutting(KyrSubdEdgeCurve& edge, double t) {
    KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(t), curve_);
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(point, pline_, 7);
    v->LinkOnEdgeByKind(&edge);
    class_->LinkOccurence(v);
    return v;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPLine* pline_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqVertex* classes_[4] = {};
  int next_ = 0;
  KyrVqVertex* class_ = nullptr;
  EdgeWithEnds edges_, other_;
  KyrSubdArrayEdgeP edgeArray_;
  KyrSubdArrayIntersectionVertexP vertices_;
  KyrSubdGarbageCollector garbage_;
};

}  // namespace

// Two cuttings within the resolution of each other stand for one cut: the first along the edge
// is kept and takes the links of the second, whatever of the two had them.
TEST_F(KyrSubdAbsorbOnEdgeTest, AbsorbRedondantCutting_TheKeptCuttingTakesTheLinks) {
  struct Row {
    const char* name;
    bool firstLinked, secondLinked;
  };
  for (const Row& row : {Row{"a free one and a linked one", false, true},
                         Row{"two linked ones", true, true}, Row{"two free ones", false, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex firstEnd(1), secondEnd(1);
    InSession({true, true, true}, edgeArray_, vertices_, garbage_, [&](KyrSubdParameters*) {
      NewClass();
      KyrSubdIntersectionVertex* first = Cutting(edges_.edge, 0.5);
      KyrSubdIntersectionVertex* second = Cutting(edges_.edge, 0.5004);
      if (row.firstLinked) first->LinkBoundingVertex(&firstEnd);
      if (row.secondLinked) second->LinkBoundingVertex(&secondEnd);
      KyrSubdArrayIntersectionVertexP free;
      edges_.edge.AbsorbRedondantCutting(nullptr, &free, nullptr);
      ASSERT_EQ(free.GetCount(), 1);
      EXPECT_EQ(free[0], first);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(second));
      EXPECT_EQ(edges_.edge.GetLowerDimContentsCount(), 1);
      const std::vector<KyrSubdVertex*> links = {first->GetBoundingLink(1),
                                                 first->GetBoundingLink(-1)};
      const std::vector<KyrSubdVertex*> expected =
          row.firstLinked ? std::vector<KyrSubdVertex*>{&firstEnd, &secondEnd}
          : row.secondLinked ? std::vector<KyrSubdVertex*>{&secondEnd, nullptr}
                             : std::vector<KyrSubdVertex*>{nullptr, nullptr};
      EXPECT_EQ(links, expected);
      if (row.secondLinked) {
        EXPECT_EQ(secondEnd.GetTwinData()->GetInter(), first);
      }
      // A free cutting that took links is free no more: it leaves the session's list of free
      // vertices.
      EXPECT_EQ(vertices_.Find(first) >= 0, !row.secondLinked || row.firstLinked);
      first->Isolate();
      KyrSubdOccurence* dead = first;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    });
    vertices_.RemoveAllFrom(0);
  }
}

// Under the answering projection (operation code 6) two linked cuttings stand for two cuts even
// within the resolution of each other: neither absorbs the other.
TEST_F(KyrSubdAbsorbOnEdgeTest, AbsorbRedondantCutting_TwoLinkedOnesUnderCodeSixStayTwo) {
  KyrSubdBoundingVertex firstEnd(1), secondEnd(1);
  InSession({true, true, true}, edgeArray_, vertices_, garbage_,
            [&](KyrSubdParameters* parameters) {
              parameters->_OperationType = static_cast<KyrSubdOperation>(6);
              NewClass();
              KyrSubdIntersectionVertex* first = Cutting(edges_.edge, 0.5);
              KyrSubdIntersectionVertex* second = Cutting(edges_.edge, 0.5004);
              first->LinkBoundingVertex(&firstEnd);
              second->LinkBoundingVertex(&secondEnd);
              KyrSubdArrayIntersectionVertexP free;
              edges_.edge.AbsorbRedondantCutting(nullptr, &free, nullptr);
              EXPECT_TRUE(KyrSubdOccurence::IsLive(first));
              EXPECT_TRUE(KyrSubdOccurence::IsLive(second));
              EXPECT_EQ(edges_.edge.GetLowerDimContentsCount(), 2);
              EXPECT_EQ(first->GetBoundingLink(1), &firstEnd);
              EXPECT_EQ(second->GetBoundingLink(1), &secondEnd);
              for (KyrSubdIntersectionVertex* v : {first, second}) {
                v->Isolate();
                KyrSubdOccurence* dead = v;
                KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
              }
            });
  vertices_.RemoveAllFrom(0);
}

// A free cutting confused with a limited one (here a reported one) is absorbed into it: the
// limited one takes its bounding links and its multi-confused state, and the free one leaves the
// output. A free cutting of another model vertex, apart from every limited one, stays in the
// output, untouched.
TEST_F(KyrSubdAbsorbOnEdgeTest, AbsorbRedondantCutting_AFreeCuttingGoesIntoTheLimitedOne) {
  struct Row {
    const char* name;
    double freeAt;
    bool absorbed;
  };
  for (const Row& row : {Row{"confused", 0.5004, true}, Row{"apart", 0.75, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex freeEnd(1);
    InSession({true, true, true}, edgeArray_, vertices_, garbage_, [&](KyrSubdParameters*) {
      NewClass();
      KyrSubdIntersectionVertex* limited = Cutting(edges_.edge, 0.5);
      KyrSubdIntersectionVertex* report = Cutting(other_.edge, 0.5);
      limited->MergeReportRings(report);
      if (!row.absorbed) NewClass();
      KyrSubdIntersectionVertex* free = Cutting(edges_.edge, row.freeAt);
      free->LinkBoundingVertex(&freeEnd);
      free->SetMultiConfused(KyrSubdBooleanTrue);
      KyrSubdArrayIntersectionVertexP out;
      edges_.edge.AbsorbRedondantCutting(nullptr, &out, nullptr);
      EXPECT_EQ(KyrSubdOccurence::IsLive(free), !row.absorbed);
      EXPECT_EQ(out.GetCount(), row.absorbed ? 0 : 1);
      EXPECT_EQ(edges_.edge.GetLowerDimContentsCount(), row.absorbed ? 1 : 2);
      EXPECT_EQ(limited->GetBoundingLink(1) == &freeEnd, row.absorbed);
      EXPECT_EQ(limited->GetMultiConfused() == KyrSubdBooleanTrue, row.absorbed);
      EXPECT_EQ(limited->GetReport(), report);
      std::vector<KyrSubdIntersectionVertex*> left = {limited, report};
      if (!row.absorbed) left.push_back(free);
      for (KyrSubdIntersectionVertex* v : left) {
        v->Isolate();
        KyrSubdOccurence* dead = v;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    });
    vertices_.RemoveAllFrom(0);
  }
}

// Along a wire's edge, the limited cutting that absorbs a free one also takes its partner on the
// other operand (its InterLink), which would otherwise lose its last tie to the wire when the
// free one goes; along an edge of no wire the partner is let go, as before.
TEST_F(KyrSubdAbsorbOnEdgeTest, AbsorbRedondantCutting_AlongAWireTheLimitedOneTakesThePartner) {
  for (bool inWire : {true, false}) {
    SCOPED_TRACE(inWire ? "in a wire" : "in no wire");
    KyrVqWire* wire = inWire ? brep_.Body()->CreateWireInContainer() : nullptr;
    edges_.edge.SetEdgeDomain(wire);
    InSession({true, true, true}, edgeArray_, vertices_, garbage_, [&](KyrSubdParameters*) {
      NewClass();
      KyrSubdIntersectionVertex* limited = Cutting(edges_.edge, 0.5);
      KyrSubdIntersectionVertex* report = Cutting(other_.edge, 0.5);
      limited->MergeReportRings(report);
      KyrSubdIntersectionVertex* free = Cutting(edges_.edge, 0.5004);
      auto* partner = new KyrSubdIntersectionVertex;  // the free cutting's twin on a face
      free->SetInterLink(partner);
      partner->SetInterLink(free);
      KyrSubdArrayIntersectionVertexP out;
      edges_.edge.AbsorbRedondantCutting(nullptr, &out, nullptr);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(free));
      EXPECT_EQ(out.GetCount(), 0);
      EXPECT_EQ(limited->GetInterLink(), inWire ? partner : nullptr);
      EXPECT_EQ(partner->GetInterLink(), inWire ? limited : nullptr);
      EXPECT_EQ(limited->GetReport(), report);
      limited->SetInterLink(nullptr);
      partner->SetInterLink(nullptr);
      for (KyrSubdIntersectionVertex* v : {limited, report, partner}) {
        v->Isolate();
        KyrSubdOccurence* dead = v;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    });
    edges_.edge.SetEdgeDomain(nullptr);
    vertices_.RemoveAllFrom(0);
  }
}

// Before the second report, of two confused cuttings exactly one in a ring, the first along the
// edge absorbs the second (joining its ring first when only the second has one); two ringed
// cuttings, or two without rings, are left alone.
TEST_F(KyrSubdAbsorbOnEdgeTest, SecondReport_OnlyACuttingOutsideAnyRingAbsorbs) {
  struct Row {
    const char* name;
    bool firstRinged, secondRinged;
    bool absorbed;
  };
  for (const Row& row : {Row{"the second in a ring", false, true, true},
                         Row{"the first in a ring", true, false, true},
                         Row{"both in rings", true, true, false},
                         Row{"neither in a ring", false, false, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex secondEnd(1);
    InSession({true, true, true}, edgeArray_, vertices_, garbage_, [&](KyrSubdParameters* p) {
      p->_SortingMode = -1;  // reported cuttings count as free ones
      NewClass();
      KyrSubdIntersectionVertex* first = Cutting(edges_.edge, 0.5);
      KyrSubdIntersectionVertex* second = Cutting(edges_.edge, 0.5004);
      KyrSubdIntersectionVertex* firstReport = Cutting(other_.edge, 0.5);
      KyrSubdIntersectionVertex* secondReport = Cutting(other_.edge, 0.25);
      if (row.firstRinged) first->MergeReportRings(firstReport);
      if (row.secondRinged) second->MergeReportRings(secondReport);
      second->LinkBoundingVertex(&secondEnd);
      edges_.edge.AbsorbRedondantCuttingForSecondReport();
      EXPECT_EQ(KyrSubdOccurence::IsLive(second), !row.absorbed);
      EXPECT_EQ(edges_.edge.GetLowerDimContentsCount(), row.absorbed ? 1 : 2);
      if (row.absorbed) {
        // The ring lost the absorbed vertex only.
        KyrSubdIntersectionVertex* ring = row.secondRinged ? secondReport : firstReport;
        EXPECT_EQ(first->GetReport(), ring);
        EXPECT_EQ(ring->GetReport(), first);
        EXPECT_EQ(first->GetBoundingLink(1), &secondEnd);
        EXPECT_EQ(secondEnd.GetTwinData()->GetInter(), first);
      }
      std::vector<KyrSubdIntersectionVertex*> left = {first, firstReport, secondReport};
      if (!row.absorbed) left.push_back(second);
      for (KyrSubdIntersectionVertex* v : left) {
        v->Isolate();
        KyrSubdOccurence* dead = v;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    });
    vertices_.RemoveAllFrom(0);
  }
}

// ---- After a refused intersection -----------------------------------------------------------

// What an intersection placed on the boundaries of the occurrences it refused (the vertices at
// an edge's ends) is dissolved; the contents of the occurrences themselves stay.
TEST_F(KyrSubdAbsorbCuttingsTest, CleanContentsOfBoundaries_DissolvesWhatTheEndsHold) {
  EdgeWithEnds edge;
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdGarbageCollector garbage;
  InSession({true, true, true}, edges, vertices, garbage, [&](KyrSubdParameters*) {
    auto* atStart = new KyrSubdIntersectionVertex;
    auto* atEnd = new KyrSubdIntersectionVertex;
    auto* inside = new KyrSubdIntersectionVertex;
    edge.Place(*atStart, -1);
    edge.Place(*atEnd, 1);
    edge.Place(*inside, 3);
    KyrSubdArrayOccurenceP refused(1);
    refused.Add(&edge.edge);
    KyrSubdCleanContentsOfBoundaries(&refused);
    EXPECT_EQ(edge.start.GetIsoDimContentsCount(), 0);
    EXPECT_EQ(edge.end.GetIsoDimContentsCount(), 0);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(atStart));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(atEnd));
    ASSERT_EQ(edge.edge.GetLowerDimContentsCount(), 1);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(inside));

    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCleanContentsOfBoundaries(nullptr); }), kAbort);
    refused.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCleanContentsOfBoundaries(&refused); }), kAbort);
    inside->Isolate();
    KyrSubdOccurence* dead = inside;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
}
