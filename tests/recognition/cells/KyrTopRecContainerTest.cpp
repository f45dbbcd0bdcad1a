// The recognition container's skin look-ups on the faces of a box, the context's debug switch
// for the draft type, and the phase timer's report texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecPerf.h"
#include "KyrTopRecSki.h"

namespace {

class KyrTopRecContainerTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2})); }
};

// A type-4 skin is found only when it is the one skin holding all the faces: a face in two of
// them finds none, a face in one finds that one, a face in none finds none.
TEST_F(KyrTopRecContainerTest, FindSkin4_OnlyTheSingleHolder) {
  KyrTopRecSki* top = container_->GetOrCreateSkin4(Faces({1}), nullptr);
  KyrTopRecSki* topAndSide = container_->GetOrCreateSkin4(Faces({1, 2}), nullptr);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(topAndSide, nullptr);
  ASSERT_NE(top, topAndSide);
  EXPECT_EQ(container_->GetNbSkins4(), 2);
  EXPECT_EQ(container_->FindSkin4ContainingFaces(Faces({1})), nullptr) << "two skins hold it";
  EXPECT_EQ(container_->FindSkin4ContainingFaces(Faces({2})), topAndSide);
  EXPECT_EQ(container_->FindSkin4ContainingFaces(Faces({1, 2})), topAndSide);
  EXPECT_EQ(container_->FindSkin4ContainingFaces(Faces({3})), nullptr);
}

// A type-5 skin asked for the faces of a main skin is that main skin while it is not
// abandoned; an abandoned one gives way to a new type-5 skin, which a second call finds.
TEST_F(KyrTopRecContainerTest, GetOrCreateSkin5_TakesTheLiveMainSkin) {
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  bool created = true;
  EXPECT_EQ(container_->GetOrCreateSkin5(Faces({5, 4, 3, 2}), &created), sides);
  EXPECT_FALSE(created);
  EXPECT_EQ(container_->GetNbSkins5(), 0);

  sides->SetAbandoned();
  KyrTopRecSki* draft = container_->GetOrCreateSkin5(Faces({2, 3, 4, 5}), &created);
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(created);
  EXPECT_NE(draft, sides);
  EXPECT_EQ(container_->GetNbSkins5(), 1);
  EXPECT_EQ(container_->GetSkin5(1), draft);
  EXPECT_EQ(container_->GetOrCreateSkin5(Faces({3, 2, 5, 4}), &created), draft);
  EXPECT_FALSE(created);
  EXPECT_EQ(container_->GetNbSkins(), 1);
}

// The draft-type switch, read when debugging is available, holds the context's draft type
// against a later SetDraftType; a text that is not one of "0" to "4" leaves the level's value,
// which SetDraftType then changes.
struct DraftSwitchRow {
  const char* name;
  const char* text;  // null: unset
  bool debugging;
  int expected;  // the draft type after SetDraftType(1)
};
void PrintTo(const DraftSwitchRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecContextDraftSwitchTest : public KyrTopRecContainerTest,
                                        public ::testing::WithParamInterface<DraftSwitchRow> {
 protected:
  void TearDown() override {
    unsetenv("KyrRecog_DraftType");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrTopRecContainerTest::TearDown();
  }
};

TEST_P(KyrTopRecContextDraftSwitchTest, SetDraftType_HeldOnlyByAValidSwitch) {
  const DraftSwitchRow& row = GetParam();
  if (row.text) {
    setenv("KyrRecog_DraftType", row.text, 1);
  } else {
    unsetenv("KyrRecog_DraftType");
  }
  KyrOrxDebugAvailableHooks::Force(row.debugging ? 1 : 0);
  KyrTopRecContext context(configuration_);
  context.SetDraftType(1);
  EXPECT_EQ(context.GetDraftType(), row.expected);
  EXPECT_EQ(context.IsDraftTypeAtLeast2(), row.expected >= 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRecContextDraftSwitchTest,
    ::testing::Values(DraftSwitchRow{"SwitchZero", "0", true, 0},
                      DraftSwitchRow{"SwitchThree", "3", true, 3},
                      DraftSwitchRow{"SwitchFour", "4", true, 4},
                      DraftSwitchRow{"OutOfRangeText", "5", true, 1},
                      DraftSwitchRow{"TwoDigits", "33", true, 1},
                      DraftSwitchRow{"NoDebugging", "3", false, 1},
                      DraftSwitchRow{"Unset", nullptr, true, 1}),
    [](const ::testing::TestParamInfo<DraftSwitchRow>& info) { return info.param.name; });

// The timer's refusals print their line and then the Print line, and answer -1.
struct PerfReportRow {
  const char* name;
  unsigned total;
  int answer;
  const char* text;
};
void PrintTo(const PerfReportRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecPerfReportTest : public ::testing::TestWithParam<PerfReportRow> {};

TEST_P(KyrTopRecPerfReportTest, WriteResults_PrintsItsLine) {
  const PerfReportRow& row = GetParam();
  KyrTopRecPerf perf;
  perf.AddInterval(25, 30);
  ::testing::internal::CaptureStdout();
  const int answer = perf.WriteResults(row.total);
  const std::string text = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(answer, row.answer);
  EXPECT_EQ(text, row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRecPerfReportTest,
    ::testing::Values(
        PerfReportRow{"TotalZero", 0, -1,
                      "\n KyrTopRecPerf : Tps total nul, appel a WriteResults \n"
                      "Tps Cpu [ms] = 25 Tps Ela [ms] = 30 Nb appel = 1\n"},
        PerfReportRow{"TotalBelowOwn", 20, -1,
                      "\n KyrTopRecPerf : Tps total < Tps courant,  appel a WriteResults\n"
                      "Tps Cpu [ms] = 25 Tps Ela [ms] = 30 Nb appel = 1\n"},
        PerfReportRow{"TwelvePercent", 200, 12, "Tps Cpu =       25 soit   12 %\n"},
        PerfReportRow{"BelowTenPercent", 1000, 2, "Tps Cpu =       25 soit    2 %\n"}),
    [](const ::testing::TestParamInfo<PerfReportRow>& info) { return info.param.name; });

}  // namespace
