// The public manifolder: its creation function refusing missing arguments, its output version,
// and the results it hands back through the multi-result table once its extension has run.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrExtTopMultiResult.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"

namespace {

// Checks a manifolder from outside without ever calling Run. Refusals show up as a null operator
// or an unchanged value together with a count in KyrOrxnullHooks, which outlives a single test, so
// the tests that check it reset it first. Two tests go through the creation function. The other
// two construct the class directly, which lets them leave out the body or attach an extension
// whose results were added by hand.
struct NullRow {
  const char* name;
  bool factory;
  bool data;
  bool body;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of its raw bytes.
void PrintTo(const NullRow& row, std::ostream* os) { *os << row.name; }

class KyrCreateTopManifolderNulls : public ::testing::TestWithParam<NullRow> {};

TEST_P(KyrCreateTopManifolderNulls, MissingArgument_NullReportAndNoOperator) {
  const NullRow& row = GetParam();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeTwoCubes();
  KyrTopData data;
  KyrTopManifolder* op =
      KyrCreateTopManifolder(row.factory ? &factory : nullptr, row.data ? &data : nullptr,
                             row.body ? brep.BodyItf() : nullptr);
  EXPECT_EQ(op, nullptr);
  // One report per refused call, not one per missing argument: the "Nothing" row lacks all three
  // and still counts 1.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The expectations above do not stop the test, so an operator made against expectation is still
  // released.
  if (op) op->Release();
}

INSTANTIATE_TEST_SUITE_P(Arguments, KyrCreateTopManifolderNulls,
                         ::testing::Values(NullRow{"NoFactory", false, true, true},
                                           NullRow{"NoData", true, false, true},
                                           NullRow{"NoBody", true, true, false},
                                           NullRow{"Nothing", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopManifolder, OutputVersion_KeepsOnlyOneToThree) {
  KyrGeoFactory factory;
  KyrTopData data;
  auto* op = new KyrTopManifolder(&factory, &data, nullptr, nullptr);
  // Reset after the construction with a null body and extension, so that only the reports of the
  // setter calls below are counted.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(op->GetOutputVersion(), 3);
  EXPECT_STREQ(op->GetOperatorId(), "KyrTopManifolder");
  for (short version : {1, 2, 3}) {
    op->SetOutputVersion(version);
    EXPECT_EQ(op->GetOutputVersion(), version);
  }
  // Each value out of range adds one null report and leaves the 3 set last by the loop above,
  // hence version 3 and a count of 3.
  for (short version : {0, 4, -1}) op->SetOutputVersion(version);
  EXPECT_EQ(op->GetOutputVersion(), 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  op->Release();
}

// A manifolder made by the creation function has no stream version until one is set.
TEST(KyrTopManifolder, StreamVersion_MinusOneUntilSet) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeTwoCubes();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  KyrTopManifolder* op = KyrCreateTopManifolder(&factory, &data, brep.BodyItf());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetOrxStreamVersion(), -1);
  op->SetOrxStreamVersion(4);
  EXPECT_EQ(op->GetOrxStreamVersion(), 4);
  op->Release();
  configuration->Release();
}

// The definition of the recorded inputs and outputs: the input body as the only copied input,
// and the results of the run as the declared outputs.
TEST(KyrTopManifolder, Definition_InputBodyCopiedAndResultsDeclared) {
  KyrOrxnullHooks::Reset();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  KyrTestBrep input(factory), left(factory), right(factory);
  input.MakeTwoCubes();
  left.MakeClosedCube();
  right.MakeClosedCube();
  KyrTopData data(configuration, nullptr);
  auto* ext = new KyrExtTopMultiResult(nullptr);
  auto* op = new KyrTopManifolder(&factory, &data, input.BodyItf(), ext);
  // The operator's constructor takes the extension, so the extension is made first with no
  // operator and linked back here.
  ext->SetOperator(op);
  KyrBody* bodies[2] = {left.BodyItf(), right.BodyItf()};
  KyrOrxJournalList* journals[2] = {new KyrOrxJournalList(configuration),
                                    new KyrOrxJournalList(configuration)};
  // Bodies and journals are parallel arrays, paired by index; 2 is the length of both.
  ext->AddResults(bodies, journals, 2);
  ext->RequireDefinitionOfInputAndOutputObjects();
  op->RequireDefinitionOfInputAndOutputObjects();
  EXPECT_TRUE(op->IsFullyDefinedForInputAndOutputObjects());
  KyrTopCheckJournalData* record = ext->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->copyModeInputBodies.Size(), 1);
  EXPECT_EQ(record->copyModeInputBodies[1], input.BodyItf());
  EXPECT_EQ(record->noCopyModeInputBodies.Size(), 0);
  ASSERT_EQ(record->multipleOutputBodies.Size(), 2);
  // These lists count from 1, so entry 2 is bodies[1], the right cube.
  EXPECT_EQ(record->multipleOutputBodies[2], right.BodyItf());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  op->Release();
  configuration->Release();
}

}  // namespace
