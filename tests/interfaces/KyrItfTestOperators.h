#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "KyrBaseUnknown.h"
#include "KyrObjectModel.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxVirtualItf.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

/// A topological operator that tells when it is destroyed and answers its topological view as
/// the test asks.
class KyrItfProbeOperator : public KyrTopOperator {
 public:
  enum class View { Self, None, Other };

  KyrItfProbeOperator(const KyrTopData& data, bool* destroyed)
      : KyrTopOperator("ItfProbe", data), destroyed_(destroyed) {}
  ~KyrItfProbeOperator() override {
    if (destroyed_) *destroyed_ = true;
    delete other_;
  }

  View view = View::Self;

  KyrTopOperator* IsTopological() override {
    switch (view) {
      case View::Self:
        return this;
      case View::None:
        return nullptr;
      case View::Other:
        if (!other_) other_ = new KyrTopOperator("Other", KyrTopData());
        return other_;
    }
    return nullptr;
  }

 private:
  bool* destroyed_;
  KyrTopOperator* other_ = nullptr;
};

/// The frame of the interface-object tests: a configuration and a journal for the operators,
/// the null-report counter at 0, and no owed member met.
class KyrItfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::SetThrowOnReport(false);
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
    liveItfs_ = KyrOrxVirtualItf::LiveCount();
  }
  void TearDown() override {
    delete journal_;
    configuration_->Release();
    EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_) << "interface objects left alive";
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrTopData Data() const { return KyrTopData(configuration_, journal_); }

  /// The root maker registered for the interface `itf`; fails the test when none is.
  static KyrOrxItfRootMaker RootMakerOf(const char* itf) {
    const KyrOrxItfMetaClass* meta = KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(itf));
    EXPECT_NE(meta, nullptr) << itf;
    EXPECT_TRUE(meta && meta->GetRootMaker()) << itf;
    return meta ? meta->GetRootMaker() : nullptr;
  }

  /// One interface whose object, made detached (on no internal object), runs operations.
  struct DetachedCase {
    const char* itf;
    // Runs the operations on `itf`, expecting their neutral answers; answers how many it ran.
    std::function<int(KyrBaseUnknown*)> run;
  };
  /// Runs each case on a detached interface object of its interface: each operation makes one
  /// null report and meets no owed member, and the object goes with its one Release.
  static void RunDetached(std::initializer_list<DetachedCase> cases) {
    for (const DetachedCase& c : cases) {
      SCOPED_TRACE(c.itf);
      KyrBaseUnknown* itf = RootMakerOf(c.itf)(nullptr, KyrOrxItfDestrWithInterface);
      ASSERT_NE(itf, nullptr);
      KyrOrxnullHooks::Reset();
      const int ran = c.run(itf);
      EXPECT_EQ(KyrOrxnullHooks::Count(), ran);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(itf->Release(), 0u);
    }
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  long liveItfs_ = 0;
};
