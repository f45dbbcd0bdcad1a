#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxReplayRecord.h"
#include "KyrVqVertex.h"
#include "KyrMathPoint.h"
#include "KyrOrxStream.h"
#include "KyrSurface.h"
#include "KyrSmartifyBody.h"
#include "KyrSmartifyBodyFromInputExt.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestSmartifyCubes.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "ListOfListOfIntegers.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

KyrOrxOperator* Load(const char* identifier, const std::vector<uint8_t>& bytes,
                     KyrExtOrxReplay& replay) {
  KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find("KyrTopologicalObjects", identifier);
  if (!loader) {
    ADD_FAILURE() << "no loader registered for " << identifier;
    return nullptr;
  }
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrOrxOperator* op = loader(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  return op;
}

class KyrSmartifyRecordTest : public KyrTestSmartifyCubes {};

// A smartification using journals recorded, loaded back by its loader found by name and run
// again retrieves as many elements as the recorded run, which the validation checks.
TEST_F(KyrSmartifyRecordTest, UsingJournalsReplaysWithTheRecordedCount) {
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  ListOfListOfIntegers* groups = ListOfListOfIntegers::CreateTriangular(1);
  extension->SetJournalCrossDependency(groups);
  groups->Release();
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNbRetrieved1stLevelElements(), 6);
  op->WriteTopOutput(out);
  op->Release();

  KyrExtOrxReplay replay;
  KyrOrxOperator* loaded = Load("SmartifyBodyUsingJournals", out.EndWrite(), replay);
  auto* smart = dynamic_cast<KyrSmartifyBody*>(loaded);
  ASSERT_NE(smart, nullptr) << KyrOrxOutput::GetErr().GetText();
  auto* read = dynamic_cast<KyrSmartifyBodyUsingJournalsExt*>(smart->GetSmartifyExtension());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetNbBodiesToSmartify(), 1);
  ASSERT_NE(read->GetJournalCrossDependency(), nullptr);
  EXPECT_EQ(read->GetJournalCrossDependency()->GetInteger(1, 1), 1);
  EXPECT_EQ(smart->Run(), 0);
  EXPECT_EQ(smart->GetNbRetrieved1stLevelElements(), 6);
  loaded->Release();
  replay.Close();
}

// A record of the input cut at any length is refused without leaving its extension behind: the
// loader gives back the extension it made whatever step of the reading fails.
TEST_F(KyrSmartifyRecordTest, CutInputRecordsLeaveNoExtension) {
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  op->Release();
  const std::vector<uint8_t> bytes = out.EndWrite();
  const long live = KyrOrxPoolStats::Live("KyrSmartifyBodyUsingJournalsExt");
  int refused = 0;
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    KyrExtOrxReplay replay;
    try {
      if (KyrOrxOperator* loaded = Load("SmartifyBodyUsingJournals", cut, replay))
        loaded->Release();
      else
        ++refused;
    } catch (const KyrError&) {
      ++refused;
    }
    replay.Close();
    ASSERT_EQ(KyrOrxPoolStats::Live("KyrSmartifyBodyUsingJournalsExt"), live)
        << "cut at " << length << " of " << bytes.size();
  }
  EXPECT_GT(refused, 0);
}

// A record whose output half is cut in the operator's own block is refused without leaving the
// reference it had read so far (the recorded result and journal) behind; the sanitizer build
// tells a reference that stays.
TEST_F(KyrSmartifyRecordTest, CutOutputRecordsLeaveNoReference) {
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrExtOrxReplay* writer = KyrExtOrxReplay::CreateReplay();
  ASSERT_FALSE(KyrExtOrxReplay::Failed(writer->WriteOperator(out, op)));
  writer->Release();
  ASSERT_EQ(op->Run(), 0);
  out.WriteBoolean(true, "HasOutput");
  op->WriteTopOutput(out);
  op->Release();
  const std::vector<uint8_t> bytes = out.EndWrite();
  // The operator's own block closes the record: the cuts fall in it and just before it.
  const std::size_t from = bytes.size() > 64 ? bytes.size() - 64 : 0;
  int refused = 0;
  for (std::size_t length = from; length < bytes.size(); ++length) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    KyrOrxStream in;
    in.BeginRead(cut);
    try {
      if (KyrExtOrxReplay::Failed(replay->ReadOperator(in))) ++refused;
    } catch (const KyrError&) {
      ++refused;
    }
    replay->Close();
    replay->Release();
  }
  EXPECT_GT(refused, 0);
}

