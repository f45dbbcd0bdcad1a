// The boolean steps of a model edge on its subdivision edges: the gap between the curves they lie
// on, the merged curve and containment, the interior disconnection that matches the pieces of the
// edge with those of its leaders, the rings of reports of its confused edges, the dump rules and
// the end of cleaning.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanDebugOperator.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kInternal = 0x2000d;

// A subdivision edge that may change, cut by the test into `cuts + 1` pieces; each piece k
// joins `pieceClasses[k]` when given. It can pass for an intersection edge.
class CutPiece : public KyrSubdEdge {
 public:
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean IsIE() const override { return ie ? KyrSubdBooleanTrue : KyrSubdBooleanFalse; }
  KyrSubdOccurence* CloneSelf() override { return new CutPiece(); }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  void AdaptOriVsClass(KyrVqCell*) override {}
  KyrSubdBoolean RetrieveOriVsMaterial() override { return KyrSubdBooleanTrue; }
  void NewUpdatePOECS(KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*, KyrSubdBoolean flag) override {
    ++pointUpdates;
    lastUpdateFlag = flag;
  }
  void DisconnectBoundary(KyrSubdBoolean) override {}
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces, KyrSubdArrayConfusedEdgeP*,
                                       KyrSubdArrayArrayConfusedEdgePP*) override {
    for (int k = 0; k <= cuts; ++k) {
      auto* piece = new CutPiece();
      piece->SetOriVsClass(KyrSubdBooleanTrue);
      for (int side = 0; side < 2; ++side) {
        auto* bounding = new KyrSubdBoundingVertex();
        bounding->SetSupportPoint(point);
        if (side == 0)
          piece->LinkStart(bounding);
        else
          piece->LinkEnd(bounding);
      }
      if (k < static_cast<int>(pieceClasses.size())) pieceClasses[k]->LinkOccurence(piece);
      pieces.Add(piece);
    }
    return KyrSubdStatusReplaced;
  }

  int cuts = 0;
  bool ie = false;
  int pointUpdates = 0;
  KyrSubdBoolean lastUpdateFlag = KyrSubdBooleanUnset;
  KyrPointOnEdgeCurve* point = nullptr;
  std::vector<KyrVqEdge*> pieceClasses;
};

// An edge curve as far as the wire queries are concerned: it says it is one and names its wire.
// It lies in no edge domain, so that the end of the run destroys it with the edge's other
// occurrences.
class WireHeldEdge : public KyrSubdEdge {
 public:
  explicit WireHeldEdge(KyrVqWire* held) : wire(held) {}
  KyrSubdBoolean IsEC() const override { return KyrSubdBooleanTrue; }
  KyrVqWire* ReturnWire() override { return wire; }
  KyrVqEdgeDomain* RetrieveEdgeDomain() override { return nullptr; }
  KyrVqWire* wire;
};

// An intersection edge lying on a wall between two volumes: it lists both faces around it.
class WallIntersectionEdge : public KyrSubdIntersectionEdge {
 public:
  WallIntersectionEdge(KyrSubdFace* first, KyrSubdFace* second) : faces{first, second} {}
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* listed) override {
    if (listed)
      for (KyrSubdFace* face : faces) listed->Add(face);
    return faces[0];
  }
  KyrSubdFace* faces[2];
};

// An edge curve that records the curves its containment is asked about and refuses `refused`.
class RecordingCurve : public KyrEdgeCurve {
 public:
  using KyrEdgeCurve::KyrEdgeCurve;
  int ContainsCurve(KyrCurve* curve, KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                    KyrPointOnEdgeCurve* curveLow, KyrPointOnEdgeCurve*) const override {
    asked.push_back(curve);
    lows.push_back(curveLow);
    return curve == refused ? -1 : 1;
  }
  mutable std::vector<KyrCurve*> asked;
  mutable std::vector<KyrPointOnEdgeCurve*> lows;
  KyrCurve* refused = nullptr;
};

class KyrVqEdgeSubdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line_);
    edge_ = NewEdge(curve_);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    SetFactory(nullptr);
  }

  KyrVqEdge* NewEdge(KyrEdgeCurve* curve) {
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    if (!curve) return edge;
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex(),
                         1);
    edge->SetEndVertex(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex(), 1);
    edge->SetVerticesPointsOnEdgeCurve(Point(curve, 2.0), Point(curve, 7.0));
    return edge;
  }
  KyrPointOnEdgeCurve* Point(KyrEdgeCurve* curve, double t) {
    return factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(t), curve);
  }
  // A subdivision edge of `edge` on `support` between the edge's points, along the class.
  KyrSubdEdge* Use(KyrVqEdge* edge, KyrCurve* support, KyrPointOnEdgeCurve* start = nullptr,
                   KyrPointOnEdgeCurve* end = nullptr) {
    KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&a, &b);
    auto* use = new KyrSubdEdge();
    use->SetSupportCurve(support);
    auto* first = new KyrSubdBoundingVertex();
    first->SetSupportPoint(start ? start : a);
    use->LinkStart(first);
    auto* last = new KyrSubdBoundingVertex();
    last->SetSupportPoint(end ? end : b);
    use->LinkEnd(last);
    use->SetOriVsClass(KyrSubdBooleanTrue);
    edge->LinkOccurence(use);
    return use;
  }
  // A p-line on a plane lifted by `lift` above the edge's line: a member of the edge curve.
  KyrPLine* LiftedPLine(double lift) {
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, lift), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0));
    KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(10, 0));
    EXPECT_TRUE(curve_->AddCurve(pline, KyrMapX()));
    return pline;
  }
  // A confused edge of the edge on its line between its points.
  KyrSubdConfusedEdge* Zone() {
    KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
    edge_->GetVerticesPointsOnEdgeCurve(&a, &b);
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetSupportCurve(line_);
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      bounding->SetSupportPoint(side == 0 ? a : b);
      if (side == 0)
        zone->LinkStart(bounding);
      else
        zone->LinkEnd(bounding);
    }
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    edge_->LinkOccurence(zone);
    return zone;
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
};

// Gap -------------------------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, Gap_OneCurveIsZeroTwoCurvesAreMeasured) {
  // Curves that are none of the edge curve's, 1 and 2 away from it: a 0 shows nothing was
  // measured; two are measured by their distance to the edge curve.
  KyrLine* foreign = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  Use(edge_, foreign);
  Use(edge_, foreign);
  EXPECT_EQ(edge_->ComputeGap(0), 0.0) << "one distinct curve";
  EXPECT_EQ(edge_->ComputeGap(1), 0.0);
  KyrLine* other = factory_.CreateLine(KyrMathPoint(0, 2, 0), KyrMathPoint(10, 2, 0));
  Use(edge_, other);
  EXPECT_NEAR(edge_->ComputeGap(0), 2.0, 1e-12) << "two distinct curves go to the measure";
  edge_->ClearSubd();
}

