// The advanced operator extension: its inputs, the run between its hooks with the errors it
// turns into failures, the ownership of its base infrastructure and the replay run time.

#include <gtest/gtest.h>

#include <string>

#include "KyrAdvancedExtTopOperator.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMBaseInfra.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {

// An infrastructure that tells when it goes.
class WatchedInfra : public KyrGMBaseInfra {
 public:
  WatchedInfra(KyrGeoFactory& factory, bool* gone) : KyrGMBaseInfra(factory, nullptr), gone_(gone) {}
  ~WatchedInfra() override { *gone_ = true; }

 private:
  bool* gone_;
};

class AdvancedExt : public KyrAdvancedExtTopOperator {
 public:
  AdvancedExt(KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
              KyrGMBaseInfra* infra)
      : KyrAdvancedExtTopOperator(factory, body, configuration, infra) {}
  int before = 0;
  int answer = 0;
  const char* raise = nullptr;
  bool lastError = false;
  int afterAnswer = 0;
  int works = 0;
  int afters = 0;
  int BeforeRunAdvancedOperator() override { return before; }
  int RunAdvancedOperator() override {
    ++works;
    if (lastError)
      GetBaseInfra()->SetLastError("TopOpInAgent_ERR_3", nullptr, nullptr,
                                   KyrGMBaseInfra::LastErrorLevel_Agent);
    if (raise) KYR_THROW(KyrTopOpInError(raise, "KyrTopologicalOperators"));
    return answer;
  }
  int AfterRunAdvancedOperator() override {
    ++afters;
    return afterAnswer;
  }
};

class KyrAdvancedExtTopOperatorTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    b_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
  }
  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
};

// The run between the hooks: what it answers or throws, whether the work and the after-run hook
// ran.
TEST_F(KyrAdvancedExtTopOperatorTest, Run_AnswersOrThrowsBetweenItsHooks) {
  const struct {
    const char* name;
    int before;
    int answer;
    const char* raise;
    bool lastError;
    int expected;           // answer when nothing is thrown
    const char* thrown;     // message identifier thrown, null: none
    int works, afters;
    int afterAnswer;  // what the after-run hook answers
  } cases[] = {
      {"Success", 0, 0, nullptr, false, 0, nullptr, 1, 1, 0},
      {"BeforeRunAnswersOne", 1, 0, nullptr, false, 1, nullptr, 0, 0, 0},
      {"BeforeRunSkips", 2, 0, nullptr, false, 0, nullptr, 0, 0, 0},
      {"FailureWithoutError", 0, 3, nullptr, false, 3, nullptr, 1, 0, 0},
      {"WorkError", 0, 0, "TopOpInWork_ERR_1", false, 0, "TopOpInWork_ERR_1", 1, 0, 0},
      {"LastErrorReplacesTheWorkError", 0, 0, "TopOpInWork_ERR_1", true, 0,
       "TopOpInDirectEditLiveOpe_ERR_8420", 1, 0, 0},
      {"LastErrorOfAFailure", 0, 1, nullptr, true, 0, "TopOpInDirectEditLiveOpe_ERR_8420", 1, 0, 0},
      // A failure the after-run hook reports is the run's answer.
      {"AfterRunFails", 0, 0, nullptr, false, 4, nullptr, 1, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* ext = new AdvancedExt(&geoFactory_, a_.BodyItf(), configuration_, nullptr);
    ext->before = c.before;
    ext->answer = c.answer;
    ext->raise = c.raise;
    ext->lastError = c.lastError;
    ext->afterAnswer = c.afterAnswer;
    EXPECT_TRUE(ext->IsInfraOwner());
    std::string thrown;
    int answer = -1;
    try {
      answer = ext->RunOperator();
    } catch (KyrError& error) {
      thrown = error.GetMessageId();
      error.Flush();
    }
    EXPECT_EQ(thrown, c.thrown ? c.thrown : "");
    if (!c.thrown) {
      EXPECT_EQ(answer, c.expected);
    }
    EXPECT_EQ(ext->works, c.works);
    EXPECT_EQ(ext->afters, c.afters);
    EXPECT_EQ(ext->GetBaseInfra()->GetLastError(), nullptr);
    ext->Release();
  }
}

// Inputs without repetition, replaced only in range; the single input.
TEST_F(KyrAdvancedExtTopOperatorTest, Inputs_AppendedOnceReplacedInRange) {
  auto* ext = new AdvancedExt(&geoFactory_, a_.BodyItf(), configuration_, nullptr);
  EXPECT_EQ(ext->GetMonoInputBody(), a_.BodyItf());
  EXPECT_EQ(ext->AppendInputBody(a_.BodyItf()), 0);
  EXPECT_EQ(ext->AppendInputBody(nullptr), 0);
  EXPECT_EQ(ext->ReplaceInputBody(b_.BodyItf(), 2), 0);
  EXPECT_EQ(ext->GetRefInputBodies()[1], a_.BodyItf());
  EXPECT_EQ(ext->ReplaceInputBody(b_.BodyItf(), 1), 1);
  EXPECT_EQ(ext->GetInputBodyWithCheck(), b_.BodyItf());
  EXPECT_EQ(ext->AppendInputBody(a_.BodyItf()), 1);
  EXPECT_EQ(ext->GetInputBodyWithCheck(), nullptr);
  bool threw = false;
  OutputOf([&] {
    try {
      ext->GetMonoInputBody();
    } catch (KyrError& error) {
      threw = true;
      error.Flush();
    }
  });
  EXPECT_TRUE(threw) << "two inputs";
  ext->Release();
}

// A given infrastructure stays the caller's until the extension is told to own it.
TEST_F(KyrAdvancedExtTopOperatorTest, GivenInfra_DeletedOnlyWhenOwned) {
  for (const bool own : {false, true}) {
    bool gone = false;
    auto* infra = new WatchedInfra(geoFactory_, &gone);
    auto* ext = new AdvancedExt(&geoFactory_, nullptr, configuration_, infra);
    EXPECT_TRUE(ext->IsInfraShared());
    if (own) ext->OwnTheInfra();
    ext->Release();
    EXPECT_EQ(gone, own);
    if (!own) delete infra;
  }
}

// The run time line is printed only in read-replay mode.
TEST_F(KyrAdvancedExtTopOperatorTest, RunTime_PrintedOnlyInReadReplayMode) {
  auto* ext = new AdvancedExt(&geoFactory_, a_.BodyItf(), configuration_, nullptr);
  EXPECT_EQ(OutputOf([&] { ext->RunOperator(); }), "");
  ext->SetReadOrxReplayMode(1);
  const std::string out = OutputOf([&] { ext->RunOperator(); });
  EXPECT_EQ(out.rfind("# CPU_RunTime = ", 0), 0u) << out;
  EXPECT_NE(out.find(" ms (AdvancedExtTopOperator)\n\n"), std::string::npos) << out;
  ext->Release();
}

}  // namespace
