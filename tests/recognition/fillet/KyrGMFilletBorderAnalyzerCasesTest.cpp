// The border analyzer on single fillet faces of the plane z = 0 running along u (= x): faces of
// no circular iso-parameter, support edges that the sampled test never makes trans, and the
// propagation of trans edges along smooth continuations.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

using Corners = std::vector<std::pair<double, double>>;

class KyrGMFilletBorderAnalyzerCasesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* E(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(a.first, a.second, 0), KyrMathPoint(b.first, b.second, 0))
            ->GetInterface());
  }
  // Fillet faces of the plane z = 0 with the given corners, u along x, in one shell.
  void MakeFillets(std::initializer_list<Corners> faces) {
    for (const Corners& corners : faces) {
      fillets_.Append(Itf(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0), {corners})));
      iso_.Append(1);
    }
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  // The kind the analyzer gave `edge`: "track", "trans", "unknown" or "none".
  static std::string KindOf(KyrGMFilletBorderAnalyzer& analyzer, KyrEdge* edge) {
    KyrListPtrKyrEdge tracks, trans, unknowns;
    analyzer.GetTrackEdges(tracks);
    analyzer.GetTransEdges(trans);
    analyzer.GetUnknownEdges(unknowns);
    const int count = (tracks.Locate(edge) ? 1 : 0) + (trans.Locate(edge) ? 1 : 0) +
                      (unknowns.Locate(edge) ? 1 : 0);
    if (count > 1) return "several";
    if (tracks.Locate(edge)) return "track";
    if (trans.Locate(edge)) return "trans";
    if (unknowns.Locate(edge)) return "unknown";
    return "none";
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrFace fillets_;
  KyrRawCollint iso_;
};

// A face of no circular iso-parameter (the cache says nothing and no support edge tells the
// direction) makes every border edge unknown, but the known edges keep their kind.
TEST_F(KyrGMFilletBorderAnalyzerCasesTest, NoIsoparameterMakesEveryBorderUnknownButKnownEdges) {
  const Corners square = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  MakeFillets({square});
  KyrRawCollint none;
  none.Append(0);
  KyrListPtrKyrEdge supports[2];
  KyrListPtrKyrEdge knownTracks, knownTrans;
  knownTracks.Append(E({0, 0}, {2, 0}));
  knownTrans.Append(E({0, 1}, {0, 0}));
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_, supports,
                                     &none, &knownTracks, nullptr, &knownTrans);
  ASSERT_EQ(analyzer.Run(0), 0);
  EXPECT_EQ(KindOf(analyzer, E({0, 0}, {2, 0})), "track");
  EXPECT_EQ(KindOf(analyzer, E({0, 1}, {0, 0})), "trans");
  EXPECT_EQ(KindOf(analyzer, E({2, 0}, {2, 1})), "unknown");
  EXPECT_EQ(KindOf(analyzer, E({2, 1}, {0, 1})), "unknown");
}

// ---- support edges and the sampled test ----

struct SupportRow {
  const char* name;
  bool slanted;    // the right end at 50 degrees to the fillet (else the left end, across it)
  bool inSupport;  // the end is among the support edges
  const char* kind;
};
void PrintTo(const SupportRow& row, std::ostream* os) { *os << row.name; }

class KyrGMFilletBorderAnalyzerSupportTest : public KyrGMFilletBorderAnalyzerCasesTest,
                                             public ::testing::WithParamInterface<SupportRow> {};

// The face (0, 0) (2, 0) (2 + d, 1) (0, 1), whose right end leans at 50 degrees to the fillet,
// analysed with an angle tolerance of 4 degrees (15 of them make 60). Off the supports, the
// leaning end is trans by the sampled test (50 degrees is nearer across than along); among the
// supports, the sampled test cannot make it trans and the end test (60 degrees) does not: it is
// unknown. The left end, across the fillet, is trans among the supports too, through the end
// test.
TEST_P(KyrGMFilletBorderAnalyzerSupportTest, ASupportEdgeIsTransOnlyThroughTheEndTest) {
  const SupportRow& row = GetParam();
  const double d = 1.0 / std::tan(50.0 * kPi / 180.0);
  MakeFillets({{{0, 0}, {2, 0}, {2 + d, 1}, {0, 1}}});
  KyrEdge* end = row.slanted ? E({2, 0}, {2 + d, 1}) : E({0, 1}, {0, 0});
  KyrListPtrKyrEdge supports[2];
  supports[0].Append(E({0, 0}, {2, 0}));
  supports[1].Append(E({2 + d, 1}, {0, 1}));
  if (row.inSupport) supports[0].Append(end);
  KyrTolerance tolerance;
  tolerance.SetAngleTolerance(4.0 * kPi / 180.0);
  KyrGeoFactory sizing(tolerance);
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &sizing, configuration_, fillets_, supports,
                                     &iso_);
  ASSERT_EQ(analyzer.Run(0), 0);
  EXPECT_EQ(KindOf(analyzer, end), row.kind);
  EXPECT_EQ(KindOf(analyzer, E({0, 0}, {2, 0})), "track");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KyrGMFilletBorderAnalyzerSupportTest,
    ::testing::Values(SupportRow{"Leaning_OffTheSupports_Trans", true, false, "trans"},
                      SupportRow{"Leaning_Support_Unknown", true, true, "unknown"},
                      SupportRow{"Across_Support_TransByTheEndTest", false, true, "trans"}),
    [](const ::testing::TestParamInfo<SupportRow>& info) { return std::string(info.param.name); });

