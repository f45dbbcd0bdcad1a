// The curve arrangement: orientations computed from touching ends (within the tolerance, by the
// nearest ends, and by the surface's parameters for p-curves of one surface at the newer
// level), the check of given orientations with its validity and error blocks, the chain found
// from shuffled segments, and the refused inputs.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCurvesArrange.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpIntError.h"

namespace {

// Lays out short chains of straight segments from coordinate tables and runs KyrCurvesArrange on
// them in its different modes. A test constructs the arrangement, calls Run and then queries it,
// handing over arrays with known contents so that a query that writes nothing can be told from one
// that does. In the results 1 means a curve followed from start to end, -1 one followed backwards,
// and 2 one whose direction could not be determined. Unusable inputs are refused by the
// constructor, before Run.
struct Segment {
  double x0, y0, x1, y1;
};

/// Straight segments of the plane z = 0, each a line from its first point (parameter 0) to its
/// second (parameter 1), bounded by [0, 1].
class Segments {
 public:
  // Fills the two vectors side by side, so index i names a curve and its limits in both. The
  // curves come from the factory, which has to outlive this object.
  Segments(KyrGeoFactory& factory, const std::vector<Segment>& segments) {
    for (const Segment& s : segments) {
      curves_.push_back(
          factory.CreateLine(KyrMathPoint(s.x0, s.y0, 0), KyrMathPoint(s.x1, s.y1, 0)));
      limits_.emplace_back(KyrCrvParam(0.0), KyrCrvParam(1.0));
    }
  }
  int Count() const { return static_cast<int>(curves_.size()); }
  // The pointer stays valid for the life of this object, because the vectors no longer grow once
  // the constructor is done.
  KyrCurve* const* Curves() const { return curves_.data(); }
  const KyrCrvLimits* Limits() const { return limits_.data(); }
  KyrCurve* Curve(int i) const { return curves_[i]; }

