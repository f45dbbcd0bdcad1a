// The edge-to-canonic operator around its recognition: creation and its immediate run, the run
// status, the result queries without result, the input check, the input dump texts and the
// refusals of the replay loader.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestScaleManager.h"
#include "KyrVqEdge.h"

namespace {

// Checks the operator and its extension where no canonic curve is produced: fresh, failed or
// merely configured. The fixture supplies one straight edge with a fixed tag and captures standard
// output in strings while a test runs. Some tests go through the operator, which forwards to its
// extension, while the input check and dump tests build extensions directly on the stack. The
// loader tests use a separate fixture and look the function up in the registry, so they switch the
// capture on and off themselves.
class KyrEdgeToCanonicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    // The tag appears in the input dump, where the AnyType row expects KyrVqEdge_42; a fixed value
    // keeps that text predictable.
    edge->SetPersistentTag(42);
    edge_ = static_cast<KyrEdge*>(edge->GetInterface());
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  // The redirection is a static switch rather than a member of the fixture, so it would outlast
  // the test and swallow later output if left on.
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrEdge* edge_ = nullptr;
};

TEST_F(KyrEdgeToCanonicTest, Create_NullFactoryGivesNothing) {
  // The edge is valid and the null configuration is accepted elsewhere, so the null result comes
  // from the missing factory.
  EXPECT_EQ(KyrCreateEdgeToCanonic(nullptr, nullptr, edge_, 1), nullptr);
}

TEST_F(KyrEdgeToCanonicTest, SkillZeroWithoutEdge_RunsAtOnceAndFails) {
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, nullptr, 0);
  ASSERT_NE(op, nullptr);
  // Creation returns an operator even when its immediate run fails, so the failure has to be read
  // from the status.
  EXPECT_EQ(op->GetExtension().GetStatus(), KyrEdgeToCanonicExt::kFailure);
  EXPECT_FALSE(op->IsLinear());
  EXPECT_FALSE(op->IsCircular());
  // Starts from 2 and 3, values unlike a default, so that any write to the limits by the failing
  // query would show.
  KyrCrvLimits limits(KyrCrvParam(2.0), KyrCrvParam(3.0));
  EXPECT_EQ(op->GetResult(limits), nullptr);
  EXPECT_EQ(limits, KyrCrvLimits(KyrCrvParam(2.0), KyrCrvParam(3.0)));  // untouched
  // A second run does nothing; a new edge makes the operator runnable again.
  EXPECT_EQ(op->Run(), 1);
  EXPECT_EQ(op->GetExtension().GetStatus(), KyrEdgeToCanonicExt::kFailure);
  // Setting an edge only resets the status to not run; it does not start a run, even on an
  // operator created with 0.
  op->SetEdge(edge_);
  EXPECT_EQ(op->GetExtension().GetStatus(), KyrEdgeToCanonicExt::kNotRun);
  EXPECT_EQ(op->GetExtension().GetEdge(), edge_);
  op->Release();
}

TEST_F(KyrEdgeToCanonicTest, OtherSkill_ReturnsTheOperatorUnrunWithItsDefaults) {
  // A configuration of its own, below every behaviour's level.
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxFirstVersionLevel - 1);
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, configuration, edge_, 1);
  ASSERT_NE(op, nullptr);
  // This reference points into the operator, so it must not be used after the Release below.
  const KyrEdgeToCanonicExt& ext = op->GetExtension();
  EXPECT_EQ(ext.GetStatus(), KyrEdgeToCanonicExt::kNotRun);
  EXPECT_EQ(ext.GetRequestedType(), KyrEdgeToCanonicExt::kAnyType);
  EXPECT_FALSE(ext.IsToleranceGiven());
  EXPECT_EQ(ext.GetConfiguration(), configuration);
  EXPECT_EQ(op->GetSoftwareConfiguration(), configuration);
  EXPECT_STREQ(op->GetOperatorId(), "KyrEdgeToCanonic");
  op->Release();
  // Gives up the test's own reference, after the operator that was handed the configuration has
  // gone.
  configuration->Release();
}

// The operator hands the scale manager to its extension, which owns it: giving the same one
// again keeps it, a new one deletes the former, null deletes the one held, and the operator's
// end deletes the last.
TEST_F(KyrEdgeToCanonicTest, ScaleManager_OwnedByTheExtension) {
  // Clears what earlier tests recorded, so that the check at the end speaks for this test alone.
  ForgetOwedMembersMet();
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, edge_, 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetExtension().GetOrxNoxScaleManager(), nullptr);
  // Each counted manager adds to this when deleted. It must outlive the operator, whose Release
  // deletes the last manager and brings the count to 3.
  int deleted = 0;
  auto* first = new KyrCountedScaleManager(deleted);
  op->SetOrxNoxScaleManager(first);
  // Setting the held pointer again must not delete it, or the extension would keep a dangling
  // pointer; the count staying at 0 proves this.
  op->SetOrxNoxScaleManager(first);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(op->GetExtension().GetOrxNoxScaleManager(), first);
  op->SetOrxNoxScaleManager(new KyrCountedScaleManager(deleted));
  EXPECT_EQ(deleted, 1);
  op->SetOrxNoxScaleManager(nullptr);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(op->GetExtension().GetOrxNoxScaleManager(), nullptr);
  op->SetOrxNoxScaleManager(new KyrCountedScaleManager(deleted));
  op->Release();
  EXPECT_EQ(deleted, 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrEdgeToCanonicTest, InputCheck_RefusesAMissingEdge) {
  KyrEdgeToCanonicExt with(nullptr, edge_);
  KyrEdgeToCanonicExt without(nullptr, nullptr);
  KyrOrxOutput out;
  EXPECT_EQ(with.CheckInputExt(out), 0);
  EXPECT_EQ(out.GetText(), "");
  EXPECT_EQ(without.CheckInputExt(out), 2);
  EXPECT_EQ(out.GetText(), "ERROR: Unknown input edge.\n");
  // Before a successful run the output check fails; the output dump tells there is no result.
  EXPECT_EQ(without.CheckOutputExt(out), 2);
  // Text accumulates in out, so the earlier error line has to go before the dump is compared as a
  // whole.
  out.ClearText();
  without.DumpOutputExt(out);
  EXPECT_EQ(out.GetText(), "No Canonic has been detected \n");
}

