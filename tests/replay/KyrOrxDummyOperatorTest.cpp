/*
 * Tests KyrCreateDummyOperator, which turns a record file on disk into an operator that can be run
 * again and again. Each test that needs a file writes bytes through the fixture's File() and
 * passes the returned path to the creation call. The outcome is then read from the returned
 * pointer, from the error text of KyrOrxOutput and from the load counter of the replay target. The
 * parameterized tests feed damaged or unsuitable records through the same path and expect null
 * plus a message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrObjectModel.h"
#include "KyrOrxDummyOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrReplayTargetFixture.h"
#include "KyrReplayTestOperator.h"
#include "KyrTestBrep.h"
#include "KyrUnicodeString.h"

namespace {

class KyrOrxDummyOperatorFixture : public KyrReplayTargetFixture {
 protected:
  void SetUp() override {
    KyrReplayTargetFixture::SetUp();
    // This is a prefix for file names, not a directory of its own: for process 42, "run.rec"
    // becomes "kyr_dummy_42_run.rec" in the temporary directory. The process id keeps test
    // processes running at the same time from overwriting each other's files.
    directory_ = ::testing::TempDir() + "kyr_dummy_" + std::to_string(::getpid()) + "_";
  }
  void TearDown() override {
    for (const std::string& path : written_) std::remove(path.c_str());
    KyrReplayTargetFixture::TearDown();
  }

  // Writes `bytes` into a file of the test and answers its path.
  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = directory_ + name;
    KyrOrxStream::SaveFile(path.c_str(), bytes);
    // TearDown deletes exactly the paths listed here, so a test file written without File() would
    // stay behind.
    written_.push_back(path);
    return path;
  }
  static std::vector<uint8_t> ValidRecord() {
    const int32_t marker = KyrRecordedTestOperator::kMarker;
    return KyrReplayTestRecord("TestOperator", &marker);
  }

  std::string directory_;
  std::vector<std::string> written_;
};

TEST_F(KyrOrxDummyOperatorFixture, RecordOfATopologicalOperator_MakesADummyOnItsFactory) {
  KyrTopOperator* dummy =
      KyrCreateDummyOperator(KyrUnicodeString(File("valid.rec", ValidRecord()).c_str()));
  ASSERT_NE(dummy, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(dummy->GetFactory(), &factory_);
  // Creation already loads the record, once, before any run is asked for.
  EXPECT_EQ(KyrReplayTestTarget::loads, 1);
  auto* typed = dynamic_cast<KyrOrxDummyOperator*>(dummy);
  ASSERT_NE(typed, nullptr);
  EXPECT_STREQ(typed->GetMetaClass()->ClassName(), "KyrOrxDummyOperator");
  EXPECT_TRUE(typed->GetMetaClass()->IsAKindOf("KyrTopOperator"));
  ASSERT_NE(typed->GetReplay(), nullptr);
  EXPECT_STREQ(typed->GetReplay()->GetOperatorString(), "TestOperator");
  dummy->Release();
}

// Each run replays the record again and takes the replayed operator's result.
TEST_F(KyrOrxDummyOperatorFixture, Run_ReplaysTheRecordAndTakesItsResult) {
  KyrTopOperator* dummy =
      KyrCreateDummyOperator(KyrUnicodeString(File("run.rec", ValidRecord()).c_str()));
  ASSERT_NE(dummy, nullptr) << KyrOrxOutput::GetErr().GetText();
  auto* typed = static_cast<KyrOrxDummyOperator*>(dummy);
  EXPECT_EQ(typed->RunOperator(), 0);
  EXPECT_EQ(dummy->GetResult(), built_.BodyItf());
  EXPECT_EQ(typed->RunOperator(), 0);
  // Two runs give a count of 2, so the load done at creation does not count as a run.
  EXPECT_EQ(typed->GetReplay()->GetRunCount(), 2);
  dummy->Release();
}

// The file is outside input: each unusable form is refused with its reason and the file name.
struct RefusalRow {
  const char* name;
  int form;  // see Bytes()
  const char* reason;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxDummyOperatorRefusal : public KyrOrxDummyOperatorFixture,
                                   public ::testing::WithParamInterface<RefusalRow> {
 protected:
  // Builds the file content for one table row. Forms 1 to 3 damage the bytes themselves, while
  // forms 4 to 6 are built as records whose operator name, kind of operator or marker is
  // unsuitable.
  static std::vector<uint8_t> Bytes(int form) {
    const int32_t marker = KyrRecordedTestOperator::kMarker;
    const int32_t wrong = 1;
    switch (form) {
      case 1:
        return {};
      case 2:
        return {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};
      case 3: {
        std::vector<uint8_t> bytes = ValidRecord();
        // Dropping only the last three bytes keeps the start of a valid record, so the failure
        // comes from the missing end.
        bytes.resize(bytes.size() - 3);
        return bytes;
      }
      case 4:
        return KyrReplayTestRecord("NoSuchOperator", &marker);
      case 5:
        return KyrReplayTestRecord(kKyrPlainTestOperatorId, nullptr);
      case 6:
        return KyrReplayTestRecord("TestOperator", &wrong);
      default:
        return ValidRecord();
    }
  }
};

TEST_P(KyrOrxDummyOperatorRefusal, Create_AnswersNullWithTheReason) {
  const std::string path = File(std::string(GetParam().name) + ".rec", Bytes(GetParam().form));
  KyrTopOperator* dummy = nullptr;
  // The assignment sits inside the macro so that an exception fails the test while the pointer
  // stays available to the checks below.
  EXPECT_NO_THROW(dummy = KyrCreateDummyOperator(KyrUnicodeString(path.c_str())));
  EXPECT_EQ(dummy, nullptr);
  // EXPECT_EQ does not stop the test, so an operator created against expectation is still released
  // here.
  if (dummy) dummy->Release();
  const std::string err = KyrOrxOutput::GetErr().GetText();
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Table, KyrOrxDummyOperatorRefusal,
                         ::testing::Values(RefusalRow{"EmptyFile", 1, "KyrCreateDummyOperator"},
                                           RefusalRow{"NotARecord", 2, "KyrCreateDummyOperator"},
                                           RefusalRow{"CutRecord", 3, "cannot be loaded"},
                                           RefusalRow{"UnknownOperator", 4, "cannot be loaded"},
                                           RefusalRow{"NotTopological", 5, "not topological"},
                                           RefusalRow{"LoaderRefuses", 6, "cannot be loaded"}),
                         [](const ::testing::TestParamInfo<RefusalRow>& info) {
                           // The row name becomes the test's suffix and also its file name, so it
                           // has to be unique and limited to letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(KyrOrxDummyOperatorFixture, MissingFile_IsRefusedWithTheFileName) {
  // Built by hand instead of through File(), so nothing exists at this path.
  const std::string path = directory_ + "does_not_exist.rec";
  EXPECT_EQ(KyrCreateDummyOperator(KyrUnicodeString(path.c_str())), nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find(path), std::string::npos);
}

// An empty name is refused silently, unlike a missing file, which leaves a message.
TEST_F(KyrOrxDummyOperatorFixture, EmptyName_AnswersNullWithoutOpeningAnything) {
  EXPECT_EQ(KyrCreateDummyOperator(KyrUnicodeString("")), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  EXPECT_EQ(KyrReplayTestTarget::loads, 0);
}

}  // namespace