TEST_F(KyrVqEdgeSubdTest, Gap_ModeOneAnswersTheSecondPass) {
  KyrPLine* pline = LiftedPLine(4e-4);
  Use(edge_, line_);
  Use(edge_, pline);
  KyrSubdArrayCurveP curves;
  curves.Add(line_);
  curves.Add(pline);
  KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&a, &b);
  KyrEdgeCurveQuality quality(&factory_, nullptr, curve_, a, b, 2, curves.Data());
  const double first = quality.ComputeGlobalMaxGap(nullptr, nullptr, 0.0);
  const double second = quality.ComputeGlobalMaxGap(nullptr, nullptr, 2.0 * first);
  EXPECT_NEAR(first, 4e-4, 1e-12);
  EXPECT_EQ(edge_->ComputeGap(0), first);
  EXPECT_EQ(edge_->ComputeGap(1), second);
  // The curve-set form measures what it is given, in one pass.
  EXPECT_EQ(edge_->ComputeGap(&curves, a, b), first);
  KyrSubdArrayCurveP one;
  one.Add(pline);
  EXPECT_EQ(edge_->ComputeGap(&one, a, b), 0.0);
  EXPECT_EQ(SubdCodeOf([&] { edge_->ComputeGap(&curves, nullptr, b); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { edge_->ComputeGap(nullptr, a, b); }), kInternal);
  edge_->ClearSubd();
}

TEST_F(KyrVqEdgeSubdTest, Gap_AnUnsetOrientationAgainstTheClassRaises) {
  Use(edge_, line_)->SetOriVsClass(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { edge_->ComputeGap(0); }), kInternal);
  edge_->ClearSubd();
}

// Merged curve and containment -------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, MergedCurve_RefusesAnOrientationOtherThanOneOrMinusOne) {
  KyrVqEdge* other = NewEdge(factory_.CreateEdgeCurve(line_));
  EXPECT_EQ(
      SubdCodeOf([&] { edge_->ComputeMergedCurve(other, KyrSubdBooleanUnset, 0.0, nullptr); }),
      kInternal);
  EXPECT_EQ(
      SubdCodeOf([&] { edge_->ComputeMergedCurve(nullptr, KyrSubdBooleanTrue, 0.0, nullptr); }),
      kInternal);
  // Without subdivision edges there is nothing to merge.
  EXPECT_EQ(SubdCodeOf([&] { edge_->ComputeMergedCurve(other, KyrSubdBooleanTrue, 0.0, nullptr); }),
            kInternal);
}

TEST_F(KyrVqEdgeSubdTest, Containment_AsksOncePerCurveAndStopsAtTheFirstRefusal) {
  auto* recording = new RecordingCurve(&factory_);
  ASSERT_TRUE(recording->AddCurve(line_));
  KyrVqEdge* container = NewEdge(recording);
  Use(container, line_);

  KyrPLine* pline = LiftedPLine(1e-4);
  KyrLine* excluded = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrPointOnEdgeCurve* early = Point(curve_, 3.0);
  KyrPointOnEdgeCurve* late = Point(curve_, 4.0);
  Use(edge_, line_, early, late);
  Use(edge_, excluded);
  Use(edge_, line_, late, early);
  Use(edge_, pline);

  EXPECT_EQ(container->GeometricallyContains(edge_, excluded), KyrSubdBooleanTrue);
  ASSERT_EQ(recording->asked, (std::vector<KyrCurve*>{line_, pline}));
  EXPECT_EQ(recording->lows[0], early) << "the first edge on the curve gives the points";

  recording->asked.clear();
  recording->refused = line_;
  EXPECT_EQ(container->GeometricallyContains(edge_, excluded), KyrSubdBooleanFalse);
  EXPECT_EQ(recording->asked.size(), 1u);

  // Every curve excluded: TRUE without a question.
  KyrVqEdge* onExcluded = NewEdge(factory_.CreateEdgeCurve(line_));
  Use(onExcluded, excluded);
  recording->asked.clear();
  EXPECT_EQ(container->GeometricallyContains(onExcluded, excluded), KyrSubdBooleanTrue);
  EXPECT_TRUE(recording->asked.empty());
  EXPECT_TRUE(NoOwedMemberMet());
  edge_->ClearSubd();
  container->ClearSubd();
  onExcluded->ClearSubd();
}

// An engine edge that joined a model edge on points of its edge curve, but kept a curve that is
// none of the edge curve's curves (a line along the axis, made apart): the edge curve's own
// answer refuses it, and the model edge is contained when that curve lies along the edge curve
// within the resolution, between points inside the container's stretch [2, 7].
TEST_F(KyrVqEdgeSubdTest, Containment_ACurveOfNoneOfItsCurvesLyingAlongTheStretch) {
  KyrVqEdge* container = NewEdge(curve_);
  Use(container, line_);
  KyrLine* along = factory_.CreateLine(KyrMathPoint(-5, 0, 0), KyrMathPoint(15, 0, 0));
  KyrLine* aside = factory_.CreateLine(KyrMathPoint(-5, 1e-2, 0), KyrMathPoint(15, 1e-2, 0));
  KyrEdgeCurve* elsewhere =
      factory_.CreateEdgeCurve(factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0)));
  struct Row {
    const char* name;
    KyrCurve* support;
    KyrPointOnEdgeCurve *start, *end;
    KyrSubdBoolean expected;
  } rows[] = {
      {"along, inside the stretch", along, Point(curve_, 3.0), Point(curve_, 5.0),
       KyrSubdBooleanTrue},
      {"along, over the whole stretch backwards", along, Point(curve_, 7.0), Point(curve_, 2.0),
       KyrSubdBooleanTrue},
      {"1e-2 aside", aside, Point(curve_, 3.0), Point(curve_, 5.0), KyrSubdBooleanFalse},
      {"along, beyond the stretch", along, Point(curve_, 1.0), Point(curve_, 5.0),
       KyrSubdBooleanFalse},
      {"along, on points of another edge curve", along, Point(elsewhere, 3.0),
       Point(elsewhere, 5.0), KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_FALSE(curve_->HasCurve(row.support));
    KyrVqEdge* moved = NewEdge(factory_.CreateEdgeCurve(line_));
    Use(moved, row.support, row.start, row.end);
    EXPECT_EQ(container->GeometricallyContains(moved, nullptr), row.expected);
    moved->ClearSubd();
  }
  EXPECT_TRUE(NoOwedMemberMet());
  container->ClearSubd();
}

// Disconnection ---------------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, DisconnectInterior_OutsideASessionDoesNothingAfterANullReport) {
  auto* edge = new CutPiece();
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  edge->cuts = 2;
  edge_->LinkOccurence(edge);
  KyrSubdArrayEdgeP leaders;
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(edge_->DisconnectInterior(edge, &leaders, &pieces), KyrSubdStatusUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(pieces.GetCount(), 0);
  edge_->ClearSubd();
}

struct PairingCase {
  const char* name;
  KyrSubdBoolean leaderOrientation;
  int cuts;
};
void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEdgeSubdPairingTest : public KyrVqEdgeSubdTest,
                                 public ::testing::WithParamInterface<PairingCase> {};

