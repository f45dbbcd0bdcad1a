// The records of the body checker: the input record read back by the loader found by name gives
// a checker with the same options and lists; the output record read as a reference validates
// the same run and reports the differences of another; the short forms of the records.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestReplayedInput.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

void Begin(KyrOrxStream& out) { out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0); }

// Two overlapping boxes in one body, and checkers of it.
class KyrCheckerBodyRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
    first_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    second_ = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void TearDown() override {
    for (KyrCheckerBody* checker : made_) checker->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCheckerBody* Make() {
    made_.push_back(KyrCreateBodyChecker(&factory_, data_.get(), brep_.BodyItf(), nullptr));
    return made_.back();
  }
  // A run checker (exhaustive or not) and its output record.
  std::vector<uint8_t> RunAndRecord(KyrCheckerBody* checker, unsigned char exhaustive,
                                    unsigned char keep = 1) {
    checker->SetExhaustiveCheck(exhaustive);
    checker->SetKeepInvalidCells(keep);
    checker->Run();
    KyrOrxStream out;
    Begin(out);
    checker->GetCheckerBodyExtensible()->WriteOutput(out);
    return out.EndWrite();
  }
  // Validates `checker` against the reference `bytes` with `n`; answers the verdict and fills
  // `text`.
  unsigned char Validate(KyrCheckerBody* checker, const std::vector<uint8_t>& bytes, int n,
                         std::string& text) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrCheckerBodyImpl* ext = checker->GetCheckerBodyExtensible();
    EXPECT_EQ(ext->ReadReferenceOutput(in), 1);
    KyrOrxOutput out;
    const unsigned char verdict = checker->ValidateOutput(in, out, n);
    text = out.GetText();
    return verdict;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid first_, second_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::vector<KyrCheckerBody*> made_;
};

