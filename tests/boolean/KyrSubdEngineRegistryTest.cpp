// The registry of engine data objects: one object per key, ownership by the root whatever
// object made a new one, and the serial numbers.

#include <gtest/gtest.h>

#include <memory>

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdEngineRegistry.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

int destroyed = 0;

// A data object that counts its destruction, made through any object of a registry.
class Counted : public KyrSubdTrimGarbage {
 public:
  ~Counted() override { ++destroyed; }
  // Registers a new counted object through this one.
  Counted* MakeThrough(void* key = nullptr) {
    auto* made = new Counted();
    Register(made, key);
    return made;
  }
};

// A root that can register counted objects.
class Root : public KyrSubdTrimGarbage {
 public:
  Counted* Make(void* key = nullptr) {
    auto made = std::make_unique<Counted>();
    Register(made.get(), key);  // a refused registration leaves the object to this helper
    return made.release();
  }
};

class KyrSubdEngineRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    destroyed = 0;
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_F(KyrSubdEngineRegistryTest, SameKey_SameEntryHeldOnce) {
  Root root;
  root.CreateTable(4);
  auto* volume = reinterpret_cast<KyrVqVolume*>(0x1000);
  KyrSubdTrimVolumeEntry* entry = root.GetOrCreateVolumeEntry(volume);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(root.GetOrCreateVolumeEntry(volume), entry);
  EXPECT_EQ(entry->GetVolume(), volume);
  EXPECT_EQ(root.GetOwnedList()->Size(), 1);
  EXPECT_EQ(root.GetTable()->Size(), 1);
  EXPECT_EQ(root.GetOrCreateVolumeEntry(nullptr), nullptr);
  EXPECT_EQ(root.GetOrCreateInterSkin(nullptr), nullptr);
  // A new object sees the root's table and list, and the root is its owner.
  EXPECT_EQ(entry->GetOwner(), &root);
  EXPECT_EQ(entry->GetTable(), root.GetTable());
  EXPECT_EQ(entry->GetOwnedList(), root.GetOwnedList());
}

TEST_F(KyrSubdEngineRegistryTest, MadeThroughDataObject_RootOwnsAndDeletes) {
  {
    Root root;
    root.CreateTable(0);
    Counted* first = root.Make();
    int key = 0;
    Counted* second = first->MakeThrough(&key);
    EXPECT_EQ(second->GetOwner(), &root);
    EXPECT_EQ(root.GetOwnedList()->Size(), 2);
    EXPECT_EQ(root.FindRecorded(&key), second);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST_F(KyrSubdEngineRegistryTest, Misuse_InternalError) {
  Root root;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { root.Make(); }), 0x2000du) << "no table";
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { root.GetOrCreateVolumeEntry(reinterpret_cast<KyrVqVolume*>(8)); }),
            0x2000du);
  EXPECT_EQ(root.GetOwnedList(), nullptr) << "nothing registered, nothing leaked";
  root.CreateTable(0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { root.CreateTable(0); }), 0x2000du) << "second table";
}

TEST_F(KyrSubdEngineRegistryTest, SerialNumbers_IncreaseAndRestartAboveOneBillion) {
  KyrSubdTrimGarbage::SetSerialCounter(41);
  KyrSubdTrimGarbage a;
  KyrSubdTrimGarbage b;
  EXPECT_EQ(a.GetSerialNumber(), 42);
  EXPECT_EQ(b.GetSerialNumber(), 43);
  KyrSubdTrimGarbage::SetSerialCounter(1000000000);
  KyrSubdTrimGarbage c;
  EXPECT_EQ(c.GetSerialNumber(), 1000000001);
  KyrSubdTrimGarbage d;
  EXPECT_EQ(d.GetSerialNumber(), 1);
}

}  // namespace
