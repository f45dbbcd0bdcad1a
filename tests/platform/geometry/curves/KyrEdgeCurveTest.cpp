// Edge curves: their members and maps, the parameter conversions between members, the
// orientations, the checks on new members, and the walk of KyrEdgeCurveIterator.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrEdgeCurveFixture.h"
#include "KyrEdgeCurveIterator.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathDirection.h"
#include "KyrVq_FREEZE.h"

using KyrEdgeCurveTest = KyrCubeEdgeFixture;

TEST_F(KyrEdgeCurveTest, Members_ShareOneParametrisation) {
  EXPECT_EQ(edgeCurve_->GetNumberOfCurves(), 3);
  EXPECT_EQ(edgeCurve_->GetReferenceCurve(), line_);
  for (int i = 1; i <= edgeCurve_->GetNumberOfCurves(); ++i) {
    KyrCurve* member = edgeCurve_->GetCurve(i);
    const KyrMapX map = edgeCurve_->GetMap(i);
    for (double t : {-0.5, 0.0, 0.3, 1.0, 2.0}) {
      SCOPED_TRACE(::testing::Message() << "member " << i << " t " << t);
      ExpectNear(member->EvalPoint(map.Apply(KyrCrvParam(t))),
                 edgeCurve_->EvalPoint(KyrCrvParam(t)));
      ExpectNear(member->EvalFirstDerivative(map.Apply(KyrCrvParam(t))) * map.GetScale(),
                 edgeCurve_->EvalFirstDerivative(KyrCrvParam(t)));
    }
  }
}

TEST_F(KyrEdgeCurveTest, Orientation_IsTheSignOfTheMap) {
  EXPECT_EQ(edgeCurve_->GetOrientation(edgeCurve_), 1);
  EXPECT_EQ(edgeCurve_->GetOrientation(line_), 1);
  EXPECT_EQ(edgeCurve_->GetOrientation(onBottom_), 1);
  EXPECT_EQ(edgeCurve_->GetOrientation(onFront_), -1);
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  EXPECT_EQ(edgeCurve_->GetOrientation(elsewhere), 0);
  EXPECT_EQ(edgeCurve_->GetOrientation(nullptr), 0);
  EXPECT_FALSE(edgeCurve_->HasCurve(elsewhere));
  EXPECT_TRUE(edgeCurve_->HasCurve(onFront_));
}

