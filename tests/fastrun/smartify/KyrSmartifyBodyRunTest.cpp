#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrSmartifyBody.h"
#include "KyrSmartifyBodyExt.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrSmartifyTestScenario.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestSmartifyBodies.h"
#include "KyrTestOwedMembers.h"
#include "KyrDomain.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// The faces of the shell of the first lump of `body`, in shell order.
std::vector<KyrIOrxObject*> ShellFaces(KyrBody* body) {
  std::vector<KyrIOrxObject*> faces;
  if (body == nullptr || body->GetNbDomains() < 1) return faces;
  KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(1));
  if (lump == nullptr || lump->GetNbCellUses() < 1) return faces;
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqTopology(lump->GetCell(1))->CastToVolume();
  if (volume == nullptr || volume->GetDomains()->Size() < 1) return faces;
  KyrVqDomain* shell = (*volume->GetDomains())[0];
  for (int use = 1; use <= shell->GetNbCellUses(); ++use) faces.push_back(shell->GetCell(use));
  return faces;
}

// The active last objects that `journal` reports for the first object `from`.
std::vector<KyrIOrxObject*> LastsOf(KyrOrxJournalList& journal, KyrIOrxObject* from) {
  std::vector<KyrIOrxObject*> lasts;
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, false);
  for (KyrOrxJournalItem* item : items) {
    if (!item->HasFirst(from)) continue;
    for (int k = 1; k <= item->GetLastObjs().Size(); ++k)
      lasts.push_back(item->GetLastObjs()[k]);
  }
  return lasts;
}

// An input cube, the old result made from it (a cube made again) and a new result (a box made
// again), each result with the journal that derives its faces one by one from the input's.
class KyrSmartifyBodyRunTest : public KyrTestSmartifyBodies {
 protected:
  void Make(const KyrMathPoint& newHi) {
    input_.MakeClosedCube();
    older_.MakeClosedCube();
    newer_.MakeClosedBox(KyrMathPoint(0, 0, 0), newHi);
    ReportEveryFace();
  }

  KyrSmartificationStatus Run(KyrListPtrKyrBody& results, KyrString* statistics = nullptr) {
    KyrListPtrKyrBody bodies, references;
    KyrListPtrKyrOrxJournal journals, referenceJournals;
    bodies.Append(newer_.BodyItf());
    references.Append(older_.BodyItf());
    journals.Append(&newJournal_);
    referenceJournals.Append(&oldJournal_);
    return KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
        &factory_, configuration_, bodies, references, results, journals, referenceJournals,
        nullptr, nullptr, &retrieved_, &reason_, statistics);
  }

  // The shell of `result` is the old result's six faces, in order, and the new journal takes
  // each input face to its old face alone.
  void ExpectEveryOldFace(KyrBody* result) {
    const std::vector<KyrIOrxObject*> faces = ShellFaces(result);
    ASSERT_EQ(faces.size(), 6u);
    for (size_t k = 0; k < faces.size(); ++k) {
      EXPECT_EQ(faces[k], Itf(older_.Faces()[k])) << "face " << k;
      const std::vector<KyrIOrxObject*> lasts = LastsOf(newJournal_, Itf(input_.Faces()[k]));
      ASSERT_EQ(lasts.size(), 1u) << "face " << k;
      EXPECT_EQ(lasts[0], Itf(older_.Faces()[k])) << "face " << k;
    }
  }

  int retrieved_ = -1;
  KyrString reason_;
};

// The same box made again takes every face of the old result, and the journal from the input
// names the old faces (the local scan of the newest level).
TEST_F(KyrSmartifyBodyRunTest, ACopyTakesEveryOldFaceAndItsJournalNamesThem) {
  KyrOrxnullHooks::Reset();
  Make(KyrMathPoint(1, 1, 1));
  ForgetOwedMembersMet();
  KyrListPtrKyrBody results;
  KyrString statistics("S: ");
  const KyrSmartificationStatus status = Run(results, &statistics);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSmartificationDone) << reason_.CastToCharPtr();
  EXPECT_EQ(retrieved_, 6);
  ASSERT_EQ(results.Size(), 1);
  ASSERT_NE(results[1], nullptr);
  EXPECT_NE(results[1], newer_.BodyItf());
  ASSERT_NO_FATAL_FAILURE(ExpectEveryOldFace(results[1]));
  EXPECT_EQ(std::string(statistics.CastToCharPtr()),
            "S: 6 identical cells / 6 compared cells / 6 non-persistent journal cells");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The output check prints each verdict and answers the platform's diagnostic: 0 when every
