// The body tracker of a persistent operator whose run makes no body.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoBodyTrackerDebug.h"
#include "persistent/KyrPersistentTestFixture.h"

namespace {

// A persistent extension whose work does nothing.
class IdleExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  // Doing nothing and returning 0 means that no body comes from the run itself, so a test decides
  // which bodies exist.
  int RunPersistentOperator() override { return 0; }
};

// Passes the id "Tracked" to its base, which is the name the expected titles carry between the
// dashes.
class TrackedOperator : public KyrTopOperator {
 public:
  TrackedOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrPersistentExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "Tracked") {}
};

class KyrtfoBodyTrackerDebugCases : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    // The trace switch is static and outlives the test, so its value is kept here and put back in
    // TearDown.
    saved_ = KyrtfoBodyTrackerDebug::GetActivateTrace();
    brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    // Needs the configuration that the base SetUp prepares, so it comes after that call; TearDown
    // deletes the journal before the base cleans up.
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    KyrtfoBodyTrackerDebug::SetActivateTrace(saved_);
    delete journal_;
    KyrPersistentTest::TearDown();
  }
  unsigned char saved_ = 0;
  KyrOrxJournalList* journal_ = nullptr;
};

// A run that makes no body: the new-body title and no body line.
TEST_F(KyrtfoBodyTrackerDebugCases, NoNewBody_TheTitleAlone) {
  KyrtfoBodyTrackerDebug::SetActivateTrace(1);
  auto* ext = new IdleExtension(&geoFactory_, configuration_, nullptr, false);
  auto* op = new TrackedOperator(&geoFactory_, KyrTopData(configuration_, journal_), ext);
  KyrOrxOutput::RedirectStandardToStrings(true);
  ext->CreateBodyTrackerDebug();
  // Drops whatever making the tracker wrote, so that the text compared below comes from the
  // release alone.
  KyrOrxOutput::GetOut().ClearText();
  op->Release();
  // Copied out while the redirection is still on, before the standard output is switched back.
  const std::string gone = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(gone,
            "\nKyrtfoBodyTrackerDebug - Tracked - New Body List\n" + std::string(38, '-') + "\n");
}

}  // namespace
