// The cached box of a loop on a curved surface goes into its record unless the incremental
// stream debug mode is 2, whose check reads the loops back without their boxes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrEdgeDomainStreamTestSupport.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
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
  // The curved loop with its box defined as a stream gives it: the limits [0.25, 3] x [0.5, 4]
  // and the box [0, 3] x [0, 4] x {0}.
  KyrVqLoop* CurvedLoopWithBox() {
    KyrVqLoop* loop = MakeCurvedLoop();
    loop->DefineBoxFromStream(KyrSurLimits(0.25, 0.5, 3.0, 4.0), surface_, 0,
                              KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 0)));
    return loop;
  }
  void TearDown() override {
    KyrTopRunSequenceServices::Install(nullptr);
    KyrEdgeDomainStreamFixture::TearDown();
  }
};

TEST_P(KyrLoopBoxIncrementalModeTest, CurvedLoopBox_WrittenUnlessTheModeIs2) {
  const ModeRow& row = GetParam();
  KyrVqLoop* loop = CurvedLoopWithBox();
  KyrIncrementalModeServices services(row.mode);
  KyrTopRunSequenceServices::Install(&services);
  Trace trace;
  Write(loop, kKyrOrxStreamLevelLoopSurfaceBox, 0, &trace);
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
  KyrVqLoop* loop = CurvedLoopWithBox();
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