 private:
  std::vector<KyrCurve*> curves_;
  std::vector<KyrCrvLimits> limits_;
};

// Passes no data and no given orientations, so it suits the modes that compute them. The result
// starts at 0, which no case expects, so an entry left unwritten shows up as a mismatch.
std::vector<short> Computed(const Segments& s, KyrArrangeMode mode, double tolerance = 1e-3) {
  KyrCurvesArrange arrange(nullptr, s.Count(), s.Curves(), s.Limits(), tolerance, nullptr, mode);
  arrange.Run();
  std::vector<short> orientations(s.Count(), 0);
  arrange.GetComputedOrientations(orientations.data());
  return orientations;
}

struct OrientationCase {
  const char* name;
  std::vector<Segment> segments;
  KyrArrangeMode mode;
  // One value per segment, in input order; 2 stands for undetermined.
  std::vector<short> expected;
};

void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class KyrCurvesArrangeOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

// The segments (0,0)-(1,0) and (2,0)-(1,0) meet at the end of both, so the first keeps 1 and the
// second gets -1. Between (0,0)-(1,0) and (5,0)-(6,0) no ends touch within 1e-3, which gives 2 and
// 2. By nearest ends, the gap of 4 from x = 1 to x = 5 is the smallest, which gives 1 and 1. In
// the last case the curve after the gap still gets 1, since it starts at (8,0), where the
// undetermined curve ends.
const OrientationCase kOrientationCases[] = {
    {"EndToStart_BothForward", {{0, 0, 1, 0}, {1, 0, 2, 0}}, KyrArrangeComputeOrientations, {1, 1}},
    {"StartToStart_FirstReversed",
     {{0, 0, 1, 0}, {0, 0, 0, 1}},
     KyrArrangeComputeOrientations,
     {-1, 1}},
    {"EndToEnd_SecondReversed",
     {{0, 0, 1, 0}, {2, 0, 1, 0}},
     KyrArrangeComputeOrientations,
     {1, -1}},
    {"StartToEnd_BothReversed",
     {{1, 0, 2, 0}, {0, 0, 1, 0}},
     KyrArrangeComputeOrientations,
     {-1, -1}},
    {"FarApart_Undetermined", {{0, 0, 1, 0}, {5, 0, 6, 0}}, KyrArrangeComputeOrientations, {2, 2}},
    {"FarApartByNearestEnds_EndToStart",
     {{0, 0, 1, 0}, {5, 0, 6, 0}},
     KyrArrangeComputeOrientationsByNearestEnds,
     {1, 1}},
    {"FarApartByNearestEnds_StartToEnd",
     {{5, 0, 6, 0}, {0, 0, 1, 0}},
     KyrArrangeComputeOrientationsByNearestEnds,
     {-1, -1}},
    {"ZigZagChain_EachFromItsPredecessor",
     {{0, 0, 1, 0}, {1, 1, 1, 0}, {1, 1, 2, 1}, {3, 1, 2, 1}},
     KyrArrangeComputeOrientations,
     {1, -1, 1, -1}},
    {"GapInTheMiddle_OnlyThatCurveUndetermined",
     {{0, 0, 1, 0}, {1, 0, 2, 0}, {7, 0, 8, 0}, {8, 0, 9, 0}},
     KyrArrangeComputeOrientations,
     {1, 1, 2, 1}},
};

TEST_P(KyrCurvesArrangeOrientationTest, Run_ComputesTheOrientations) {
  const OrientationCase& c = GetParam();
  KyrGeoFactory factory;
  Segments segments(factory, c.segments);
  // Vector equality covers the number of orientations as well as their values.
  EXPECT_EQ(Computed(segments, c.mode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Chains, KyrCurvesArrangeOrientationTest,
                         ::testing::ValuesIn(kOrientationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrCurvesArrange, GivenLimits_AreTheEndsThatTouch) {
  KyrGeoFactory factory;
  // The first line runs to (2, 0) but is bounded at its middle, where the second one starts.
  KyrCurve* curves[2] = {factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)),
                         factory.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))};
  // Parameter 0.5 on the line from (0,0) to (2,0) is the point (1,0). Measured from the line's own
  // ends, the nearest end of the second line would be 1 away, far outside the tolerance of 1e-3,
  // and no direction could be found.
  const KyrCrvLimits limits[2] = {KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(0.5)),
                                  KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0))};
  KyrCurvesArrange arrange(nullptr, 2, curves, limits, 1e-3, nullptr,
                           KyrArrangeComputeOrientations);
  arrange.Run();
  short orientations[2] = {0, 0};
  arrange.GetComputedOrientations(orientations);
  EXPECT_EQ(orientations[0], 1);
  EXPECT_EQ(orientations[1], 1);
  // Other modes give nothing through the orientation query, nor the chain query here.
  KyrCurve* arranged[2] = {nullptr, nullptr};
  // Both arrays are given here, so it is the mode, not a missing array, that keeps the query from
  // writing.
  arrange.GetArrangedCurves(arranged, orientations);
  EXPECT_EQ(arranged[0], nullptr);
}

// Two p-lines of one plane touch within the tolerance at their starts and, closer, at their
// ends. The older rule takes the first touching pair of ends; from the level of the multiple
// confusion on, the pair nearest in the plane's parameters wins.
TEST(KyrCurvesArrange, PCurvesOfOneSurface_NearestInParametersFromItsLevel) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // The starts are 0.05 apart and the ends 0.02, both within the tolerance of 0.1 used below.
  // Joining at the starts reverses the first curve (-1, 1); joining at the ends reverses the
  // second (1, -1).
  KyrCurve* curves[2] = {factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0)),
                         factory.CreatePLine(plane, KyrSurParam(0.05, 0), KyrSurParam(1.02, 0))};
  const KyrCrvLimits limits[2] = {KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)),
                                  KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0))};
  struct Row {
    int level;
    short first;
    short second;
  };
  // The last level before the change and the first one with it, so the test pins down the exact
  // threshold.
  for (const Row& row : {Row{KyrOrxVersionLevel_Corner_MultipleConfusion - 1, -1, 1},
                         Row{KyrOrxVersionLevel_Corner_MultipleConfusion, 1, -1}}) {
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrTopData data(configuration);
    // Gives up the test's own reference; from here on the configuration is reached through data
    // alone.
    configuration->Release();
    KyrCurvesArrange arrange(&data, 2, curves, limits, 0.1, nullptr, KyrArrangeComputeOrientations);
    arrange.Run();
    short orientations[2] = {0, 0};
    arrange.GetComputedOrientations(orientations);
    EXPECT_EQ(orientations[0], row.first) << "level " << row.level;
    EXPECT_EQ(orientations[1], row.second) << "level " << row.level;
  }
  // Without data the level is 0: the older rule.
  KyrCurvesArrange arrange(nullptr, 2, curves, limits, 0.1, nullptr, KyrArrangeComputeOrientations);
  arrange.Run();
  short orientations[2] = {0, 0};
  arrange.GetComputedOrientations(orientations);
  EXPECT_EQ(orientations[0], -1);
}

