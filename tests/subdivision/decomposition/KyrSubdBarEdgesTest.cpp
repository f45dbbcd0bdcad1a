// Whole-bar operations that reach into the edge curves: the agreement of a bar's edge curves
// with their twins against the 3D disconnector, the reset of those positions, and the absorption
// of a merged vertex's connector by the kept vertex's one on both sides of the level that lists
// the bars whose end moved.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdCrossingWithPartner.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoTwinData = 0x2000c;

// Runs `body` in a boolean session of operation `operation` at the newest level.
void InSession(KyrSubdOperation operation, const std::function<void()>& body) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = operation;
    body();
  });
}

class KyrSubdBarEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The edge curve `edge` gets a twin running the other way between the same vertices; both
  // carry twin data, with the positions `mine` and `theirs` against the 3D disconnector.
  KyrSubdEdgeCurve* Twin(KyrSubdEdge* edge, KyrSubdPosition mine, KyrSubdPosition theirs,
                         int from, int to) {
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    // The twin runs the other way on the same model edge.
    KyrSubdEdgeCurve* twin = web_.E(from, to);
    twin->SetClass(curve->GetVqEdge());
    twin->SetOriVsClass(KyrSubdBooleanFalse);
    curve->BecomeTwin(1);
    twin->BecomeTwin(-1);
    curve->LinkTwin(twin);
    curve->SetPositionVs3DDisconnector(mine);
    twin->SetPositionVs3DDisconnector(theirs);
    twins_.push_back(curve);
    twins_.push_back(twin);
    return twin;
  }
  // A kept bar from `from` to `to` over a chain of one new edge per step.
  KyrSubdBar* ChainBar(const std::vector<int>& corners) {
    auto* bar = web_.Keep(new KyrSubdBar);
    bar->SetConnector(web_.C(corners.front()));
    bar->_EndConnector = web_.C(corners.back());
    bar->_Edges = new KyrSubdArrayEdgeP(4);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
      bar->AddEdge(web_.E(corners[i], corners[i + 1]), 1);
    return bar;
  }
  ~KyrSubdBarEdgesTest() override {
    // The twin data go with the test's edges, which the fixture owns.
    for (KyrSubdEdgeCurve* curve : twins_) {
      delete curve->GetTwinData();
      curve->SetTwinData(nullptr);
    }
  }

  KyrGeoFactory factory_;
  Web web_{factory_};
  std::vector<KyrSubdEdgeCurve*> twins_;
};

