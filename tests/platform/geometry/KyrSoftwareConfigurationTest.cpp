#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

namespace {

// A configuration that records its destruction, to check who holds references.
class TrackedConfiguration : public KyrSoftwareConfiguration {
 public:
  explicit TrackedConfiguration(bool& destroyed) : destroyed_(destroyed) { destroyed_ = false; }
  ~TrackedConfiguration() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

TEST(KyrSoftwareConfiguration, Default_AnswersAtLeastEveryConstant) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  EXPECT_EQ(config->GetGeneralLevel(), kKyrOrxCurrentVersionLevel);
  EXPECT_EQ(KyrSoftwareConfiguration::GetCurrentLevel(), kKyrOrxCurrentVersionLevel);
  for (int i = 0; i < kKyrOrxVersionLevelCount; ++i) {
    const KyrOrxVersionLevelEntry& entry = kKyrOrxVersionLevelTable[i];
    EXPECT_GE(config->GetOrxLevel(entry.name), entry.value) << entry.name;
  }
  EXPECT_EQ(config->GetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks"),
            kKyrOrxCurrentVersionLevel);
  EXPECT_LT(config->GetOrxLevel(""), kKyrOrxNeverReachedVersionLevel);
  config->Release();
}

TEST(KyrSoftwareConfiguration, OlderLevel_SelectsTheOlderBehaviour) {
  // A configuration made just below a constant runs the behaviour older than that constant,
  // and still the newer behaviour of every constant below its level.
  const int level = KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4 - 1;
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration(level);
  EXPECT_EQ(config->GetGeneralLevel(), level);
  EXPECT_EQ(config->GetOrxLevel(""), level);
  EXPECT_EQ(config->GetOrxLevel(nullptr), level);
  EXPECT_EQ(config->GetOrxLevel("AnyName"), level);
  EXPECT_LT(config->GetOrxLevel(""), KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4);
  EXPECT_GE(config->GetOrxLevel(""), KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2);
  config->Release();
}

TEST(KyrSoftwareConfiguration, OwnLevel_OverridesOnlyItsName) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  config->SetOrxLevel("Orx_Versionning_NonManifoldVertexIterator", 100);
  EXPECT_TRUE(config->HasOwnLevel("Orx_Versionning_NonManifoldVertexIterator"));
  EXPECT_EQ(config->GetOrxLevel("Orx_Versionning_NonManifoldVertexIterator"), 100);
  EXPECT_EQ(config->GetOrxLevel("Orx_Versionning_Other"), kKyrOrxCurrentVersionLevel);
  EXPECT_EQ(config->GetOrxLevel(""), kKyrOrxCurrentVersionLevel);

  config->SetOrxLevel("Orx_Versionning_NonManifoldVertexIterator", 200);
  EXPECT_EQ(config->GetOrxLevel("Orx_Versionning_NonManifoldVertexIterator"), 200);

  // The empty name (and the null name, which is the same) overrides the general answer of "" only.
  config->SetOrxLevel(nullptr, 300);
  EXPECT_EQ(config->GetOrxLevel(""), 300);
  EXPECT_EQ(config->GetGeneralLevel(), kKyrOrxCurrentVersionLevel);
  EXPECT_EQ(config->GetOrxLevel("Orx_Versionning_Other"), kKyrOrxCurrentVersionLevel);

  config->ResetOrxLevel("Orx_Versionning_NonManifoldVertexIterator");
  config->ResetOrxLevel("");
  config->ResetOrxLevel("NeverSet");
  EXPECT_FALSE(config->HasOwnLevel("Orx_Versionning_NonManifoldVertexIterator"));
  EXPECT_EQ(config->GetOrxLevel("Orx_Versionning_NonManifoldVertexIterator"),
            kKyrOrxCurrentVersionLevel);
  EXPECT_EQ(config->GetOrxLevel(""), kKyrOrxCurrentVersionLevel);
  config->Release();
}

