/*
 * Drives a replay by hand, with no record to read, and checks its defaults, what it owns and whom
 * it is linked to. Setters hand it an operator, a factory, tools and failed steps; Close then
 * empties it, and the destructor closes it as well. Deletion counters and reference counts make
 * the ownership visible, while static look-ups from an operator, a factory or a stream back to the
 * replay show when a link is cut. A factory made for the replay is the exception, as it survives
 * Close and goes with the replay itself.
 */
#include <gtest/gtest.h>

#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"

namespace {

// A tool that counts its deletions.
struct CountedTool {
  // The counter has to outlive the tool. The destructor is not virtual and there is no base class,
  // so a tool is counted only if it is deleted as a CountedTool.
  explicit CountedTool(int* deletions) : deletions_(deletions) {}
  ~CountedTool() { ++*deletions_; }
  int* deletions_;
};

TEST(KyrExtOrxReplaySettings, NewReplay_HasTheDefaultsOfAnEmptyRecord) {
  KyrExtOrxReplay replay;
  EXPECT_STREQ(replay.GetShortName(), "OrxReplay");
  EXPECT_FALSE(replay.GetRecording());
  EXPECT_FALSE(replay.GetReplaying());
  EXPECT_EQ(replay.GetWarningMode(), 702);
  EXPECT_EQ(replay.GetOperatorString(), nullptr);
  EXPECT_EQ(replay.GetOrxExtension(), &replay);
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.GetReplayDefinition(op, factory)));
  // Starting from true makes it visible that the failing call clears the flag.
  bool hasReference = true;
  KyrTopCheckJournal* reference = nullptr;
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.GetValidateDefinition(hasReference, reference)));
  EXPECT_FALSE(hasReference);
  KyrOrxOutput out;
  int status = 0;
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.Run(out, status, nullptr, false)));
  EXPECT_EQ(replay.CheckInput(out), 2) << "no operator: the check fails";
  EXPECT_EQ(replay.CheckOutput(out), 2);
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.ValidateOutput(out, nullptr)));
}

// What the record reader hands over is owned by the replay: replaced objects are deleted at
// once, the others when the replay closes, each exactly once.
TEST(KyrExtOrxReplaySettings, OwnedToolsAndData_AreDeletedOnceWhenReplacedOrClosed) {
  int deletions = 0;
  auto* replay = new KyrExtOrxReplay();
  auto* first = new CountedTool(&deletions);
  // The template argument tells the replay the real type of the tool, which it needs in order to
  // run the right destructor later.
  replay->SetKyrOrxVoBTool<CountedTool>(first);
  replay->AddToolsToDelete(new CountedTool(&deletions));
  auto* tool = new CountedTool(&deletions);
  replay->AddToolsToDelete(tool);
  // The same pointer is registered twice on purpose. Without a check for repeats, Close would
  // delete it twice and the count would be 4 instead of 3.
  replay->AddToolsToDelete(tool);
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(replay->Close(), 0);
  EXPECT_EQ(replay->GetKyrOrxVoBTool(), nullptr);
  EXPECT_EQ(deletions, 3) << "the tool and the two registered tools, the repeated one once";
  // The destructor closes the replay a second time, so Close has to bear being called again.
  replay->Release();
}

TEST(KyrExtOrxReplaySettings, TypedData_IsDeletedThroughItsOwnType) {
  int deletions = 0;
  {
    KyrExtOrxReplay replay;
    replay.AddToolsToDelete(new CountedTool(&deletions));
    // Null is accepted for the typed data and adds nothing to delete.
    replay.SetKyrCellTrackingData(nullptr);
    replay.SetRecordedReference(nullptr);
  }
  EXPECT_EQ(deletions, 1) << "the destructor closes the replay";
}

TEST(KyrExtOrxReplaySettings, HeldOperator_IsCountedAndReleasedOnClose) {
  KyrExtOrxReplay replay;
  auto* op = new KyrOrxOperator("HeldOperator");
  replay.SetOperator(op);
  // One reference belongs to the test and one to the replay; Close gives back the second, which
  // leaves 1.
  EXPECT_EQ(op->GetRefCount(), 2u);
  EXPECT_STREQ(replay.GetOperatorString(), "HeldOperator");
  EXPECT_EQ(KyrExtOrxReplay::GetReplayOfOperator(op), &replay);
  replay.Close();
  EXPECT_EQ(op->GetRefCount(), 1u);
  EXPECT_EQ(KyrExtOrxReplay::GetReplayOfOperator(op), nullptr);
  EXPECT_EQ(replay.GetOperator(), nullptr);
  auto* other = new KyrOrxOperator("OtherOperator");
  // A closed replay can be given an operator again. Setting another one right after has to cut the
  // link from the first, or the look-up would still lead from it to this replay.
  replay.SetOperator(op);
  replay.SetOperator(other);
  EXPECT_EQ(KyrExtOrxReplay::GetReplayOfOperator(op), nullptr) << "a replaced operator is let go";
  EXPECT_EQ(KyrExtOrxReplay::GetReplayOfOperator(other), &replay);
  // The replay lives on the stack and outlasts both operators, so it lets go of them first; the
  // two releases below then drop the last references.
  replay.Close();
  other->Release();
  op->Release();
}

