// Fillet ribbon pieces, their radius data, and the radius rules of the live fillet utilities.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrFace.h"
#include "KyrVqFace.h"
#include "live/KyrRecognizerContext.h"

namespace {

// Exercises the radius data on its own, then as the content of a ribbon piece, then through the
// static utilities that compare, divide and round radii. The fixture rebuilds two planar faces for
// each test, and the pieces take their face lists from it. Variable() turns pairs of radius and
// order key into sampled data, so that the expected ends can be read off the literals. Tests that
// expect a null report reset the KyrOrxnullHooks counter just before the call and read it right
// after, because that count is shared state.
KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// The tests compare with this exact status, so another non-zero result would fail them. The
// literal exceeds a signed 32-bit long, hence the explicit cast where long is that narrow.
constexpr long kFail = static_cast<long>(0x80004005);

// Samples at parameters 0, 1, 2, ... with the given radii and order keys.
KyrGMLiveFilletRadiusData Variable(std::initializer_list<std::pair<double, double>> samples) {
  // Each sample's index i is recoverable from every list: parameter i, anchor value 10 * i, point
  // (i, 0, 0). For the second pair the value is 10 and the point's x is 1, so a test can tell
  // which sample was taken as an end.
  KyrGMLiveFilletRadiusData data(KyrIsoParameterU);
  KyrRawColldouble parameters, radii, values, keys;
  KyrRawCollint indices;
  KyrListValKyrMathPoint points;
  int i = 0;
  for (const auto& [radius, key] : samples) {
    parameters.Append(i);
    radii.Append(radius);
    values.Append(10.0 * i);
    indices.Append(i);
    points.Append(KyrMathPoint(i, 0, 0));
    keys.Append(key);
    ++i;
  }
  // The six lists must have equal lengths or the call fails. This is an EXPECT because ASSERT
  // needs a function returning void.
  EXPECT_EQ(data.SetVariableRadii(parameters, radii, values, indices, points, keys), 0);
  return data;
}

class KyrGMLiveFilletPieceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the record before anything is built, so that the check in TearDown speaks for this
    // test alone.
    ForgetOwedMembersMet();
    // The two planar halves of a ribbon and its supports on the box [0, 10]^3.
    first_ = Itf(brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}}));
    // The first axis is z here and the second is x, so the loop covers z from 0 to 8 and x from 0
    // to 10 in the plane y = 10. The first face lies in the plane z = 10 and stops at y = 8.
    second_ = Itf(brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1),
                             KyrMathVector(1, 0, 0), {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}}));
    faces_.Append(first_);
    faces_.Append(second_);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrSoftwareConfiguration configuration_;
  // Must stay declared before brep_, which is constructed from a reference to it; members are
  // built in declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrFace* first_ = nullptr;
  KyrFace* second_ = nullptr;
  // faces_ holds both faces after SetUp. Nothing is appended to none_, which stands for an absent
  // support side.
  KyrListPtrKyrFace faces_, none_;
};

