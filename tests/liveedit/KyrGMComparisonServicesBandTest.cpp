// The comparison of edges with arcs: the similar edges of an edge whose ends are joined, in the
// compared body, by its copy and by two arcs (the candidates whose centres lie within the band
// of the nearest are kept, a farther one is not; the band's base by level and scale; a nearer
// candidate listed once for each kept edge it replaces), and arcs of circles confused only when
// their moved boxes meet.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGMComparisonServices.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

// The arc of `brep`'s body in z = 0 from (1, 0, 0) to (0, 0, 0) through (0.5, h, 0), in a wire
// of its own (a domain of the body, so that the body's edges list it).
KyrEdge* Arc(KyrTestBrep& brep, KyrGeoFactory& factory, double h) {
  const double radius = (0.25 + h * h) / (2 * h);
  const double below = radius - h;  // the centre lies at (0.5, -below)
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0.5, -below, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0));
  KyrPCircle* circle = factory.CreatePCircle(plane, KyrSurParam(0, 0),
                                             KyrMathVector2D(radius, 0), KyrMathVector2D(0, radius));
  const double from = std::atan2(below, 0.5);
  const double to = std::atan2(below, -0.5);
  KyrVqEdge* arc = KyrTestEdgeOn(brep, factory, circle, from, to);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  wire->AddCellImpl(arc, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return static_cast<KyrEdge*>(arc->GetInterface());
}

// The reference cube and a copy of it in place in one factory, made in that order, the copy
// with two more edges between (0, 0, 0) and (1, 0, 0): arcs rising 0.08 and 0.8 above the
// segment.
struct CubeAndCopyWithArcs {
  explicit CubeAndCopyWithArcs(KyrGeoFactory& factory)
      : reference(factory),
        referenceCube(reference.MakeClosedCube()),
        copy(factory),
        copyCube(copy.MakeClosedCube()),
        low(Arc(copy, factory, 0.08)),
        high(Arc(copy, factory, 0.8)) {}
  // The similar edges of the reference's edge from (0, 0, 0) to (1, 0, 0) in the copy, not
  // moved, under `configuration`, and the bodies they were found in.
  void SimilarEdges(KyrSoftwareConfiguration* configuration, KyrListPtrKyrEdge& similar,
                    KyrListPtrKyrBody& found) {
    KyrListPtrKyrBody bodies;
    bodies.Append(copy.BodyItf());
    KyrGMComparisonServices services(reference.BodyItf(), bodies, KyrMathTransformation(),
                                     configuration);
    KyrListPtrKyrEdge extra;
    services.GetSimilarEdges(
        static_cast<KyrEdge*>(reference.Edge({0, 0, 0}, {1, 0, 0})->GetInterface()), similar, found,
        extra);
  }

  KyrTestBrep reference;
  KyrTestBrep::Solid referenceCube;
  KyrTestBrep copy;
  KyrTestBrep::Solid copyCube;
  KyrEdge* low;
  KyrEdge* high;
};

// The reference cube's edge from (0, 0, 0) to (1, 0, 0) against a copy of the cube in place
// with two more edges between those corners, arcs rising 0.08 and 0.8 above the segment. The
// band is a tenth of the model's scale: the copy's own edge and the low arc lie within it of
// each other and are both kept (whichever comes first); the high arc lies beyond it and is
// dropped, or replaced by a nearer candidate when it came first.
TEST(KyrGMComparisonServicesBandTest, SimilarEdges_CandidatesWithinTheBandAreKept) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  CubeAndCopyWithArcs model(factory);
  auto* own = static_cast<KyrEdge*>(model.copy.Edge({0, 0, 0}, {1, 0, 0})->GetInterface());
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrEdge similar;
  KyrListPtrKyrBody found;
  model.SimilarEdges(configuration, similar, found);
  EXPECT_EQ(similar.Size(), 2);
  EXPECT_NE(similar.Locate(own), 0);
  EXPECT_NE(similar.Locate(model.low), 0);
  EXPECT_EQ(similar.Locate(model.high), 0);
  EXPECT_EQ(found.Size(), similar.Size());
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The band's base is a tenth of the model's scale from the level
// `KyrOrxVersionLevel_Sweep_XScaleR28SP2` on, and 0.1 below it whatever the scale. With the
// resolution ten times the default (scale 10) the high arc lies within the band of the copy's
// own edge from the level on and is kept with the two others; below it the band is 0.1 and the
// high arc is left out as at scale 1.
struct ScaleRow {
  const char* name;
  bool older;
  int similar;
};
void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }

class KyrGMComparisonServicesScaleTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(KyrGMComparisonServicesScaleTest, SimilarEdges_BandBaseByLevel) {
  const ScaleRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrTolerance tolerance;
  tolerance.SetResolution(0.01);
  ASSERT_DOUBLE_EQ(tolerance.GetScaleFactor(), 10.0);
  KyrGeoFactory factory(tolerance);
  CubeAndCopyWithArcs model(factory);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (row.older) configuration->SetOrxLevel("", KyrOrxVersionLevel_Sweep_XScaleR28SP2 - 1);
  KyrListPtrKyrEdge similar;
  KyrListPtrKyrBody found;
  model.SimilarEdges(configuration, similar, found);
  EXPECT_EQ(similar.Size(), row.similar);
  EXPECT_NE(similar.Locate(model.low), 0);
  EXPECT_EQ(similar.Locate(model.high) != 0, row.similar == 3);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMComparisonServicesScaleTest,
                         ::testing::Values(ScaleRow{"FromTheLevel", false, 3},
                                           ScaleRow{"BelowTheLevel", true, 2}),
                         [](const ::testing::TestParamInfo<ScaleRow>& info) {
                           return info.param.name;
                         });

