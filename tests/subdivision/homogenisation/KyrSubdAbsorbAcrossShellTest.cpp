// The absorption of one confusion by another on one edge when both cuts have linked edges whose
// confusions lie along occurrences of one model edge: two unit cubes side by side, whose edge
// (1,0,0)-(1,1,0) has three edge curves (in the bottom faces of both cubes and in the shared
// face x = 1).

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The faces of the two cubes along the edge: the first cube's bottom, the shared face, the
// second cube's bottom.
constexpr int kFirstBottom = 0;
constexpr int kShared = 5;
constexpr int kSecondBottom = 6;

class KyrSubdAbsorbAcrossShellTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    model_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    carrier_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    carrierModel_ = ModelEdge();
    carrierModel_->LinkOccurence(carrier_);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : edges_) {
      edge->SetInter(nullptr);
      if (KyrSubdEdge* zone = edge->GetConfusedEdge()) zone->SetConfusedEdge(nullptr);
      edge->SetConfusedEdge(nullptr);
    }
    for (KyrSubdConfusedEdge* zone : zones_) zone->IsolateAndDelete();
    for (KyrSubdIntersectionEdge* edge : edges_) edge->IsolateAndDelete();
    ReleaseVertices();
    carrierModel_->RemoveOccurence(carrier_, 0);
    carrier_->IsolateAndDelete();
    SetFactory(nullptr);
  }

  // The edge curve of the model edge in face `face`.
  KyrSubdEdgeCurve* CurveIn(int face) {
    KyrSubdFace* engineFace = cubes_.faces[face]->GetSubdFace();
    for (int k = 0; k < model_->GetSubdEdgesCount(); ++k) {
      auto* curve = dynamic_cast<KyrSubdEdgeCurve*>(model_->GetSubdEdges()[k]);
      if (curve && curve->RetrieveFace() == engineFace) return curve;
    }
    ADD_FAILURE() << "no edge curve in face " << face;
    return nullptr;
  }
  // A confusion along `on` of model edge `cell` from `a` to `b` on the line.
  KyrSubdConfusedEdge* Zone(KyrSubdEdge* on, KyrVqEdge* cell, double a, double b) {
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    on->LinkIsoDimContent(zone, 0);
    cell->LinkOccurence(zone);
    zone->CreateLimitVertices(pline_, Vertex(carrier_, 7, a), Vertex(carrier_, 7, b),
                              KyrSubdBooleanTrue);
    zones_.push_back(zone);
    return zone;
  }
  // An intersection edge partnering `zone`.
  KyrSubdIntersectionEdge* Partner(KyrSubdConfusedEdge* zone) {
    auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    edges_.push_back(edge);
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    return edge;
  }
  static void Link(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b) {
    a->SetInter(b);
    b->SetInter(a);
  }
  static bool InOneRing(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge* b) {
    int steps = 0;
    for (KyrSubdConfusedEdge* m = a->GetReport(); m && steps < 20; m = m->GetReport(), ++steps)
      if (m == b) return true;
    return false;
  }

  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrVqEdge* model_ = nullptr;
  KyrSubdEdgeCurve* carrier_ = nullptr;
  KyrVqEdge* carrierModel_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

}  // namespace

// Two confusions K and D of one cut model edge on a carrier edge used once; their cuts' linked
// edges partner confusions cK and cD of one class, along the first cube's bottom and along the
// face `across`. The model edge along is not reported yet. cK and cD join one ring when the
// edges they lie along do not face each other across the first cube's shell, the carrier is
// its model edge's only occurrence and the level reaches the merge through face loops; a model
// edge already reported merges them whatever the faces. Otherwise cD, in no ring, is set aside
// on K (its partner links cut).
TEST_F(KyrSubdAbsorbAcrossShellTest, AbsorbIntoConfusedEdge_MergesTheConfusionsAcrossTheShell) {
  struct Row {
    const char* name;
    int across;             // the face of the edge curve cD lies along
    bool carrierUsedTwice;  // the carrier's model edge has a second occurrence
    int level;              // of the merge through face loops, 0 for the configuration's own
    short reportDone;       // of the model edge along
    bool merged;
  };
  const Row rows[] = {
      {"AcrossTheShell", kSecondBottom, false, 0, -1, true},
      {"FacingInTheShell", kShared, false, 0, -1, false},
      {"AlongTheSameEdge", kFirstBottom, false, 0, -1, false},
      {"CarrierUsedTwice", kSecondBottom, true, 0, -1, false},
      {"BelowTheLevel", kSecondBottom, false, KyrOrxVersionLevel_Compatible_Lucarne - 1, -1, false},
      {"FacingButReported", kShared, false, 0, 1, true},
  };
  // Three edge curves; the first bottom's faces the shared face's across the first cube's shell.
  ASSERT_EQ(model_->GetSubdEdgesCount(), 3);
  KyrVqDomain* highest = CurveIn(kFirstBottom)->GetHighestDomain();
  ASSERT_TRUE(highest && highest->CastToShell() == cubes_.shells[0]);
  ASSERT_EQ(CurveIn(kFirstBottom)->GetAdjacentEdge(cubes_.shells[0], 1), CurveIn(kShared));
  KyrVqEdge* cut = ModelEdge();
  KyrVqEdge* along = ModelEdge();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* k = Zone(carrier_, cut, 0.1, 0.3);
    KyrSubdConfusedEdge* d = Zone(carrier_, cut, 0.1, 0.3);
    KyrSubdIntersectionEdge* ieK = Partner(k);
    KyrSubdIntersectionEdge* ieD = Partner(d);
    KyrSubdConfusedEdge* cK = Zone(CurveIn(kFirstBottom), along, 0.1, 0.3);
    KyrSubdConfusedEdge* cD = Zone(CurveIn(row.across), along, 0.1, 0.3);
    KyrSubdIntersectionEdge* interK = Partner(cK);
    KyrSubdIntersectionEdge* interD = Partner(cD);
    Link(ieK, interK);
    Link(ieD, interD);
    KyrSubdEdgeCurve* second = nullptr;
    if (row.carrierUsedTwice) {
      second = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
      carrierModel_->LinkOccurence(second);
    }
    model_->SetReportDone(row.reportDone);

    ForgetOwedMembersMet();
    KyrSubdBoolean rel = KyrSubdBooleanTrue;
    KyrSubdBoolean degenerate = KyrSubdBooleanFalse;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      if (row.level)
        parameters->_SoftwareConfiguration->SetOrxLevel("Orx_Versionning_Compatible_Lucarne",
                                                        row.level);
      KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(k, d, ieK, ieD, rel, degenerate);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(InOneRing(cK, cD), row.merged);
    EXPECT_EQ(k->GetPotentiallyRemoved(), row.merged ? nullptr : cD);
    EXPECT_EQ(interD->GetConfusedEdge(), row.merged ? cD : nullptr);
    EXPECT_EQ(cD->GetConfusedEdge(), row.merged ? interD : nullptr);
    EXPECT_EQ(interK->GetConfusedEdge(), cK);
    EXPECT_EQ(degenerate, KyrSubdBooleanFalse);

    k->SetPotentiallyRemoved(nullptr);
    model_->SetReportDone(-1);
    if (second) {
      carrierModel_->RemoveOccurence(second, 0);
      second->IsolateAndDelete();
    }
  }
}