// check passed (1 would be a weak failure), 2 when one failed (an extension never run has no
// result, so its bitwise stability fails).
TEST_F(KyrSmartifyBodyRunTest, CheckOutput_AnswersSuccessOrFailureWithTheVerdictLines) {
  struct Row {
    bool run;
    int diagnostic;
    const char* line;
  };
  const Row rows[] = {{true, 0, "   Body bitwise stability : OK\n"},
                      {false, 2, "   Body bitwise stability : KO\n"}};
  Make(KyrMathPoint(1, 1, 1));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.run ? "run" : "not run");
    KyrTopData data(configuration_);
    auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data);
    extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_,
                                   &oldJournal_);
    KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
    if (row.run) op->Run();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput given;
    ForgetOwedMembersMet();
    EXPECT_EQ(extension->CheckOutputExt(given), row.diagnostic);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_NE(given.GetText().find(row.line), std::string::npos) << given.GetText();
    EXPECT_NE(KyrOrxOutput::GetStatus().GetText().find(row.line), std::string::npos);
    KyrOrxOutput::RedirectStandardToStrings(false);
    op->Release();
  }
}

// An output record of another version than 1 is reported and read no further: the expected
// number stays unset.
TEST_F(KyrSmartifyBodyRunTest, OutputRecordOfAnotherVersion_IsReportedAndLeavesTheNumberUnset) {
  Make(KyrMathPoint(1, 1, 1));
  KyrTopData data(configuration_);
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  KyrOrxStream two;
  two.GetImpl()->StartWriting();
  two.WriteShort(2, "iVersion");
  two.OpenWriteStreamHeader(1);
  two.WriteLong(9, "");
  two.CloseWriteStreamHeader();
  const std::vector<uint8_t> bytes = two.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrOrxnullHooks::Reset();
  extension->ReadTopOutputExt(in);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(extension->GetExpectedNbRetrieved(), -1);
  op->Release();
}

// The same at the local clone mode, below the local scan.
TEST_F(KyrSmartifyBodyRunTest, ACopyAtTheLocalCloneLevelTakesEveryOldFace) {
  configuration_->SetOrxLevel("Orx_Versionning_BooleanFastRun_LBConfusionTreatment",
                              KyrOrxVersionLevel_Smartification_LocalScan - 1);
  Make(KyrMathPoint(1, 1, 1));
  ForgetOwedMembersMet();
  KyrListPtrKyrBody results;
  EXPECT_EQ(Run(results), KyrSmartificationDone) << reason_.CastToCharPtr();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(retrieved_, 6);
  ASSERT_EQ(results.Size(), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectEveryOldFace(results[1]));
}

// The top moved up: the bottom is the old one, the moved faces stay new, and the journal names
// the old bottom and the new others.
TEST_F(KyrSmartifyBodyRunTest, AMovedTopKeepsItsNewFaces) {
  Make(KyrMathPoint(1, 1, 2));
  ForgetOwedMembersMet();
  KyrListPtrKyrBody results;
  EXPECT_EQ(Run(results), KyrSmartificationDone) << reason_.CastToCharPtr();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(retrieved_, 1);
  ASSERT_EQ(results.Size(), 1);
  const std::vector<KyrIOrxObject*> faces = ShellFaces(results[1]);
  ASSERT_EQ(faces.size(), 6u);
  EXPECT_EQ(faces[0], Itf(older_.Faces()[0]));
  EXPECT_EQ(LastsOf(newJournal_, Itf(input_.Faces()[0])),
            std::vector<KyrIOrxObject*>{Itf(older_.Faces()[0])});
  for (size_t k = 1; k < faces.size(); ++k) {
    EXPECT_NE(faces[k], Itf(older_.Faces()[k])) << "face " << k;
    EXPECT_EQ(LastsOf(newJournal_, Itf(input_.Faces()[k])),
              std::vector<KyrIOrxObject*>{Itf(newer_.Faces()[k])})
        << "face " << k;
  }
}

// A box elsewhere shares nothing: Impossible with its reason, the body its own result and the
// journal untouched.
TEST_F(KyrSmartifyBodyRunTest, NothingIdenticalLeavesTheBodyAndItsJournal) {
  input_.MakeClosedCube();
  older_.MakeClosedCube();
  newer_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  ReportEveryFace();
  KyrListPtrKyrBody results;
  EXPECT_EQ(Run(results), KyrSmartificationImpossible);
  EXPECT_STREQ(reason_.CastToCharPtr(), "No identical cells detected");
  EXPECT_EQ(retrieved_, 0);
  ASSERT_EQ(results.Size(), 1);
  EXPECT_EQ(results[1], newer_.BodyItf());
  EXPECT_EQ(LastsOf(newJournal_, Itf(input_.Faces()[2])),
            std::vector<KyrIOrxObject*>{Itf(newer_.Faces()[2])});
}

