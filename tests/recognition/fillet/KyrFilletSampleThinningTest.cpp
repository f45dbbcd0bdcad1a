// The radius samples of a variable fillet piece: a round whose radius stays 2 up to a plateau
// along the rounded box edge and grows by 0.1 a unit from there. With rounding, a recognizer
// context and from the sheet-body level of variable fillets on, a run of samples of equal
// radius keeps only its first and last samples; otherwise every sample is kept. (Below that
// level the extraction of the samples refuses the fixture's body, which is no solid.)

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {
using kyr_test::RoundedBoxEdge;

struct ThinningRow {
  const char* name;
  double plateau;
  bool context;
  int level;
  unsigned char exact;
  std::vector<double> parameters;  // of the samples kept, in order; none: no piece
};
void PrintTo(const ThinningRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletSampleThinningTest : public ::testing::TestWithParam<ThinningRow> {};

TEST_P(KyrFilletSampleThinningTest, EqualRadiiKeepTheirEndSamples) {
  const ThinningRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration(row.level);
  KyrTestBrep brep(factory);
  const RoundedBoxEdge edge(factory, brep, 0.1, 2.0, row.plateau);
  KyrRecognizerParams params(&configuration, &factory);
  KyrRecognizerContext context(&configuration, params);
  KyrDRepSeed* seed = nullptr;
  unsigned char cone = 1;
  KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
      brep.BodyItf(), &factory, &configuration, edge.roundFace, 0.001, 0.0087,
      row.context ? &context : nullptr, seed, cone, row.exact, 1, -1.0);
  KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
  if (row.parameters.empty()) {
    EXPECT_EQ(seed, nullptr);
    delete seed;
    return;
  }
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsVariable());
  KyrGMLiveFilletRadiusData radii;
  piece->GetRadiusData(radii);
  KyrListPtrKyrGMLiveFilletRadiusSample samples;
  ASSERT_EQ(radii.GetSamples(samples), 0);
  std::vector<double> parameters;
  for (const KyrGMLiveFilletRadiusSample* sample : samples) parameters.push_back(sample->parameter);
  ASSERT_EQ(parameters.size(), row.parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i)
    EXPECT_NEAR(parameters[i], row.parameters[i], 1e-6);
  double start = 0.0, end = 0.0;
  ASSERT_EQ(radii.GetEndRadii(start, end), 0);
  EXPECT_NEAR(start, 2.0, 1e-6);
  EXPECT_NEAR(end, 2.0 + 0.1 * (10.0 - row.plateau), 1e-6) << "the ends are kept";
  delete seed;
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

const int kSheetBody = KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletSampleThinningTest,
    ::testing::Values(
        ThinningRow{"three equal radii thinned", 5.0, true, kSheetBody, 0, {0, 5, 7.5, 10}},
        ThinningRow{"four equal radii thinned", 7.5, true, kSheetBody, 0, {0, 7.5, 10}},
        ThinningRow{"all radii differ", 0.0, true, kSheetBody, 0, {0, 2.5, 5, 7.5, 10}},
        ThinningRow{"no context", 5.0, false, kSheetBody, 0, {0, 2.5, 5, 7.5, 10}},
        ThinningRow{"below the level the sheet body is refused", 5.0, true, kSheetBody - 1, 0, {}},
        ThinningRow{"exact values, no rounding", 5.0, true, kSheetBody, 1, {0, 2.5, 5, 7.5, 10}}));

}  // namespace
