// The reference read: the output record of a run read back as a reference operator, whose
// output body validates the run; a record cut short gives the reader's error and no reference.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxDebug.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestScaleManager.h"
#include "KyrTopCheckJournal.h"
#include "KyrVqFace.h"
#include "KyrTopData.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrReplayValidationReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_),
                              KyrBodyFreezeMode_Off);
    cube_.MakeClosedCube();
    op_->Ext()->SetResult(cube_.BodyItf());
    replay_ = new KyrExtOrxReplay();
    replay_->SetFactory(&readFactory_);
  }
  void TearDown() override {
    replay_->Close();
    replay_->Release();
    if (op_) op_->Release();
    configuration_->Release();
  }
  std::vector<uint8_t> WriteOutput() {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op_->WriteTopOutput(out);
    return out.EndWrite();
  }
  KyrTopCheckJournal* Read(const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, replay_);
    KyrTopCheckJournal* reference = nullptr;
    try {
      reference = op_->ReadTopOutput(in);
    } catch (...) {
      KyrExtOrxReplay::SetStreamReplay(in, nullptr);
      throw;
    }
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    return reference;
  }

  KyrGeoFactory factory_;
  KyrGeoFactory readFactory_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrTestBrep cube_{factory_};
};

TEST_F(KyrReplayValidationReadTest, OutputRecord_ReadAsReferenceThatValidatesTheRun) {
  KyrTopCheckJournal* reference = Read(WriteOutput());
  ASSERT_NE(reference, nullptr);
  KyrBody* body = reference->GetOutputBody();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body, cube_.BodyItf());
  EXPECT_EQ(body->GetBoundImplementation()->GetFactory(), &readFactory_);
  EXPECT_EQ(reference->GetCheckedOperator(), op_);
  EXPECT_EQ(reference->GetFreezeMode(), KyrBodyFreezeMode_Off);
  int vertices = 0, faces = 0;
  body->GetCellNumbers(&vertices, nullptr, &faces, nullptr);
  EXPECT_EQ(vertices, 8);
  EXPECT_EQ(faces, 6);

  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput out;
  EXPECT_TRUE(op_->ValidateTopOutput(reference, out)) << out.GetText();
  EXPECT_NE(out.GetText().find("CheckBodiesMapping    : succeeded"), std::string::npos)
      << out.GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  delete reference;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrReplayValidationReadTest, RecordCutShort_ReaderErrorAndNoReference) {
  std::vector<uint8_t> bytes = WriteOutput();
  ASSERT_GT(bytes.size(), 8u);
  bytes.resize(bytes.size() / 2);
  EXPECT_THROW(Read(bytes), KyrError);
}

}  // namespace