// The one-body form answers the smartified body.
TEST_F(KyrSmartifyBodyRunTest, OneBodyFormAnswersTheSmartifiedBody) {
  Make(KyrMathPoint(1, 1, 1));
  KyrBody* smartified = nullptr;
  int retrieved = -1;
  KyrString reason;
  EXPECT_EQ(KyrSmartifyBody::SmartifyOneBodyAndUpdateJournal(
                &factory_, configuration_, newer_.BodyItf(), older_.BodyItf(), smartified,
                &newJournal_, &oldJournal_, nullptr, &retrieved, &reason),
            KyrSmartificationDone);
  EXPECT_EQ(retrieved, 6);
  ASSERT_NE(smartified, nullptr);
  EXPECT_EQ(ShellFaces(smartified)[3], Itf(older_.Faces()[3]));
}

// After a run: the result is stable and only allowed cells were replaced; the number of
// retrieved elements round-trips through the output record and a wrong one fails validation.
TEST_F(KyrSmartifyBodyRunTest, ChecksAfterTheRunAndTheOutputRecord) {
  Make(KyrMathPoint(1, 1, 1));
  KyrTopData data(configuration_);
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  op->Run();
  ASSERT_EQ(op->GetNbRetrieved1stLevelElements(), 6);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrListValKyrString passed, failed;
  const bool ok = extension->KyrSmartifyBodyExt::CheckAfterRun(passed, failed);
  std::vector<std::string> names;
  for (int k = 1; k <= passed.Size(); ++k) names.push_back(passed[k].CastToCharPtr());
  EXPECT_TRUE(ok);
  EXPECT_EQ(failed.Size(), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"Body bitwise stability",
                                             "Check not allowed replacements"}));
  // The operator's checks add the stability of the result and of its rewritten journal at
  // the resolution, through the result mapping of fast run.
  {
    KyrListValKyrString allPassed, allFailed;
    ForgetOwedMembersMet();
    EXPECT_TRUE(op->CheckAfterRun(allPassed, allFailed));
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(allFailed.Size(), 0);
    std::vector<std::string> allNames;
    for (int k = 1; k <= allPassed.Size(); ++k) allNames.push_back(allPassed[k].CastToCharPtr());
    EXPECT_EQ(allNames, (std::vector<std::string>{"Body bitwise stability",
                                                  "Check not allowed replacements",
                                                  "Body stability at resolution",
                                                  "Journal stability"}));
  }
  // The record: a run that retrieved 6 validates against 6, not against 9.
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  extension->WriteTopOutputExt(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  extension->ReadTopOutputExt(in);
  EXPECT_EQ(extension->GetExpectedNbRetrieved(), 6);
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  EXPECT_TRUE(extension->ValidateTopOutputExt(status));
  EXPECT_NE(status.GetText().find("   NbRetrieved1stLevelElements check : OK (6 elements retrieved).\n"),
            std::string::npos);
  KyrOrxStream nine;
  nine.GetImpl()->StartWriting();
  nine.WriteShort(1, "iVersion");
  nine.OpenWriteStreamHeader(1);
  nine.WriteLong(9, "");
  nine.CloseWriteStreamHeader();
  const std::vector<uint8_t> nineBytes = nine.GetImpl()->TakeBytes();
  KyrOrxStream readNine;
  readNine.GetImpl()->StartReading(nineBytes.data(), nineBytes.size());
  extension->ReadTopOutputExt(readNine);
  EXPECT_FALSE(extension->ValidateTopOutputExt(status));
  EXPECT_NE(status.GetText().find(
                "   NbRetrieved1stLevelElements check : KO (6 elements retrieved, 9 EXPECTED!)\n"),
            std::string::npos);
  // The dump after the run tells the status.
  extension->Dump_AfterRun(status);
  EXPECT_NE(status.GetText().find("   SmartStatus = KyrSmartificationDone (SmartLevel = 6)\n"),
            std::string::npos);
  EXPECT_NE(status.GetText().find("KyrSmartifyBodyUsingJournalsExt::Dump_AfterRun\n"
                                  "After Smartification, SmartifiedResult and BodyReference have "),
            std::string::npos)
      << status.GetText();
  extension->Dump_BeforeRun(status);
  EXPECT_NE(status.GetText().find(" have 0 cells in common.\nJournal for BodyToSmartify follows:"),
            std::string::npos)
      << status.GetText();
  // The operator's dumps are the extension's, framed on the status output.
  KyrOrxOutput dump;
  ForgetOwedMembersMet();
  op->Dump(dump);
  op->DumpOutput(dump);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::string framed = KyrOrxOutput::GetStatus().GetText();
  EXPECT_NE(framed.find("DumpInput :\nKyrSmartifyBodyExt::Dump_BeforeRun\n"), std::string::npos)
      << framed;
  EXPECT_NE(framed.find("DumpOutput :\nKyrSmartifyBodyExt::Dump_AfterRun\n"), std::string::npos)
      << framed;
  EXPECT_NE(framed.find("finished.\n\n"), std::string::npos) << framed;
  EXPECT_NE(dump.GetText().find("KyrSmartifyBodyUsingJournalsExt::Dump_AfterRun\n"),
            std::string::npos)
      << dump.GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  op->Release();
}

}  // namespace

