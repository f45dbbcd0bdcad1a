// The services of the test scenarios: banners and verdicts, loading and saving model files,
// journal and pattern checks, and the mappings of bodies and journals.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoNoxUtil.h"

namespace {

using N = KyrtfoNoxUtil;

// Checks the status and the exact text each service gives, by catching the standard output in
// strings for the length of a test. SetUp builds two separate closed boxes in one factory, and
// their bodies serve as the matching or differing inputs. The caught text piles up from call to
// call, so a test clears it before comparing the whole text again. TearDown gives the output back
// and fails the test if an owed member was met.
class KyrtfoNoxUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    other_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(5, 1, 1));
    // Comes after the boxes are built, so that TearDown judges only what the test itself met.
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }
  static void Clear() { KyrOrxOutput::GetOut().ClearText(); }

  // Declared before the boxes because members are built in this order and destroyed in reverse:
  // the factory must outlive the boxes that refer to it.
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep other_{factory_};
};

TEST_F(KyrtfoNoxUtilTest, BannersAndVerdicts) {
  N::DisplayResult("Case1", 0);
  EXPECT_EQ(Out(), " - Case1 - Run Status : OK\n\n\n");
  Clear();
  N::DisplayResult("Case2", 3);
  EXPECT_EQ(Out(), " - Case2 - Run Status : KO\n\n\n");
  Clear();
  N::Prompt("Title");
  const std::string equals(93, '=');
  EXPECT_EQ(Out(), "\n" + equals + "\n" + std::string(28, ' ') + "Title\n" + equals + "\n");
}

TEST_F(KyrtfoNoxUtilTest, SaveThenLoad_TheBodyComesBackByItsTag) {
  const std::string path = ::testing::TempDir() + "tfo47c_nox.NOrx";
  const std::string dashes(63, '-');
  const int tag = box_.BodyItf()->GetImpl()->GetTag();
  EXPECT_EQ(N::SaveResult(path.c_str(), box_.BodyItf()), 0);
  EXPECT_EQ(Out(), "\n" + dashes + "\n<< SAVING Result Body : B_" + std::to_string(tag) +
                       " inside file " + path + "\n SUCCEEDED \n" + dashes + "\n");

  // The factory's address is only a marker here: the test compares it to see whether the load
  // wrote to the pointer, and does not use it as a body.
  KyrBody* untouched = reinterpret_cast<KyrBody*>(&factory_);
  std::unique_ptr<KyrGeoFactory> loaded(N::LoadFactory(path.c_str(), 0, &untouched));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(untouched, reinterpret_cast<KyrBody*>(&factory_)) << "tag 0 leaves the body alone";
  KyrBody* body = nullptr;
  std::unique_ptr<KyrGeoFactory> again(N::LoadFactory(path.c_str(), 1, &body));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetFactory(), again.get());
  std::remove(path.c_str());

  Clear();
  EXPECT_EQ(N::LoadFactory((path + ".missing").c_str(), 1, &body), nullptr);
  // A null body gives status 1 and a banner with B_0 that has neither a file name nor a verdict.
  EXPECT_EQ(N::SaveResult(path.c_str(), nullptr), 1);
  EXPECT_EQ(Out(), "\n" + dashes + "\n<< SAVING Result Body : B_0\n" + dashes + "\n");
  Clear();
  EXPECT_EQ(N::SaveResult("/nonexistent-directory/x.NOrx", box_.BodyItf()), 1);
  EXPECT_NE(Out().find(" FAILED \n"), std::string::npos) << "a file not written is no success";
}

TEST_F(KyrtfoNoxUtilTest, PatternChecker_BodiesThatAreNotLivePass) {
  // Here 1 is the passing answer, the reverse of SaveResult and RunBodiesMapping, where 0 means
  // success.
  EXPECT_EQ(N::PatternChecker(nullptr), 1);
  EXPECT_EQ(N::PatternChecker(box_.BodyItf()), 1);
}

TEST_F(KyrtfoNoxUtilTest, BodiesMapping_SameBodyMapsOthersDoNot) {
  EXPECT_EQ(N::RunBodiesMapping(nullptr, box_.BodyItf()), 1);
  EXPECT_EQ(N::RunBodiesMapping(box_.BodyItf(), box_.BodyItf()), 0);
  EXPECT_EQ(N::RunBodiesMapping(box_.BodyItf(), other_.BodyItf()), 1);
}

TEST_F(KyrtfoNoxUtilTest, JournalsMapping_MissingArgumentsWriteNothing) {
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject kept;
  journal.ReportKeeping(box_.BodyItf());
  KyrOrxOutput out;
  // The first journal and the input list are both null here; the second call supplies them and
  // gets 0 with one line of text.
  EXPECT_EQ(N::RunJournalsMapping(box_.BodyItf(), nullptr, box_.BodyItf(), &journal, out, nullptr),
            1);
  EXPECT_EQ(out.GetText(), "");
  KyrListPtrKyrBody inputs;
  inputs.Append(box_.BodyItf());
  EXPECT_EQ(N::RunJournalsMapping(box_.BodyItf(), &journal, box_.BodyItf(), &journal, out, &inputs),
            0);
  EXPECT_EQ(out.GetText(), "CheckJournalsMapping    : succeeded\n");
}

class CheckedOperator : public KyrTopOperator {
 public:
  CheckedOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, nullptr, "CheckedOperator") {}
};

TEST_F(KyrtfoNoxUtilTest, JournalChecker_DumpsTheJournalAndTellsTheVerdict) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  auto* op = new CheckedOperator(&factory_, KyrTopData(configuration, &journal));
  // Both refusals run while the output is still empty, so one look at it covers the two calls.
  EXPECT_EQ(N::JournalChecker(nullptr, &factory_, box_.BodyItf(), box_.BodyItf(), &journal, 1), 0);
  EXPECT_EQ(N::JournalChecker(op, &factory_, box_.BodyItf(), box_.BodyItf(), nullptr, 1), 0);
  EXPECT_EQ(Out(), "") << "nothing is written without journal or operator";
  const unsigned char verdict =
      N::JournalChecker(op, &factory_, box_.BodyItf(), box_.BodyItf(), &journal, 1);
  const std::string out = Out();
  EXPECT_EQ(out.rfind("TransformFace Journal : \n", 0), 0u) << out;
  // The verdict itself is not fixed by the test, only that the closing line agrees with the
  // returned value.
  const std::string tail =
      verdict ? "Resultat du CheckJournal : OK\n\n" : "Resultat du CheckJournal : KO\n\n";
  // Without this guard a shorter text would make the unsigned subtraction below wrap, and substr
  // would throw.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  op->Release();
  configuration->Release();
}

}  // namespace
