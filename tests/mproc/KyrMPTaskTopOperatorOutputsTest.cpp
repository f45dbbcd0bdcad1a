// What the worker writes into the channel for an operator task whose operator made no result
// body and no warning: the journal and the task's empty framed stream, no object, no diagnosis.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrGMMultiProcInterfaces.h"
#include "KyrMPTaskCreateBodyFixture.h"
#include "KyrMPTaskTopOperator.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrTopOperator.h"

namespace {

// A channel that records what a task writes into it.
class RecordingChannel : public KyrIPGMMultiProcChannel {
 public:
  explicit RecordingChannel(KyrGeoFactory* factory) : factory_(factory) {}
  KyrSoftwareConfiguration* GetConfiguration() override { return nullptr; }
  KyrGeoFactory* GetFactory() override { return factory_; }
  long SetClientStream(KyrOrxStream& stream) override {
    bytes = stream.EndWrite();
    ++streams;
    return 0;
  }
  long SetJournal(KyrOrxJournalList* given) override {
    journal = given;
    ++journals;
    return 0;
  }
  long AddDiagnoses(const KyrListPtrKyrOrxDiagnosis& diagnoses) override {
    diagnosisCount += diagnoses.Size();
    return 0;
  }
  long AddDiagnosis(KyrOrxDiagnosis*) override {
    ++diagnosisCount;
    return 0;
  }
  long AddResults(const KyrListPtrKyrIOrxObject& objects) override {
    objectCount += objects.Size();
    return 0;
  }
  long AddResult(KyrIOrxObject*) override {
    ++objectCount;
    return 0;
  }
  long GetResults(KyrListPtrKyrIOrxObject&) override { return 0; }
  long GetDiagnoses(KyrListPtrKyrOrxDiagnosis&) override { return 0; }
  long GetJournal(KyrOrxJournalList*& given) override {
    given = journal;
    return 0;
  }
  uint64_t GetClientStreamSize() override { return bytes.size(); }
  long GetClientStream(KyrOrxStream& stream) override {
    stream.BeginRead(bytes);
    return 0;
  }
  long SetError(const KyrError*) override { return 1; }
  long TakeError(KyrError*& error) override {
    error = nullptr;
    return 1;
  }
  long BeginWrite() override { return 0; }
  long EndWrite() override { return 0; }
  long BeginRead(KyrOrxStream&) override { return 0; }
  long EndRead() override { return 0; }

  std::vector<uint8_t> bytes;
  int streams = 0;
  int journals = 0;
  KyrOrxJournalList* journal = nullptr;
  int objectCount = 0;
  int diagnosisCount = 0;

 private:
  KyrGeoFactory* factory_;
};

// An operator whose run succeeds and makes nothing.
class NothingMade : public KyrTopOperator {
 public:
  explicit NothingMade(const KyrTopData& data) : KyrTopOperator("NothingMade", data) {}
  int RunOperator() override { return 0; }
};

using KyrMPTaskTopOperatorOutputs = KyrMPTaskCreateBodyFixture;

TEST_F(KyrMPTaskTopOperatorOutputs, NoResultNoWarning_OnlyTheJournalAndAnEmptyStream) {
  KyrOrxJournalList journal(configuration_);
  auto* op = new NothingMade(KyrTopData(configuration_, &journal));
  KyrMPTaskTopOperator task(op);
  RecordingChannel channel(&factory_);
  EXPECT_EQ(task.Run(channel), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(channel.objectCount, 0);
  EXPECT_EQ(channel.diagnosisCount, 0);
  EXPECT_EQ(channel.journals, 1);
  EXPECT_EQ(channel.journal, &journal);
  ASSERT_EQ(channel.streams, 1);
  // The stream is the record frame holding one empty framed section: the master reads it back
  // as no output data at all.
  EXPECT_GT(channel.bytes.size(), 0u);
  EXPECT_EQ(task.ReadOutput(channel), 0);
  op->Release();
}

}  // namespace
