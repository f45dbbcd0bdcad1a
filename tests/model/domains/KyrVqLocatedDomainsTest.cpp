// The located domains of a top object: order of the slots, growth of the storage, the link
// bookkeeping of an owned list and the locks of an unowned one, the bulk operations of the
// subdivision engine, and the queries.
//
// The domains are fixture domains (KyrTestDomain) until the model's domains hold their cells;
// the owner is a body. These tests move to real lumps, shells and wires once those classes keep
// their upward links.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrSubdSession.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVq_FREEZE.h"

namespace {
using KyrTestModel::CodeOf;

// Gives each test a fresh factory, a cleared count of null reports and short ways to make domains
// and bodies. The tests watch three things together: the slots of a list, the reference count of a
// domain and its owner entries. A new domain has a count of 1. A list without an owner adds one
// lock for each slot, while a list with an owner adds one link instead, so a domain held once
// stands at 2 either way and only its owner entries tell the two apart.
class KyrVqLocatedDomainsTest : public ::testing::Test {
 protected:
  // The count of null reports is shared by all tests, so it must start at zero for the exact
  // counts compared below.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  // The two dimensions decide what the queries and the subdivision calls take the domain for: (3,
  // 3) is a lump, (2, 3) a shell, (1, 3) a wire and (1, 2) a loop. The location given here is the
  // domain's own; the one a list keeps is passed to Add.
  KyrTestDomain* NewDomain(short dimension = 3, short highDimension = 3,
                           short location = KyrLocationUnknown) {
    return new KyrTestDomain(&factory_, dimension, highDimension, location);
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }

  // The order of the domains held by `list`.
  static std::vector<KyrVqDomain*> Order(const KyrVqLocatedDomains& list) {
    // Reads through the index operator up to Size(). A cleared list, whose size is -1, gives an
    // empty vector.
    std::vector<KyrVqDomain*> order;
    for (int i = 0; i < list.Size(); ++i) order.push_back(list[i]);
    return order;
  }