namespace {
enum class Which { kEdgeCurve, kLine, kBottom, kFront, kMerged, kSecondLine };

struct ConversionRow {
  const char* name;
  Which from;
  double fromParam;
  Which to;
  double toParam;
};

void PrintTo(const ConversionRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCurveConversionTest : public KyrCubeEdgeFixture,
                                   public ::testing::WithParamInterface<ConversionRow> {
 protected:
  KyrCurve* Pick(Which which) {
    switch (which) {
      case Which::kEdgeCurve:
        return edgeCurve_;
      case Which::kLine:
        return line_;
      case Which::kBottom:
        return onBottom_;
      case Which::kFront:
        return onFront_;
      case Which::kMerged:
        return merged_;
      case Which::kSecondLine:
        return secondLine_;
    }
    return nullptr;
  }
  void SetUp() override {
    KyrCubeEdgeFixture::SetUp();
    merged_ = MakeMerged();
  }
  KyrEdgeCurve* merged_ = nullptr;
};
}  // namespace

TEST_P(KyrEdgeCurveConversionTest, ConvertParam_ReadsThePointOnTheOtherCurve) {
  const ConversionRow& row = GetParam();
  KyrCurve* from = Pick(row.from);
  KyrCurve* to = Pick(row.to);
  KyrCrvParam found;
  ASSERT_TRUE(merged_->ConvertParam(from, KyrCrvParam(row.fromParam), to, found));
  EXPECT_NEAR(found.GetParam(), row.toParam, 1e-15);
  // Both parameters stand for one point.
  ExpectNear(to->EvalPoint(found), from->EvalPoint(KyrCrvParam(row.fromParam)));
  // The inner edge curve answers the same for its own curves.
  if (row.from != Which::kMerged && row.from != Which::kSecondLine && row.to != Which::kMerged &&
      row.to != Which::kSecondLine) {
    KyrCrvParam inner;
    ASSERT_TRUE(edgeCurve_->ConvertParam(from, KyrCrvParam(row.fromParam), to, inner));
    EXPECT_EQ(inner, found);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeCurveConversionTest,
    ::testing::Values(
        ConversionRow{"LineToBottom", Which::kLine, 0.25, Which::kBottom, 0.25},
        ConversionRow{"LineToFront", Which::kLine, 0.25, Which::kFront, 0.75},
        ConversionRow{"FrontToBottom", Which::kFront, 0.75, Which::kBottom, 0.25},
        ConversionRow{"EdgeCurveToFront", Which::kEdgeCurve, 0.5, Which::kFront, 0.5},
        ConversionRow{"FrontToEdgeCurve", Which::kFront, 0.0, Which::kEdgeCurve, 1.0},
        ConversionRow{"SameCurve", Which::kBottom, 0.125, Which::kBottom, 0.125},
        ConversionRow{"MergedToFront", Which::kMerged, 0.25, Which::kFront, 0.5},
        ConversionRow{"MergedToSecondLine", Which::kMerged, 0.25, Which::kSecondLine, 0.75},
        ConversionRow{"FrontToSecondLine", Which::kFront, 0.5, Which::kSecondLine, 0.75},
        ConversionRow{"SecondLineToLine", Which::kSecondLine, 0.0, Which::kLine, 2.0}),
    [](const ::testing::TestParamInfo<ConversionRow>& info) {
      return std::string(info.param.name);
    });

TEST_F(KyrEdgeCurveTest, ConvertParam_RefusesAForeignCurve) {
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrCrvParam param(42);
  EXPECT_FALSE(edgeCurve_->ConvertParam(elsewhere, KyrCrvParam(0.5), line_, param));
  EXPECT_FALSE(edgeCurve_->ConvertParam(line_, KyrCrvParam(0.5), elsewhere, param));
  EXPECT_EQ(param.GetParam(), 42);
}

TEST_F(KyrEdgeCurveTest, AddCurve_RefusesWhatDoesNotRunAlongTheReference) {
  NullReportCounter reports;
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 0.01, 0), KyrMathPoint(1, 0.01, 0));
  KyrLine* along = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve blank(nullptr);
  EXPECT_FALSE(edgeCurve_->AddCurve(nullptr));
  EXPECT_EQ(reports.Count(), 1);
  EXPECT_FALSE(edgeCurve_->AddCurve(edgeCurve_));
  EXPECT_FALSE(edgeCurve_->AddCurve(onBottom_));                 // already a member
  EXPECT_FALSE(edgeCurve_->AddCurve(elsewhere));                 // off the edge
  EXPECT_FALSE(edgeCurve_->AddCurve(along, KyrMapX(2.0, 0.0)));  // wrong map
  EXPECT_FALSE(edgeCurve_->AddCurve(along, KyrMapX(0.0, 0.5)));  // degenerate map
  EXPECT_FALSE(edgeCurve_->AddCurve(&blank));                    // an edge curve without member
  KyrEdgeCurve* merged = MakeMerged();
  EXPECT_FALSE(edgeCurve_->AddCurve(merged));  // would hold itself
  EXPECT_EQ(edgeCurve_->GetNumberOfCurves(), 3);
  // Within the resolution the curve is accepted.
  KyrLine* close = factory_.CreateLine(KyrMathPoint(0, 0.0005, 0), KyrMathPoint(1, 0.0005, 0));
  EXPECT_TRUE(edgeCurve_->AddCurve(close));
  EXPECT_EQ(edgeCurve_->GetNumberOfCurves(), 4);
  EXPECT_EQ(reports.Count(), 1);
}

// A member is checked over the stretch the curve is made for: on lines parametrised by length,
// the parameters 0 and 1 are the first unit of length and miss a member that leaves the
// reference farther on, and refuse one that leaves it only outside the stretch.
TEST(KyrEdgeCurveStretchTest, AddCurveWithLimits_ChecksTheMemberOverTheStretch) {
  KyrGeoFactory factory;
  const KyrMathDirection alongX(1, 0, 0);
  KyrLine* reference = factory.CreateLine(KyrMathPoint(0, 0, 0), alongX);
  // Leaves the reference by 1e-4 per unit of length: 1.2e-3 at x = 12, 1e-4 at x = 1.
  KyrLine* tilted = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 1e-4));
  const KyrMapX byLength(1.0 / std::sqrt(1.0 + 1e-8), 0.0);
  {
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
    EXPECT_TRUE(curve->AddCurve(tilted, byLength));  // 0 and 1 see nothing wrong
  }
  {
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
    EXPECT_FALSE(curve->AddCurve(tilted, byLength, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(12))));
    EXPECT_EQ(curve->GetNumberOfCurves(), 1);
    EXPECT_TRUE(curve->AddCurve(tilted, byLength, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(9))));
    EXPECT_EQ(curve->GetNumberOfCurves(), 2);
  }
  {
    // Within the resolution over [5, 10] but not at 0: accepted over the stretch only.
    KyrLine* offset = factory.CreateLine(KyrMathPoint(0, 0, 1.4e-3), KyrMathDirection(1, 0, -1e-4));
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
    EXPECT_FALSE(curve->AddCurve(offset, byLength));
    EXPECT_TRUE(curve->AddCurve(offset, byLength, KyrCrvLimits(KyrCrvParam(5), KyrCrvParam(10))));
  }
}

