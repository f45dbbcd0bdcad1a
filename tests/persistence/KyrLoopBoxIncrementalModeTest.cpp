// The cached box of a loop on a curved surface goes into its record unless the incremental
// stream debug mode is 2, whose check reads the loops back without their boxes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrEdgeDomainStreamTestSupport.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrSurLimits.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqLoop.h"

namespace {
/// Services whose incremental stream mode is the one given.
class KyrIncrementalModeServices : public KyrTopRunSequenceServices {
 public:
  explicit KyrIncrementalModeServices(int mode) : mode_(mode) {}
  int GetIncrementalStreamMode() override { return mode_; }

 private:
  int mode_;
};

struct ModeRow {
  const char* name;
  int mode;
  int flags;
};
void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

class KyrLoopBoxIncrementalModeTest : public KyrEdgeDomainStreamFixture,
                                      public ::testing::WithParamInterface<ModeRow> {
 protected:
  void TearDown() override {
    KyrTopRunSequenceServices::Install(nullptr);
    KyrEdgeDomainStreamFixture::TearDown();
  }
};

TEST_P(KyrLoopBoxIncrementalModeTest, CurvedLoopBox_WrittenUnlessTheModeIs2) {
  const ModeRow& row = GetParam();
  auto* surface = new KyrTestCurvedSurface(&factory_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0));
  std::vector<KyrPCurve*> curves;
  for (int i = 0; i < 4; ++i)
    curves.push_back(new KyrPLine(&factory_, surface, KyrSurParam(i, 0), KyrSurParam(i + 1, 0)));
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, curves);
  loop->SetLocation(1);
  loop->DefineBoxFromStream(KyrSurLimits(0.25, 0.5, 3.0, 4.0), surface, 0,
                            KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 0)));
  KyrIncrementalModeServices services(row.mode);
  KyrTopRunSequenceServices::Install(&services);
  Trace trace;
  Write(loop, 1008, 0, &trace);
  KyrTopRunSequenceServices::Install(nullptr);
  const int at = FieldIndex(trace, "Flags");
  ASSERT_GE(at, 0);
  EXPECT_EQ(trace[static_cast<std::size_t>(at)].bytes,
            (std::vector<uint8_t>{static_cast<uint8_t>(row.flags), 0}));
  EXPECT_EQ(FieldIndex(trace, "Box3D") >= 0, row.flags != 0);
}

// The dump of the loop shows the limits line by line in mode 2 only.
TEST_P(KyrLoopBoxIncrementalModeTest, CurvedLoopDump_LimitsLinesOnlyInMode2) {
  const ModeRow& row = GetParam();
  auto* surface = new KyrTestCurvedSurface(&factory_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0));
  std::vector<KyrPCurve*> curves;
  for (int i = 0; i < 4; ++i)
    curves.push_back(new KyrPLine(&factory_, surface, KyrSurParam(i, 0), KyrSurParam(i + 1, 0)));
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, curves);
  loop->SetLocation(1);
  loop->DefineBoxFromStream(KyrSurLimits(0.25, 0.5, 3.0, 4.0), surface, 0,
                            KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 0)));
  KyrIncrementalModeServices services(row.mode);
  KyrTopRunSequenceServices::Install(&services);
  KyrOrxOutput out;
  loop->Dump(out);
  KyrTopRunSequenceServices::Install(nullptr);
  const std::string lines =
      "SurLimit of Box : \nStartParamU = 0.25\nStartParamV = 0.5\nEndParamU = 3\n"
      "EndParamV = 4\nStartPatchU = 0\nStartPatchV = 0\nEndPatchU = 0\nEndPatchV = 0\n";
  EXPECT_EQ(out.GetText().find(lines) != std::string::npos, row.mode == 2) << out.GetText();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrLoopBoxIncrementalModeTest,
                         ::testing::Values(ModeRow{"ModeOff", 0, 1}, ModeRow{"Mode1", 1, 1},
                                           ModeRow{"Mode2_NoBox", 2, 0}),
                         [](const ::testing::TestParamInfo<ModeRow>& info) {
                           return info.param.name;
                         });
}  // namespace