// The block of the variant from inputs: its version under "Version", the flags and the count of
// first inputs read back; the references after that count are the second inputs.
TEST_F(KyrSmartifyRecordTest, FromInputBlockRoundTrips) {
  KyrListPtrKyrBody firsts, seconds;
  firsts.Append(input_.BodyItf());
  seconds.Append(older_.BodyItf());
  auto* written = new KyrSmartifyBodyFromInputExt(&factory_, &data_);
  written->Init(newer_.BodyItf(), &newJournal_, &firsts, &seconds);
  written->requireBidirectionalLinkOnAdjacencies_ = 1;
  written->SetDoJournaling(0);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  written->WriteVariantInput(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  auto* read = new KyrSmartifyBodyFromInputExt(&factory_, &data_);
  KyrListPtrKyrIOrxObject first, second, neutral;
  first.Append(newer_.BodyItf());
  neutral.Append(input_.BodyItf());
  neutral.Append(older_.BodyItf());
  read->ReadVariantInput(in, &factory_, first, second, neutral);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read->requireBidirectionalLinkOnAdjacencies_, 1);
  EXPECT_EQ(read->GetDoJournaling(), 0);
  ASSERT_EQ(read->GetFirstInputs().Size(), 1);
  EXPECT_EQ(read->GetFirstInputs()[1], input_.BodyItf());
  ASSERT_EQ(read->GetSecondInputs().Size(), 1);
  EXPECT_EQ(read->GetSecondInputs()[1], older_.BodyItf());
  ASSERT_NE(read->GetOperationJournal(), nullptr);
  std::vector<KyrOrxJournalItem*> items;
  read->GetOperationJournal()->CollectItems(items, true);
  EXPECT_EQ(items.size(), 6u);
  written->Release();
  read->Release();
}

// The objects to keep go into the record with the smartification: loaded back by its loader,
// the operator holds the two surfaces to keep.
TEST_F(KyrSmartifyRecordTest, ObjectsToKeep_ComeBackWithTheLoadedOperator) {
  KyrListPtrKyrIOrxObject keep;
  for (size_t k : {0u, 3u}) keep.Append(newer_.Faces()[k]->GetSurface()->GetInterface());
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  extension->SetObjectsToKeep(keep);
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  op->Release();
  KyrExtOrxReplay replay;
  KyrOrxOperator* loaded = Load("SmartifyBodyUsingJournals", out.EndWrite(), replay);
  auto* smart = dynamic_cast<KyrSmartifyBody*>(loaded);
  ASSERT_NE(smart, nullptr) << KyrOrxOutput::GetErr().GetText();
  const KyrListPtrKyrIOrxObject& read = smart->GetSmartifyExtension()->GetObjectsToKeep();
  ASSERT_EQ(read.Size(), 2);
  for (int k = 1; k <= 2; ++k)
    EXPECT_NE(dynamic_cast<KyrSurface*>(read[k] ? read[k]->GetImpl() : nullptr), nullptr) << k;
  loaded->Release();
  replay.Close();
}

// While operators are recorded, the cells of the bodies join the inputs not copied; outside a
// recording only the journals' objects do.
TEST_F(KyrSmartifyRecordTest, ARecordingDeclaresTheCellsOfTheBodies) {
  for (bool recording : {false, true}) {
    SCOPED_TRACE(recording);
    auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
    extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_,
                                   &oldJournal_);
    KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
    KyrOrxReplayRecord::SetRecording(recording);
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrOrxReplayRecord::SetRecording(false);
    KyrListPtrKyrIOrxObject notCopied;
    ASSERT_TRUE(op->HasInOutReplayDefinition(notCopied, false, true, false, false));
    KyrIOrxObject* corner = newer_.Vertex(KyrMathPoint(1, 1, 1))->GetInterface();
    EXPECT_EQ(notCopied.Locate(corner) != 0, recording);
    EXPECT_NE(notCopied.Locate(Itf(input_.Faces()[0])), 0);
    op->Release();
  }
}

}  // namespace