TEST_F(KyrEdgeCurveTest, AddCurve_OnAFrozenEdgeCurveRaisesTheFreezeError) {
  KyrLine* along = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  edgeCurve_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_FALSE(edgeCurve_->IsModifiable());
  EXPECT_THROW(edgeCurve_->AddCurve(along), KyrOrxFrozenObjectError);
  EXPECT_EQ(edgeCurve_->GetNumberOfCurves(), 3);
  edgeCurve_->SetStateBits(KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2);
  EXPECT_TRUE(edgeCurve_->AddCurve(along));
}

TEST_F(KyrEdgeCurveTest, Members_AreHeldUntilTheEdgeCurveLetsGo) {
  EXPECT_EQ(onFront_->GetRefCount(), 2u);  // the factory and the edge curve
  onFront_->AddRef();
  factory_.Remove(edgeCurve_);             // nobody else holds the edge curve: it dies
  EXPECT_EQ(onFront_->GetRefCount(), 2u);  // the factory and this test
  EXPECT_EQ(front_->GetRefCount(), 2u);    // the factory and the p-line
  onFront_->Release();
}

TEST_F(KyrEdgeCurveTest, LimitsAndBox_AreTheReferenceCurvesReadBack) {
  KyrEdgeCurve* merged = MakeMerged();
  KyrCrvLimits lineLimits;
  line_->GetLimits(lineLimits);
  KyrCrvLimits mergedLimits;
  merged->GetLimits(mergedLimits);
  EXPECT_EQ(mergedLimits.GetLow().GetParam(), lineLimits.GetLow().GetParam() / 2);
  EXPECT_EQ(mergedLimits.GetHigh().GetParam(), lineLimits.GetHigh().GetParam() / 2);
  KyrMathBox box;
  ASSERT_TRUE(merged->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0.125), KyrCrvParam(0.5)), box));
  EXPECT_EQ(box, KyrMathBox(KyrMathPoint(0.25, 0, 0), KyrMathPoint(1, 0, 0)));
}

TEST_F(KyrEdgeCurveTest, BlankEdgeCurve_AnswersWithNullReports) {
  KyrEdgeCurve blank(nullptr);
  NullReportCounter reports;
  EXPECT_EQ(blank.EvalPoint(KyrCrvParam(1)), KyrMathPoint());
  EXPECT_EQ(blank.EvalFirstDerivative(KyrCrvParam(1)), KyrMathVector());
  KyrCrvLimits limits;
  blank.GetLimits(limits);
  KyrMathBox box;
  EXPECT_FALSE(blank.GetBoundingBox(limits, box));
  EXPECT_EQ(blank.GetCurve(1), nullptr);
  EXPECT_EQ(reports.Count(), 5);
  EXPECT_EQ(blank.GetReferenceCurve(), nullptr);
}

namespace {
struct WalkStep {
  const KyrCurve* curve;
  short orientation;
  bool operator==(const WalkStep&) const = default;
};

std::vector<WalkStep> Walk(KyrEdgeCurveIterator& it) {
  std::vector<WalkStep> steps;
  short orientation = 0;
  while (const KyrCurve* curve = it.Next(&orientation)) steps.push_back({curve, orientation});
  return steps;
}
}  // namespace

TEST_F(KyrEdgeCurveTest, Iterator_WithoutLeafScanAnswersTheWholeTreeWithItsRoot) {
  KyrEdgeCurve* merged = MakeMerged();
  KyrEdgeCurveIterator it(merged);
  const std::vector<WalkStep> expected = {{merged, 1},    {edgeCurve_, 1}, {line_, 1},
                                          {onBottom_, 1}, {onFront_, -1},  {secondLine_, -1}};
  EXPECT_EQ(Walk(it), expected);
  EXPECT_EQ(it.Next(), nullptr);
  it.Reset();
  EXPECT_EQ(Walk(it), expected);
}

TEST_F(KyrEdgeCurveTest, HasCurve_FindsEveryCurveOfTheWalkAndNoOther) {
  // The merged edge curve holds the cube edge's edge curve (with its own three members) and a
  // second line: the root, a direct member and the nested ones are all its curves.
  KyrEdgeCurve* merged = MakeMerged();
  for (const KyrCurve* curve : std::vector<const KyrCurve*>{merged, edgeCurve_, line_, onBottom_,
                                                            onFront_, secondLine_}) {
    EXPECT_TRUE(merged->HasCurve(curve)) << curve->IsA();
  }
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  EXPECT_FALSE(merged->HasCurve(elsewhere));
  EXPECT_FALSE(merged->HasCurve(nullptr));
  // The inner edge curve does not hold its container nor the container's other member.
  EXPECT_FALSE(edgeCurve_->HasCurve(merged));
  EXPECT_FALSE(edgeCurve_->HasCurve(secondLine_));
}

