#pragma once

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopTouchDownSkin.h"
#include "KyrTopTouchDownSkinOrx.h"
#include "KyrVqShell.h"

/// A box and a skin on one factory whose touch-down tolerance (the internal tolerance) is above
/// the resolution, with a journal; the standard output goes to strings while the test runs and
/// no session is left open at its end.
template <typename Row>
class KyrTestTouchDownFixture : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
  }
  static KyrTolerance WideTolerance() {
    KyrTolerance tolerance;
    tolerance.SetInternalTolerance(0.01);
    return tolerance;
  }
  /// The touch-down of `skinShell` of `skin_` on `boxShell` of `box_` (null when not made).
  KyrTopTouchDownSkinOrx* TouchDown(KyrVqShell* boxShell, KyrVqShell* skinShell) {
    return static_cast<KyrTopTouchDownSkinOrx*>(KyrCreateTouchDownSkin(
        &factory_, &data_, box_.BodyItf(), dynamic_cast<KyrShell*>(boxShell->GetInterface()),
        skin_.BodyItf(), dynamic_cast<KyrShell*>(skinShell->GetInterface())));
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_{WideTolerance()};
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep box_{factory_};
  KyrTestBrep skin_{factory_};
};