TEST(KyrSoftwareConfiguration, LevelOutOfRange_ThrowsAndChangesNothing) {
  for (int bad : {-1, kKyrOrxNeverReachedVersionLevel, 40000}) {
    EXPECT_THROW(KyrSoftwareConfiguration config(bad), KyrInternalError) << bad;
    KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration(500);
    EXPECT_THROW(config->SetOrxLevel("Name", bad), KyrInternalError) << bad;
    EXPECT_FALSE(config->HasOwnLevel("Name"));
    EXPECT_EQ(config->GetOrxLevel("Name"), 500);
    config->Release();
  }
  // The bounds of the range are accepted.
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration(0);
  config->SetOrxLevel("Name", kKyrOrxNeverReachedVersionLevel - 1);
  EXPECT_EQ(config->GetOrxLevel("Name"), kKyrOrxNeverReachedVersionLevel - 1);
  config->Release();
}

TEST(KyrSoftwareConfiguration, References_DestroyAtLastRelease) {
  bool destroyed = false;
  KyrSoftwareConfiguration* config = new TrackedConfiguration(destroyed);
  EXPECT_EQ(config->GetRefCount(), 1u);
  config->AddRef();
  EXPECT_EQ(config->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(config->Release(), 0u);
  EXPECT_TRUE(destroyed);
}

class KyrOrxVersionningOverride : public ::testing::Test {
 protected:
  void TearDown() override { KyrOrxVersionningHooks::UnforceAll(); }
};

TEST_F(KyrOrxVersionningOverride, Unforced_AnswersMinusTwo) {
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("InterTopo_ReportSqueezedCFs"), -2);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel(""), -2);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel(nullptr), -2);
}

TEST_F(KyrOrxVersionningOverride, Forced_AnswersTheForcedLevelUntilUnforced) {
  KyrOrxVersionningHooks::Force("VIF_FixDuplicationVertex", 1234);
  KyrOrxVersionningHooks::Force("Other", 0);
  KyrOrxVersionningHooks::Force(nullptr, 5);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex"), 1234);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("Other"), 0);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex2"), -2);

  KyrOrxVersionningHooks::Force("VIF_FixDuplicationVertex", 99);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex"), 99);
  KyrOrxVersionningHooks::Unforce("VIF_FixDuplicationVertex");
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex"), -2);
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("Other"), 0);
  KyrOrxVersionningHooks::UnforceAll();
  EXPECT_EQ(Get_BOO_Versionning_OrxLevel("Other"), -2);
}

TEST(KyrTopData, HoldsAReferenceOnItsConfiguration) {
  bool destroyed = false;
  KyrSoftwareConfiguration* config = new TrackedConfiguration(destroyed);
  auto* journal = reinterpret_cast<KyrOrxJournalList*>(0x10);  // never dereferenced
  {
    KyrTopData data(config, journal);
    EXPECT_EQ(data.GetSoftwareConfiguration(), config);
    EXPECT_EQ(data.GetJournal(), journal);
    EXPECT_EQ(config->GetRefCount(), 2u);
    {
      KyrTopData copy(data);
      EXPECT_EQ(copy.GetSoftwareConfiguration(), config);
      EXPECT_EQ(copy.GetJournal(), journal);
      EXPECT_EQ(config->GetRefCount(), 3u);
    }
    EXPECT_EQ(config->GetRefCount(), 2u);
    // Giving the data the configuration it holds keeps it alive, with one reference.
    config->Release();
    data.SetSoftwareConfiguration(config);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(config->GetRefCount(), 1u);
    data.SetJournal(nullptr);
    EXPECT_EQ(data.GetJournal(), nullptr);
  }
  EXPECT_TRUE(destroyed);
}

TEST(KyrTopData, Assignment_ReleasesTheFormerConfiguration) {
  bool firstDestroyed = false;
  bool secondDestroyed = false;
  KyrSoftwareConfiguration* first = new TrackedConfiguration(firstDestroyed);
  KyrSoftwareConfiguration* second = new TrackedConfiguration(secondDestroyed);
  KyrTopData a(first);
  KyrTopData b(second);
  first->Release();
  second->Release();
  a = b;
  EXPECT_TRUE(firstDestroyed);
  EXPECT_FALSE(secondDestroyed);
  EXPECT_EQ(a.GetSoftwareConfiguration(), second);
  EXPECT_EQ(second->GetRefCount(), 2u);
  a = a;
  EXPECT_EQ(second->GetRefCount(), 2u);
  KyrTopData empty;
  EXPECT_EQ(empty.GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(empty.GetJournal(), nullptr);
  b = empty;
  EXPECT_EQ(second->GetRefCount(), 1u);
  EXPECT_FALSE(secondDestroyed);
}

}  // namespace
