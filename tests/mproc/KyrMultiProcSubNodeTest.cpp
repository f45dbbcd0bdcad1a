// The worker node on its own: a batch message in, result messages, fail messages and the
// monitoring message out, in that order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMProcRecordFields.h"
#include "KyrMProcTestTasks.h"
#include "KyrMProcTrace.h"
#include "KyrMultiProcOperation.h"
#include "KyrMultiProcSubNode.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxStream.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrtfoProjectPilot.h"
#include "jur/NuxNode.h"

namespace {

class KyrMultiProcSubNodeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrRegisterTestSumTask();
    ForgetOwedMembersMet();
    KyrMProcTrace::Restore();
  }
  void TearDown() override {
    SetTFOProjectToDefaultLevel(kDebugRow);
    KyrMProcTrace::Restore();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A batch of the tasks under the identifiers.
  Nux::Binary Batch(const std::vector<std::pair<uint32_t, KyrTestSumTask*>>& tasks) {
    KyrOrxStream stream;
    KyrMProcRecordFields::BeginRecord(stream);
    stream.OpenWriteStreamHeader(1);
    stream.WriteULong(static_cast<uint32_t>(tasks.size()), "NbOperations");
    for (const auto& [id, task] : tasks) {
      KyrMultiProcOperation operation(nullptr, &factory_, task);
      operation.SetID(id);
      EXPECT_EQ(operation.WriteInput(stream), 0);
    }
    stream.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = KyrMProcRecordFields::EndRecord(stream);
    return Nux::Binary::Copy(bytes.data(), bytes.size());
  }
  // Kind of each answer: "R<id>" for a result message, the text for a text.
  std::vector<std::string> Answers() const {
    std::vector<std::string> kinds;
    for (const Nux::Message& m : answers_) {
      if (!m.IsBinary()) {
        kinds.push_back(m.AsText());
        continue;
      }
      KyrOrxStream in;
      const auto* bytes = reinterpret_cast<const uint8_t*>(m.AsBinary().GetData());
      in.BeginRead(std::vector<uint8_t>(bytes, bytes + m.AsBinary().GetSize()));
      uint32_t id = 0;
      in.ReadULong(id, "ID");
      kinds.push_back("R" + std::to_string(id));
    }
    return kinds;
  }

  static constexpr auto kDebugRow = static_cast<KyrtfoProjectPilot::ProjectName>(38);
  KyrGeoFactory factory_;
  std::vector<Nux::Message> answers_;
};

TEST_F(KyrMultiProcSubNodeFixture, DebugLevelOne_ResultsThenOneMonitoringMessage) {
  SetTFOProjectLevel(kDebugRow, 1);
  KyrTestSumTask a({1}), b({2}), c({3});
  KyrMultiProcSubNode node(KyrUnicodeString("MPSubNode"));
  Nux::Channel channel(nullptr, &node, &answers_);
  EXPECT_EQ(node.OnBinary(Batch({{3, &a}, {4, &b}, {7, &c}}), channel), KYR_E_FAIL)
      << "no sender to answer";
  const std::vector<std::string> kinds = Answers();
  ASSERT_EQ(kinds.size(), 4u);
  EXPECT_EQ(kinds[0], "R3");
  EXPECT_EQ(kinds[1], "R4");
  EXPECT_EQ(kinds[2], "R7");
  Nux::JSON::JIStream json;
  ASSERT_TRUE(json.Parse(kinds[3], true));
  std::string operations;
  EXPECT_TRUE(json.ReadString("operations", operations));
  EXPECT_EQ(operations, "3,4,7");
  EXPECT_TRUE(node.GetReadOperations().empty()) << "the batch is cleaned";
  EXPECT_TRUE(KyrMProcTrace::IsSilenced());
}

TEST_F(KyrMultiProcSubNodeFixture, SecondOperationUnreadable_OneFailMessageNothingRun) {
  KyrTestSumTask a({1}), b({2}), c({3});
  b.loader = "NoSuchLoader";
  KyrMultiProcSubNode node(KyrUnicodeString("MPSubNode"));
  Nux::Channel channel(nullptr, &node, &answers_);
  node.OnBinary(Batch({{1, &a}, {2, &b}, {3, &c}}), channel);
  EXPECT_EQ(Answers(),
            (std::vector<std::string>{R"({"command":"failmessage","op_id":2,"op_status":2})"}));
  EXPECT_TRUE(node.GetReadOperations().empty()) << "the operations read so far are deleted";
}

// A task whose run answers a failure: the operation itself ran, so the failure travels in the
// result message's return code, not in a fail message.
class KyrFailingRunTask : public KyrTestSumTask {
 public:
  long Run(KyrIPGMMultiProcChannel&) override { return KYR_E_FAIL; }
  static KyrIPGMMultiProcTask* Load() { return new KyrFailingRunTask(); }
};

TEST_F(KyrMultiProcSubNodeFixture, FirstTaskAnswersAFailure_TwoResultMessages) {
  KyrOrxFunctionRegistry::Register("KyrMProcTests", "LoadKyrFailingRunTask",
                                   reinterpret_cast<void*>(&KyrFailingRunTask::Load));
  KyrFailingRunTask a;
  a.loader = "LoadKyrFailingRunTask";
  KyrTestSumTask b({2});
  KyrMultiProcSubNode node(KyrUnicodeString("MPSubNode"));
  Nux::Channel channel(nullptr, &node, &answers_);
  node.OnBinary(Batch({{1, &a}, {2, &b}}), channel);
  EXPECT_EQ(Answers(), (std::vector<std::string>{"R1", "R2"}));
  ASSERT_TRUE(answers_.size() == 2 && answers_[0].IsBinary());
  KyrOrxStream in;
  const auto* bytes = reinterpret_cast<const uint8_t*>(answers_[0].AsBinary().GetData());
  in.BeginRead(std::vector<uint8_t>(bytes, bytes + answers_[0].AsBinary().GetSize()));
  uint32_t id = 0;
  in.ReadULong(id, "ID");
  KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  in.ReadULong(id, "ID");
  bool smart = false;
  in.ReadBoolean(smart, "SmartStream");
  int32_t code = 0;
  in.ReadLong(code, "RetCode");
  in.CloseReadStreamHeader(mark);
  EXPECT_EQ(static_cast<uint32_t>(code), 0x80004005u);
}

TEST_F(KyrMultiProcSubNodeFixture, SmallPieces) {
  KyrMultiProcSubNode node(KyrUnicodeString("MPSubNode"));
  std::string ids;
  node.GetOperationIDs(ids);
  EXPECT_EQ(ids, "");
  Nux::Channel channel(nullptr, &node, &answers_);
  EXPECT_EQ(node.ManageOneOperation(nullptr, channel), KYR_E_FAIL);
  EXPECT_EQ(node.OnBinary(Nux::Binary(), channel), KYR_E_FAIL);
  KyrOrxStream empty;
  Nux::Binary binary;
  EXPECT_EQ(node.ConvertToBinary(empty, binary), KYR_E_FAIL);
  node.DisableOrxout();
  EXPECT_TRUE(KyrMProcTrace::IsSilenced());
  node.RestoreOrxout();
  EXPECT_FALSE(KyrMProcTrace::IsSilenced());
}

}  // namespace
