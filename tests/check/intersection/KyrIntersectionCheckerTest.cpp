// The intersection checker base: its defaults and the exclusive choice of what is checked, the
// single-byte modes and their refusals, the topological result (given out or removed with the
// checker) and its records.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionChecker.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrVqIntersectionChecker.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrIntersectionCheckerBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    if (checker_) checker_->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrIntersectionChecker* Make() {
    auto* extension = new KyrVqIntersectionChecker(&factory_, brep_.BodyItf());
    checker_ = new KyrIntersectionChecker(&factory_, data_.get(), extension);
    extension->SetOperator(checker_);
    return checker_;
  }
  KyrVqIntersectionChecker* Ext() const { return checker_->GetIntersectionCheckerExtensible(); }
  static std::vector<uint8_t> Output(KyrVqIntersectionChecker* extension) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    extension->WriteOutput(out);
    return out.EndWrite();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  KyrIntersectionChecker* checker_ = nullptr;
};

// A new checker checks both kinds in tolerance-restricted and topological-result modes; the two
// "only" choices exclude each other and the last one wins.
TEST_F(KyrIntersectionCheckerBase, Defaults_AndTheLastOnlyChoiceWins) {
  KyrIntersectionChecker* checker = Make();
  EXPECT_EQ(checker->GetCheckOnlySelfIntersection(), 0);
  EXPECT_EQ(checker->GetCheckOnlyDomainsIntersection(), 0);
  EXPECT_EQ(checker->GetToleranceRestrictedMode(), 1);
  EXPECT_EQ(checker->GetTopologicalResultMode(), 1);
  EXPECT_STREQ(checker->GetOperatorId(), "KyrIntersectionChecker");
  EXPECT_EQ(checker->GetMetaClass(), KyrIntersectionChecker::StaticMetaClass());

  checker->SetCheckOnlySelfIntersection();
  EXPECT_EQ(checker->GetCheckOnlySelfIntersection(), 1);
  EXPECT_EQ(checker->GetCheckOnlyDomainsIntersection(), 0);
  checker->SetCheckOnlyDomainsIntersection();
  EXPECT_EQ(checker->GetCheckOnlySelfIntersection(), 0);
  EXPECT_EQ(checker->GetCheckOnlyDomainsIntersection(), 1);
}

// A single-byte mode other than 0 or 1 is refused and leaves the mode as it was; a mode that
// holds neither TRUE nor FALSE cannot be read as a byte.
TEST_F(KyrIntersectionCheckerBase, ModesOutsideTrueAndFalse_AreRefused) {
  KyrIntersectionChecker* checker = Make();
  EXPECT_EQ(SubdCodeOf([&] { checker->SetToleranceRestrictedMode(2); }), 0x2000du);
  EXPECT_EQ(checker->GetToleranceRestrictedMode(), 1);
  EXPECT_EQ(SubdCodeOf([&] { checker->SetTopologicalResultMode(7); }), 0x2000du);
  checker->SetToleranceRestrictedMode(0);
  EXPECT_EQ(checker->GetToleranceRestrictedMode(), 0);
  Ext()->SetTopologicalResultMode(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetTopologicalResultMode(); }), 0x2000du);
}

// Without topological-result mode there is no result: the output record says so and the result
// body leaves with the checker. Once GetResult has answered it, the body belongs to the caller
// and stays in the factory; an unset mode still gives the result.
TEST_F(KyrIntersectionCheckerBase, TopologicalResult_GivenOutOrRemovedWithTheChecker) {
  const int before = KyrTestBodiesIn(factory_);
  KyrIntersectionChecker* checker = Make();
  EXPECT_EQ(KyrTestBodiesIn(factory_), before + 1);
  checker->SetTopologicalResultMode(0);
  EXPECT_EQ(checker->GetResult(), nullptr);
  Ext()->SetLogicalResult(KyrSubdBooleanFalse);
  KyrOrxStream in;
  const std::vector<uint8_t> record = Output(Ext());
  in.BeginRead(record);
  const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  short version = 0, logical = 0, defined = 0;
  in.ReadShort(version, "iVersion");
  in.ReadShort(logical, "LogicalResult");
  in.ReadShort(defined, "TopologicalResultDefined");
  in.CloseReadStreamHeader(mark);
  EXPECT_EQ(defined, -1);
  checker_->Release();
  checker_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), before);

  checker = Make();
  Ext()->SetTopologicalResultMode(KyrSubdBooleanUnset);
  KyrBody* result = checker->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(checker->GetResult(), result);
  checker_->Release();
  checker_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), before + 1);
}

// The output record read back as a reference validates the same run; a reference whose
// intersection record has another version fails the reading.
TEST_F(KyrIntersectionCheckerBase, OutputRecord_ReadBackAsReference) {
  Make();
  Ext()->SetTopologicalResultMode(KyrSubdBooleanFalse);
  Ext()->SetDiagnosisMode(KyrSubdBooleanTrue);
  Ext()->SetLogicalResult(KyrSubdBooleanFalse);
  const std::vector<uint8_t> record = Output(Ext());
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  {
    KyrOrxStream in;
    in.BeginRead(record);
    EXPECT_EQ(Ext()->ValidateOutput(in, out, 0), 1);
  }
  // The same record with the intersection part written as version 2.
  KyrOrxStream other;
  other.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  Ext()->KyrVqChecker::WriteOutput(other);
  other.OpenWriteStreamHeader(1);
  other.WriteShort(2, "iVersion");
  other.CloseWriteStreamHeader();
  const std::vector<uint8_t> wrong = other.EndWrite();
  KyrOrxStream in;
  in.BeginRead(wrong);
  EXPECT_EQ(Ext()->ReadReferenceOutput(in), 0);
}

}  // namespace
