// The modeler-object base, containers, the pooled allocator and transactions.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxPoolBytes.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"

namespace {
/// A plain modeler object that counts its destructions.
class TestObject : public KyrOrxObject {
 public:
  explicit TestObject(KyrOrxContainer* c, int* destroyed = nullptr)
      : KyrOrxObject(c), destroyed_(destroyed) {}
  // The counter is written here, so it must outlive the object; null means nobody counts.
  ~TestObject() override {
    if (destroyed_) ++*destroyed_;
  }
  int IsATypeOf(unsigned int) const override { return 0; }
  unsigned int GetVolatileType() const override { return 0; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char&) const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
  // Gives back the held reference and nulls the pointer, so a second Clear does not release twice.
  // The destructor does not release it, so an object that holds another has to be cleared before
  // it dies.
  void Clear() override {
    if (held_) held_->Release();
    held_ = nullptr;
    KyrOrxObject::Clear();
  }
  // Takes one reference, which Clear gives back. Expects a non-null object and nothing held yet,
  // as an earlier one is not released here.
  void Hold(KyrOrxObject* other) {
    other->AddRef();
    held_ = other;
  }

 private:
  int* destroyed_;
  KyrOrxObject* held_ = nullptr;
};

// Allocated and freed through its own pool, which the statistics find under the name "Counted".
struct Counted {
  KYR_DECLARE_POOL();
  int value = 0;
};
// The 3 is the block count that BlockCount("Counted") must report below.
KYR_DEFINE_POOL(Counted, kyrorxPoolTEMP, 3)
}  // namespace

// The object starts with one reference, so 1100 more make 1101: the use count stops at 1023 (ten
// bits) while the true count goes on. The releases must bring it back to exactly 1, which fails if
// they count down from the capped value. The object is on the stack, so its count must not reach
// zero.
TEST(KyrOrxObjectTest, UseCount_SaturatesAtTenBits) {
  TestObject object(nullptr);
  EXPECT_EQ(object.GetUseCount(), 1u);
  for (int i = 0; i < 1100; ++i) object.AddRef();
  EXPECT_EQ(object.GetUseCount(), 1023u);
  EXPECT_EQ(object.GetTrueUseCount(), 1101u);
  for (int i = 0; i < 1100; ++i) object.Release();
  EXPECT_EQ(object.GetUseCount(), 1u);
}

// The one reference at creation is the container's, so it shows in the reference count but not in
// the use counts; the test gives back only the one it added.
TEST(KyrOrxObjectTest, UseCount_LeavesOutTheContainersReference) {
  KyrGeoFactory factory;
  auto* object = new TestObject(&factory);
  EXPECT_EQ(object->GetRefCount(), 1u);
  EXPECT_EQ(object->GetUseCount(), 0u);
  object->AddRef();
  EXPECT_EQ(object->GetUseCount(), 1u);
  EXPECT_EQ(object->GetTrueUseCount(), 1u);
  object->Release();
}