// n cuttings give n + 1 pieces, each in the class of the leader piece it matches: in order for a
// leader along the edge, reversed for an opposed one; the homogenisation array then holds those
// leader pieces in place of the leader.
TEST_P(KyrVqEdgeSubdPairingTest, PiecesJoinTheClassesOfTheMatchingLeaderPieces) {
  const PairingCase& c = GetParam();
  auto* edge = new CutPiece();
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  edge->cuts = c.cuts;
  edge_->LinkOccurence(edge);
  auto* leader = new CutPiece();
  leader->SetOriVsClass(c.leaderOrientation);
  leader->cuts = c.cuts;
  leader->ie = true;
  edge_->LinkOccurence(leader);
  std::vector<KyrVqEdge*> classes;
  for (int k = 0; k <= c.cuts; ++k)
    classes.push_back(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
  leader->pieceClasses = classes;
  KyrPointOnEdgeCurve* point = Point(curve_, 3.0);
  edge->point = point;
  leader->point = point;

  KyrSubdArrayOccurenceP homogenization;
  KyrSubdOccurence* bystander = new KyrSubdEdge();
  homogenization.Add(bystander);
  homogenization.Add(leader);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  // The model edge is held while its cut occurrences go, so that it can be read after them.
  edge_->AddRef();
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_CurrentHomogenizationArray = &homogenization;
    KyrSubdArrayEdgeP leaders;
    leaders.Add(leader);
    status = edge_->DisconnectInterior(edge, &leaders, &pieces);
    KyrSubdSession::GetParameters()->_CurrentHomogenizationArray = nullptr;

    ASSERT_EQ(pieces.GetCount(), c.cuts + 1);
    EXPECT_EQ(edge_->GetSubdEdges().Find(leader), -1) << "the cut leader is isolated";
    ASSERT_EQ(homogenization.GetCount(), c.cuts + 2);
    EXPECT_EQ(homogenization[0], bystander);
    for (int k = 0; k <= c.cuts; ++k) {
      const int match = c.leaderOrientation == KyrSubdBooleanTrue ? k : c.cuts - k;
      auto* piece = static_cast<KyrSubdEdge*>(pieces[k]);
      EXPECT_EQ(piece->GetClass(), classes[match]) << "piece " << k;
      EXPECT_EQ(piece->GetOriVsClass(), c.leaderOrientation) << "piece " << k;
      auto* leaderPiece = static_cast<KyrSubdEdge*>(homogenization[k + 1]);
      EXPECT_EQ(leaderPiece->GetClass(), classes[match]) << "array slot " << k + 1;
      EXPECT_GT(static_cast<CutPiece*>(pieces[k])->pointUpdates, 0) << "piece " << k;
    }
    for (int k = 0; k < pieces.GetCount(); ++k) pieces[k]->IsolateAndDelete();
    for (int k = 1; k < homogenization.GetCount(); ++k) homogenization[k]->IsolateAndDelete();
    KyrSubdOccurence* own = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
  });
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  EXPECT_EQ(edge_->GetSubdEdgesCount(), 0) << "the cut edge was isolated";
  edge_->Release();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(bystander);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqEdgeSubdPairingTest,
                         ::testing::Values(PairingCase{"AlongTwoCuts", KyrSubdBooleanTrue, 2},
                                           PairingCase{"OpposedTwoCuts", KyrSubdBooleanFalse, 2},
                                           PairingCase{"OpposedOneCut", KyrSubdBooleanFalse, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The pieces a cut leader left in the classes of its pieces (a class goes with its last one).
void ReleaseLeaderPieces(const std::vector<KyrVqEdge*>& classes) {
  for (KyrVqEdge* model : classes) {
    model->AddRef();
    while (model->GetSubdEdgesCount() > 0) model->GetSubdEdges()[0]->IsolateAndDelete();
    model->Release();
  }
}

// A confusion zone that cuts itself into `cuts + 1` pieces and lists itself among the confused
// edges it disconnected, with an empty array of confused pieces; like the engine's zones of a
// report ring, it refuses to be cut without both arrays to hand them to.
class CutZone : public KyrSubdConfusedEdge {
 public:
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                       KyrSubdArrayConfusedEdgeP* confused,
                                       KyrSubdArrayArrayConfusedEdgePP* confusedArrays) override {
    if (!confused || !confusedArrays) KyrSubdBlockThrowInternalError();
    for (int k = 0; k <= cuts; ++k) {
      auto* piece = new CutPiece();
      piece->SetOriVsClass(KyrSubdBooleanTrue);
      piece->LinkStart(new KyrSubdBoundingVertex());
      piece->LinkEnd(new KyrSubdBoundingVertex());
      if (k < static_cast<int>(pieceClasses.size())) pieceClasses[k]->LinkOccurence(piece);
      pieces.Add(piece);
    }
    if (listSelf) {
      confused->Add(this);
      confusedArrays->Add(new KyrSubdArrayConfusedEdgeP());
    }
    return KyrSubdStatusReplaced;
  }
  int cuts = 1;
  bool listSelf = true;  // whether it counts itself among the confused edges it disconnected
  std::vector<KyrVqEdge*> pieceClasses;
};

}  // namespace

// Without leaders only the edge is cut. A plain edge that disconnected no confused edge is
// isolated before its pieces are handled; a zone listed among its own disconnected confused
// edges is isolated at the end, and the rebuilding of the rings does not collect it: the edge
// stays the caller's either way.
TEST_F(KyrVqEdgeSubdTest, DisconnectInterior_NoLeadersCutsOnlyTheEdgeWhichTheCallerKeeps) {
  // The model edge is held while its cut occurrences go, so that it serves both rows.
  edge_->AddRef();
  for (const bool zone : {false, true}) {
    SCOPED_TRACE(zone ? "ZoneAmongItsConfusedEdges" : "PlainEdge");
    KyrSubdEdge* edge = nullptr;
    if (zone) {
      edge = new CutZone();
    } else {
      auto* plain = new CutPiece();
      plain->cuts = 1;
      edge = plain;
    }
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge_->LinkOccurence(edge);
    KyrSubdArrayOccurenceP pieces;
    KyrSubdStatus status = KyrSubdStatusUnset;
    RunInConfiguredSession([&] {
      KyrSubdArrayEdgeP leaders;
      status = edge_->DisconnectInterior(edge, &leaders, &pieces);
      EXPECT_TRUE(KyrSubdOccurence::IsLive(edge)) << "not collected";
      EXPECT_EQ(edge->GetClass(), nullptr) << "isolated";
      for (int k = 0; k < pieces.GetCount(); ++k) pieces[k]->IsolateAndDelete();
      KyrSubdOccurence* own = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
    });
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_EQ(pieces.GetCount(), 2);
    EXPECT_EQ(edge_->GetSubdEdgesCount(), 0) << "the cut edge is isolated";
  }
  edge_->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// A cut edge whose pieces run along `support` between ends of the classes given, piece k from
// `ends[k].first` to `ends[k].second`, all at one point: each piece is degenerated.
class DegeneratePiece : public CutPiece {
 public:
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces, KyrSubdArrayConfusedEdgeP* c,
                                       KyrSubdArrayArrayConfusedEdgePP* a) override {
    const KyrSubdStatus status = CutPiece::EdgeDisconnectInterior(pieces, c, a);
    for (int k = 0; k < pieces.GetCount(); ++k) {
      auto* piece = static_cast<KyrSubdEdge*>(pieces[k]);
      piece->SetSupportCurve(support);
      ends[k].first->LinkOccurence(piece->GetStart());
      ends[k].second->LinkOccurence(piece->GetEnd());
    }
    return status;
  }
  KyrCurve* support = nullptr;
  std::vector<std::pair<KyrVqVertex*, KyrVqVertex*>> ends;
};

}  // namespace