// ---- propagation of trans edges ----

// The face [0, 2] x [0, 1] whose left end is split at (0, 0.5): the upper half is analysed as
// trans, the lower half (0, 0.5) (0, 0) is a known unknown edge that continues it straight.
// From the level of the skeleton pre-completion the lower half becomes trans; below it, it stays
// unknown. A second fillet face touching the first at (0, 0.5) only brings two more border edges
// (unknown ones) to that vertex, which stops the propagation.
struct PropagationRow {
  const char* name;
  int level;          // the general level; 0 keeps the newest
  bool touchingFace;  // a second fillet face meets the first at the split vertex
  const char* kind;   // of the lower half
};
void PrintTo(const PropagationRow& row, std::ostream* os) { *os << row.name; }

class KyrGMFilletBorderAnalyzerPropagationTest
    : public KyrGMFilletBorderAnalyzerCasesTest,
      public ::testing::WithParamInterface<PropagationRow> {};

TEST_P(KyrGMFilletBorderAnalyzerPropagationTest, AnUnknownEdgeContinuingATransEdgeBecomesTrans) {
  const PropagationRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  const Corners split = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0.5}};
  if (row.touchingFace) {
    MakeFillets({split, {{0, 0.5}, {-1, 0.2}, {-1, 0.8}}});
    iso_[2] = 0;  // its borders are unknown: no support edge tells its direction
  } else {
    MakeFillets({split});
  }
  KyrEdge* upper = E({0, 1}, {0, 0.5});
  KyrEdge* lower = E({0, 0.5}, {0, 0});
  KyrListPtrKyrEdge supports[2];
  supports[0].Append(E({0, 0}, {2, 0}));
  supports[1].Append(E({2, 1}, {0, 1}));
  KyrListPtrKyrEdge knownUnknowns;
  knownUnknowns.Append(lower);
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_, supports,
                                     &iso_, nullptr, &knownUnknowns);
  ASSERT_EQ(analyzer.Run(0), 0);
  EXPECT_EQ(KindOf(analyzer, upper), "trans");
  EXPECT_EQ(KindOf(analyzer, lower), row.kind);
  EXPECT_EQ(KindOf(analyzer, E({0, 0}, {2, 0})), "track") << "the bottom rail stays a track";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrGMFilletBorderAnalyzerPropagationTest,
    ::testing::Values(PropagationRow{"Newest_Trans", 0, false, "trans"},
                      PropagationRow{"BelowPreComplete_Unknown",
                                     KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton - 1, false,
                                     "unknown"},
                      PropagationRow{"FourBordersAtTheVertex_Unknown", 0, true, "unknown"}),
    [](const ::testing::TestParamInfo<PropagationRow>& info) {
      return std::string(info.param.name);
    });

// A known track edge continuing a trans edge straight: from the level of the pointy shapes, it
// becomes trans when its far vertex is a spike (the border turns back there by 160 degrees), never
// at a right-angled corner, and never below that level.
struct PointyRow {
  const char* name;
  int level;   // the general level; 0 keeps the newest
  bool spike;  // the far vertex of the track edge is a spike
  const char* kind;
};
void PrintTo(const PointyRow& row, std::ostream* os) { *os << row.name; }

class KyrGMFilletBorderAnalyzerPointyTest : public KyrGMFilletBorderAnalyzerCasesTest,
                                            public ::testing::WithParamInterface<PointyRow> {};

TEST_P(KyrGMFilletBorderAnalyzerPointyTest, ATrackEdgeContinuesATransEdgeOnlyToASpike) {
  const PointyRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  // The bottom edge leaves (0, -0.3) towards (2, -0.3), or, for the spike, at 20 degrees from
  // the end going back up.
  const double turn = 20.0 * kPi / 180.0;
  const std::pair<double, double> q =
      row.spike ? std::make_pair(0.5 * std::sin(turn), -0.3 + 0.5 * std::cos(turn))
                : std::make_pair(2.0, -0.3);
  MakeFillets({{{0, -0.3}, q, {2, 1}, {0, 1}, {0, 0.5}}});
  KyrEdge* lower = E({0, 0.5}, {0, -0.3});
  KyrListPtrKyrEdge supports[2];
  supports[1].Append(E({2, 1}, {0, 1}));
  KyrListPtrKyrEdge knownTracks;
  knownTracks.Append(lower);
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_, supports,
                                     &iso_, &knownTracks);
  ASSERT_EQ(analyzer.Run(0), 0);
  EXPECT_EQ(KindOf(analyzer, E({0, 1}, {0, 0.5})), "trans");
  EXPECT_EQ(KindOf(analyzer, lower), row.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KyrGMFilletBorderAnalyzerPointyTest,
    ::testing::Values(PointyRow{"Spike_Trans", 0, true, "trans"},
                      PointyRow{"RightAngle_Track", 0, false, "track"},
                      PointyRow{
                          "SpikeBelowTheLevel_Track",
                          KyrOrxVersionLevel_FilletRecog_PropagTransOverTrackInPointyShape - 1,
                          true, "track"}),
    [](const ::testing::TestParamInfo<PointyRow>& info) { return std::string(info.param.name); });

}  // namespace