TEST(KyrExtOrxReplaySettings, FailedSteps_AreRegisteredInOrderAndCount) {
  KyrExtOrxReplay replay;
  KyrOrxOutput out;
  // Asking whether a step is available registers nothing: just the two steps added below are found
  // in the list.
  EXPECT_TRUE(replay.Asynchronous_AvailableStep("CheckOutput_Journal", out));
  EXPECT_FALSE(replay.Asynchronous_AvailableStep(nullptr, out));
  // The answer is the number of steps added by this call, not the running total, so the second
  // call gives 1 as well and a null name gives 0.
  EXPECT_EQ(replay.Asynchronous_Add("ValidateOutput_BodiesMapping", nullptr, out), 1);
  EXPECT_EQ(replay.Asynchronous_Add("CheckOutput_Factory", nullptr, out), 1);
  EXPECT_EQ(replay.Asynchronous_Add(nullptr, nullptr, out), 0);
  ASSERT_EQ(replay.GetFailedSteps().size(), 2u);
  EXPECT_EQ(replay.GetFailedSteps()[0], "ValidateOutput_BodiesMapping");
  EXPECT_EQ(replay.GetFailedSteps()[1], "CheckOutput_Factory");
  replay.Close();
  EXPECT_TRUE(replay.GetFailedSteps().empty());
}

// A closed replay must not stay reachable from a container or a stream it was attached to.
TEST(KyrExtOrxReplaySettings, Attachments_AreRemovedWhenTheReplayCloses) {
  // The factory and the stream outlive the replay here, so a link left in either of them would
  // point to a deleted object.
  KyrGeoFactory factory;
  KyrOrxStream stream;
  auto* replay = new KyrExtOrxReplay();
  KyrExtOrxReplay::SetExtOrxReplay(&factory, replay);
  KyrExtOrxReplay::SetStreamReplay(stream, replay);
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(&factory), replay);
  EXPECT_EQ(KyrExtOrxReplay::GetStreamReplay(stream), replay);
  replay->Release();
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(&factory), nullptr);
  EXPECT_EQ(KyrExtOrxReplay::GetStreamReplay(stream), nullptr);
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(nullptr), nullptr);
}

TEST(KyrExtOrxReplaySettings, FactoryTransfer_RefusesAnotherFactory) {
  KyrGeoFactory mine;
  KyrGeoFactory other;
  KyrExtOrxReplay replay;
  replay.SetFactory(&mine);
  // Handing over to the factory the replay already uses succeeds with 0; another factory or null
  // is refused as a failure.
  EXPECT_EQ(replay.TransferDataToFactory(&mine), 0);
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.TransferDataToFactory(&other)));
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.TransferDataToFactory(nullptr)));
}

}  // namespace

namespace {

// The factory that the record reader made for the replay holds the record's objects: it stays
// through Close and goes with the replay (the sanitizer configuration sees a leak or a double
// deletion here).
TEST(KyrExtOrxReplaySettings, FactoryMadeForTheReplay_OutlivesCloseAndGoesWithTheReplay) {
  auto* replay = new KyrExtOrxReplay();
  auto* made = new KyrGeoFactory();
  replay->SetFactory(made);
  // The mark has to come after SetFactory, because setting a factory clears it, as the second half
  // of this test shows.
  replay->SetFactoryMadeForReplay(true);
  KyrExtOrxReplay::SetExtOrxReplay(made, replay);
  replay->Close();
  EXPECT_EQ(replay->GetFactory(), made);
  EXPECT_TRUE(replay->IsFactoryMadeForReplay());
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(made), nullptr);
  // This also deletes the factory, so the test must neither use nor delete it afterwards.
  replay->Release();

  KyrGeoFactory callers;
  auto* other = new KyrExtOrxReplay();
  other->SetFactory(new KyrGeoFactory());
  other->SetFactoryMadeForReplay(true);
  // The pointer is saved before the replacement: SetFactory gives up the ownership of the earlier
  // factory without deleting it, so the test has to delete it at the end.
  KyrGeoFactory* first = other->GetFactory();
  other->SetFactory(&callers);
  EXPECT_FALSE(other->IsFactoryMadeForReplay()) << "a factory set by the caller stays the caller's";
  other->Release();
  delete first;
}

}  // namespace