TEST(KyrOrxObjectTest, ReleaseGuard_KeepsTheObjectAlive) {
  int destroyed = 0;
  auto* object = new TestObject(nullptr, &destroyed);
  object->SetStateBits(KyrOrxObject::kReleaseGuard);
  // The count reaches zero here, and the guard alone prevents the destruction.
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(destroyed, 0);
  object->ClearStateBits(KyrOrxObject::kReleaseGuard);
  // Clearing the guard destroys nothing by itself: the count has to go from 0 to 1 and back to 0
  // for a release to end the object.
  object->AddRef();
  object->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(KyrOrxObjectTest, StateBits_FrozenAndTemporaryChange) {
  TestObject object(nullptr);
  EXPECT_FALSE(object.IsFrozen());
  object.SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_TRUE(object.IsFrozen());
  object.SetStateBits(KyrOrxObject::kTemporaryChange1);
  // One of the two temporary-change bits is not enough; both must be set, whereas the single
  // frozen bit above already counts as frozen.
  EXPECT_FALSE(object.IsInTemporaryChange());
  object.SetStateBits(KyrOrxObject::kTemporaryChange2);
  EXPECT_TRUE(object.IsInTemporaryChange());
  EXPECT_EQ(KyrOrxObject::kBeingRemoved, 0x80000u);
  EXPECT_EQ(KyrOrxObject::kItfThroughVirtual, 0x10000000u);
}

TEST(KyrOrxObjectTest, AttributesAndDynObject_ChainAndNullReports) {
  // The report count is shared state, so it starts from zero here for the exact count checked at
  // the end.
  KyrOrxnullHooks::Reset();
  TestObject object(nullptr);
  auto* a = new KyrOrxAttribute("A");
  auto* b = new KyrOrxAttribute("B");
  object.AddAttribute(a);
  object.AddAttribute(b);
  EXPECT_EQ(object.GetFirstAttribute(), a);
  EXPECT_EQ(object.GetNextAttribute(a), b);
  // One reference is the creator's and one the object's, so after RemoveAttribute the creator's
  // release is the last.
  EXPECT_EQ(a->GetRefCount(), 2u);
  EXPECT_TRUE(object.RemoveAttribute(a));
  EXPECT_FALSE(object.RemoveAttribute(a));
  EXPECT_EQ(object.GetFirstAttribute(), b);
  a->Release();
  b->Release();  // the object still holds b until it dies
  object.CreateDynObject();
  object.CreateDynObject();
  // Two creations must leave exactly one report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(object.DynObjectIsUseless());
}

TEST(KyrOrxContainerTest, Tags_RingOrderAndRemoval) {
  KyrGeoFactory factory;
  int destroyed = 0;
  auto* a = new TestObject(&factory, &destroyed);
  auto* b = new TestObject(&factory, &destroyed);
  auto* c = new TestObject(&factory, &destroyed);
  EXPECT_EQ(factory.Size(), 3);
  EXPECT_EQ(a->GetTag(), 1);
  EXPECT_EQ(c->GetTag(), 3);
  EXPECT_EQ(factory.FindObjectFromTag(2), b);
  EXPECT_EQ(factory.First(), a);
  EXPECT_EQ(factory.Next(a), b);
  EXPECT_EQ(factory.Next(c), nullptr);
  EXPECT_EQ(a->GetFactory(), &factory);

  b->AddRef();  // somebody else holds b
  EXPECT_TRUE(factory.Remove(b));
  // Asking again is possible only because the extra reference keeps b alive after it has left the
  // container.
  EXPECT_FALSE(factory.Remove(b));
  EXPECT_TRUE(b->IsBeingRemoved());
  EXPECT_EQ(b->GetContainer(), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(2), nullptr);
  // The walk steps over the gap left by tag 2.
  EXPECT_EQ(factory.Next(a), c);
  EXPECT_EQ(destroyed, 0);
  b->Release();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(factory.Size(), 2);
}

// Each object is held by the factory and by the other one, so dropping the factory's references
// alone would leave both at 1. Closing must clear them all first, which breaks the ring, and then
// both die.
TEST(KyrOrxContainerTest, Close_LetsGoObjectsThatHoldEachOther) {
  int destroyed = 0;
  {
    KyrGeoFactory factory;
    auto* a = new TestObject(&factory, &destroyed);
    auto* b = new TestObject(&factory, &destroyed);
    a->Hold(b);
    b->Hold(a);
  }
  EXPECT_EQ(destroyed, 2);
}

// Closing a container clears its objects newest first, then drops them newest first, in the order
// they were made whatever tags they carry: tags restored out of that order, a tag far above the
// others, an object taken out between others.
TEST(KyrOrxContainerTest, Close_GoesNewestFirstWhateverTheTags) {
  // An object that notes when it is cleared and when it dies.
  class Noting : public TestObject {
   public:
    Noting(KyrOrxContainer* c, int name, std::vector<int>* notes)
        : TestObject(c), name_(name), notes_(notes) {}
    // Adding 100 tells a death from a clearing in the same list: 3 means object 3 was cleared, 103
    // that it died.
    ~Noting() override { notes_->push_back(100 + name_); }
    void Clear() override {
      notes_->push_back(name_);
      TestObject::Clear();
    }

   private:
    int name_;
    std::vector<int>* notes_;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> restored;  // (object, tag) in this order
    int removed;                                // object taken out first, or -1
  };
  // Tags start as 1 to 5 for objects 0 to 4. In the exchange, object 0 moves from 1 to 20 to free
  // tag 1 for object 3, then takes tag 4, which object 3 has left.
  const Case cases[] = {
      {"tags as made", {}, -1},
      {"a tag moved above the newest", {{1, 10}}, -1},
      {"tags exchanged through a free one", {{0, 20}, {3, 1}, {0, 4}}, -1},
      {"a tag far above the others", {{2, 5000000}}, -1},
      {"an object taken out", {}, 2},
  };
  for (const Case& c : cases) {
    // Declared outside the factory's block, because closing the factory still writes to it.
    std::vector<int> notes;
    std::vector<int> expected;
    {
      KyrGeoFactory factory;
      std::vector<Noting*> objects;
      for (int i = 0; i < 5; ++i) objects.push_back(new Noting(&factory, i, &notes));
      for (const auto& [object, tag] : c.restored) {
        ASSERT_TRUE(factory.RestoreTag(objects[object], tag)) << c.what;
      }
      if (c.removed >= 0) factory.Remove(objects[c.removed]);
      // Whatever the removal itself noted is taken as given, so that only the closing order is
      // checked.
      const std::vector<int> before = notes;
      expected = before;
      // Pass 0 is the clearing and pass 1 the deaths. With object 2 taken out, closing must add 4,
      // 3, 1, 0, 104, 103, 101, 100.
      for (int pass = 0; pass < 2; ++pass) {
        for (int i = 4; i >= 0; --i) {
          if (i != c.removed) expected.push_back(pass * 100 + i);
        }
      }
    }
    EXPECT_EQ(notes, expected) << c.what;
  }
}

TEST(KyrOrxContainerTest, Factory_DefaultTolerances) {
  KyrGeoFactory factory;
  EXPECT_DOUBLE_EQ(factory.GetResolution(), 0.001);
  EXPECT_DOUBLE_EQ(factory.GetModelSize(), 1.0e6);
}

TEST(KyrOrxPoolTest, Pool_CountsPerClassAndFailsOnRequest) {
  // The counts cover the whole process, so the checks compare with the values found at the start.
  long before = KyrOrxPoolStats::Live("Counted");
  long tempBefore = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTEMP);
  auto* c = new Counted;
  EXPECT_EQ(KyrOrxPoolStats::Live("Counted"), before + 1);
  EXPECT_EQ(KyrOrxPoolStats::LiveInFamily(kyrorxPoolTEMP), tempBefore + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("Counted"), 3);
  EXPECT_EQ(KyrOrxPoolStats::Family("Counted"), "kyrorxPoolTEMP");
  delete c;
  EXPECT_EQ(KyrOrxPoolStats::Live("Counted"), before);
  KyrOrxNewMetaBloc* handle = nullptr;
  // Refuses one allocation only: the next call returns null and the one after succeeds. The
  // request is used up here, so it cannot fail a later test.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(kyrorxnew(handle, 16, 1, "Counted", kyrorxPoolTEMP, nullptr), nullptr);
  void* p = kyrorxnew(handle, 16, 1, "Counted", kyrorxPoolTEMP, nullptr);
  EXPECT_NE(p, nullptr);
  kyrorxdel(handle, "Counted", p);
  EXPECT_EQ(KyrOrxPoolStats::Live("Counted"), before);
}