// The pieces of the cut edge that shrink to a point merge their two model vertices, from the
// level that destroys useless vertices on and when the edge gave more than one piece; a piece
// on one model vertex is never measured (the measure refuses it), and frozen vertices stay apart.
TEST_F(KyrVqEdgeSubdTest, DisconnectInterior_DegeneratedPiecesMergeTheirVertices) {
  struct Row {
    const char* name;
    int cuts;
    bool oneVertex;
    bool frozen;
    int level;
    bool merged;
  };
  const Row rows[] = {
      {"TwoPieces", 1, false, false, -1, true},
      {"OnePiece", 0, false, false, -1, false},
      {"OnOneVertex", 1, true, false, -1, false},
      {"Frozen", 1, false, true, -1, false},
      {"BelowTheLevel", 1, false, false, KyrOrxVersionLevel_DestroyUselessIV - 1, false},
  };
  edge_->AddRef();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* edge = new DegeneratePiece();
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->cuts = row.cuts;
    edge->support = line_;
    edge->point = Point(curve_, 3.0);
    edge_->LinkOccurence(edge);
    auto vertex = [&] {
      return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    };
    KyrVqVertex* first = vertex();
    KyrVqVertex* second = row.oneVertex ? first : vertex();
    for (int k = 0; k <= row.cuts; ++k) edge->ends.emplace_back(first, k == 0 ? second : first);
    if (row.frozen) second->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdArrayOccurenceP pieces;
    RunInConfiguredSession(
        [&] {
          KyrSubdArrayEdgeP leaders;
          EXPECT_EQ(edge_->DisconnectInterior(edge, &leaders, &pieces), KyrSubdStatusReplaced);
          ASSERT_EQ(pieces.GetCount(), row.cuts + 1);
          auto* piece = static_cast<KyrSubdEdge*>(pieces[0]);
          EXPECT_EQ(piece->GetEnd()->GetClass() == first, row.merged || row.oneVertex);
          for (int k = 0; k < pieces.GetCount(); ++k) pieces[k]->IsolateAndDelete();
          KyrSubdOccurence* own = edge;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
        },
        row.level);
    if (row.frozen) second->ClearStateBits(KyrOrxObject::kFrozen1);
  }
  edge_->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused leader is cut with the edge; the disconnection disposes of it only when it reports
