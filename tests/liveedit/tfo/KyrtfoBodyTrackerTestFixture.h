#pragma once

// The persistent closed unit box for the tests of the body tracker: a journal of the test's
// own, the trace switch of the tracker restored after each test, and a persistent operator whose
// extension does nothing.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoBodyTrackerDebug.h"
#include "persistent/KyrPersistentTestFixture.h"

namespace kyr_test_body_tracker {

// A persistent extension whose work does nothing.
class IdleExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  int RunPersistentOperator() override { return 0; }
};

class TrackedOperator : public KyrTopOperator {
 public:
  TrackedOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrPersistentExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "Tracked") {}
  using KyrTopOperator::SetResult;
};

}  // namespace kyr_test_body_tracker

class KyrtfoBodyTrackerTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    saved_ = KyrtfoBodyTrackerDebug::GetActivateTrace();
    brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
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