struct AgreementRow {
  const char* name;
  KyrSubdPosition mine;
  KyrSubdPosition theirs;
  int consistent;
};
void PrintTo(const AgreementRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBarAgreementTest : public KyrSubdBarEdgesTest,
                                public ::testing::WithParamInterface<AgreementRow> {};

// A single edge curve and a chain whose second edge carries the row's positions give the same
// answer: UNKNOWN or BOUNDARY on either side never breaks the agreement.
TEST_P(KyrSubdBarAgreementTest, EdgeCurveAndTwin_AgreeUnlessInMeetsOut) {
  const AgreementRow& row = GetParam();
  KyrSubdBar* single = web_.Keep(web_.Bar(0, 1));
  Twin(single->GetEdge(0), row.mine, row.theirs, 0, 1);
  KyrSubdBar* chain = ChainBar({2, 3, 4});
  Twin(chain->GetEdge(0), KyrSubdPositionIn, KyrSubdPositionIn, 2, 3);
  Twin(chain->GetEdge(1), row.mine, row.theirs, 3, 4);
  InSession(KyrSubdOperationUnset, [&] {
    EXPECT_EQ(single->IsConsistentVs3DDisconnector(), row.consistent);
    EXPECT_EQ(chain->IsConsistentVs3DDisconnector(), row.consistent);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Positions, KyrSubdBarAgreementTest,
    ::testing::Values(
        AgreementRow{"BoundaryAgainstOut", KyrSubdPositionBoundary, KyrSubdPositionOut, 1},
        AgreementRow{"OutAgainstUnknown", KyrSubdPositionOut, KyrSubdPositionUnknown, 1},
        AgreementRow{"InAgainstIn", KyrSubdPositionIn, KyrSubdPositionIn, 1},
        AgreementRow{"InAgainstOut", KyrSubdPositionIn, KyrSubdPositionOut, 0},
        AgreementRow{"OutAgainstIn", KyrSubdPositionOut, KyrSubdPositionIn, 0},
        AgreementRow{"InAgainstUnset", KyrSubdPositionIn, KyrSubdPositionUnset, 0}),
    [](const ::testing::TestParamInfo<AgreementRow>& info) { return info.param.name; });

TEST_F(KyrSubdBarEdgesTest, Agreement_WithoutTwinIsNoAgreementInACompatibleOperationOnly) {
  KyrSubdBar* single = web_.Keep(web_.Bar(0, 1));
  KyrSubdBar* chain = ChainBar({2, 3, 4});
  Twin(chain->GetEdge(0), KyrSubdPositionIn, KyrSubdPositionIn, 2, 3);
  InSession(KyrSubdOperationCompatible, [&] {
    EXPECT_EQ(single->IsConsistentVs3DDisconnector(), 0);
    // A chain's edge without twin is passed over.
    EXPECT_EQ(chain->IsConsistentVs3DDisconnector(), 1);
  });
  // In a boolean below the full-loop level a missing twin is a broken state.
  InSession(KyrSubdOperationUnset, [&] {
    EXPECT_EQ(CodeOf([&] { single->IsConsistentVs3DDisconnector(); }), kAbort);
    EXPECT_EQ(CodeOf([&] { chain->IsConsistentVs3DDisconnector(); }), kAbort);
  });
}

TEST_F(KyrSubdBarEdgesTest, Agreement_RefusesNoSessionAnEmptyChainAndABarWithoutEdges) {
  KyrSubdBar* single = web_.Keep(web_.Bar(0, 1));
  EXPECT_EQ(CodeOf([&] { single->IsConsistentVs3DDisconnector(); }), kAbort);
  KyrSubdBar empty;
  KyrSubdBar emptyChain;
  emptyChain._Edges = new KyrSubdArrayEdgeP(4);
  InSession(KyrSubdOperationUnset, [&] {
    EXPECT_EQ(CodeOf([&] { empty.IsConsistentVs3DDisconnector(); }), kAbort);
    EXPECT_EQ(CodeOf([&] { emptyChain.IsConsistentVs3DDisconnector(); }), kAbort);
  });
}

TEST_F(KyrSubdBarEdgesTest, SetUnknown_MarksEveryEdgeCurveAndItsTwin) {
  KyrSubdBar* chain = ChainBar({0, 1, 2});
  KyrSubdEdgeCurve* firstTwin = Twin(chain->GetEdge(0), KyrSubdPositionIn, KyrSubdPositionOut, 0, 1);
  KyrSubdEdgeCurve* secondTwin =
      Twin(chain->GetEdge(1), KyrSubdPositionBoundary, KyrSubdPositionUnset, 1, 2);
  chain->SetUnknownVs3DDisconnector();
  for (KyrSubdEdgeCurve* curve : {chain->GetEdge(0)->CastToEdgeCurve(), firstTwin,
                                  chain->GetEdge(1)->CastToEdgeCurve(), secondTwin})
    EXPECT_EQ(curve->GetTwinData()->GetPositionVs3DDisconnector(), KyrSubdPositionUnknown);
  // An edge curve without twin data cannot be marked.
  KyrSubdBar* lone = web_.Keep(web_.Bar(3, 4));
  EXPECT_EQ(CodeOf([&] { lone->SetUnknownVs3DDisconnector(); }), kNoTwinData);
}

TEST_F(KyrSubdBarEdgesTest, DeadEndsAndDegenerateFaces_RefuseEdgeCurvesOffTheIntersection) {
  KyrSubdBar* bar = web_.Bar(0, 1);
  KyrSubdBar* twin = web_.Twin(bar);
  // Neither end touches a scar: no edge of the bar is in the scar range.
  int first = -1;
  int last = -1;
  bar->FindScarRange(first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
  // An edge curve without twin data is no dead end that can go.
  InSession(KyrSubdOperationUnset, [&] {
    EXPECT_EQ(CodeOf([&] { bar->DestroyImpasse(KyrSubdBooleanTrue); }), kNoTwinData);
  });
  // The pair is taken apart first; the pair's other edge is an edge curve, not the intersection
  // edge that the degeneration needs.
  KyrSubdBar* other = web_.Bar(2, 3);
  web_.Twin(other);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] { other->DegenerateFace(results); }), kAbort);
  EXPECT_EQ(other->_Opposite, nullptr);
  EXPECT_EQ(other->_Edge, nullptr);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_NE(twin, nullptr);
  delete bar;
  delete twin;
  delete other;
}

using KyrSubdGraphTest::DegeneratingCurve;

// The pair's other edge goes to the first whatever its kind (here an edge curve, as a limit
// edge's partner is a limit edge), and what the first answers joins the results.
TEST_F(KyrSubdBarEdgesTest, DegenerateFace_HandsTheOtherEdgeOverAndKeepsTheAnswer) {
  KyrSubdIntersectionEdge kept(nullptr, nullptr, nullptr);
  for (KyrSubdIntersectionEdge* answer : {&kept, static_cast<KyrSubdIntersectionEdge*>(nullptr)}) {
    SCOPED_TRACE(answer ? "an answer" : "none");
    auto* bar = new KyrSubdBar;
    bar->SetConnector(web_.C(4));
    bar->_EndConnector = web_.C(5);
    auto* first = new DegeneratingCurve;
    first->SetClass(web_.E(4, 5)->GetVqEdge());
    first->SetOriVsClass(KyrSubdBooleanTrue);
    bar->SetEdge(first, 1);
    // The opposite bar goes with the pair.
    KyrSubdBar* opposite = web_.Twin(bar);
    KyrSubdEdgeCurve* other = web_.E(5, 4);
    opposite->_Edge = other;
    DegeneratingCurve::Given() = nullptr;
    DegeneratingCurve::Answer() = answer;
    KyrSubdArrayOccurenceP results;
    bar->DegenerateFace(results);
    EXPECT_EQ(DegeneratingCurve::Given(), other);
    ASSERT_EQ(results.GetCount(), answer ? 1 : 0);
    if (answer) {
      EXPECT_EQ(results[0], answer);
    }
    EXPECT_EQ(bar->_Opposite, nullptr);
    delete bar;
  }
  kept.Isolate();  // lets go of the two vertices the edge made for its ends
}

// A dead end v -> v+1 whose edge curve has a twin and an intersection edge; at the vertex v the
// intersection edge's end stands for an intersection vertex with a second confusion limit,
// linked across the intersection to a vertex held by a surviving edge curve.
TEST_F(KyrSubdBarEdgesTest, KeepInterVertices_ReleasesThePartnerOnASurvivingCurve) {
  struct Case {
    const char* name;
    bool otherBarAtStart;  // the graph goes on at the vertex v
    bool withList;
    bool released;
  };
  const Case cases[] = {
      {"graph goes on, with list", true, true, true},
      {"graph goes on, without list", true, false, true},
      {"nothing else at the vertex", false, true, false},
  };
  int v = 0;  // each case on vertices of its own
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v += 100;
    KyrSubdBar* bar = web_.Keep(web_.Bar(v, v + 1));
    if (c.otherBarAtStart) web_.Keep(web_.Bar(v, v + 2));
    KyrSubdEdgeCurve* curve = bar->GetEdge(0)->CastToEdgeCurve();
    Twin(curve, KyrSubdPositionUnknown, KyrSubdPositionUnknown, v, v + 1);
    KyrSubdGraphTest::CrossingWithPartner link;
    link.Make(web_, curve, v, v + 1, web_.E(v + 20, v + 21));
    KyrSubdIntersectionVertex& iv = link.iv;
    KyrSubdIntersectionVertex& partner = link.partner;
    KyrSubdArrayOccurenceP keep;
    bar->KeepInterVertices(c.withList ? &keep : nullptr);
    if (c.released) {
      EXPECT_EQ(iv.GetInterLink(), nullptr);
      EXPECT_EQ(partner.GetBoundingLink(1), nullptr);
      EXPECT_EQ(partner.GetBoundingLink(-1), nullptr);
      EXPECT_EQ(keep.GetCount(), c.withList ? 1 : 0);
      if (c.withList) {
        EXPECT_EQ(keep[0], &partner);
      }
    } else {
      EXPECT_EQ(iv.GetInterLink(), &partner);
      EXPECT_EQ(partner.GetBoundingLink(1), &iv);
      EXPECT_EQ(keep.GetCount(), 0);
    }
    // The test's engine objects let go of each other before they go.
    curve->SetInter(nullptr);
    link.Release();
  }
}