TEST_F(KyrEdgeCurveTest, Iterator_FiltersByLeafTypeAndSurface) {
  KyrEdgeCurve* merged = MakeMerged();
  KyrEdgeCurveIterator leaves(merged, 1);
  EXPECT_EQ(Walk(leaves),
            (std::vector<WalkStep>{{line_, 1}, {onBottom_, 1}, {onFront_, -1}, {secondLine_, -1}}));
  KyrEdgeCurveIterator pcurves(merged, 1);
  pcurves.SetTargetType(KyrGeometricTypes::kPCurve);
  EXPECT_EQ(Walk(pcurves), (std::vector<WalkStep>{{onBottom_, 1}, {onFront_, -1}}));
  KyrEdgeCurveIterator lines(merged);
  lines.SetTargetType(KyrGeometricTypes::kLine);
  EXPECT_EQ(Walk(lines), (std::vector<WalkStep>{{line_, 1}, {secondLine_, -1}}));
  KyrEdgeCurveIterator onFront(merged);
  onFront.SetRequiredSurface(front_);
  EXPECT_EQ(Walk(onFront), (std::vector<WalkStep>{{onFront_, -1}}));
  KyrEdgeCurveIterator edgeCurves(merged);
  edgeCurves.SetTargetType(KyrGeometricTypes::kEdgeCurve);
  EXPECT_EQ(Walk(edgeCurves), (std::vector<WalkStep>{{merged, 1}, {edgeCurve_, 1}}));
}

TEST_F(KyrEdgeCurveTest, Iterator_RepetitionsAnswerACurveEachTimeItIsMet) {
  // The bottom p-line is both in the inner edge curve and a direct member of the outer one.
  KyrEdgeCurve* outer = factory_.CreateEdgeCurve(edgeCurve_);
  ASSERT_TRUE(outer->AddCurve(onBottom_));
  KyrEdgeCurveIterator once(outer, 1);
  EXPECT_EQ(Walk(once), (std::vector<WalkStep>{{line_, 1}, {onBottom_, 1}, {onFront_, -1}}));
  KyrEdgeCurveIterator each(outer, 1);
  each.SetRepetitions(1);
  EXPECT_EQ(Walk(each),
            (std::vector<WalkStep>{{line_, 1}, {onBottom_, 1}, {onFront_, -1}, {onBottom_, 1}}));
}

TEST_F(KyrEdgeCurveTest, Iterator_GivesTheComposedMaps) {
  KyrEdgeCurve* merged = MakeMerged();
  KyrEdgeCurveIterator it(merged, 1);
  it.SetRequiredSurface(front_);
  KyrMapX map;
  ASSERT_EQ(it.Next(nullptr, &map), onFront_);
  EXPECT_EQ(map, KyrMapX(-2.0, 1.0));  // m -> 2m on the edge curve, then t -> 1 - t
  KyrEdgeCurveIterator none(nullptr);
  EXPECT_EQ(none.Next(), nullptr);
}

// FindCurve (behind ConvertParam, GetOrientation and HasCurve) answers, for every curve, the map
// of its first place in the walk: the root itself, direct members, nested members, and a curve
// met twice.
TEST_F(KyrEdgeCurveTest, FindCurve_AnswersTheMapOfTheFirstPlaceInTheWalk) {
  KyrEdgeCurve* merged = MakeMerged();
  KyrEdgeCurve* outer = factory_.CreateEdgeCurve(edgeCurve_);
  ASSERT_TRUE(outer->AddCurve(onBottom_));
  for (const KyrEdgeCurve* root : {static_cast<const KyrEdgeCurve*>(merged),
                                   static_cast<const KyrEdgeCurve*>(outer)}) {
    KyrEdgeCurveIterator it(root);
    KyrMapX walked;
    int answered = 0;
    while (const KyrCurve* curve = it.Next(nullptr, &walked)) {
      KyrMapX found(3.0, 7.0);
      ASSERT_TRUE(root->FindCurve(curve, found)) << curve->IsA();
      EXPECT_EQ(found, walked) << curve->IsA();
      ++answered;
    }
    EXPECT_GE(answered, 4);
    KyrMapX untouched(3.0, 7.0);
    KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    EXPECT_FALSE(root->FindCurve(elsewhere, untouched));
    EXPECT_FALSE(root->FindCurve(nullptr, untouched));
    EXPECT_EQ(untouched, KyrMapX(3.0, 7.0));
  }
}
