// The check of the operators' data services and the switch queries of the operator utilities.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorDataServiceCheck.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqBody.h"

namespace {
// An operator whose GetResult answers the bodies given, one per call, in turn.
class ResultsOperator : public KyrTopOperator {
 public:
  ResultsOperator(KyrGeoFactory* factory, const KyrTopData& data, std::vector<KyrBody*> answers)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "KyrTestResults"),
        answers_(std::move(answers)) {}
  KyrBody* GetResult() override { return answers_[calls_++ % answers_.size()]; }

 private:
  std::vector<KyrBody*> answers_;
  size_t calls_ = 0;
};

// Runs `check` with the standard output captured, and answers what it printed.
template <typename Check>
std::string Printed(Check check, bool& answer) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  answer = check();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return KyrOrxOutput::GetOut().GetText();
}
}  // namespace

class KyrTopOperatorDataServiceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { configuration_ = new KyrSoftwareConfiguration(); }
  void TearDown() override {
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    configuration_->Release();
  }
  KyrBody* NewBody() {
    return static_cast<KyrBody*>(
        KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->GetInterface());
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Outside the test-scenario framework both checks succeed; under it, a GetResult answering a
// new body on each call fails, and an operator with input bodies expected but none given fails.
TEST_F(KyrTopOperatorDataServiceCheckTest, Checks_OutsideAndUnderTheFramework) {
  KyrBody* first = NewBody();
  KyrBody* second = NewBody();
  ResultsOperator changing(&factory_, KyrTopData(configuration_), {first, second});
  bool answer = false;
  std::string text = Printed([&] { return KyrTopOperatorDataServiceCheck::Check_OrxProtocols(&changing); }, answer);
  EXPECT_TRUE(answer);
  EXPECT_NE(text.find("KyrTopOperatorDataServiceCheck OK : CheckValidityOfGetInputBodiesService "
                      "SUCCEEDED\n"),
            std::string::npos);
  EXPECT_NE(text.find("KyrTopOperatorDataServiceCheck OK : CheckValidityOfGetResultService "
                      "SUCCEEDED\n"),
            std::string::npos);

  KyrOrxIsUnderNox::SetNames("Fwk", "Nox", "Scenario");
  text = Printed([&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService(&changing); }, answer);
  EXPECT_FALSE(answer);
  EXPECT_NE(text.find("KyrTopOperatorDataServiceCheck KO : CheckValidityOfGetResultService FAILED"),
            std::string::npos);
  ResultsOperator steady(&factory_, KyrTopData(configuration_), {first});
  Printed([&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService(&steady); }, answer);
  EXPECT_TRUE(answer);
  text = Printed([&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetInputBodiesService(&steady); }, answer);
  EXPECT_FALSE(answer) << "input bodies expected, none given";
}

// Mask 4 of the reordering switch.
TEST(KyrTopOperatorUtilitiesSwitches, ReOrderShells_Mask4) {
  for (int value : {4, 5, 6, 7, 12, 8}) {
    KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(value);
    EXPECT_EQ(KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(4), value != 8)
        << value;
  }
  KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(-1);
}