// ---- Absorption of a merged vertex's connector -----------------------------------------------

struct AbsorbRow {
  const char* name;
  int level;
  std::vector<int> listed;  // the bars listed at the kept connector, by index (b1 b2 b3)
  int kind;
};
void PrintTo(const AbsorbRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConnectorAbsorbTest : public ::testing::TestWithParam<AbsorbRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The kept connector lists a wire bar ending there (b1); the absorbed one lists a bar starting
// there (b2) and one ending there (b3).
TEST_P(KyrSubdConnectorAbsorbTest, AbsorbedBars_MoveHereAndAreListedByTheLevel) {
  const AbsorbRow& row = GetParam();
  KyrVqVertex* keptVertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbedVertex = brep_.Vertex(KyrMathPoint(0, 0, 2));
  KyrVqVertex* farVertex = brep_.Vertex(KyrMathPoint(5, 0, 0));
  KyrSubdConnector kept, absorbed, far;
  keptVertex->LinkGraphObject(&kept, 0);
  absorbedVertex->LinkGraphObject(&absorbed, 0);
  farVertex->LinkGraphObject(&far, 0);
  KyrSubdBar b1, b2, b3;
  b1.SetConnector(&far);
  b1._EndConnector = &kept;
  kept._Bars.Add(&b1);
  b2.SetConnector(&absorbed);
  b2._EndConnector = &far;
  b3.SetConnector(&far);
  b3._EndConnector = &absorbed;
  absorbed._Bars.Add(&b3);
  KyrSubdBar* bars[] = {&b1, &b2, &b3};
  auto* configuration = new KyrSoftwareConfiguration(row.level);
  // The merge lets go of the absorbed vertex: the test keeps it alive to look at it.
  absorbedVertex->AddRef();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    kept.ConnectWithCandidateClass(&absorbed, configuration);
  });
  configuration->Release();
  ASSERT_EQ(kept._Bars.GetCount(), static_cast<int>(row.listed.size()));
  for (std::size_t i = 0; i < row.listed.size(); ++i)
    EXPECT_EQ(kept._Bars[static_cast<int>(i)], bars[row.listed[i]]) << i;
  EXPECT_EQ(kept._Kind, row.kind);
  EXPECT_EQ(b2._StartConnector, &kept);
  EXPECT_EQ(b3._EndConnector, &kept);
  EXPECT_EQ(absorbed._Bars.GetCount(), 0);
  EXPECT_EQ(absorbed._Vertex, nullptr);
  EXPECT_EQ(absorbedVertex->GetGraphObject(), nullptr);
  absorbedVertex->Release();
  EXPECT_EQ(keptVertex->GetGraphObject(), &kept);
  for (KyrVqVertex* vertex : {keptVertex, farVertex}) vertex->UnlinkGraphObject(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdConnectorAbsorbTest,
    ::testing::Values(
        AbsorbRow{"BelowListingOfEnds",
                  KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire - 1,
                  {0, 1},
                  3},
        AbsorbRow{"FromListingOfEnds", KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire,
                  {0, 2, 1}, 4}),
    [](const ::testing::TestParamInfo<AbsorbRow>& info) { return info.param.name; });

TEST(KyrSubdConnectorAbsorbRefusalTest, RefusesNoOtherOneVertexTwiceAndAnExteriorBar) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* keptVertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* otherVertex = brep.Vertex(KyrMathPoint(0, 0, 2));
  KyrSubdConnector kept, other, loose;
  keptVertex->LinkGraphObject(&kept, 0);
  otherVertex->LinkGraphObject(&other, 0);
  KyrSubdBar exterior;
  exterior.SetConnector(&other);
  exterior.SetPosition(KyrSubdBooleanTrue);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    EXPECT_EQ(CodeOf([&] { kept.ConnectWithCandidateClass(nullptr, nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { kept.ConnectWithCandidateClass(&kept, nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { kept.ConnectWithCandidateClass(&loose, nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { kept.ConnectWithCandidateClass(&other, nullptr); }), kAbort);
  });
  EXPECT_EQ(kept._Bars.GetCount(), 0);
  keptVertex->UnlinkGraphObject(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