TEST_F(KyrCheckerBodyRecord, SameRun_ValidatesOK) {
  const std::vector<uint8_t> reference = RunAndRecord(Make(), 0);
  KyrCheckerBody* replayed = Make();
  RunAndRecord(replayed, 0);
  std::string text;
  EXPECT_EQ(Validate(replayed, reference, 4, text), 1);
  EXPECT_NE(text.find(" Logical Result :  Invalid body \n"), std::string::npos) << text;
  EXPECT_NE(text.find("      ref. Intersections == result Intersections == Intersection between"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Result of the replay :  OK \n"), std::string::npos) << text;
  KyrRawCollint* tags = replayed->GetCheckerBodyExtensible()->GetReferenceIntersections();
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->Size(), 2);
}

// A valid run (the face of the second box that lies above the first, checked alone): its
// record holds the logical result 1 and four empty lists, and its replay validates OK.
TEST_F(KyrCheckerBodyRecord, ValidBody_RecordedAndReplayedOK) {
  KyrListPtrKyrCell away;
  away.Append(Itf(second_.faces[1]));
  KyrCheckerBody* checker = Make();
  checker->SetCellsToCheck(&away);
  const std::vector<uint8_t> reference = RunAndRecord(checker, 0);
  ASSERT_EQ(checker->GetLogicalResult(), 1);
  {
    KyrOrxStream in;
    in.BeginRead(reference);
    const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
    short version = 0, result = 0;
    in.ReadShort(version, "iVersion");
    in.ReadShort(result, "LogicalResult");
    EXPECT_EQ(result, 1);
    for (const char* name : {"InvalidCellsSize", "IntersectionsDetectedSize",
                             "InterioritiesIssuesSize", "DisconnectionsIssuesSize"}) {
      SCOPED_TRACE(name);
      int32_t size = -1;
      in.ReadLong(size, name);
      EXPECT_EQ(size, 0);
    }
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    in.CloseReadStreamHeader(mark);
  }
  KyrCheckerBody* replayed = Make();
  replayed->SetCellsToCheck(&away);
  RunAndRecord(replayed, 0);
  std::string text;
  EXPECT_EQ(Validate(replayed, reference, 4, text), 1);
  EXPECT_NE(text.find(" Valid body "), std::string::npos) << text;
  const size_t last = text.rfind(" Result of the replay : ");
  ASSERT_NE(last, std::string::npos) << text;
  EXPECT_EQ(text.compare(last, std::string::npos, " Result of the replay :  OK \n"), 0) << text;
}

// A reference of one pair against a run that found six: the first pair matches, then the
// result has more; with n below 4 only the logical result and invalid cells count.
TEST_F(KyrCheckerBodyRecord, MorePairsThanTheReference_FailsFromFour) {
  const std::vector<uint8_t> reference = RunAndRecord(Make(), 0);
  KyrCheckerBody* replayed = Make();
  RunAndRecord(replayed, 1);
  std::string text;
  EXPECT_EQ(Validate(replayed, reference, 4, text), 0);
  EXPECT_NE(text.find(" Error !!!!!! More Intersections in Result than in Reference!"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Result of the replay :  KO \n"), std::string::npos) << text;
  EXPECT_EQ(Validate(replayed, reference, 1, text), 1);
  EXPECT_EQ(text.find("Intersections"), std::string::npos) << text;
}

// Without keep invalid cells the output record holds only its version and the logical result;
// a reference of version 1 leaves the reference tags as they were.
TEST_F(KyrCheckerBodyRecord, ShortForms_OfTheRecord) {
  const std::vector<uint8_t> bytes = RunAndRecord(Make(), 0, 0);
  {
    KyrOrxStream in;
    in.BeginRead(bytes);
    const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
    short version = 0, result = 0;
    in.ReadShort(version, "iVersion");
    in.ReadShort(result, "LogicalResult");
    EXPECT_EQ(version, 4);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    in.CloseReadStreamHeader(mark);
  }
  KyrCheckerBody* replayed = Make();
  const std::vector<uint8_t> full = RunAndRecord(replayed, 0);
  std::string text;
  Validate(replayed, full, 4, text);
  KyrOrxStream out;
  Begin(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(1, "iVersion");
  out.WriteShort(1, "LogicalResult");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> old = out.EndWrite();
  KyrOrxStream in;
  in.BeginRead(old);
  KyrCheckerBodyImpl* ext = replayed->GetCheckerBodyExtensible();
  EXPECT_EQ(ext->ReadReferenceOutput(in), 1);
  EXPECT_EQ(ext->GetReferenceResult(), KyrSubdBooleanTrue);
  ASSERT_NE(ext->GetReferenceIntersections(), nullptr);
  EXPECT_EQ(ext->GetReferenceIntersections()->Size(), 2);  // kept from the full reference

  KyrOrxStream other;
  Begin(other);
  other.OpenWriteStreamHeader(1);
  other.WriteShort(5, "iVersion");
  other.CloseWriteStreamHeader();
  const std::vector<uint8_t> future = other.EndWrite();
  KyrOrxStream in5;
  in5.BeginRead(future);
  EXPECT_EQ(ext->ReadReferenceOutput(in5), 0);
}

// The dumps of a reference output (n from 1 to 4; the pairs only from 4) and of the run.
TEST_F(KyrCheckerBodyRecord, Dumps_OfTheReferenceAndOfTheRun) {
  const std::vector<uint8_t> reference = RunAndRecord(Make(), 0);
  KyrCheckerBody* checker = Make();
  checker->Run();
  struct Row {
    int n;
    bool anything, pairs;
  };
  for (const Row& row : {Row{0, false, false}, Row{1, true, false}, Row{4, true, true},
                         Row{5, false, false}}) {
    SCOPED_TRACE(row.n);
    KyrOrxStream in;
    in.BeginRead(reference);
    KyrOrxOutput out;
    checker->DumpOutput(in, out, row.n);
    const std::string text = out.GetText();
    EXPECT_EQ(text.find(" -------------------------- Reference LogicalResult :  Invalid body \n") !=
                  std::string::npos,
              row.anything)
        << text;
    EXPECT_EQ(text.find(" Reference Invalid Intersections between cells : \n") !=
                  std::string::npos,
              row.pairs)
        << text;
  }
  KyrOrxOutput own;
  checker->DumpOutput(own);
  const std::string text = own.GetText();
  EXPECT_NE(text.find(" Logical Result :  Invalid body \n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Intersections Detected : \n         between Cells "), std::string::npos)
      << text;
}

// The input record read back by the loader registered for "AutoIntersectionChecker" gives a
// checker with the recorded options, cells, correspondences (an empty old side included) and
// blocks.
TEST_F(KyrCheckerBodyRecord, InputRecord_LoadsTheSameChecker) {
  KyrCheckerBody* checker = Make();
  KyrListPtrKyrCell cells, none, made, block;
  cells.Append(Itf(first_.faces[0]));
  cells.Append(Itf(first_.faces[1]));
  made.Append(Itf(second_.faces[2]));
  block.Append(Itf(second_.faces[3]));
  block.Append(Itf(second_.faces[4]));
  checker->SetCellsToCheck(&cells);
  checker->AddCorrespondenceOldCellsNewCells(&none, &made);
  checker->AddInvariantSolidBlock(&block);
  checker->SetKeepInvalidCells(0);
  checker->SetExhaustiveCheck(1);
  checker->SetFullCheckMode(0);

  KyrTestReplayedInput record([&](KyrOrxStream& out) { checker->WriteInput(out); });
  EXPECT_EQ(checker->GetKeepInvalidCells(), 1);  // writing the input sets it

  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "AutoIntersectionChecker");
  ASSERT_NE(loader, nullptr);
  KyrOrxOperator* loaded = record.Load(loader);
  auto* body = dynamic_cast<KyrCheckerBody*>(loaded);
  ASSERT_NE(body, nullptr);
  KyrCheckerBodyImpl* ext = body->GetCheckerBodyExtensible();
  EXPECT_EQ(ext->GetCellsToCheck().Size(), 2);
  EXPECT_EQ(ext->IsLocalCheck(), 1);
  EXPECT_EQ(ext->IsDynamicCheck(), 1);
  EXPECT_EQ(body->GetKeepInvalidCells(), 1);
  EXPECT_EQ(body->GetExhaustiveCheck(), 1);
  EXPECT_EQ(body->GetFullCheckMode(), 0);
  ASSERT_EQ(body->GetNbOfCorrespondence(), 1);
  EXPECT_EQ(body->GetCorrespondingPreviouslyValidCells(1)->Size(), 0);
  EXPECT_EQ(body->GetNewCellsToCheck(1)->Size(), 1);
  ASSERT_EQ(body->GetNbOfSolidBlocks(), 1);
  EXPECT_EQ(body->GetInvariantSolidBlock(1)->Size(), 2);
  ASSERT_NE(body->GetBodyToCheck(), nullptr);
  loaded->Release();
}

// A record of a version the loader does not know gives no checker, after a null report; the
// journal of its common section is deleted with the refusal.
TEST_F(KyrCheckerBodyRecord, InputRecord_UnknownVersionRefusedWithItsJournal) {
  KyrOrxJournalList journal(configuration_);
  KyrTopData recorded(configuration_, &journal);
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory_, &recorded, brep_.BodyItf(), nullptr);
  ASSERT_NE(checker, nullptr);
  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "AutoIntersectionChecker");
  ASSERT_NE(loader, nullptr);
  for (const short version : {short{0}, short{5}}) {
    SCOPED_TRACE(version);
    KyrTestReplayedInput record([&](KyrOrxStream& out) {
      checker->GetCheckerBodyExtensible()->KyrExtTopOperator::WriteInput(out);
      out.OpenWriteStreamHeader(1);
      out.WriteShort(version, "iVersion");
      out.CloseWriteStreamHeader();
    });
    const long nulls = KyrOrxnullHooks::Count();
    KyrOrxOperator* loaded = record.Load(loader);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
    if (loaded) {
      loaded->Release();
    }
  }
  checker->Release();
}

// The input record of the checker base gives back its three modes.
TEST_F(KyrCheckerBodyRecord, BaseInputRecord_GivesBackTheModes) {
  KyrCheckerBody* checker = Make();
  checker->SetDiagnosisMode(1);
  checker->SetFullCheckMode(0);
  KyrTestReplayedInput record([&](KyrOrxStream& out) {
    checker->GetCheckerBodyExtensible()->KyrVqChecker::WriteInput(out);
  });
  KyrGeoFactory* factory = nullptr;
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
  KyrSubdBoolean diagnosis = KyrSubdBooleanUnset, stabilize = KyrSubdBooleanUnset,
                 full = KyrSubdBooleanUnset;
  KyrListPtrKyrIOrxObject first, second;
  KyrBody* body = nullptr;
  record.ReadWith([&](KyrOrxStream& in) {
    KyrVqChecker::LoadInOutput(in, factory, data, mode, diagnosis, stabilize, full, first, second,
                               body, nullptr);
  });
  EXPECT_EQ(diagnosis, KyrSubdBooleanTrue);
  EXPECT_EQ(stabilize, KyrSubdBooleanFalse);
  EXPECT_EQ(full, KyrSubdBooleanFalse);
  EXPECT_EQ(first.Size(), 1);  // the body to check
}

// The full-check mode of an input record written field by field: a recorded 1 replays as TRUE,
// a recorded -1 as FALSE (which no writer of this checker writes), and any other value leaves
// the mode of the loaded checker as it is made.
TEST_F(KyrCheckerBodyRecord, RecordedFullCheckMode_ReplaysByItsValue) {
  KyrCheckerBody* checker = Make();
  const unsigned char asMade = checker->GetFullCheckMode();
  struct Row {
    short recorded;
    unsigned char replayed;
  };
  for (const Row& row : {Row{1, 1}, Row{-1, 0},
                         Row{0, asMade}, Row{2, asMade}}) {
    SCOPED_TRACE(row.recorded);
    KyrTestReplayedInput record([&](KyrOrxStream& out) {
      checker->GetCheckerBodyExtensible()->KyrExtTopOperator::WriteInput(out);
      out.OpenWriteStreamHeader(1);
      out.WriteShort(4, "iVersion");
      out.WriteDouble(0.01, "Tolerance");
      out.WriteShort(row.recorded, "FullCheckMode");
      out.WriteShort(0, "LocalCheck");
      out.WriteShort(1, "KeepInvalidCells");
      out.WriteShort(0, "ExhaustiveCheck");
      out.WriteShort(0, "WithOldBody");
      for (int group = 0; group < 4; ++group) out.WriteLong(0, "");
      out.CloseWriteStreamHeader();
    });
    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "AutoIntersectionChecker");
    ASSERT_NE(loader, nullptr);
    KyrOrxOperator* loaded = record.Load(loader);
    auto* body = dynamic_cast<KyrCheckerBody*>(loaded);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetFullCheckMode(), row.replayed);
    loaded->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
