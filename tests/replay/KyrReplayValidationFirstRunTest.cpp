// A fast-run context built from a first run: the run's result as old result 1 and every input
// body as its own old and new input; no second context for an operator that holds one.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fastrun/KyrContextForFastRunFixtures.h"
#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrFastRunFromFirstRun.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"

namespace {

// An extension that makes its context on the first request and keeps it (one reference).
class KyrFirstRunExt : public KyrTestOperatorExt {
 public:
  // While false, a request made before any context exists is answered with null.
  bool canMakeContext = true;
  // Null until the first successful request; the reference from its creation belongs to this
  // extension, and the destructor releases it.
  KyrTestPlainContext* made = nullptr;
  ~KyrFirstRunExt() override {
    if (made) made->Release();
  }
  // The flag counts only while nothing has been made: after that the same context comes back on
  // each call, even if the flag is cleared.
  KyrContextForFastRun* GetOrCreateContextForFastRun() override {
    if (!made && canMakeContext) made = new KyrTestPlainContext();
    return made;
  }
};

struct FirstRunCase {
  const char* name;
  std::vector<int> copied;     // input fixtures (0 or 1) declared to copy
  std::vector<int> notCopied;  // and not copied
  bool contextHeld;            // the extension holds a context before
  bool canMakeContext;
  bool answered;
  std::vector<int> inputs;  // expected old (and new) inputs, in order
};

// GoogleTest finds this by argument type and prints the row's name in failure messages instead of
// its raw bytes.
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.name; }

// In CopiedThenNotCopied, body 1 is declared before body 0, so both input lists must read 1, 0. In
// BodyInBothClasses, body 0 is declared twice and expected twice: duplicates are not merged.
const FirstRunCase kCases[] = {
    {"NoInputs", {}, {}, false, true, true, {}},
    {"CopiedThenNotCopied", {1}, {0}, false, true, true, {1, 0}},
    {"BodyInBothClasses", {0}, {0}, false, true, true, {0, 0}},
    {"ContextAlreadyHeld", {0}, {}, true, true, false, {}},
    {"ExtensionCannotMakeContext", {0}, {}, false, false, false, {}},
};

class KyrFirstRunCases : public ::testing::TestWithParam<FirstRunCase> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    journal_.SetConfiguration(configuration_);
    op_ = new KyrTopOperatorWithFirstRunExt(&factory_, KyrTopData(configuration_, &journal_));
    inputs_[0].MakeClosedCube();
    inputs_[1].MakeTwoCubes();
    result_.MakeClosedCube();
  }
  // The operator goes first, while the configuration, journal and factory it was built on still
  // exist; the last two are fixture members, destroyed after TearDown.
  void TearDown() override {
    op_->Release();
    configuration_->Release();
  }

  // The operator of the tests with a KyrFirstRunExt as extension.
  class KyrTopOperatorWithFirstRunExt : public KyrTopOperator {
   public:
    KyrTopOperatorWithFirstRunExt(KyrGeoFactory* factory, const KyrTopData& data)
        : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new KyrFirstRunExt(),
                         "TestOperator") {}
    // The cast holds because the constructor above installs a KyrFirstRunExt as the extension.
    KyrFirstRunExt* Ext() const { return static_cast<KyrFirstRunExt*>(GetTopExtensible(false)); }
    // Filled by the test before the context is generated; its order is the order in which the
    // inputs are added.
    std::vector<std::pair<KyrBody*, KyrTopCheckJournalType>> declared;
    int declarations = 0;
    // Adds the listed bodies before handing over to the base class, and counts the calls so that a
    // test can tell whether the inputs were asked for at all.
    void RequireDefinitionOfInputAndOutputObjects() override {
      ++declarations;
      for (const auto& [body, kind] : declared) AddInputBody(body, kind);
      KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
    }
    using KyrTopOperator::SetResult;
  };

  KyrGeoFactory factory_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopOperatorWithFirstRunExt* op_ = nullptr;
  KyrTestBrep inputs_[2] = {KyrTestBrep(factory_), KyrTestBrep(factory_)};
  KyrTestBrep result_{factory_};
};

TEST_P(KyrFirstRunCases, Generate_OldResultAndInputsAsThemselves) {
  const FirstRunCase& c = GetParam();
  // Copied bodies are pushed before those not copied, which fixes the order that the inputs column
  // of the table expects.
  for (int i : c.copied)
    op_->declared.push_back({inputs_[i].BodyItf(), KyrTopCheckJournalType(33)});
  for (int i : c.notCopied) {
    op_->declared.push_back({inputs_[i].BodyItf(), KyrTopCheckJournalType(32)});
  }
  op_->SetResult(result_.BodyItf());
  KyrFirstRunExt* ext = op_->Ext();
  ext->canMakeContext = c.canMakeContext;
  KyrContextHolder<KyrTestPlainContext> held(c.contextHeld ? new KyrTestPlainContext() : nullptr);
  if (c.contextHeld) ext->SetContextForFastRun(held.context);

  KyrContextForFastRun* context = ext->NoxGenerateFastRunContextFromFirstRun();
  EXPECT_EQ(context != nullptr, c.answered);
  // A context already held ends the generation before the inputs are declared. An extension that
  // cannot make one still sees one declaration, although the answer is null as well.
  if (c.contextHeld) {
    EXPECT_EQ(ext->GetContextForFastRun(), held.context);
    EXPECT_EQ(op_->declarations, 0);
  } else {
    // The operator declared its inputs again for the run that has just ended.
    EXPECT_EQ(op_->declarations, 1);
  }
  if (!context) {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    // The extension lives until TearDown, but held ends with this return, so the context is taken
    // off the extension first.
    if (c.contextHeld) ext->SetContextForFastRun(nullptr);
    return;
  }
  KyrContextForFastRunExt* made = context->GetExtensible();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetOldResult(1), result_.BodyItf());
  std::vector<KyrBody*> expected;
  for (int i : c.inputs) expected.push_back(inputs_[i].BodyItf());
  // Both lists are compared with the same expected bodies, by pointer and position, which shows
  // that each input stands as its own old and new version.
  std::vector<KyrBody*> olds, news;
  for (KyrBody* b : made->GetOldInputList()) olds.push_back(b);
  for (KyrBody* b : made->GetNewInputList()) news.push_back(b);
  EXPECT_EQ(olds, expected);
  EXPECT_EQ(news, expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstRun, KyrFirstRunCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FirstRunCase>& info) {
                           // GoogleTest builds the test name from this, so a new row needs a
                           // unique name of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

// A null context is reported through the null hook exactly once, and the operator is not asked to
// declare its inputs.
TEST(KyrFirstRunTest, FillNullContext_NullReportAndNothingDone) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  op->Ext()->NoxFillFastRunContextFromFirstRun(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(op->declarations, 0);
  SetOrxNoxScaleManager(nullptr, nullptr);
  op->Release();
  configuration->Release();
  // Clears the one expected report, so that it does not stay in the static count that other tests
  // compare with zero.
  KyrOrxnullHooks::Reset();
}

}  // namespace