TEST_F(KyrGMLiveFilletPieceTest, RadiusData_SamplesEndsAndCopies) {
  KyrGMLiveFilletRadiusData data;
  KyrRawColldouble three, two;
  KyrRawCollint indices;
  KyrListValKyrMathPoint points;
  for (int i = 0; i < 3; ++i) {
    three.Append(i);
    indices.Append(i);
    points.Append(KyrMathPoint());
    if (i < 2) two.Append(i);
  }
  // Only the list of order keys is short, two entries against three, which is enough for the whole
  // call to be refused.
  EXPECT_EQ(data.SetVariableRadii(three, three, three, indices, points, two), kFail);
  EXPECT_TRUE(data.IsEmpty()) << "nothing added from lists of different lengths";
  KyrIsoParameter iso = KyrIsoParameterV;
  EXPECT_EQ(data.GetKind(iso), kFail);

  // Ends in list order when every order key is 0, else by the keys.
  struct Case {
    KyrGMLiveFilletRadiusData data;
    double startRadius, endRadius, startValue, endValue;
  } const cases[] = {{Variable({{2.0, 0.0}, {3.0, 0.0}, {4.0, 0.0}}), 2.0, 4.0, 0.0, 20.0},
                     {Variable({{2.0, 0.7}, {3.0, 0.2}}), 3.0, 2.0, 10.0, 0.0},
                     {Variable({{2.0, 0.5}, {3.0, -2.0}, {4.0, 0.1}}), 3.0, 2.0, 10.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startRadius);
    double start = 0.0, end = 0.0;
    // With keys 0.5, -2.0 and 0.1 the smallest key, -2.0, gives the start (radius 3, value 10) and
    // the largest, 0.5, gives the end (radius 2, value 0). The middle key plays no part in the
    // ends.
    ASSERT_EQ(c.data.GetEndRadii(start, end), 0);
    EXPECT_EQ(start, c.startRadius);
    EXPECT_EQ(end, c.endRadius);
    ASSERT_EQ(c.data.GetEndAnchorValues(start, end), 0);
    EXPECT_EQ(start, c.startValue);
    EXPECT_EQ(end, c.endValue);
    KyrMathPoint p, q;
    ASSERT_EQ(c.data.GetEndPoints(p, q), 0);
    EXPECT_EQ(p.GetX(), c.startValue / 10.0);
  }
  KyrGMLiveFilletRadiusData below = Variable({{2.0, -1.0}, {3.0, -3.0}});
  double start = 0.0, end = 0.0;
  // A key below -1 is accepted for the start, as the third case above shows; the failure comes
  // when the largest key does not exceed -1, here -1 itself.
  EXPECT_EQ(below.GetEndParameters(start, end), kFail) << "no order key above -1";

  KyrGMLiveFilletRadiusData constant;
  constant.SetConstantRadius(5.0);
  EXPECT_TRUE(constant.IsConstant());
  EXPECT_EQ(constant.GetEndRadii(start, end), kFail) << "a single sample has no two ends";
  // Making the data variable gives the single sample two ends with the same radius, so the call
  // that just failed now answers 5 and 5.
  EXPECT_TRUE(constant.MakeVariable());
  EXPECT_TRUE(constant.IsVariable());
  ASSERT_EQ(constant.GetEndRadii(start, end), 0);
  EXPECT_EQ(start, 5.0);
  EXPECT_EQ(end, 5.0);

  // A copy owns samples of its own.
  KyrGMLiveFilletRadiusData copy = cases[0].data;
  copy.SetCachedExtremeRadii({1.0, 6.0});
  double largest = 0.0, smallest = 0.0;
  // The largest radius comes first in the argument list. The answer is 4 and 2, from the samples
  // 2, 3 and 4, and not the cached pair 1 and 6.
  ASSERT_EQ(copy.GetMinMaxRadius(largest, smallest), 0);
  EXPECT_EQ(largest, 4.0);
  EXPECT_EQ(smallest, 2.0);
  copy.Reset();
  std::pair<double, double> extremes;
  EXPECT_FALSE(copy.GetCachedExtremeRadii(extremes));
  EXPECT_EQ(cases[0].data.GetMinMaxRadius(largest, smallest), 0) << "the source keeps its own";
  // Self-assignment must leave the emptied data empty.
  copy = copy;
  EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(KyrGMLiveFilletPieceTest, RibbonPiece_TypeTracksAndRecords) {
  KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
  radii.SetConstantRadius(2.0);
  const double optional = 0.5;
  KyrListPtrKyrFace side1, side2;
  side1.Append(first_);
  auto* piece = new KyrGMLiveFilletRibbonPiece(faces_, side1, side2, radii, &optional);
  KyrDRepSeed* seed = piece;
  EXPECT_EQ(seed->GetAsFilletRibbonPiece(), piece);
  EXPECT_EQ(seed->GetAsFilletPiece(), piece);
  EXPECT_EQ(seed->GetAsChamferRibbonPiece(), nullptr);
  EXPECT_EQ(piece->GetFilletType(), 6) << "two faces";
  EXPECT_EQ(piece->GetConstantRadius(), 2.0);
  EXPECT_TRUE(piece->IsConstant());
  EXPECT_FALSE(piece->IsTriTangent());
  // The piece was built without the tritangent flag, and only this call raises it. FlagAsVariable
  // below works likewise, although the radius data still has a single sample.
  piece->FlagAsTriTangent();
  EXPECT_TRUE(piece->IsTriTangent());
  piece->FlagAsVariable();
  EXPECT_TRUE(piece->IsVariable());

  double value = 9.0;
  EXPECT_TRUE(piece->GetOptionalValue(value));
  EXPECT_EQ(value, 0.5);
  // One shared face is enough: first_ is a support, second_ is not.
  EXPECT_TRUE(piece->HasSupportFace(faces_));
  EXPECT_FALSE(piece->HasSupportFace(none_));

  KyrListPtrKyrEdge t1, t2;
  EXPECT_FALSE(piece->GetTrackEdges(t1, t2));
  // Both lists are empty, yet the getter succeeds afterwards: it tells whether tracks were set,
  // not whether there are edges.
  piece->SetTrackEdges(t1, t2);
  EXPECT_TRUE(piece->GetTrackEdges(t1, t2));

  KyrListPtrKyrFace withRepeats;
  withRepeats.Append(first_);
  withRepeats.Append(nullptr);
  withRepeats.Append(first_);
  withRepeats.Append(second_);
  // From first, null, first, second only two entries are kept, as nulls and repeats are dropped.
  piece->AddCrossingFaces(withRepeats);
  piece->AddJoinedFaces(withRepeats);
  KyrListPtrKyrFace got;
  piece->GetCrossingFaces(got);
  EXPECT_EQ(got.Size(), 2);
  // The list still holds the two crossing faces here, so a count of 2 also shows that the getter
  // does not pile repeats on top of them.
  piece->GetJoinedFaces(got);
  EXPECT_EQ(got.Size(), 2);

  piece->SetConvexity(-1, brep_.BodyItf());
  EXPECT_EQ(piece->GetConvexity(brep_.BodyItf()), -1) << "the cached value for the body";
  // Deleted through the base pointer, the way code that only knows the seed type would do it.
  delete seed;

  KyrGMLiveFilletRibbonPiece plain(faces_, none_, none_, radii, nullptr);
  EXPECT_FALSE(plain.GetOptionalValue(value));
  // The variable still held 0.5, so the failing getter does write 0.
  EXPECT_EQ(value, 0.0);
  KyrGMLiveFilletRadiusData empty;
  KyrGMLiveFilletRibbonPiece noRadius(faces_, none_, none_, empty, nullptr);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(noRadius.GetConstantRadius(), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "a piece without sample is reported";
}

TEST_F(KyrGMLiveFilletPieceTest, Utilities_RadiusRules) {
  const KyrTolerance& tolerance = factory_.GetTolerance();
  const double eps = tolerance.GetEpsgForLengthTest();
  double mean = -1.0;
  // The tolerance that applies is the length epsilon plus the extra 0.01, and t equals it. Radii
  // are then placed at fractions and multiples of t: 5 + t / 2 is close enough to 5 and gives the
  // mean 5 + t / 4, while 5 + 2 * t is too far.
  const double t = eps + 0.01;
  const double extra = 0.01;
  EXPECT_FALSE(KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(&configuration_, &factory_,
                                                                   extra, t, t, mean));
  EXPECT_EQ(mean, -1.0) << "radii equal to the tolerance are no radius";
  const double five = 5.0, near = 5.0 + t / 2;
  EXPECT_TRUE(KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(&configuration_, &factory_,
                                                                  extra, five, near, mean));
  EXPECT_NEAR(mean, 5.0 + t / 4, 1e-12);
  const double far = 5.0 + 2 * t;
  EXPECT_FALSE(KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(&configuration_, &factory_,
                                                                   extra, five, far, mean));

  // Ratios: snapped to 0 and 1, outside [0, 1] a failure that still gives the ratio.
  struct Ratio {
    double value, total;
    long result;
    double ratio;
  } const ratios[] = {{0.0, 0.0, 0, 0.0}, {1.0, 4.0, 0, 0.25}, {2.0, 2.0 + 1e-4, 0, 1.0},
                      {3.0, 2.0, kFail, 1.5}, {-1.0, 2.0, kFail, -0.5}};
  // Zero over zero counts as ratio 0 with success. 2 / 2.0001 is about 0.99995 and is snapped to
  // 1, whereas 3 / 2 fails but still writes 1.5. The starting value -9 would reveal a ratio left
  // unwritten.
  for (const Ratio& r : ratios) {
    SCOPED_TRACE(r.value);
    double ratio = -9.0;
    EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeRatio(&configuration_, &factory_, r.value, r.total,
                                                     ratio),
              r.result);
    EXPECT_DOUBLE_EQ(ratio, r.ratio);
  }
  KyrOrxnullHooks::Reset();
  const double three = 3.0, two = 2.0;
  // The overload that returns the ratio has no status to give, so an out-of-range ratio shows up
  // as one null report instead.
  EXPECT_DOUBLE_EQ(KyrGMLiveFilletUtilities::ComputeRatio(&configuration_, &factory_, three, two),
                   1.5);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // Rounding to the resolution at the current level.
  ASSERT_GE(configuration_.GetGeneralLevel(),
            KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision);
  const double q = tolerance.GetResolution();
  double rounded = 0.0;
  const double small = q;
  KyrGMLiveFilletUtilities::RoundRadius(&configuration_, &factory_, small, rounded);
  EXPECT_EQ(rounded, q);
  // Halfway between two steps rounds up, from 2.5 to 3 steps. With a resolution of 0.001, for
  // instance, 5.00049 further down is 5000.49 steps and falls back to 5.
  const double half = 2.5 * q;
  KyrGMLiveFilletUtilities::RoundRadius(&configuration_, &factory_, half, rounded);
  EXPECT_NEAR(rounded, 3.0 * q, 1e-15);
  const double r = 5.00049;
  KyrGMLiveFilletUtilities::RoundRadius(&configuration_, &factory_, r, rounded);
  EXPECT_NEAR(rounded, 5.0, 1e-12);
}

TEST_F(KyrGMLiveFilletPieceTest, Utilities_RadiiOfPiecesMatch) {
  // Taken from the same configuration and factory that RadiiMatch receives, so the offsets of half
  // and three times the tolerance fall on either side of its limit.
  const double linear = KyrRecognizerContext::GetLinearTol(&configuration_, &factory_, nullptr);
  auto constant = [&](double radius) {
    KyrGMLiveFilletRadiusData data(KyrIsoParameterU);
    data.SetConstantRadius(radius);
    return new KyrGMLiveFilletRibbonPiece(faces_, none_, none_, data, nullptr);
  };
  auto variable = [&](double low, double high) {
    return new KyrGMLiveFilletRibbonPiece(faces_, none_, none_,
                                          Variable({{low, 0.0}, {high, 0.0}}), nullptr);
  };
  KyrGMLiveFilletRibbonPiece* a = constant(2.0);
  KyrGMLiveFilletRibbonPiece* b = constant(2.0 + 0.5 * linear);
  KyrGMLiveFilletRibbonPiece* c = constant(2.0 + 3.0 * linear);
  KyrGMLiveFilletRibbonPiece* v = variable(1.0, 2.0);
  KyrGMLiveFilletRibbonPiece* w = variable(4.0, 6.0);
  struct Case {
    KyrDRepSeed* first;
    KyrDRepSeed* second;
    // Two variable pieces match without looking at their radii unless useSamples is set: v (1 to
    // 2) and w (4 to 6) match without it and differ with it. The constant 2 matches v through its
    // sample of radius 2. A null second piece gives no match.
    bool useSamples, match;
  } const cases[] = {{a, b, false, true},  {a, c, false, false}, {a, v, true, true},
                     {a, w, true, false},  {v, w, false, true},  {v, w, true, false},
                     {a, nullptr, false, false}};
  int i = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(i++);
    EXPECT_EQ(KyrGMLiveFilletUtilities::RadiiMatch(&configuration_, &factory_, nullptr, k.first,
                                                   k.second, k.useSamples),
              k.match);
  }
  // Cached extremes stand for the piece's radii.
  c->SetCachedExtremeRadii({1.5, 2.0});
  // The radius of c is three tolerances away from that of a, and they did not match above; the
  // cached 2.0 now makes them match.
  EXPECT_TRUE(KyrGMLiveFilletUtilities::RadiiMatch(&configuration_, &factory_, nullptr, c, a,
                                                   false));
  // A constant piece whose cached extremes both miss the other constant piece's radius: the two
  // constant radii still match when only one of the two pieces is cached, unless the samples
  // are asked for.
  ASSERT_GE(configuration_.GetGeneralLevel(),
            KyrOrxVersionLevel_FilletRecog_MergeBonesForClosedFilletRibFinder);
  KyrGMLiveFilletRibbonPiece* d = constant(5.0);
  KyrGMLiveFilletRibbonPiece* e = constant(5.0);
  d->SetCachedExtremeRadii({4.0, 6.0});
  EXPECT_TRUE(KyrGMLiveFilletUtilities::RadiiMatch(&configuration_, &factory_, nullptr, d, e,
                                                   false));
  // Asking for samples rules out the comparison of the two constant radii, and neither cached
  // extreme, 4 or 6, is near 5.
  EXPECT_FALSE(KyrGMLiveFilletUtilities::RadiiMatch(&configuration_, &factory_, nullptr, d, e,
                                                    true));
  // The two lambdas return raw pointers that this test owns, so the pieces are deleted once the
  // last comparison is done.
  for (KyrDRepSeed* seed : {static_cast<KyrDRepSeed*>(a), static_cast<KyrDRepSeed*>(b),
                            static_cast<KyrDRepSeed*>(c), static_cast<KyrDRepSeed*>(v),
                            static_cast<KyrDRepSeed*>(w), static_cast<KyrDRepSeed*>(d),
                            static_cast<KyrDRepSeed*>(e)}) {
    delete seed;
  }
}

}  // namespace
