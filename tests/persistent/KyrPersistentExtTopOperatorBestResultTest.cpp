// The result of a persistent operator whose run was interrupted: without a result of its own it
// hands back the best result its persistent context recorded, and the caller's journal then
// holds the journal of that best result alone.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoPersistentContext.h"

namespace {

// A context of a face-editing operator that records its best results.
class RecordingContext : public KyrtfoPersistentContext {
 public:
  using KyrtfoPersistentContext::KyrtfoPersistentContext;
  void SetBestResultPersistentBody(KyrPersistentBody* body, KyrOrxJournalList* journal) override {
    SetBestResultPersistentBodyForLive(body, journal);
  }
};

// An extension whose work records its input as the best result, then asks for an interruption
// and makes no result.
class InterruptedExt : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  RecordingContext* recorder = nullptr;
  int RunPersistentOperator() override {
    KyrOrxJournalList none(GetSoftwareConfiguration());
    if (recorder) recorder->SetBestResultPersistentBody(GetInputPersistentBody(1, 1), &none);
    GetContext()->SetInterruptionRequested(1);
    return 1;
  }
};

class BoxOperator : public KyrTopOperator {
 public:
  BoxOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrPersistentExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "BoxOperator") {}
};

int ItemsOf(KyrOrxJournalList* journal) { return KyrtfoJournalUtil::ComputeNbJournalItem(journal); }

class KyrPersistentExtTopOperatorBestResultTest : public KyrPersistentTest {};

TEST_F(KyrPersistentExtTopOperatorBestResultTest, GetResult_AfterAnInterruption_TheBestResult) {
  KyrTestBrep box{geoFactory_};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  auto* infra = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
  auto* journal = new KyrOrxJournalList(configuration_);
  auto* ext = new InterruptedExt(&geoFactory_, box.BodyItf(), configuration_, infra, false, true);
  auto* op = new BoxOperator(&geoFactory_, KyrTopData(configuration_, journal), ext);
  KyrtfoPersistentContext* own = ext->GetPersistentContext();
  RecordingContext recorder(&geoFactory_, ext, configuration_, 0);
  ext->recorder = &recorder;
  ext->ReplacePersistentContext(&recorder, 0);
  ext->ReplaceBasicContext(&recorder, 0);

  std::string thrown;
  try {
    ext->RunOperator();
  } catch (KyrError& error) {
    thrown = error.GetMessageId();
    error.Flush();
  }
  EXPECT_EQ(thrown, "MathInteruptedOperator_ERR_110");
  KyrPersistentBody* input = ext->GetInputPersistentBody(1, 1);
  ASSERT_EQ(recorder.GetBestResultPersistentBody(), input);
  ASSERT_EQ(ext->GetInterruptionRequested(0), 1);

  // What the caller's journal held before is replaced by the best result's journal.
  journal->ReportKeeping(box.BodyItf());
  journal->ReportKeeping(box.BodyItf());
  ASSERT_EQ(ItemsOf(journal), 2);
  KyrOrxJournalList expected(configuration_);
  recorder.GetBodyAndJournalFromBestResultPersistentBody(&expected);

  EXPECT_EQ(ext->GetResult(), box.BodyItf());
  EXPECT_EQ(ItemsOf(journal), ItemsOf(&expected));
  // The best result is an input, so the result persistent body is its duplicate (input-as-output
  // protection), and the duplicate's body is now the extension's own result: a second call
  // answers it and leaves the journal alone.
  KyrPersistentBody* kept = ext->GetResultPersistentBody();
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, input);
  KyrBody* keptBody = infra->GetBodyFromPersistentBody(kept);
  ASSERT_NE(keptBody, nullptr);
  EXPECT_NE(keptBody, box.BodyItf());
  journal->ReportKeeping(box.BodyItf());
  EXPECT_EQ(ext->GetResult(), keptBody);
  EXPECT_EQ(ItemsOf(journal), ItemsOf(&expected) + 1);

  ext->ReplacePersistentContext(own, 0);
  ext->ReplaceBasicContext(own, 0);
  op->Release();
  delete infra;
  delete journal;
}

// Without a best result the interrupted operator has no result, and the caller's journal is
// emptied.
TEST_F(KyrPersistentExtTopOperatorBestResultTest, GetResult_AfterAnInterruptionWithoutBest_Null) {
  KyrTestBrep box{geoFactory_};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  auto* infra = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
  auto* journal = new KyrOrxJournalList(configuration_);
  auto* ext = new InterruptedExt(&geoFactory_, box.BodyItf(), configuration_, infra, false, true);
  auto* op = new BoxOperator(&geoFactory_, KyrTopData(configuration_, journal), ext);
  try {
    ext->RunOperator();
  } catch (KyrError& error) {
    error.Flush();
  }
  journal->ReportKeeping(box.BodyItf());
  EXPECT_EQ(ext->GetResult(), nullptr);
  EXPECT_EQ(ItemsOf(journal), 0);
  op->Release();
  delete infra;
  delete journal;
}

}  // namespace