namespace {

TEST_F(KyrReplayValidationReadTest, SavedError_ReadOnceAsExpectedError) {
  op_->Ext()->SetErrorInfo(new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op_->Ext()->WriteTopOpStochasticAfterRun(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  ASSERT_FALSE(bytes.empty());

  auto* other = new KyrTestOperator(&readFactory_, KyrTopData(configuration_));
  KyrExtTopOperator* ext = other->Ext();
  EXPECT_EQ(ext->GetRefErrorInfo(), nullptr);
  KyrOrxStream in;
  in.BeginRead(bytes);
  ext->ReadTopOpStochasticAfterRun(in);
  KyrGMTopErrorInfo* expected = ext->GetRefErrorInfo();
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(std::string(expected->GetClassName().CastToCharPtr()), "KyrOrxDiagnosis");
  // The stream is used up: a second call must not read again.
  ext->ReadTopOpStochasticAfterRun(in);
  EXPECT_EQ(ext->GetRefErrorInfo(), expected);
  // The run's error and the expected one agree: the validation passes on the error alone.
  other->Ext()->SetErrorInfo(
      new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
  auto* reference =
      new KyrTopCheckJournal(other, &readFactory_, KyrTopData(configuration_), nullptr);
  reference->GetTopExtensible(false)->SetRefErrorInfo(
      new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
  KyrOrxOutput text;
  EXPECT_TRUE(other->ValidateTopOutput(reference, text)) << text.GetText();
  delete reference;
  other->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

namespace {

TEST_F(KyrReplayValidationReadTest, NoReplayOnStream_ReferenceOwnsTheFactoryOfTheRead) {
  const std::vector<uint8_t> bytes = WriteOutput();
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrTopCheckJournal* reference = op_->ReadTopOutput(in);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(reference->GetOutputBody(), nullptr);
  KyrGeoFactory* made = reference->GetOutputBody()->GetBoundImplementation()->GetFactory();
  EXPECT_NE(made, &factory_);
  EXPECT_NE(made, &readFactory_);
  delete reference;  // deletes that factory with the objects read into it
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

namespace {

// The extension owns the scale manager it is given: a new one deletes the former, the operator's
// end deletes the last. While it holds an inactive one, the reference is read through a manager
// of its own that scales nothing: it comes back in the factory of the read.
TEST_F(KyrReplayValidationReadTest, ScaleManagerOnTheExtension_OwnedAndReadThroughUnscaled) {
  int deleted = 0;
  auto* first = new KyrCountedScaleManager(deleted);
  auto* second = new KyrCountedScaleManager(deleted);
  op_->Ext()->SetOrxNoxScaleManager(first);
  op_->Ext()->SetOrxNoxScaleManager(first);
  EXPECT_EQ(deleted, 0);
  op_->Ext()->SetOrxNoxScaleManager(second);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(op_->Ext()->GetOrxNoxScaleManager(), second);

  KyrTopCheckJournal* reference = Read(WriteOutput());
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(reference->GetOutputBody(), nullptr);
  EXPECT_EQ(reference->GetOutputBody()->GetBoundImplementation()->GetFactory(), &readFactory_);
  delete reference;
  EXPECT_EQ(deleted, 1);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

namespace {

// The load of a record shows the recorded inputs (and what the factory showed before is hidden);
// the reference read from an output record leaves its output body alone shown, whatever else the
// record brought into the factory.
TEST_F(KyrReplayValidationReadTest, ReferenceRead_OnlyItsOutputBodyStaysShown) {
  ForgetOwedMembersMet();
  KyrTestBrep copiedCube(factory_);
  copiedCube.MakeClosedCube();
  KyrTestBrep usedCube(factory_);
  usedCube.MakeClosedCube();
  KyrListPtrKyrIOrxObject copied, notCopied;
  copied.Append(copiedCube.BodyItf());
  copied.Append(copiedCube.Faces()[0]->GetInterface());
  notCopied.Append(usedCube.BodyItf());
  KyrBody* output = cube_.BodyItf();
  op_->DefineInputAndOutputObjects(copied, notCopied, output, nullptr);
  KyrTestBrep shownBefore(readFactory_);
  shownBefore.MakeClosedCube();
  KyrOrxDebug::Show(shownBefore.BodyItf()->GetImpl());
  int shownBeforeObjects = 0;
  for (KyrOrxObject* o = readFactory_.First(); o; o = readFactory_.Next(o)) ++shownBeforeObjects;

  KyrTopCheckJournal* reference = Read(WriteOutput());
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(reference->GetOutputBody(), nullptr);
  KyrOrxObject* outputImpl = reference->GetOutputBody()->GetBoundImplementation();
  EXPECT_TRUE(KyrOrxDebug::IsShown(outputImpl));
  int objects = 0;
  for (KyrOrxObject* object = readFactory_.First(); object; object = readFactory_.Next(object)) {
    ++objects;
    if (object != outputImpl) {
      EXPECT_FALSE(KyrOrxDebug::IsShown(object)) << "object #" << object->GetPersistentTag();
    }
  }
  // The record brought the inputs beside the output into the factory.
  KyrListPtrKyrBody inputs;
  reference->GetInputBodies(inputs);
  EXPECT_EQ(inputs.Size(), 2);
  EXPECT_GT(objects, 2 * shownBeforeObjects);
  delete reference;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