// The pools' byte count covers at least what each allocation asked for, from a small block to
// one the heap maps on its own, gives every byte back on release, and is untouched by a refused
// allocation.
TEST(KyrOrxPoolTest, Pool_CountsLiveBytesAndGivesThemBack) {
  // The raw blocks go to a pool of their own: the first allocation under a name fixes its pool's
  // block count, which the per-class count test reads for "Counted".
  KyrOrxNewMetaBloc* handle = nullptr;
  const long before = KyrOrxPoolStats::LiveBytes();
  // Size 0 must give a block too. The sizes add up to 301025 bytes, a lower bound, since a block
  // may be larger than asked.
  const std::size_t sizes[] = {0, 1, 24, 1000, 300000};
  std::vector<void*> blocks;
  long asked = 0;
  for (std::size_t size : sizes) {
    const long prior = KyrOrxPoolStats::LiveBytes();
    void* p = kyrorxnew(handle, size, 1, "CountedBytes", kyrorxPoolTEMP, nullptr);
    ASSERT_NE(p, nullptr) << size;
    EXPECT_GE(KyrOrxPoolStats::LiveBytes() - prior, static_cast<long>(size)) << size;
    blocks.push_back(p);
    asked += static_cast<long>(size);
  }
  EXPECT_GE(KyrOrxPoolStats::LiveBytes() - before, asked);
  KyrOrxPoolStats::FailNextAllocations(1);
  const long held = KyrOrxPoolStats::LiveBytes();
  EXPECT_EQ(kyrorxnew(handle, 64, 1, "CountedBytes", kyrorxPoolTEMP, nullptr), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::LiveBytes(), held);
  for (void* p : blocks) kyrorxdel(handle, "CountedBytes", p);
  EXPECT_EQ(KyrOrxPoolStats::LiveBytes(), before);
  auto* c = new Counted;
  EXPECT_GE(KyrOrxPoolStats::LiveBytes() - before, static_cast<long>(sizeof(Counted)));
  delete c;
  EXPECT_EQ(KyrOrxPoolStats::LiveBytes(), before);
}

// The objects are declared before the transactions and so outlive them. Within the inner block two
// transactions of kind 8 are open and the later one wins, while kind 3 is found beneath it. When
// the block ends both inner ones leave the search: kind 8 gives the outer one again and kind 3
// gives null.
TEST(KyrOrxTransactionTest, TrueSearch_FindsTheNewestOfItsKind) {
  TestObject x(nullptr), y(nullptr);
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(8), nullptr);
  KyrOrxTransaction outer(8, &x);
  {
    KyrOrxTransaction other(3, &y);
    KyrOrxTransaction inner(8, &y);
    EXPECT_EQ(KyrOrxTransaction::TrueSearch(8), &inner);
    EXPECT_EQ(KyrOrxTransaction::TrueSearch(3)->GetObject(), &y);
  }
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(8), &outer);
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(3), nullptr);
}