// One input dump. The expected text leaves out the first line because the level is put in when the
// test runs.
struct DumpRow {
  const char* name;
  unsigned requestedType;
  bool withEdge;
  double tolerance;  // negative: none given
  const char* expected;  // after the line of the level
};
void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeToCanonicDumpTest : public KyrEdgeToCanonicTest,
                                 public ::testing::WithParamInterface<DumpRow> {};

TEST_P(KyrEdgeToCanonicDumpTest, InputDump_TellsLevelEdgeTypeAndTolerance) {
  const DumpRow& row = GetParam();
  const int level = kKyrOrxFirstVersionLevel;
  auto* configuration = new KyrSoftwareConfiguration(level);
  KyrEdgeToCanonicExt ext(configuration, row.withEdge ? edge_ : nullptr);
  // Released before the dump, which still has to print the level, so the extension cannot rely on
  // the caller's reference.
  configuration->Release();
  ext.SetRequestedType(row.requestedType);
  // Zero counts as a given tolerance: the PCircle row passes 0 and expects "= 0", while -1 leaves
  // the tolerance unset.
  if (row.tolerance >= 0) ext.SetTolerance(row.tolerance);
  KyrOrxOutput out;
  ext.DumpExt(out);
  EXPECT_EQ(out.GetText(), "OrxLevel\t\t: " + std::to_string(level) + "\n" + row.expected);
}

// Four types are printed by name and type 1 as no specific type. Any other value is printed in
// decimal, as 0x3000002 becomes 50331650.
INSTANTIATE_TEST_SUITE_P(
    Texts, KyrEdgeToCanonicDumpTest,
    ::testing::Values(
        DumpRow{"AnyType", 1, true, -1,
                " _Edge = KyrVqEdge_42\nNo specific Requested Type\n"
                "No tolerance value has been specified.\n"},
        DumpRow{"Line", 0x3500003, false, 0.5,
                " No input Edge\nRequested Type : KyrLine\n"
                "Tolerance value has been specified = 0.5\n"},
        DumpRow{"PLine", 0x3740004, false, -1,
                " No input Edge\nRequested Type : KyrPLine\n"
                "No tolerance value has been specified.\n"},
        DumpRow{"Circle", 0x3310004, false, -1,
                " No input Edge\nRequested Type : KyrCircle\n"
                "No tolerance value has been specified.\n"},
        DumpRow{"PCircle", 0x3710004, false, 0,
                " No input Edge\nRequested Type : KyrPCircle\n"
                "Tolerance value has been specified = 0\n"},
        DumpRow{"OtherType", 0x3000002, false, -1,
                " No input Edge\nSpecific Type is required = 50331650\n"
                "No tolerance value has been specified.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoaderRow {
  const char* name;
  int level;
  int version;
};
void PrintTo(const LoaderRow& row, std::ostream* os) { *os << row.name; }

class KyrLoadKyrEdgeToCanonicTest : public ::testing::TestWithParam<LoaderRow> {};

TEST_P(KyrLoadKyrEdgeToCanonicTest, OtherLevelOrVersion_ToldAndRefused) {
  const LoaderRow& row = GetParam();
  using Loader = KyrOrxOperator* (*)(KyrOrxStream*, int, int);
  // The registry's pointer must be cast back to the loader's exact signature, since calling
  // through another function type is undefined. The assertion then stops the test before the call
  // if the lookup gave anything else.
  auto loader = reinterpret_cast<Loader>(
      KyrOrxFunctionRegistry::Find("KyrTopologicalObjects", "KyrLoadKyrEdgeToCanonic"));
  ASSERT_EQ(loader, &KyrLoadKyrEdgeToCanonic);
  KyrOrxOutput::RedirectStandardToStrings(true);
  // A null stream is enough here because the refusal depends on the two numbers alone.
  EXPECT_EQ(loader(nullptr, row.level, row.version), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "Error: LevelOfRuntime (" + std::to_string(row.level) + ") and VersionOfStream (" +
                std::to_string(row.version) + ") don't match expected values.\n");
  // Reached even when a check above fails, because those are EXPECTs; the one ASSERT stands before
  // the capture is switched on.
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// No row pairs level 1 with version 1. The first two rows change one number at a time, so each is
// shown to be checked by itself.
INSTANTIATE_TEST_SUITE_P(Records, KyrLoadKyrEdgeToCanonicTest,
                         ::testing::Values(LoaderRow{"LevelTwo", 2, 1},
                                           LoaderRow{"VersionTwo", 1, 2},
                                           LoaderRow{"BothZero", 0, 0},
                                           LoaderRow{"NegativeLevel", -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
