// The order-free matching of two lists of sub-objects: every element of the first list takes
// one element of the second found the same, in any order, each element of the second used once;
// counts and empty lists; the pair that explains a failed matching.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCompareDiagnostic.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"

namespace {

struct MatchCase {
  const char* name;
  std::vector<double> first;   // x of the vertices of the first list
  std::vector<double> second;  // x of the vertices of the second list
  KyrCompareTopologyOutcome expected;
  KyrCompareDiagnosticOutcome type;  // difference kind in diagnosis mode
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

const MatchCase kMatchCases[] = {
    {"SameOrder", {0, 1, 2}, {0, 1, 2}, Outcome_Same, kCompareNotSet},
    {"OtherOrder", {0, 1, 2}, {2, 0, 1}, Outcome_Same, kCompareNotSet},
    {"DuplicateNotMatchedTwice", {0, 0}, {0, 1}, Outcome_Different, kCompareNotSet},
    {"DuplicatesOnBothSides", {0, 1, 0}, {1, 0, 0}, Outcome_Same, kCompareNotSet},
    {"OneElementDiffers", {0, 1, 2}, {0, 1, 3}, Outcome_Different, kCompareNotSet},
    {"CountsDiffer", {0, 1}, {0, 1, 2}, Outcome_Different, kCompareLowerDimContent},
    {"BothEmpty", {}, {}, Outcome_Different, kCompareUnexpected},
};

class KyrCompareTopoMatchingCases : public ::testing::TestWithParam<MatchCase> {
 protected:
  void SetUp() override {
    for (double x : GetParam().first) first_.push_back(MakeVertex(x));
    for (double x : GetParam().second) second_.push_back(MakeVertex(x));
    context_ = KyrCompareTopoContext::Create(&factory_, &configuration_);
    imp_ = context_->CastToImp();
  }
  void TearDown() override { context_->Release(); }
  // A vertex of its own fixture (so that two vertices at one position are two objects).
  KyrVqTopology* MakeVertex(double x) {
    breps_.emplace_back(new KyrTestBrep(factory_));
    KyrVqVertex* vertex = breps_.back()->Vertex(KyrMathPoint(x, 0, 0));
    static_cast<KyrMacroPoint*>(vertex->GetPoint())
        ->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(x, 0, 0)));
    return vertex;
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  std::vector<KyrVqTopology*> first_, second_;
  KyrCompareTopoContext* context_ = nullptr;
  KyrCompareTopoContextImp* imp_ = nullptr;
};

TEST_P(KyrCompareTopoMatchingCases, Matching_Verdict) {
  EXPECT_EQ(imp_->CompareByMatching(first_, second_, kCompareUnexpected), GetParam().expected);
  EXPECT_EQ(imp_->CompareByMatching(second_, first_, kCompareUnexpected), GetParam().expected);
}

TEST_P(KyrCompareTopoMatchingCases, DiagnosisMode_OnlyTheFinalPairRecorded) {
  context_->SetDiagnosisMode(true);
  ASSERT_EQ(imp_->CompareByMatching(first_, second_, kCompareUnexpected), GetParam().expected);
  const KyrCompareDiagnostic& running = imp_->GetRunningDiagnostic();
  EXPECT_EQ(running.GetDifferenceType(), GetParam().type);
  EXPECT_TRUE(running.GetWritingState());
  if (GetParam().expected == Outcome_Same || first_.empty() || first_.size() != second_.size()) {
    EXPECT_EQ(running.GetStackSize(), 0);
  } else {
    // The failed trials leave no trace: one pair, the unmatched element against the element at
    // its own position.
    ASSERT_EQ(running.GetStackSize(), 1);
    std::size_t unmatched = 0;
    while (unmatched < first_.size() && running.GetFirst(1) != first_[unmatched]->GetInterface())
      ++unmatched;
    ASSERT_LT(unmatched, first_.size());
    EXPECT_EQ(running.GetSecond(1), second_[unmatched]->GetInterface());
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, KyrCompareTopoMatchingCases, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