  // Being a member of the fixture, the factory outlives the lists that are local to a test, so
  // their destructors still find the domains they unlock.
  KyrGeoFactory factory_;
};

// Order and storage ----------------------------------------------------------------------------

struct OrderRow {
  const char* name;
  std::vector<short> added;   // locations, in the order of addition
  // For {-1, 2, 1} the order is {2, 0, 1}: the third domain has location 1 and moves to the front,
  // and the other two keep their order behind it.
  std::vector<int> expected;  // indices into `added`, in the order of the list
};

// Found by GoogleTest through argument lookup, so a failing row is shown by its name and not as
// raw bytes.
void PrintTo(const OrderRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLocatedDomainsOrderTest : public KyrVqLocatedDomainsTest,
                                     public ::testing::WithParamInterface<OrderRow> {};

TEST_P(KyrVqLocatedDomainsOrderTest, Add_PutsOuterFirstAndAppendsTheOthers) {
  const OrderRow& row = GetParam();
  KyrVqLocatedDomains list;
  std::vector<KyrVqDomain*> domains;
  for (short location : row.added) {
    domains.push_back(NewDomain());
    // Add answers the number of domains held after the addition, so the answers run 1, 2, 3. The
    // last argument switches on the duplicate test.
    EXPECT_EQ(list.Add(domains.back(), location, 1), static_cast<int>(domains.size()));
  }
  std::vector<KyrVqDomain*> expected;
  for (int index : row.expected) expected.push_back(domains[index]);
  EXPECT_EQ(Order(list), expected);
  for (int i = 0; i < list.Size(); ++i) {
    // 99 is not a location of any row, so a Locate that fails to write its result is noticed.
    short location = 99;
    EXPECT_EQ(list.Locate(expected[i], location), i);
    // The location must travel with its domain: when an outer one is put in front, both parts of
    // each later slot have to shift together.
    EXPECT_EQ(location, row.added[row.expected[i]]);
  }
}

// In TwoOuters each new outer domain goes before the outer one already there: [0], then [1, 0],
// then [2, 1, 0]. OuterFirst shows the contrary case, where the domains that follow with -1 and 2
// are just appended.
INSTANTIATE_TEST_SUITE_P(Orders, KyrVqLocatedDomainsOrderTest,
                         ::testing::Values(OrderRow{"InnerFullThenOuter", {-1, 2, 1}, {2, 0, 1}},
                                           OrderRow{"OuterFirst", {1, -1, 2}, {0, 1, 2}},
                                           OrderRow{"TwoOuters", {-1, 1, 1}, {2, 1, 0}},
                                           OrderRow{"OuterIntoEmpty", {1}, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqLocatedDomainsTest, Growth_FourthAdditionMovesToBlockOfSixThenTwelve) {
  KyrVqLocatedDomains list;
  const int staticBytes = list.GetStaticMemoryBytes();
  // Three slots are part of the list object itself, so filling them takes no dynamic memory.
  for (int i = 0; i < 3; ++i) list.Add(NewDomain(), 3, 0);
  EXPECT_EQ(list.GetCapacity(), 3);
  EXPECT_EQ(list.GetDynamicMemoryBytes(), 0);
  EXPECT_EQ(list.GetEstimatedMemoryBytes(), staticBytes);

  std::vector<KyrVqDomain*> before = Order(list);
  KyrVqDomain* fourth = NewDomain();
  // Location 1 makes this the hardest addition: one call must both move the slots to the new block
  // and shift them all by one to free the front.
  list.Add(fourth, 1, 0);
  EXPECT_EQ(list.GetCapacity(), 6);
  EXPECT_EQ(list.GetDynamicMemoryBytes(), 6 * KyrVqLocatedDomains::kSlotBytes);
  // The literal fixes the size of a slot as well: 54 bytes for 6 slots are 9 bytes each, so a
  // change of kSlotBytes shows here.
  EXPECT_EQ(list.GetDynamicMemoryBytes(), 54);
  EXPECT_EQ(list.GetEstimatedMemoryBytes(), staticBytes + 54);
  before.insert(before.begin(), fourth);
  EXPECT_EQ(Order(list), before);  // the slots and their locations survive the move
  short location = 0;
  // before[1] is the first domain added, now at index 1. Its location 3 was copied to the new
  // block and shifted.
  list.Locate(before[1], location);
  EXPECT_EQ(location, 3);

  // Four domains are held, so the additions make 5, 6 and 7; the seventh no longer fits into 6
  // slots and doubles the block.
  for (int i = 0; i < 3; ++i) list.Add(NewDomain(), -1, 0);
  EXPECT_EQ(list.GetCapacity(), 12);
  // The argument is the total number of slots wanted, not a number to add to the 7 held, and it is
  // taken exactly, without rounding up to 24.
  list.QuickAddWith(20);
  EXPECT_EQ(list.GetCapacity(), 20);
  EXPECT_EQ(list.Size(), 7);
  // A request below the present capacity changes nothing; the block never shrinks here.
  list.QuickAddWith(4);
  EXPECT_EQ(list.GetCapacity(), 20);
}

TEST_F(KyrVqLocatedDomainsTest, DuplicateTest_RefusesAHeldDomainAndLeavesItsLocksAlone) {
  KyrVqLocatedDomains list;
  KyrVqDomain* domain = NewDomain();
  ASSERT_EQ(list.Add(domain, 3, 1), 1);
  // Taken after the first addition, so it already includes the list's lock.
  const unsigned uses = domain->GetRefCount();
  EXPECT_EQ(list.Add(domain, 3, 1), -1);
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(domain->GetRefCount(), uses);
  // Each slot has a lock of its own, so a domain stored twice is locked twice and the count rises
  // by one more.
  EXPECT_EQ(list.Add(domain, 3, 0), 2);  // without the test it is stored twice
  EXPECT_EQ(list[0], domain);
  EXPECT_EQ(list[1], domain);
  EXPECT_EQ(domain->GetRefCount(), uses + 1);
}

TEST_F(KyrVqLocatedDomainsTest, NullDomain_IsANullReportAndMinusOne) {
  KyrVqLocatedDomains list;
  EXPECT_EQ(list.Add(nullptr, 3, 0), -1);
  EXPECT_EQ(list.Remove(nullptr, 0), -1);
  // One report for each of the two calls; neither throws.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(list.Size(), 0);
}

TEST_F(KyrVqLocatedDomainsTest, LocationOutsideByte_Throws0x20009BeforeAnythingIsStored) {
  KyrVqBody* body = NewBody();
  KyrVqDomain* domain = NewDomain();
  // A slot keeps its location in a signed byte, -128 to 127. Narrowed without a check, 200 would
  // become -56 and -129 would become 127, both of which look like valid locations.
  for (short location : {short(200), short(-129)}) {
    KyrVqLocatedDomains unowned;
    EXPECT_EQ(CodeOf([&] { unowned.Add(domain, location, 0); }), 0x20009) << location;
    EXPECT_EQ(unowned.Size(), 0);
    EXPECT_EQ(CodeOf([&] { body->GetDomains()->Add(domain, location, 0); }), 0x20009);
    EXPECT_EQ(body->GetNbDomains(), 0);
  }
  // Only the count from its creation is left: none of the four refused additions kept a lock or a
  // link.
  EXPECT_EQ(domain->GetRefCount(), 1u);
  EXPECT_EQ(domain->GetNbOwnerEntries(), 0u);
}

// An owned list checks the link type before it stores: a refused domain is not left behind for
// Clear and the destructor to unlink.
TEST_F(KyrVqLocatedDomainsTest, OwnedList_LocationWithoutLinkTypeThrowsAndStoresNothing) {
  KyrVqBody* body = NewBody();
  KyrVqDomain* kept = NewDomain();
  KyrVqDomain* refused = NewDomain();
  ASSERT_EQ(body->GetDomains()->Add(kept, 3, 1), 1);
  // These values fit into a byte, so the range check lets them through; it is the missing link
  // type that refuses them.
  for (short location : {short(0), short(5), short(-2)}) {
    EXPECT_EQ(CodeOf([&] { body->GetDomains()->Add(refused, location, 1); }), 0x20009) << location;
    EXPECT_EQ(body->GetNbDomains(), 1);
    // Indexing by a domain answers its position, or -1 when it is not held.
    EXPECT_EQ((*body->GetDomains())[refused], -1);
  }
  EXPECT_EQ(refused->GetNbOwnerEntries(), 0u);
  EXPECT_EQ(refused->GetRefCount(), 1u);
  EXPECT_FALSE(refused->IsActive());

  body->GetDomains()->Clear();  // meets the kept domain only
  EXPECT_EQ(kept->GetNbOwnerEntries(), 0u);
  // Unlinking a domain that had never been linked would show up as a report here.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLocatedDomainsTest, UnownedList_StoresAnyLocationAndSetOwnerRefusesThemAll) {
  KyrVqDomain* linked = NewDomain();
  KyrVqDomain* neutral = NewDomain();
  const int linkedTag = linked->GetTag();
  const int neutralTag = neutral->GetTag();
  KyrVqBody* owner = NewBody();
  {
    KyrVqLocatedDomains list;
    EXPECT_EQ(list.Add(linked, 3, 1), 1);
    // 5 has no link type, which does not matter as long as the list has no owner to link to.
    EXPECT_EQ(list.Add(neutral, 5, 1), 2);
    EXPECT_EQ(neutral->GetRefCount(), 2u);  // the list's lock
    // The valid location comes first in the list. If SetOwner linked as it went, that domain would
    // already have an owner entry when the second one is refused, so every location has to be
    // checked before the first link is made.
    EXPECT_EQ(CodeOf([&] { list.SetOwner(owner); }), 0x20009);
    EXPECT_EQ(list.GetOwner(), nullptr);
    EXPECT_EQ(linked->GetNbOwnerEntries(), 0u);  // nothing was linked
    EXPECT_EQ(linked->GetRefCount(), 2u);
  }  // the destructor releases the two locks, the last uses of the domains
  // The domains are gone by now, so they are looked up by the tags read beforehand and the
  // pointers are not used again.
  EXPECT_EQ(factory_.FindObjectFromTag(linkedTag), nullptr);
  EXPECT_EQ(factory_.FindObjectFromTag(neutralTag), nullptr);
}

// Links of an owned list ------------------------------------------------------------------------

TEST_F(KyrVqLocatedDomainsTest, SetOwner_LinksEveryDomainAndReleasesTheLocks) {
  KyrVqBody* owner = NewBody();
  KyrVqDomain* a = NewDomain();
  KyrVqDomain* b = NewDomain(2, 3);
  KyrVqLocatedDomains list;
  list.Add(a, 3, 1);
  list.Add(b, 10, 1);
  EXPECT_EQ(a->GetRefCount(), 2u);

  list.SetOwner(owner);
  EXPECT_EQ(list.GetOwner(), owner);
  for (KyrVqDomain* d : {a, b}) {
    // The count was 2 before SetOwner too: each lock is exchanged for a link. Were the lock kept,
    // it would be 3.
    EXPECT_EQ(d->GetRefCount(), 2u);  // the factory's and the owner's link
    ASSERT_EQ(d->GetNbOwnerEntries(), 1u);
    EXPECT_EQ(d->GetOwnerEntry(0), owner);
    EXPECT_EQ(d->GetUpwardLinksBody(), owner);
  }
  KyrVqLinkType link;
  b->GetOwnerEntry(0, &link);
  // The link type comes from the location in the slot, 10, and not from the domain's own location.
  EXPECT_EQ(link, KyrVqLinkType::Located(10));

  list.SetOwner(owner);  // the same owner: nothing
  EXPECT_EQ(a->GetNbOwnerEntries(), 1u);
  // Once set, the owner can be neither exchanged nor taken away.
  EXPECT_EQ(CodeOf([&] { list.SetOwner(NewBody()); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.SetOwner(nullptr); }), 0x20009);
  list.Clear();
  EXPECT_EQ(a->GetNbOwnerEntries(), 0u);
  // Clear leaves the size at -1, whereas a list emptied by Remove has size 0. Code that tests for
  // an empty list must allow for both.
  EXPECT_EQ(list.Size(), -1);
}

TEST_F(KyrVqLocatedDomainsTest, Remove_AnswersThePositionAndUnlinks) {
  KyrVqBody* body = NewBody();
  KyrVqLocatedDomains& list = *body->GetDomains();
  KyrVqDomain* first = NewDomain();
  KyrVqDomain* second = NewDomain();
  KyrVqDomain* third = NewDomain();
  KyrVqDomain* absent = NewDomain();
  for (KyrVqDomain* d : {first, second, third}) list.Add(d, 3, 1);

  // 0 means both "not held" and "was at position 0", as the removal of the first domain shows
  // below. A caller who needs to know must compare Size() or index by the domain first.
  EXPECT_EQ(list.Remove(absent, 0), 0);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list.Remove(third, 0), 2);
  EXPECT_EQ(list.Remove(first, 0), 0);  // the same answer as a domain not held
  EXPECT_EQ(Order(list), std::vector<KyrVqDomain*>{second});
  EXPECT_EQ(first->GetNbOwnerEntries(), 0u);
  // Without the factory flag the domain stays in its factory, so the pointer may still be used
  // after the removal.
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_FALSE(first->IsActive());

  // With the factory flag, a domain that the list held last leaves its factory.
  const int tag = second->GetTag();
  // The tag is read before this call because the domain does not survive it.
  EXPECT_EQ(list.Remove(second, 1), 0);
  EXPECT_EQ(factory_.FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLocatedDomainsTest, Remove_FromAFrozenOwnerIsRefusedByTheFreezeGuard) {
  KyrVqBody* body = NewBody();
  KyrVqDomain* domain = NewDomain();
  body->GetDomains()->Add(domain, 3, 1);
  body->SetStateBits(KyrOrxObject::kFrozen2);
  // The guard acts before anything is changed: the slot and the link are both still there
  // afterwards.
  EXPECT_THROW(body->GetDomains()->Remove(domain, 0), KyrOrxFrozenObjectError);
  EXPECT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(domain->GetNbOwnerEntries(), 1u);
  // The body stays frozen; the two temporary bits are set on top of kFrozen2 and let the change
  // pass.
  body->SetStateBits(KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2);
  EXPECT_EQ(body->GetDomains()->Remove(domain, 0), 0);  // a temporary change goes through
  EXPECT_EQ(body->GetNbDomains(), 0);
  body->ClearStateBits(KyrOrxObject::kFrozen2 | KyrOrxObject::kTemporaryChange1 |
                       KyrOrxObject::kTemporaryChange2);
}

TEST_F(KyrVqLocatedDomainsTest, Remove_FromFactoryKeepsADomainThatIsStillUsed) {
  KyrVqBody* body = NewBody();
  KyrVqDomain* domain = NewDomain();
  body->GetDomains()->Add(domain, 3, 1);
  KyrVqLocatedDomains other;
  other.Add(domain, 3, 1);  // a second user
  // The flag only allows the deletion. The lock of the second list still counts as a use, so the
  // domain loses its link to the body but stays in the factory.
  EXPECT_EQ(body->GetDomains()->Remove(domain, 1), 0);
  EXPECT_EQ(factory_.FindObjectFromTag(domain->GetTag()), domain);
  EXPECT_EQ(domain->GetNbOwnerEntries(), 0u);
}

TEST_F(KyrVqLocatedDomainsTest, Replace_MovesTheSlotAndDropsAnUnusedOldDomain) {
  KyrVqBody* body = NewBody();
  KyrVqLocatedDomains& list = *body->GetDomains();
  KyrVqDomain* outer = NewDomain();
  KyrVqDomain* old = NewDomain();
  KyrVqDomain* replacement = NewDomain();
  list.Add(old, 2, 1);
  // Added second but put in front, so the old domain now stands at index 1, and its replacement
  // must appear there.
  list.Add(outer, 1, 1);

  EXPECT_EQ(list.Replace(old, old), 0);
  EXPECT_EQ(list.Replace(replacement, outer), 0);  // the old one is not held
  // An empty list answers -1, unlike the 0 for an old domain that a filled list does not hold. The
  // three calls together make one null report.
  EXPECT_EQ(KyrVqLocatedDomains().Replace(old, replacement), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  const int oldTag = old->GetTag();
  EXPECT_EQ(list.Replace(old, replacement), 1);
  EXPECT_EQ(Order(list), (std::vector<KyrVqDomain*>{outer, replacement}));
  short location = 0;
  list.Locate(replacement, location);
  EXPECT_EQ(location, 2);
  KyrVqLinkType link;
  ASSERT_EQ(replacement->GetNbOwnerEntries(), 1u);
  EXPECT_EQ(replacement->GetOwnerEntry(0, &link), body);
  EXPECT_EQ(link, KyrVqLinkType::Located(2));
  // Replace has no factory flag: an old domain without another user leaves the factory at once.
  // That is why its tag is read before the call.
  EXPECT_EQ(factory_.FindObjectFromTag(oldTag), nullptr);
}

TEST_F(KyrVqLocatedDomainsTest, ChangeLocation_ChangesTheSlotOnlyAndRefusesBadInput) {
  KyrVqBody* body = NewBody();
  KyrVqLocatedDomains& list = *body->GetDomains();
  KyrVqDomain* domain = NewDomain();
  list.Add(domain, 3, 1);
  // The arguments are the present location and the new one. The first must agree with the slot, as
  // the refusals below show.
  EXPECT_EQ(list.ChangeLocation(domain, 3, 2), 1);
  short location = 0;
  list.Locate(domain, location);
  EXPECT_EQ(location, 2);
  KyrVqLinkType link;
  domain->GetOwnerEntry(0, &link);
  EXPECT_EQ(link, KyrVqLinkType::Located(3));  // the owner's link is left as it was
  // Brings the slot back to 3, so that it agrees with the link again and the refused calls start
  // from a known value.
  list.ChangeLocation(domain, 2, 3);

  // One refusal for each rule: the domain is not held, the slot has 3 and not the stated 1, and
  // 128 is one more than a signed byte can hold.
  EXPECT_EQ(CodeOf([&] { list.ChangeLocation(NewDomain(), 3, 2); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.ChangeLocation(domain, 1, 2); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.ChangeLocation(domain, 3, 128); }), 0x20009);
  list.Locate(domain, location);
  EXPECT_EQ(location, 3);
}

TEST_F(KyrVqLocatedDomainsTest, CopyConstruction_IsUnownedAndLocksEachDomain) {
  KyrVqBody* body = NewBody();
  KyrVqDomain* inner = NewDomain();
  KyrVqDomain* outer = NewDomain();
  body->GetDomains()->Add(inner, -1, 1);
  body->GetDomains()->Add(outer, 1, 1);
  {
    KyrVqLocatedDomains copy(*body->GetDomains());
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_EQ(Order(copy), Order(*body->GetDomains()));
    // One from creation, one for the body's link and one for the copy's lock. The copy adds no
    // owner entry, and its destructor takes back only its own lock.
    EXPECT_EQ(inner->GetRefCount(), 3u);
    EXPECT_EQ(inner->GetNbOwnerEntries(), 1u);
  }
  EXPECT_EQ(inner->GetRefCount(), 2u);
}

// Bulk operations of the subdivision engine ----------------------------------------------------

TEST_F(KyrVqLocatedDomainsTest, SubdIsolate_OutsideASessionKeepsTheDomainsLinked) {
  // The same call empties the list when a session is open, so the test first makes sure that none
  // is.
  ASSERT_EQ(KyrSubdSession::GetSubdSession(), KyrSubdBooleanFalse);
  KyrVqBody* body = NewBody();
  KyrTestDomain* lump = NewDomain(3, 3);
  KyrTestDomain* wire = NewDomain(1, 3);
  KyrTestDomain* frozen = NewDomain(2, 3);
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  for (KyrVqDomain* d : {lump, wire, frozen}) body->GetDomains()->Add(d, 3, 1);

  body->GetDomains()->SubdIsolate(0);
  EXPECT_EQ(body->GetNbDomains(), 3);
  EXPECT_EQ(lump->IsolateCount(), 1);
  EXPECT_EQ(wire->IsolateCount(), 0);    // wires are not isolated
  EXPECT_EQ(frozen->IsolateCount(), 0);  // nor frozen domains
  EXPECT_EQ(lump->GetNbOwnerEntries(), 1u);

  // The lump is passed over because the light form takes only shells, and the one shell is frozen,
  // so no count changes.
  body->GetDomains()->SubdIsolate(1);  // light: only shells, and the shell here is frozen
  EXPECT_EQ(lump->IsolateCount(), 1);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
}

TEST_F(KyrVqLocatedDomainsTest, SubdIsolate_InsideASessionEmptiesTheListAndUnlinks) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* lump = NewDomain(3, 3);
  KyrTestDomain* other = NewDomain(3, 3);
  body->GetDomains()->Add(lump, 3, 1);
  body->GetDomains()->Add(other, 3, 1);
  // The session is open only while the callback runs, so the call has to be made inside it. With
  // the same argument 0 as outside a session, the list now lets go of its domains.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                      [&](KyrSubdParameters*) { body->GetDomains()->SubdIsolate(0); });
  EXPECT_EQ(body->GetNbDomains(), 0);
  for (KyrTestDomain* d : {lump, other}) {
    EXPECT_EQ(d->IsolateCount(), 1);
    EXPECT_EQ(d->GetNbOwnerEntries(), 0u);
    EXPECT_EQ(d->GetRefCount(), 1u);
  }
}

TEST_F(KyrVqLocatedDomainsTest, SubdDelete_ReleasesLockAndInterfaceOfUnfrozenDomains) {
  KyrVqDomain* deleted = NewDomain();
  KyrVqDomain* frozen = NewDomain();
  frozen->SetStateBits(KyrOrxObject::kFrozen2);
  // Raises the count to 2, and the list's lock makes it 3. SubdDelete takes away two, the lock and
  // this reference, which leaves the 1 checked below.
  deleted->AddRef();  // the reference of the engine that made the operand
  {
    KyrVqLocatedDomains list;
    list.Add(deleted, 3, 0);
    list.Add(frozen, 3, 0);
    list.SubdDelete();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(deleted->GetRefCount(), 1u);
    EXPECT_EQ(frozen->GetRefCount(), 2u);  // left alone, lock included
  }
  frozen->ClearStateBits(KyrOrxObject::kFrozen2);
  // SubdDelete emptied the list without unlocking the frozen domain, so the list's destructor no
  // longer knows of it and the lock must be given back by hand.
  frozen->Release();
}

// A domain of the factory whose only use is the list's lock leaves the factory with the lock's
// release; the interface is not released a second time (that read and released freed memory).
TEST_F(KyrVqLocatedDomainsTest, SubdDelete_DomainHeldOnlyByTheLockLeavesItsFactoryOnce) {
  KyrVqDomain* consumed = NewDomain();
  KyrVqDomain* kept = NewDomain();
  ASSERT_EQ(consumed->GetContainer(), &factory_);
  const int tag = consumed->GetTag();
  kept->AddRef();
  {
    KyrVqLocatedDomains list;
    list.Add(consumed, 3, 0);
    list.Add(kept, 3, 0);
    // Takes the count from 2 to 1. The release of the lock inside SubdDelete then brings it to 0,
    // and a further release would touch a domain that no longer exists.
    consumed->Release();  // the creator lets go: the lock is the only use left
    ASSERT_EQ(consumed->GetRefCount(), 1u);
    list.SubdDelete();
    EXPECT_EQ(list.Size(), 0);
  }
  EXPECT_EQ(factory_.FindObjectFromTag(tag), nullptr);
  // The other path in the same call: 3 uses less the lock and the interface leave 1.
  EXPECT_EQ(kept->GetRefCount(), 1u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Queries --------------------------------------------------------------------------------------

TEST_F(KyrVqLocatedDomainsTest, Queries_AnswerTheSlotsAndRefuseOutOfRange) {
  KyrVqLocatedDomains list;
  KyrVqDomain* wire = NewDomain(1, 3);
  KyrVqDomain* shell = NewDomain(2, 3);
  // Has the same dimension 1 as the wire and differs only in the higher dimension. The wire stands
  // before it in the list, so FirstLoopFound must look at both dimensions to pass over it.
  KyrVqDomain* loop = NewDomain(1, 2);
  KyrVqDomain* absent = NewDomain();
  EXPECT_EQ(list.FirstLoopFound(), nullptr);
  EXPECT_EQ(list.FirstShellFound(), nullptr);
  list.Add(wire, 3, 0);
  list.Add(shell, 2, 0);
  list.Add(loop, -1, 0);

  EXPECT_EQ(list[1], shell);
  // The index operator answers null on either side of the range, while Access throws 0x2000f for
  // the same mistake.
  EXPECT_EQ(list[-1], nullptr);
  EXPECT_EQ(list[3], nullptr);
  EXPECT_EQ(list[loop], 2);
  EXPECT_EQ(list[absent], -1);
  short location = 42;
  EXPECT_EQ(list.Locate(absent, location), -1);
  // When the domain is not held, Locate leaves the caller's variable as it was.
  EXPECT_EQ(location, 42);
  EXPECT_EQ(list.FirstLoopFound(), loop);
  EXPECT_EQ(list.FirstShellFound(), shell);

  KyrVqDomain* got = nullptr;
  // This form answers the link type made from the slot's location; the form with a third argument
  // writes the bare location instead.
  EXPECT_EQ(list.Access(2, got), KyrVqLinkType::Located(-1));
  EXPECT_EQ(got, loop);
  list.Access(1, got, location);
  EXPECT_EQ(location, 2);
  EXPECT_EQ(CodeOf([&] { list.Access(3, got); }), 0x2000f);
  EXPECT_EQ(CodeOf([&] { list.Access(-1, got, location); }), 0x2000f);
}

TEST_F(KyrVqLocatedDomainsTest, GetBoundingBox_IsTheUnionOfTheDomainBoxes) {
  KyrVqLocatedDomains list;
  // Starts filled so that the test can tell a box that is reset from one that is merely extended:
  // an empty list must leave it empty.
  KyrMathBox box(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  list.GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());

  KyrTestDomain* a = NewDomain();
  KyrTestDomain* b = NewDomain();
  KyrTestDomain* empty = NewDomain();
  a->SetSupportBox(KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)));
  b->SetSupportBox(KyrMathBox(KyrMathPoint(2, -1, 0), KyrMathPoint(3, 0, 4)));
  // The domain without a support box stands between the other two and must neither stop the union
  // nor add a point to it.
  for (KyrVqDomain* d : {a, empty, b}) list.Add(d, 3, 0);
  list.GetBoundingBox(box);
  // Taken for each axis: the lows are min(0, 2), min(0, -1) and min(0, 0), the highs max(1, 3),
  // max(1, 0) and max(1, 4).
  EXPECT_EQ(box, KyrMathBox(KyrMathPoint(0, -1, 0), KyrMathPoint(3, 1, 4)));
}

}  // namespace