// to no other confused edge: one that still has a report stays alive for its ring.
TEST_F(KyrVqEdgeSubdTest, DisconnectInterior_AConfusedLeaderWithAReportStaysAlive) {
  edge_->AddRef();
  for (const bool reported : {false, true}) {
    SCOPED_TRACE(reported ? "WithAReport" : "WithoutReport");
    auto* edge = new CutPiece();
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->cuts = 1;
    edge->point = Point(curve_, 3.0);
    edge_->LinkOccurence(edge);
    auto* leader = new CutZone();
    leader->SetOriVsClass(KyrSubdBooleanTrue);
    leader->listSelf = false;
    for (int k = 0; k < 2; ++k)
      leader->pieceClasses.push_back(
          KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    const std::vector<KyrVqEdge*> classes = leader->pieceClasses;
    edge_->LinkOccurence(leader);
    KyrSubdConfusedEdge* report = reported ? Zone() : nullptr;
    if (report) leader->SetReport(report);
    KyrSubdArrayOccurenceP pieces;
    RunInConfiguredSession([&] {
      KyrSubdArrayEdgeP leaders;
      leaders.Add(leader);
      EXPECT_EQ(edge_->DisconnectInterior(edge, &leaders, &pieces), KyrSubdStatusReplaced);
      ASSERT_EQ(pieces.GetCount(), 2);
      // A disposed leader leaves its class; one that stays keeps its place there.
      EXPECT_EQ(edge_->GetSubdEdges().Find(leader) >= 0, reported);
      for (int k = 0; k < pieces.GetCount(); ++k) pieces[k]->IsolateAndDelete();
      ReleaseLeaderPieces(classes);
      KyrSubdOccurence* own = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
      if (reported) {
        leader->SetReport(nullptr);
        leader->IsolateAndDelete();
      }
    });
    if (report) report->IsolateAndDelete();
  }
  edge_->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// For a leader whose orientation against the class is unset nothing says which of its pieces
// goes with which piece of the edge: the cut stops with the engine's internal error before the
// leader is cut.
// The edge, cut and isolated, goes to the garbage collector; the leader stays in its class.
TEST_F(KyrVqEdgeSubdTest, DisconnectInterior_ALeaderOfUnsetOrientationCannotBePaired) {
  auto* edge = new CutPiece();
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  edge->cuts = 1;
  edge->point = Point(curve_, 3.0);
  edge_->LinkOccurence(edge);
  auto* leader = new CutPiece();
  leader->SetOriVsClass(KyrSubdBooleanUnset);
  leader->cuts = 1;
  leader->point = edge->point;
  edge_->LinkOccurence(leader);
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(SubdCodeOf([&] {
              RunInConfiguredSession([&] {
                KyrSubdArrayEdgeP leaders;
                leaders.Add(leader);
                edge_->DisconnectInterior(edge, &leaders, &pieces);
              });
            }),
            kInternal);
  EXPECT_EQ(pieces.GetCount(), 2) << "the edge was cut before the pairing";
  EXPECT_EQ(edge_->GetSubdEdges().Find(leader), 0) << "the leader was not cut";
  EXPECT_EQ(edge_->GetSubdEdgesCount(), 1) << "the edge left its class";
  for (int k = 0; k < pieces.GetCount(); ++k) pieces[k]->IsolateAndDelete();
  edge_->ClearSubd();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The pieces matched to a leader's take their points on edge curve again, propagating the
// update from the level of "Boolean_UpdatePOECOnIV" on and not below it.
TEST_F(KyrVqEdgeSubdTest, DisconnectInterior_PiecesUpdateTheirPointsByLevel) {
  struct Row {
    const char* name;
    int level;
    KyrSubdBoolean flag;
  };
  const Row rows[] = {
      {"NewestLevel", -1, KyrSubdBooleanTrue},
      {"BelowTheUpdateLevel", KyrOrxVersionLevel_Boolean_UpdatePOECOnIV - 1, KyrSubdBooleanFalse},
  };
  edge_->AddRef();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* edge = new CutPiece();
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->cuts = 1;
    edge->point = Point(curve_, 3.0);
    edge_->LinkOccurence(edge);
    auto* leader = new CutPiece();
    leader->SetOriVsClass(KyrSubdBooleanTrue);
    leader->cuts = 1;
    leader->ie = true;
    leader->point = edge->point;
    for (int k = 0; k < 2; ++k)
      leader->pieceClasses.push_back(
          KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    const std::vector<KyrVqEdge*> classes = leader->pieceClasses;
    edge_->LinkOccurence(leader);
    KyrSubdArrayOccurenceP pieces;
    RunInConfiguredSession(
        [&] {
          KyrSubdArrayEdgeP leaders;
          leaders.Add(leader);
          EXPECT_EQ(edge_->DisconnectInterior(edge, &leaders, &pieces), KyrSubdStatusReplaced);
          ASSERT_EQ(pieces.GetCount(), 2);
          for (int k = 0; k < pieces.GetCount(); ++k) {
            auto* piece = static_cast<CutPiece*>(pieces[k]);
            EXPECT_GT(piece->pointUpdates, 0) << k;
            EXPECT_EQ(piece->lastUpdateFlag, row.flag) << k;
          }
          for (int k = 0; k < pieces.GetCount(); ++k) pieces[k]->IsolateAndDelete();
          ReleaseLeaderPieces(classes);
          KyrSubdOccurence* own = edge;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
        },
        row.level);
  }
  edge_->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Report rings ----------------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, ReportRings_TwoRingsFailInCheckModeAndJoinInRepairMode) {
  KyrSubdConfusedEdge* a = Zone();
  KyrSubdConfusedEdge* b = Zone();
  KyrSubdConfusedEdge* c = Zone();
  KyrSubdConfusedEdge* d = Zone();
  KyrSubdConfusedEdge::MergeConfusionRings(a, b);
  KyrSubdConfusedEdge::MergeConfusionRings(c, d);

  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(SubdCodeOf([&] { edge_->CheckReportCycle(KyrSubdBooleanFalse); }), kInternal);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "****************** WARNING MULTIPLE CYCLE ******************\n"),
            std::string::npos);
  EXPECT_EQ(a->IsInReportRing(c), KyrSubdBooleanFalse) << "check mode changes nothing";
  EXPECT_EQ(SubdCodeOf([&] { edge_->CheckReportCycle(KyrSubdBooleanUnset); }), kInternal);

  // Repair mode marks the representatives multi-confused first: these bare zones (no limit
  // vertices, no container) refuse the mark.
  EXPECT_EQ(SubdCodeOf([&] {
              RunInConfiguredSession([&] { edge_->CheckReportCycle(KyrSubdBooleanTrue); });
            }),
            kInternal);
  edge_->ClearSubd();
}

// In repair mode two rings of zones lying on a border are both marked multi-confused, and the
// first representative then takes the other ring into its own.
TEST_F(KyrVqEdgeSubdTest, ReportRings_TwoRingsOfZonesOnABorderJoinInRepairMode) {
  KyrSubdEdgeCurve border;
  std::vector<KyrSubdConfusedEdge*> zones;
  for (int i = 0; i < 4; ++i) {
    zones.push_back(Zone());
    border.LinkIsoDimContent(zones.back(), 0);
  }
  KyrSubdConfusedEdge::MergeConfusionRings(zones[0], zones[1]);
  KyrSubdConfusedEdge::MergeConfusionRings(zones[2], zones[3]);
  ASSERT_EQ(zones[0]->IsInReportRing(zones[2]), KyrSubdBooleanFalse);
  ForgetOwedMembersMet();
  RunInConfiguredSession([&] { edge_->CheckReportCycle(KyrSubdBooleanTrue); });
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdConfusedEdge* zone : zones) EXPECT_EQ(zone->GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(zones[0]->IsInReportRing(zones[2]), KyrSubdBooleanTrue);
  EXPECT_EQ(zones[1]->IsInReportRing(zones[3]), KyrSubdBooleanTrue);
  for (KyrSubdConfusedEdge* zone : zones) border.UnlinkIsoDimContent(zone, 0);
  edge_->ClearSubd();
}

TEST_F(KyrVqEdgeSubdTest, ReportRings_OneRingIsLeftAsItIs) {
  KyrSubdConfusedEdge* a = Zone();
  KyrSubdConfusedEdge* b = Zone();
  KyrSubdConfusedEdge::MergeConfusionRings(a, b);
  RunInConfiguredSession([&] { edge_->CheckReportCycle(KyrSubdBooleanTrue); });
  EXPECT_NE(a->GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(a->GetReport(), b);
  EXPECT_EQ(b->GetReport(), a);
  EXPECT_EQ(SubdCodeOf([&] { edge_->CheckReportCycle(KyrSubdBooleanFalse); }), 0u);
  edge_->ClearSubd();
}

// Dump ------------------------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, Dump_NoCurveUnderTheEdgeIsKO) {
  KyrVqEdge* bare = NewEdge(nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(bare->SubdDump(0), 1);
  const std::string& text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("No Curve Under VqEdge\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" => 0 Edges ***** KO ***** "), std::string::npos) << text;
}

// The debug operator's edge dump answers the model edge's dump and ends the line.
TEST_F(KyrVqEdgeSubdTest, DebugOperator_DumpsAnEdgeAndEndsTheLine) {
  KyrVqEdge* bare = NewEdge(nullptr);
  auto* itf = dynamic_cast<KyrEdge*>(KyrTestModel::Itf(bare));
  ASSERT_NE(itf, nullptr);
  KyrTopData data;
  KyrTopBooleanDebugOperator* debug = KyrCreateTopBooleanDebugOperator(&factory_, &data, nullptr);
  ASSERT_NE(debug, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(debug->DumpEdge(itf, 0), 1);
  const std::string& text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("No Curve Under VqEdge\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" => 0 Edges ***** KO ***** \n\n"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
  delete debug;
}

TEST_F(KyrVqEdgeSubdTest, Dump_TwoRingsWriteReportCycleKOAndTheDumpCompletes) {
  KyrSubdConfusedEdge* a = Zone();
  KyrSubdConfusedEdge* b = Zone();
  KyrSubdConfusedEdge* c = Zone();
  KyrSubdConfusedEdge* d = Zone();
  KyrSubdConfusedEdge::MergeConfusionRings(a, b);
  KyrSubdConfusedEdge::MergeConfusionRings(c, d);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(edge_->SubdDump(0), 1);
  const std::string& text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("ReportCycle KO\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" => 4 Edges ***** KO ***** "), std::string::npos) << text;
  edge_->ClearSubd();
}

struct StoredGapCase {
  const char* name;
  double stored;
  bool wrong;
};
void PrintTo(const StoredGapCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEdgeSubdGapDumpTest : public KyrVqEdgeSubdTest,
                                 public ::testing::WithParamInterface<StoredGapCase> {};

// Only a computed gap above the stored one by more than a hundredth of the resolution is wrong.
TEST_P(KyrVqEdgeSubdGapDumpTest, WrongGapStoredOnlyWhenTheComputedGapIsLarger) {
  const StoredGapCase& c = GetParam();
  KyrPLine* pline = LiftedPLine(4e-4);
  Use(edge_, line_);
  Use(edge_, pline);
  curve_->SetGap(c.stored);
  KyrOrxOutput::RedirectStandardToStrings(true);
  edge_->SubdDump(0);
  const std::string& text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.find("Wrong Gap Stored - StoredGap=") != std::string::npos, c.wrong) << text;
  EXPECT_NE(text.find("StoredGap="), std::string::npos) << text;
  EXPECT_NE(text.find(" ComputedGap="), std::string::npos) << text;
  edge_->ClearSubd();
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqEdgeSubdGapDumpTest,
                         ::testing::Values(StoredGapCase{"NoneStored", 0.0, true},
                                           StoredGapCase{"StoredAsComputed", 4e-4, false},
                                           StoredGapCase{"StoredLarger", 1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Coherence -------------------------------------------------------------------------------------

struct CoherenceCase {
  const char* name;
  KyrSubdBoolean orientation;  // of the subdivision edge against the class
  bool swapped;                // its extremities stand for the edge's vertices the other way
  std::vector<std::string> messages;
};
void PrintTo(const CoherenceCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEdgeSubdCoherenceTest : public KyrVqEdgeSubdTest,
                                   public ::testing::WithParamInterface<CoherenceCase> {};

// A subdivision edge running against the edge (product -1) must start on the edge's end vertex.
TEST_P(KyrVqEdgeSubdCoherenceTest, ExtremitiesMustStandForTheEdgesVerticesInTheirSense) {
  const CoherenceCase& c = GetParam();
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge_->GetVerticesImpl(&start, &end);
  KyrSubdEdge* use = Use(edge_, line_);
  use->SetOriVsClass(c.orientation);
  const bool along = (c.orientation == KyrSubdBooleanTrue) != c.swapped;
  (along ? start : end)->LinkOccurence(use->GetStart());
  (along ? end : start)->LinkOccurence(use->GetEnd());

  KyrSubdCheckParameters parameters(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  edge_->_CheckCoherence(&parameters);
  std::vector<std::string> messages;
  KyrCheckDiagnosisList* list = parameters.GetDiagnosisList();
  ASSERT_NE(list, nullptr);
  list->InitDiagnosis();
  while (KyrCheckDiagnosis* diagnosis = list->NextDiagnosis())
    messages.push_back(diagnosis->GetSpecificMessage());
  const auto tag = [](KyrVqCell* cell) { return std::to_string(cell->GetTag()); };
  std::vector<std::string> expected;
  for (const std::string& m : c.messages) {
    std::string text = m;
    text.replace(text.find("{E}"), 3, tag(edge_));
    const size_t at = text.find("{V}");
    if (at != std::string::npos)
      text.replace(at, 3,
                   tag(text.find("Start") != std::string::npos ? (along ? start : end)
                                                               : (along ? end : start)));
    expected.push_back(text);
  }
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(SubdCodeOf([&] { edge_->_CheckCoherence(nullptr); }), kInternal);
  use->SetOriVsClass(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { edge_->_CheckCoherence(&parameters); }), kInternal);
  edge_->ClearSubd();
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqEdgeSubdCoherenceTest,
                         ::testing::Values(CoherenceCase{"Along", KyrSubdBooleanTrue, false, {}},
                                           CoherenceCase{"Against", KyrSubdBooleanFalse, false, {}},
                                           CoherenceCase{"AlongSwapped",
                                                         KyrSubdBooleanTrue,
                                                         true,
                                                         {"Edge[{E}] corrupted on Start[{V}]",
                                                          "Edge[{E}] corrupted on End[{V}]"}},
                                           CoherenceCase{"AgainstSwapped",
                                                         KyrSubdBooleanFalse,
                                                         true,
                                                         {"Edge[{E}] corrupted on Start[{V}]",
                                                          "Edge[{E}] corrupted on End[{V}]"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqEdgeSubdTest, Coherence_AnEdgeWithoutVerticesIsDiagnosed) {
  KyrVqEdge* bare = NewEdge(nullptr);
  KyrSubdCheckParameters parameters(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  bare->_CheckCoherence(&parameters);
  KyrCheckDiagnosisList* list = parameters.GetDiagnosisList();
  ASSERT_NE(list, nullptr);
  list->InitDiagnosis();
  KyrCheckDiagnosis* diagnosis = list->NextDiagnosis();
  ASSERT_NE(diagnosis, nullptr);
  EXPECT_STREQ(diagnosis->GetSpecificMessage(), "Edge without start or end");
  EXPECT_EQ(list->NextDiagnosis(), nullptr);
}

// Reports and queries ---------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, ReportOnEdge_OutsideASessionRaisesAfterTheNullReport) {
  EXPECT_EQ(SubdCodeOf([&] { edge_->ReportOnEdge(nullptr); }), kInternal);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2) << "the null shell and the missing session";
}

// A cube edge is a pair of adjacent edge curves in its shell: their coupling runs with the
// missing list set for its time only, through the cuttings of the edges and of their bounding
// vertices, and leaves the uncut edge uncut.
TEST_F(KyrVqEdgeSubdTest, ReportOnEdge_ACubeEdgeCouplesItsPairInTheShell) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edge->GetOccurences().GetCount(), 2);
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    EXPECT_EQ(NotYetBuiltMember([&] { edge->ReportOnEdge(cube.shells[0]); }), "");
    EXPECT_EQ(parameters->_CurrentMissingList, nullptr);
    parameters->_CurrentShell = nullptr;
  });
  for (int i = 0; i < 2; ++i) EXPECT_EQ(edge->GetOccurences()[i]->GetLowerDimContentsCount(), 0);
}

// In a shell a model edge is either a pair of adjacent edge curves or a border of one edge curve
// (coupled on its one side); an edge with no edge curve in the shell is an engine error.
TEST_F(KyrVqEdgeSubdTest, ReportOnEdge_BorderOfAnOpenShellCouplesOnOneSide) {
  KyrTestBrep brep(factory_);
  KyrVqShell* open = brep.MakeOpenShell();  // the face x = 1 is missing
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  struct Row {
    const char* name;
    KyrVqEdge* edge;
    int edgeCurves;
    unsigned code;
  };
  const Row rows[] = {
      {"Border", brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), 1, 0},
      {"Manifold", brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 2, 0},
      {"NotInTheShell", other.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 2, kInternal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(row.edge->GetOccurences().GetCount(), row.edgeCurves);
    ForgetOwedMembersMet();
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      EXPECT_EQ(SubdCodeOf([&] { row.edge->ReportOnEdge(open); }), row.code);
      EXPECT_EQ(parameters->_CurrentMissingList, nullptr);
      parameters->_CurrentShell = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    for (int i = 0; i < row.edgeCurves; ++i)
      EXPECT_EQ(row.edge->GetOccurences()[i]->GetLowerDimContentsCount(), 0);
  }
}

// The touched state of a model edge is recomputed from its edge curves: an old mark goes when
// none of them is touched, and comes back once one holds a cutting.
TEST_F(KyrVqEdgeSubdTest, CalculateTouched_FollowsTheEdgeCurves) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
  edge->SetTouched(true);
  edge->CalculateTouched();
  EXPECT_FALSE(edge->IsTouched());

  KyrSubdTest::Occurrence cutting("V", 0);
  KyrSubdEdge* second = edge->GetSubdEdges()[1];
  second->LinkLowerDimContent(&cutting, 0);
  edge->CalculateTouched();
  EXPECT_TRUE(edge->IsTouched());
  second->UnlinkLowerDimContent(&cutting, 0);
}

// Only edge curves held by loops are asked whether they need a report: the edges of a wire,
// whose edge curves are all held by the wire, answer FALSE without asking them.
TEST_F(KyrVqEdgeSubdTest, NeedReport_EdgesOfAWireAnswerFalse) {
  KyrTestBrep brep(factory_);
  brep.MakeWire();
  const KyrMathPoint corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KyrVqEdge* edge = brep.Edge(corners[i], corners[i + 1]);
    ASSERT_GT(edge->GetSubdEdgesCount(), 0);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(SubdCodeOf([&] { answer = edge->NeedReport(); }), 0u);
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
  }
}

TEST_F(KyrVqEdgeSubdTest, Queries_PlainSubdivisionEdgesAreNeitherBordersNorLeaders) {
  Use(edge_, line_);
  Zone();
  EXPECT_EQ(edge_->NeedReport(), KyrSubdBooleanFalse);
  EXPECT_FALSE(edge_->IsBoundaryOfSomeFace());
  EXPECT_EQ(edge_->RetrieveAWire(), nullptr);
  EXPECT_EQ(edge_->RetrieveCEOnBorder(nullptr), nullptr) << "the zone has no container";
  KyrSubdArrayOccurenceP skins;
  EXPECT_EQ(edge_->IsToSimplify(&skins), KyrSubdBooleanTrue) << "no edge curve";
  EXPECT_EQ(SubdCodeOf([&] { edge_->IsToSimplify(nullptr); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { edge_->GetEdgeInWire(nullptr); }), kInternal);
  // The leader search passes over the confused zone (it lies in an edge, never in a loop or a
  // wire) and asks the other engine edges of the class for their loop; the plain engine edge
  // offers no loop query, and the call is refused as illegal.
  EXPECT_EQ(SubdCodeOf([&] { edge_->RetrieveLeaderEdge(); }), 0x20002u);
  EXPECT_TRUE(NoOwedMemberMet());
  edge_->ClearSubd();
}

// Error body ------------------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, ErrorBody_TwoFirstEdgesInTheJournalLeaveNoCell) {
  KyrVqEdge* first = NewEdge(factory_.CreateEdgeCurve(line_));
  KyrVqEdge* second = NewEdge(factory_.CreateEdgeCurve(line_));
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject parents;
  parents.Append(first->GetInterface());
  parents.Append(second->GetInterface());
  journal.ReportCreation(parents, edge_->GetInterface());
  KyrBody* input = reinterpret_cast<KyrBody*>(&journal);
  EXPECT_EQ(edge_->BuildBodyForErrorFromOrigin(&journal, &factory_, nullptr, &input), nullptr);
  EXPECT_EQ(input, nullptr) << "the out input body is always reset";
  // Without factory no body is made either, whatever the cell.
  EXPECT_EQ(edge_->BuildBodyForErrorFromOrigin(nullptr, nullptr, nullptr, &input), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// End of cleaning -------------------------------------------------------------------------------

TEST_F(KyrVqEdgeSubdTest, EndCleaning_WithoutSubdivisionEdgesOnlyReleasesTheReference) {
  edge_->AddRef();
  const unsigned long before = edge_->GetRefCount();
  edge_->EndCleaning();
  EXPECT_EQ(edge_->GetRefCount(), before - 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqEdgeSubdTest, DegenerateSigns_EverySidePositionOfTheIntersectionEdgesIsBoundary) {
  auto* first = new KyrSubdIntersectionEdge();
  auto* second = new KyrSubdIntersectionEdge();
  first->SetSidePositions(1, -1, 2, 3);
  second->SetSidePositions(-1, -1, -1, -1);
  edge_->LinkOccurence(first);
  Use(edge_, line_);
  edge_->LinkOccurence(second);
  edge_->DegenerateSigns();
  for (KyrSubdIntersectionEdge* ie : {first, second}) {
    EXPECT_EQ(ie->GetBeforVsBefor(), 4);
    EXPECT_EQ(ie->GetBeforVsAfter(), 4);
    EXPECT_EQ(ie->GetAfterVsBefor(), 4);
    EXPECT_EQ(ie->GetAfterVsAfter(), 4);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  edge_->ClearSubd();
}

TEST_F(KyrVqEdgeSubdTest, EndCleaning_AnIntersectionEdgeInFirstPlaceIsDestroyed) {
  edge_->AddRef();  // the test's own hold
  const unsigned long base = edge_->GetRefCount();
  edge_->AddRef();  // the cleaning's
  auto* first = new KyrSubdIntersectionEdge();
  first->SetOriVsClass(KyrSubdBooleanTrue);
  edge_->LinkOccurence(first);
  ASSERT_EQ(edge_->GetSubdEdgesCount(), 1);
  RunInConfiguredSession([&] { edge_->EndCleaning(); });
  EXPECT_EQ(edge_->GetSubdEdgesCount(), 0);
  EXPECT_LT(edge_->GetRefCount(), base + 1) << "the cleaning let go of its reference";
  EXPECT_TRUE(NoOwedMemberMet());
  edge_->Release();
}

// A confused edge in first place goes with the end of cleaning like an intersection edge; an edge
// curve in first place stays with its edge.
TEST_F(KyrVqEdgeSubdTest, EndCleaning_AConfusedEdgeInFirstPlaceGoesAnEdgeCurveStays) {
  {
    SCOPED_TRACE("ConfusedEdge");
    // With its last occurrence the edge leaves its factory, which lets go of its reference: the
    // test holds the edge itself to look at it afterwards.
    edge_->AddRef();  // the test's own hold
    edge_->AddRef();  // the cleaning's
    Zone();
    ASSERT_EQ(edge_->GetSubdEdgesCount(), 1);
    RunInConfiguredSession([&] { edge_->EndCleaning(); });
    EXPECT_EQ(edge_->GetSubdEdgesCount(), 0);
    EXPECT_EQ(edge_->GetContainer(), nullptr);
    EXPECT_EQ(edge_->GetRefCount(), 1u) << "only the test's hold is left";
    edge_->Release();
  }
  {
    SCOPED_TRACE("EdgeCurve");
    KyrTestBrep brep(factory_);
    brep.MakeClosedCube();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
    KyrSubdEdge* first = edge->GetSubdEdges()[0];
    edge->AddRef();
    const unsigned long before = edge->GetRefCount();
    RunInConfiguredSession([&] { edge->EndCleaning(); });
    ASSERT_GE(edge->GetSubdEdgesCount(), 1);
    EXPECT_EQ(edge->GetSubdEdges()[0], first);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(first));
    EXPECT_EQ(edge->GetRefCount(), before - 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the confusion-limit option 1 a match without limit is kept only until a later one.
TEST_F(KyrVqEdgeSubdTest, IEInFace_FirstMatchOrLastWithoutConfusionLimit) {
  auto* face = new KyrSubdFace();
  auto* other = new KyrSubdFace();
  std::vector<KyrSubdIntersectionEdge*> ies;
  for (KyrSubdFace* container : {other, face, face}) {
    auto* ie = new KyrSubdIntersectionEdge();
    ie->SetOriVsClass(KyrSubdBooleanTrue);
    ie->SetContainerAndDimension(container, 1);
    edge_->LinkOccurence(ie);
    ies.push_back(ie);
  }
  EXPECT_EQ(edge_->RetrieveIEInFace(face, 1, 0), ies[1]);
  EXPECT_EQ(edge_->RetrieveIEInFace(face, 1, 1), ies[2]);
  EXPECT_EQ(edge_->RetrieveIEInFaces(face, nullptr), ies[1]);
  EXPECT_EQ(edge_->RetrieveIEInFaces(face, other), ies[0]);
  EXPECT_EQ(edge_->RetrieveLeaderEdgeInFace(other), ies[0]);
  KyrSubdArrayIntersectionEdgeP all;
  edge_->RetrieveIEs(&all);
  EXPECT_EQ(all.GetCount(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdIntersectionEdge* ie : ies) ie->SetContainerAndDimension(nullptr, 0);
  edge_->ClearSubd();
  delete face;
  delete other;
}

// With mode -1 an intersection edge on a wall between two volumes is matched on either face,
// from the level that knows such walls on; below it (no session: level 0) the engine refuses.
TEST_F(KyrVqEdgeSubdTest, IEInFace_AWallBetweenVolumesNeedsTheLevelThatKnowsIt) {
  auto* face = new KyrSubdFace();
  auto* other = new KyrSubdFace();
  auto* wall = new WallIntersectionEdge(other, face);
  wall->SetOriVsClass(KyrSubdBooleanTrue);
  edge_->LinkOccurence(wall);
  KyrSubdIntersectionEdge* found = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { found = edge_->RetrieveIEInFace(face, -1, 0); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { found = edge_->RetrieveIEInFace(face, 1, 0); }), 0u)
      << "without mode -1 the faces are not listed";
  EXPECT_EQ(found, nullptr);
  RunInConfiguredSession([&] {
    EXPECT_EQ(SubdCodeOf([&] { found = edge_->RetrieveIEInFace(face, -1, 0); }), 0u);
    EXPECT_EQ(found, wall);
  });
  edge_->ClearSubd();
  delete face;
  delete other;
}

// The wire queries over the edge curves: the only wire is null as soon as two wires differ, and
// one wire holding two subdivision edges of the edge is an engine error.
TEST_F(KyrVqEdgeSubdTest, Wires_TwoWiresHaveNoOnlyWireAndAWireHoldsOneEdge) {
  KyrTestBrep first(factory_);
  KyrTestBrep second(factory_);
  KyrVqWire* a = first.MakeWire();
  KyrVqWire* b = second.MakeWire();
  ASSERT_NE(a, b);
  struct Row {
    const char* name;
    std::vector<KyrVqWire*> wires;
    KyrVqWire* only;
    unsigned inWireCode;  // GetEdgeInWire(a)
  };
  const Row rows[] = {
      {"OneWire", {a}, a, 0},
      {"TwoWires", {a, b}, nullptr, 0},
      {"TwoWiresTheOtherFirst", {b, a}, nullptr, 0},
      {"TwiceTheSameWire", {a, a}, a, kInternal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdEdge*> held;
    for (KyrVqWire* wire : row.wires) {
      held.push_back(new WireHeldEdge(wire));
      held.back()->SetOriVsClass(KyrSubdBooleanTrue);
      edge_->LinkOccurence(held.back());
    }
    EXPECT_EQ(edge_->RetrieveOnlyWire(), row.only);
    KyrSubdEdge* inWire = nullptr;
    EXPECT_EQ(SubdCodeOf([&] { inWire = edge_->GetEdgeInWire(a); }), row.inWireCode);
    if (row.inWireCode == 0) {
      EXPECT_EQ(inWire, held[row.wires[0] == a ? 0 : 1]);
    }
    edge_->ClearSubd();
    EXPECT_EQ(edge_->GetRefCount(), 1u) << "the occurrences are gone with the references they held";
  }
}

// On a border without confused edges, a face of the edge without any content empties the result
// given in; faces whose contents are no cuttings add nothing and leave it as it was.
TEST_F(KyrVqEdgeSubdTest, CuttingsInIncident_AFaceWithoutContentsEmptiesTheResult) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
  KyrSubdOccurence* faces[2];
  for (int i = 0; i < 2; ++i) {
    faces[i] = static_cast<KyrSubdBoundingEdge*>(edge->GetSubdEdges()[i])->RetrieveFace();
    ASSERT_NE(faces[i], nullptr);
  }
  auto* border = static_cast<KyrSubdBoundingEdge*>(edge->GetSubdEdges()[0]);
  struct Row {
    const char* name;
    bool contents[2];
    int kept;
  };
  const Row rows[] = {
      {"NoFaceHasContents", {false, false}, 0},
      {"OnlyTheFirstFace", {true, false}, 0},
      {"OnlyTheSecondFace", {false, true}, 0},
      {"BothFacesHoldNoCutting", {true, true}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdTest::Occurrence first("V", 0), second("W", 0);  // one content per face
    KyrSubdOccurence* content[2] = {&first, &second};
    for (int i = 0; i < 2; ++i)
      if (row.contents[i]) faces[i]->LinkLowerDimContent(content[i], 0);
    auto* held = new KyrSubdIntersectionEdge();
    KyrSubdArrayIntersectionEdgeP result;
    result.Add(held);
    EXPECT_EQ(SubdCodeOf([&] { edge->RetrieveCuttingsInIncident(border, &result); }), 0u);
    EXPECT_EQ(result.GetCount(), row.kept);
    for (int i = 0; i < 2; ++i)
      if (row.contents[i]) faces[i]->UnlinkLowerDimContent(content[i], 0);
    delete held;
  }
  EXPECT_EQ(SubdCodeOf([&] { edge->RetrieveCuttingsInIncident(border, nullptr); }), kInternal);
}

// Only the confused edges whose container's edge is reported join the first one's ring.
TEST_F(KyrVqEdgeSubdTest, UpdateReportCycle_JoinsTheZonesOnReportedEdges) {
  KyrVqEdge* reported = NewEdge(factory_.CreateEdgeCurve(line_));
  KyrVqEdge* waiting = NewEdge(factory_.CreateEdgeCurve(line_));
  reported->SetReportDone(KyrSubdBooleanTrue);
  waiting->SetReportDone(KyrSubdBooleanFalse);
  std::vector<KyrSubdConfusedEdge*> zones;
  std::vector<KyrSubdEdge*> containers;
  for (KyrVqEdge* owner : {reported, waiting, reported}) {
    KyrSubdEdge* container = Use(owner, line_);
    KyrSubdConfusedEdge* zone = Zone();
    zone->SetContainer(container);
    zones.push_back(zone);
    containers.push_back(container);
  }
  edge_->UpdateReportCycle();
  EXPECT_EQ(zones[0]->IsInReportRing(zones[2]), KyrSubdBooleanTrue);
  EXPECT_EQ(zones[1]->GetReport(), nullptr) << "its edge is not reported";
  EXPECT_EQ(zones[0]->IsInReportRing(zones[1]), KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdConfusedEdge* zone : zones) zone->ResetContainer();
  edge_->ClearSubd();
  reported->ClearSubd();
  waiting->ClearSubd();
}

}  // namespace