// The candidates met in their order against the kept edges: a candidate nearer than every kept
// edge by more than the band takes the place of each of them, so that it is listed once per
// edge it replaced; one that replaces an edge and ties with another is listed at the place it
// took and again at the end. The reference edge is a segment of a wire, the compared body holds
// only arcs between its two ends, made (and met) in the order of the row's heights; the
// segment's centre lies at the distance of each arc's height from that arc's centre, and the
// band is 0.1.
struct CandidateRow {
  const char* name;
  std::vector<double> heights;  // of the arcs, in the order they are made
  std::vector<int> similar;     // the indices of the arcs in the answer, in order
};
void PrintTo(const CandidateRow& row, std::ostream* out) { *out << row.name; }

class KyrGMComparisonServicesCandidateTest : public ::testing::TestWithParam<CandidateRow> {};

TEST_P(KyrGMComparisonServicesCandidateTest, SimilarEdges_ANearerCandidateTakesEveryPlaceItWins) {
  const CandidateRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep reference(factory);
  KyrVqEdge* segment = KyrTestLooseEdge(reference, factory, {0, 0, 0}, {1, 0, 0});
  KyrVqWire* wire = reference.Body()->CreateWireInContainer();
  wire->AddCellImpl(segment, 1);
  reference.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrTestBrep compared(factory);
  std::vector<KyrEdge*> arcs;
  for (double h : row.heights) arcs.push_back(Arc(compared, factory, h));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrBody bodies;
  bodies.Append(compared.BodyItf());
  KyrGMComparisonServices services(reference.BodyItf(), bodies, KyrMathTransformation(),
                                   configuration);
  KyrListPtrKyrEdge similar, extra;
  KyrListPtrKyrBody found;
  services.GetSimilarEdges(static_cast<KyrEdge*>(segment->GetInterface()), similar, found,
                           extra);
  ASSERT_EQ(similar.Size(), static_cast<int>(row.similar.size()));
  for (int k = 1; k <= similar.Size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(similar[k], arcs[row.similar[k - 1]]);
  }
  ASSERT_EQ(found.Size(), similar.Size());
  for (KyrBody* body : found) EXPECT_EQ(body, compared.BodyItf());
  // The buffers give each recorded edge back once.
  KyrListPtrKyrEdge again, extraAgain;
  KyrListPtrKyrBody foundAgain;
  services.GetSimilarEdges(static_cast<KyrEdge*>(segment->GetInterface()), again, foundAgain,
                           extraAgain);
  KyrListPtrKyrEdge distinct = similar;
  distinct.RemoveDuplicates();
  EXPECT_EQ(again.Size(), distinct.Size());
  for (KyrEdge* e : distinct) EXPECT_NE(again.Locate(e), 0);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMComparisonServicesCandidateTest,
    ::testing::Values(CandidateRow{"TiedThenNearer_ReplacesBoth", {0.5, 0.55, 0.02}, {2, 2}},
                      CandidateRow{"ReplacesOneTiesTheOther", {0.5, 0.42, 0.35}, {2, 1, 2}},
                      CandidateRow{"NearerThenFarther_FartherDropped", {0.02, 0.5}, {0}},
                      CandidateRow{"WithinTheBand_BothKept", {0.5, 0.45}, {0, 1}}),
    [](const ::testing::TestParamInfo<CandidateRow>& info) { return info.param.name; });

// An arc of a circle of the reference body against arcs of the same circle in a compared body,
// across a translation by 5 along x: the arc moved by 5 lies on the moved circle and is
// confused; the one left in place lies on the same circle before the move, but its box does not
// meet the moved box of the reference arc, so it is not.
TEST(KyrGMComparisonServicesBandTest, ConfusedEdges_CirclesWhoseMovedBoxesMeet) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep reference(factory);
  KyrTestBrep compared(factory);
  auto arcOn = [&](KyrTestBrep& brep, double x) {
    KyrCircle* circle =
        factory.CreateCircle(KyrMathPoint(x, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    return static_cast<KyrEdge*>(KyrTestEdgeOn(brep, factory, circle, 0.0, 1.0)->GetInterface());
  };
  KyrEdge* arc = arcOn(reference, 0.0);
  KyrEdge* moved = arcOn(compared, 5.0);
  KyrEdge* inPlace = arcOn(compared, 0.0);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrBody bodies;
  bodies.Append(compared.BodyItf());
  KyrMathTransformation byFive;
  byFive.SetTranslation(KyrMathVector(5, 0, 0));
  KyrGMComparisonServices services(reference.BodyItf(), bodies, byFive, configuration);
  unsigned char flag = 7;
  EXPECT_TRUE(services.AreConfusedEdges(arc, moved, flag));
  flag = 7;
  EXPECT_FALSE(services.AreConfusedEdges(arc, inPlace, flag));
  EXPECT_EQ(flag, 7);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