struct CheckCase {
  const char* name;
  std::vector<Segment> segments;
  std::vector<short> given;
  // Expected after Run: 1 when the given orientations agree, -1 when they are all opposite, 0 when
  // they are mixed or cannot be confirmed.
  short validity;
  // The exact text of the error stream, empty when nothing is to be reported.
  std::string errors;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class KyrCurvesArrangeCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The blocks are compared character by character, and they number the curves from 1, not from 0 as
// the input arrays do.
const std::string kBlock1 =
    "******************************************\n"
    "****** ERROR : KyrCurvesArrangement ******\n"
    "****** La courbe 1 est mal orientee\n"
    "******************************************\n";
const std::string kBlock2 =
    "******************************************\n"
    "****** ERROR : KyrCurvesArrangement ******\n"
    "****** La courbe 2 est mal orientee\n"
    "******************************************\n";

const std::string kBlock3 =
    "******************************************\n"
    "****** ERROR : KyrCurvesArrangement ******\n"
    "****** La courbe 3 est mal orientee\n"
    "******************************************\n";

// The first three cases share one chain, whose orientations are 1, -1, 1. Giving -1, 1, -1
// describes the same chain walked the other way, so the answer is -1 without a message. Giving 1,
// -1, -1 is wrong at the third curve only, so the answer is 0 with block 3. Where the curves do
// not touch, neither can be confirmed and both are reported.
const CheckCase kCheckCases[] = {
    {"AllAgree_Valid", {{0, 0, 1, 0}, {2, 0, 1, 0}, {2, 0, 3, 0}}, {1, -1, 1}, 1, ""},
    {"AllOpposite_MinusOneSilently",
     {{0, 0, 1, 0}, {2, 0, 1, 0}, {2, 0, 3, 0}},
     {-1, 1, -1},
     -1,
     ""},
    {"OneOpposite_ItsBlockAndMixed", {{0, 0, 1, 0}, {2, 0, 1, 0}, {2, 0, 3, 0}}, {1, -1, -1}, 0,
     kBlock3},
    {"FarApart_ABlockForEachCurve", {{0, 0, 1, 0}, {5, 0, 6, 0}}, {1, 1}, 0, kBlock1 + kBlock2},
};

TEST_P(KyrCurvesArrangeCheckTest, Run_ChecksTheGivenOrientations) {
  const CheckCase& c = GetParam();
  KyrGeoFactory factory;
  Segments segments(factory, c.segments);
  KyrCurvesArrange arrange(nullptr, segments.Count(), segments.Curves(), segments.Limits(), 1e-3,
                           c.given.data(), KyrArrangeCheckOrientations);
  // The state before Run is already 1, so a result of 0 or -1 below can come only from the check
  // itself.
  EXPECT_EQ(arrange.IsOrientationValid(), 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  arrange.Run();
  // Copied while the redirection is on; the checks follow once the normal streams are back, so
  // their own messages are not captured.
  const std::string errors = KyrOrxOutput::GetErr().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(arrange.IsOrientationValid(), c.validity);
  EXPECT_EQ(errors, c.errors);
  // The check computes nothing for the caller.
  std::vector<short> orientations(segments.Count(), 7);
  // The array holds 7, which is no orientation, so any write by the query would be visible.
  arrange.GetComputedOrientations(orientations.data());
  EXPECT_EQ(orientations, std::vector<short>(segments.Count(), 7));
}

INSTANTIATE_TEST_SUITE_P(Chains, KyrCurvesArrangeCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The oriented end points of each arranged curve.
struct Oriented {
  KyrMathPoint start;
  KyrMathPoint end;
};

// Evaluates at parameters 0 and 1, the bounds that Segments gives its curves, so it suits only
// curves limited that way. A value other than 1 is treated as reversed.
std::vector<Oriented> OrientedEnds(const std::vector<KyrCurve*>& curves,
                                   const std::vector<short>& orientations) {
  std::vector<Oriented> ends;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const KyrMathPoint p0 = curves[k]->EvalPoint(KyrCrvParam(0.0));
    const KyrMathPoint p1 = curves[k]->EvalPoint(KyrCrvParam(1.0));
    ends.push_back(orientations[k] == 1 ? Oriented{p0, p1} : Oriented{p1, p0});
  }
  return ends;
}

struct ChainCase {
  const char* name;
  std::vector<Segment> segments;
  std::vector<int> order;  // input positions in arranged order
  // Indexed by position in the arranged chain, not by input position, so entry k belongs to the
  // curve named by order[k].
  std::vector<short> orientations;
  bool closed;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class KyrCurvesArrangeChainTest : public ::testing::TestWithParam<ChainCase> {};

// In the square the walk is (1,1) to (0,1), on to (0,0) by input 2, to (1,0) by input 1 reversed,
// and back to (1,1) by input 3 reversed, hence the order 0, 2, 1, 3. In the case turned over, it
// runs (0,1), (1,1), (1,0), (0,0), with only the middle curve reversed.
const ChainCase kChainCases[] = {
    // The sides of the unit square, shuffled and some reversed: (1,1)-(0,1), (1,0)-(0,0),
    // (0,1)-(0,0), (1,1)-(1,0).
    {"ShuffledSquare_ClosedChainFromTheFirstCurve",
     {{1, 1, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 0}},
     {0, 2, 1, 3},
     {1, 1, -1, -1},
     true},
    // Three sides of the square, shuffled: the chain runs from one free end to the other.
    {"ShuffledOpenChain_FromOneFreeEndToTheOther",
     {{1, 1, 0, 1}, {0, 0, 1, 0}, {1, 1, 1, 0}},
     {1, 2, 0},
     {1, -1, 1},
     false},
    // The chain grows to (reversed, first, reversed) and comes back turned over.
    {"FirstAndLastReversed_TurnedOver",
     {{1, 0, 1, 1}, {1, 0, 0, 0}, {0, 1, 1, 1}},
     {2, 0, 1},
     {1, -1, 1},
     false},
    {"TwoCurves_Joined", {{0, 0, 1, 0}, {2, 0, 1, 0}}, {0, 1}, {1, -1}, false},
};

TEST_P(KyrCurvesArrangeChainTest, Run_ArrangesTheChain) {
  const ChainCase& c = GetParam();
  KyrGeoFactory factory;
  Segments segments(factory, c.segments);
  const int n = segments.Count();
  // 5 is not a usable orientation, and passing it shows that the chain mode neither refuses nor
  // uses the given values.
  const std::vector<short> ignored(n, 5);
  KyrCurvesArrange arrange(nullptr, n, segments.Curves(), segments.Limits(), 1e-3, ignored.data(),
                           KyrArrangeChain);
  arrange.Run();
  std::vector<KyrCurve*> curves(n, nullptr);
  std::vector<short> orientations(n, 0);
  arrange.GetArrangedCurves(curves.data(), orientations.data());
  for (int k = 0; k < n; ++k) {
    // Compared by pointer: the arrangement hands back the input curves themselves, in another
    // order.
    EXPECT_EQ(curves[k], segments.Curve(c.order[k])) << "entry " << k;
    EXPECT_EQ(orientations[k], c.orientations[k]) << "entry " << k;
  }
  // Whatever the expected order, the arranged curves must form one chain.
  const std::vector<Oriented> ends = OrientedEnds(curves, orientations);
  // There are n - 1 inner joints; the one from the last curve back to the first is handled
  // separately below.
  for (int k = 0; k + 1 < n; ++k) {
    // Far tighter than the 1e-3 given to the arrangement, as the segments share exact corner
    // coordinates.
    EXPECT_LT(ends[k].end.DistanceTo(ends[k + 1].start), 1e-12) << "joint " << k;
  }
  // Checks both outcomes: a closed chain must return to its start, and an open one must not.
  EXPECT_EQ(ends[n - 1].end.DistanceTo(ends[0].start) < 1e-12, c.closed);
}

INSTANTIATE_TEST_SUITE_P(Chains, KyrCurvesArrangeChainTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrCurvesArrange, ChainQueries_NeedBothArrays) {
  KyrGeoFactory factory;
  Segments segments(factory, {{0, 0, 1, 0}, {1, 0, 2, 0}});
  KyrCurvesArrange arrange(nullptr, 2, segments.Curves(), segments.Limits(), 1e-3, nullptr,
                           KyrArrangeChain);
  arrange.Run();
  KyrCurve* curves[2] = {nullptr, nullptr};
  short orientations[2] = {0, 0};
  // With either array missing the query writes nothing, not even into the one it was given.
  arrange.GetArrangedCurves(curves, nullptr);
  arrange.GetArrangedCurves(nullptr, orientations);
  EXPECT_EQ(curves[0], nullptr);
  EXPECT_EQ(orientations[0], 0);
  // The orientation query belongs to the computing modes, so after a chain run it leaves the array
  // untouched.
  arrange.GetComputedOrientations(orientations);
  EXPECT_EQ(orientations[0], 0);
}

struct RefusedCase {
  const char* name;
  // The number passed to the constructor, which may be smaller than the two curves that are really
  // there.
  int count;
  bool nullCurve;
  KyrArrangeMode mode;
  std::vector<short> given;  // empty: no array
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class KyrCurvesArrangeRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Fewer than two curves or a null curve is refused here. The check mode also needs an array
// holding only 1 and -1, so a missing array, a 2 and a 0 are refused as well.
const RefusedCase kRefusedCases[] = {
    {"OneCurve", 1, false, KyrArrangeComputeOrientations, {}},
    {"NoCurve", 0, false, KyrArrangeChain, {}},
    {"NullCurve", 2, true, KyrArrangeComputeOrientations, {}},
    {"CheckWithoutOrientations", 2, false, KyrArrangeCheckOrientations, {}},
    {"CheckWithUndeterminedOrientation", 2, false, KyrArrangeCheckOrientations, {1, 2}},
    {"CheckWithZeroOrientation", 2, false, KyrArrangeCheckOrientations, {0, 1}},
};

TEST_P(KyrCurvesArrangeRefusedTest, Construction_RaisesBadGeometry) {
  const RefusedCase& c = GetParam();
  KyrGeoFactory factory;
  Segments segments(factory, {{0, 0, 1, 0}, {1, 0, 2, 0}});
  // A copy that can be changed, since Segments exposes its curves as read-only; one entry may then
  // be set to null.
  std::vector<KyrCurve*> curves(segments.Curves(), segments.Curves() + 2);
  if (c.nullCurve) curves[1] = nullptr;
  // The count of null reports is shared by the whole program, so earlier reports must be cleared
  // before it is compared.
  KyrOrxnullHooks::Reset();
  try {
    // Construction alone has to raise, as Run is never called here.
    KyrCurvesArrange arrange(nullptr, c.count, curves.data(), segments.Limits(), 1e-3,
                             c.given.empty() ? nullptr : c.given.data(), c.mode);
    ADD_FAILURE() << "no error";
  } catch (const KyrTopOpIntError& error) {
    EXPECT_EQ(error.GetErrorNumber(), 16);
    EXPECT_EQ(error.GetMessageId(), "TopOpIntBadGeometry");
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalOperators");
  }
  // Only the null curve is also reported through the hook, exactly once; the other refusals raise
  // the error without a null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), c.nullCurve ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, KyrCurvesArrangeRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