namespace {

// A smartification whose traces ask for a saved case ("SAVE=directory+case") writes the model,
// the two journals and, before and after the run, the test function with its registration line;
// the traces are read once a process, so the run is made in a child.
TEST_F(KyrSmartifyBodyRunTest, SaveTrace_WritesTheTestCaseFiles) {
  Make(KyrMathPoint(1, 1, 1));
  const std::string directory = ::testing::TempDir() + "smartify_case_" +
                                std::to_string(static_cast<long>(::getpid())) + "/";
  EXPECT_EXIT(
      {
        // The child runs the test anew under its own process number: it starts from an empty
        // directory (the code files are appended to) and leaves none behind.
        std::filesystem::remove_all(directory);
        ::mkdir(directory.c_str(), 0700);
        ::setenv("Smartification_Traces", ("SAVE=" + directory + "+Case").c_str(), 1);
        KyrTopData data(configuration_);
        auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data);
        extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_,
                                       &oldJournal_);
        KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
        op->Run();
        const std::string id =
            "Case_" + std::string(7 - std::to_string(KyrSmartifyBodyExt::GetNbInstancesConstructed())
                                          .size(),
                                  '0') +
            std::to_string(KyrSmartifyBodyExt::GetNbInstancesConstructed());
        auto read = [&](const std::string& name) {
          std::ifstream file(directory + name);
          return std::string(std::istreambuf_iterator<char>(file), {});
        };
        const std::string ext = KyrSmartifyTestScenario::kCodeFileExtension;
        const bool ok =
            !read(id + ".NOrx").empty() && !read(id + "_ToSmartifyJournal.jref").empty() &&
            !read(id + "_ReferenceJournal.jref").empty() &&
            read("Smartification_CodeForNox1_BeforeRun" + ext).find("int " + id) !=
                std::string::npos &&
            read("Smartification_CodeForNox1_BeforeRun" + ext).find(" 0);") != std::string::npos &&
            read("Smartification_CodeForNox2_BeforeRun" + ext) ==
                KyrSmartifyTestScenario::RegistrationLine(id) &&
            read("Smartification_CodeForNox1" + ext).find("int " + id) != std::string::npos &&
            read("Smartification_CodeForNox2" + ext) == KyrSmartifyTestScenario::RegistrationLine(id);
        std::filesystem::remove_all(directory);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(directory);
}

// Below the local clone the whole bodies go to the manager (the same objects entered as model
// objects, which once crashed the transformation): the result is the manager's image of the whole
// body, whose shell takes every old face, and the journal names them.
TEST_F(KyrSmartifyBodyRunTest, WholeBodyCloneModeBelowTheLocalClone) {
  configuration_->SetOrxLevel("Orx_Versionning_BooleanFastRun_LBConfusionTreatment",
                              KyrOrxVersionLevel_Smartification_LocalClone - 1);
  Make(KyrMathPoint(1, 1, 1));
  ForgetOwedMembersMet();
  KyrListPtrKyrBody results;
  EXPECT_EQ(Run(results), KyrSmartificationDone) << reason_.CastToCharPtr();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(retrieved_, 6);
  ASSERT_EQ(results.Size(), 1);
  ASSERT_NE(results[1], nullptr);
  EXPECT_NE(results[1], newer_.BodyItf());
  ASSERT_NO_FATAL_FAILURE(ExpectEveryOldFace(results[1]));
}

}  // namespace
