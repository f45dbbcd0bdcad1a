// The domain base: location, owner storage with the activity of each upward link, the upward
// step, the cell queries over the border iterator, the cached box and the dump.
//
// The domains are fixture domains (KyrTestDomain) holding their cells in a plain list, and the
// cells are model cells without links; the orientation and lying-on queries, which need the
// cells' links, are tested with the cells.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrTestBrep.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTestTopology.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {
using KyrTestModel::CodeOf;

// The factory is a member of the fixture, so the domains, cells and owners of one test share it.
// The null-report count is reset before each test because several tests compare it with exact
// totals.
class KyrVqDomainTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  // The defaults give a domain of dimension 2 in a space of dimension 3, as a shell has. Other
  // pairs used below are 1 in 2 for a loop, 1 in 3 for a wire, 0 in 2 for a vertex in face and 3
  // in 3 for a lump.
  KyrTestDomain* NewDomain(short dimension = 2, short highDimension = 3,
                           short location = KyrLocationUnknown) {
    return new KyrTestDomain(&factory_, dimension, highDimension, location);
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // An owner made here is a bare test topology without a location or domains of its own, enough
  // for the storage tests, which look just at the entries.
  KyrTestTopology* NewOwner() { return new KyrTestTopology(&factory_, 2, 0); }
  KyrVqCell* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToCell();
  }
  static KyrCell* CellItf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
  static std::string DumpOf(const KyrVqDomain* domain) {
    KyrOrxOutput out;
    domain->Dump(out);
    return out.GetText();
  }

  KyrGeoFactory factory_;
};

// Construction and location --------------------------------------------------------------------

TEST_F(KyrVqDomainTest, NewDomain_HasItsLocationAndNoOwner) {
  for (short location : {short(10), short(-1), short(3)}) {
    KyrTestDomain* domain = NewDomain(1, 3, location);
    EXPECT_EQ(domain->GetLocation(), location);
    EXPECT_EQ(domain->GetNbOwnerEntries(), 0u);
    EXPECT_EQ(domain->GetNumberOfUpwardLinks(0), 0);
    unsigned capacity = 0;
    // A domain without owners already has storage: the pointer is not null and shows the 2 inline
    // slots, which cost no dynamic memory.
    EXPECT_NE(domain->GetUpwardCellOrBody(&capacity), nullptr);
    EXPECT_EQ(capacity, 2u);
    EXPECT_FALSE(domain->HasOwnerEntriesInBlock());
    EXPECT_EQ(domain->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
    EXPECT_EQ(domain->GetStreamPreferedRank(), 11);
    EXPECT_EQ(domain->GetDynamicMemoryBytes(), 0);
  }
  // The model's own domains are made with the unknown location.
  auto* lump = static_cast<KyrVqDomain*>(KyrTestModel::Make(factory_, &KyrVqLump::CreationOrx));
  EXPECT_EQ(lump->GetLocation(), KyrLocationUnknown);
}

TEST_F(KyrVqDomainTest, Set_RefusesLocationsWithoutLinkType) {
  KyrTestDomain* domain = NewDomain();
  // These values sit between and just outside the accepted ones (-1, 1 to 4 and 10), so a check
  // written as a plain range would let some of them through.
  for (short location : {short(0), short(5), short(-2), short(11)})
    EXPECT_EQ(CodeOf([&] { domain->Set(nullptr, location); }), 0x2000d) << location;
  // A refused location leaves the one the domain had.
  EXPECT_EQ(domain->GetLocation(), KyrLocationUnknown);
  for (short location : {short(-1), short(1), short(2), short(3), short(4), short(10)}) {
    domain->Set(nullptr, location);
    EXPECT_EQ(domain->GetLocation(), location);
  }
}

TEST_F(KyrVqDomainTest, Set_WithAnActiveBodyActivatesTheDomainThere) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* domain = NewDomain();
  // With a body as the first argument, the call also makes that body the context of the domain's
  // upward links; with null, as in the test before, it sets the location alone.
  domain->Set(body, 3);
  EXPECT_EQ(domain->GetUpwardLinksBody(), body);
  EXPECT_EQ(domain->GetLocation(), 3);
}

TEST_F(KyrVqDomainTest, SetLocation_ToTheSameValueDoesNotAskTheFreezeGuard) {
  KyrTestDomain* domain = NewDomain(2, 3, 2);
  domain->SetStateBits(KyrOrxObject::kFrozen1);
  // The guard counts its reports for the whole program, so the test compares before and after
  // instead of expecting zero.
  const long reports = KyrVq_FREEZE::Count();
  // The domain is frozen, yet setting the value it already has is accepted, because equality is
  // tested before the guard is asked. Asking first would make harmless repeated calls fail on
  // frozen domains.
  domain->SetLocation(2);
  EXPECT_EQ(KyrVq_FREEZE::Count(), reports);
  // A real change on the frozen domain raises, and the location is still 2 afterwards.
  EXPECT_THROW(domain->SetLocation(3), KyrOrxFrozenObjectError);
  EXPECT_EQ(domain->GetLocation(), 2);
  domain->SetStateBits(KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2);
  domain->SetLocation(3);  // both temporary-change bits: the change goes through
  EXPECT_EQ(domain->GetLocation(), 3);
  // The bits are cleared so that the two calls below are refused for their values and not for the
  // freeze.
  domain->ClearStateBits(KyrOrxObject::kFrozen1 | KyrOrxObject::kTemporaryChange1 |
                         KyrOrxObject::kTemporaryChange2);
  EXPECT_EQ(CodeOf([&] { domain->SetLocation(1792); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { domain->SetLocation(-2305); }), 0x20009);
}

TEST_F(KyrVqDomainTest, SetLocation_ReaddsTheDomainToTheLocatedDomainsOfItsOwners) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* domain = NewDomain(2, 3, 3);
  KyrTestDomain* first = NewDomain(2, 3, 3);
  // The other domain goes in first, so the tested one starts at index 1. Its move to location 1
  // must bring it to index 0, which shows that the body's list is put in order again and not just
  // relabelled.
  body->AddDomainImpl(first, 3);
  body->AddDomainImpl(domain, 3);
  domain->SetLocation(1);
  short location = 0;
  EXPECT_EQ(body->GetDomains()->Locate(domain, location), 0);  // an outer one goes first
  EXPECT_EQ(location, 1);
  ASSERT_EQ(domain->GetNbOwnerEntries(), 1u);
  KyrVqLinkType link;
  bool active = false;
  // The entry for the body must follow the move: its link type changes from located 3 to located
  // 1, and it is still active. An entry left with the old type would not be found by a later
  // removal under the new location.
  EXPECT_EQ(domain->GetOwnerEntry(0, &link, &active), body);
  EXPECT_EQ(link, KyrVqLinkType::Located(1));
  EXPECT_TRUE(active);
  // Taking the domain out of the body and putting it back must balance its references; a lost or
  // extra one would show here.
  EXPECT_EQ(domain->GetRefCount(), 2u);
}

TEST_F(KyrVqDomainTest, GetLocation_WithABodyContextReadsTheBodysSlot) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* domain = NewDomain(2, 3, 3);
  body->AddDomainImpl(domain, 3);
  // This changes the location in the body's slot alone, so the body says 2 while the domain still
  // says 3. The two answers below can then be told apart.
  body->GetDomains()->ChangeLocation(domain, 3, 2);
  auto* bodyItf = static_cast<KyrTopology*>(body->GetInterface());
  EXPECT_EQ(domain->GetLocation(bodyItf), 2);
  EXPECT_EQ(domain->GetLocation(), 3);
  auto* otherItf = static_cast<KyrTopology*>(NewBody()->GetInterface());
  EXPECT_EQ(domain->GetLocation(otherItf), 3);  // a body that does not list the domain
  // The slot is put back to 3 so that the body and the domain agree again before the end of the
  // test.
  body->GetDomains()->ChangeLocation(domain, 2, 3);
}

// Owner storage --------------------------------------------------------------------------------

TEST_F(KyrVqDomainTest, Owners_GrowByTheCountAskedAndComeBackInline) {
  // The six owners take the storage through its sizes: 2 inline slots, a block of 5, a block of
  // 11, then back inline. Owners 1 and 4 are made active on the way, to follow the activity flags
  // through each move.
  KyrTestDomain* domain = NewDomain();
  std::vector<KyrTestTopology*> owners;
  for (int i = 0; i < 6; ++i) owners.push_back(NewOwner());
  const KyrVqLinkType plain = KyrVqLinkType::Plain();
  unsigned capacity = 0;

  domain->AddOwningCellOrBody(owners[0], plain);
  domain->AddOwningCellOrBody(owners[1], plain);
  domain->GetUpwardCellOrBody(&capacity);
  EXPECT_EQ(capacity, 2u);
  EXPECT_FALSE(domain->HasOwnerEntriesInBlock());
  // Adding an owning entry does not make it active; this call does. The count of upward links is
  // the count of active entries, not of owners.
  domain->AddUpwardLink(owners[1], plain);

  // The third owner does not fit the 2 inline slots. The new capacity is the old one plus the
  // number of entries needed, here 2 + 3.
  domain->AddOwningCellOrBody(owners[2], plain);
  domain->GetUpwardCellOrBody(&capacity);
  EXPECT_EQ(capacity, 5u);  // 2 + 3
  EXPECT_TRUE(domain->HasOwnerEntriesInBlock());
  // Each slot of the block costs 9 bytes whether it is used or not, so 3 entries in a block of 5
  // count 45 bytes.
  EXPECT_EQ(domain->GetDynamicMemoryBytes(), 5 * 9);
  // Owners 3 and 4 fill the block of 5; owner 5 is the sixth entry and makes it grow again.
  for (int i = 3; i < 6; ++i) domain->AddOwningCellOrBody(owners[i], plain);
  domain->GetUpwardCellOrBody(&capacity);
  EXPECT_EQ(capacity, 11u);  // 5 + 6
  EXPECT_EQ(domain->GetNbOwnerEntries(), 6u);
  domain->AddUpwardLink(owners[4], plain);
  EXPECT_EQ(domain->GetNumberOfUpwardLinks(0), 2);

  // With four owners gone, the remaining two fit inline and the block is given up. Owners 1 and 4
  // keep their order, so they are now entries 0 and 1.
  for (int i : {0, 2, 3, 5}) domain->DelOwningCellOrBody(owners[i], plain);
  EXPECT_FALSE(domain->HasOwnerEntriesInBlock());
  ASSERT_EQ(domain->GetNbOwnerEntries(), 2u);
  bool active = false;
  EXPECT_EQ(domain->GetOwnerEntry(0, nullptr, &active), owners[1]);
  EXPECT_TRUE(active);
  EXPECT_EQ(domain->GetOwnerEntry(1, nullptr, &active), owners[4]);
  EXPECT_TRUE(active);                            // the activity bytes came back with the entries
  domain->DelOwningCellOrBody(owners[0], plain);  // not an owner any more: nothing
  EXPECT_EQ(domain->GetNbOwnerEntries(), 2u);
  // A request for the maximum number of entries is refused: the call reports once and returns the
  // storage in place, and the two entries are untouched. The returned pointer alone does not tell
  // that it failed.
  EXPECT_EQ(domain->AllocateUpwardCellOrBody(KyrVqDomain::kMaxOwnerEntries),
            domain->GetUpwardCellOrBody());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(domain->GetNbOwnerEntries(), 2u);
}

TEST_F(KyrVqDomainTest, Owners_OneEntryPerOwnerAndLinkType) {
  KyrTestDomain* domain = NewDomain();
  KyrTestTopology* owner = NewOwner();
  // An entry is identified by the owner and the link type together. Repeating the same pair adds
  // nothing, while the same owner with another location, -1 below, gets a second entry.
  domain->AddOwningCellOrBody(owner, KyrVqLinkType::Located(3));
  domain->AddOwningCellOrBody(owner, KyrVqLinkType::Located(3));
  EXPECT_EQ(domain->GetNbOwnerEntries(), 1u);
  domain->AddOwningCellOrBody(owner, KyrVqLinkType::Located(-1));
  EXPECT_EQ(domain->GetNbOwnerEntries(), 2u);
  // A null owner is reported through the hook and ignored, but a link type that a domain cannot
  // have, such as located 5 or oriented, raises.
  domain->AddOwningCellOrBody(nullptr, KyrVqLinkType::Plain());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(CodeOf([&] { domain->AddOwningCellOrBody(owner, KyrVqLinkType::Located(5)); }),
            0x20009);
  EXPECT_EQ(CodeOf([&] { domain->AddOwningCellOrBody(owner, KyrVqLinkType::Oriented(1)); }),
            0x20009);
  EXPECT_EQ(domain->GetNbOwnerEntries(), 2u);
}

// A move to a new location can give one owner the same code twice (an owner holding the domain
// at two locations): the upward links then act on the first of the twins, among enough owners
// that the entries lie in a heap block.
TEST_F(KyrVqDomainTest, SetLocation_TwinEntriesOfAnOwner_LinksActOnTheFirst) {
  KyrTestDomain* domain = NewDomain(2, 3, 3);
  // Four other owners come first, so the twins are entries 4 and 5, well past the 2 inline slots.
  for (int i = 0; i < 4; ++i) domain->AddOwningCellOrBody(NewOwner(), KyrVqLinkType::Plain());
  auto* twice = new KyrTestTopology(&factory_, 3, 0);
  // The two entries are distinct when added, at -1 and 3. The move to location 1 then gives both
  // the same link type, which is how twins arise without AddOwningCellOrBody accepting a
  // duplicate.
  domain->AddOwningCellOrBody(twice, KyrVqLinkType::Located(-1));
  domain->AddOwningCellOrBody(twice, KyrVqLinkType::Located(3));
  domain->SetLocation(1);
  ASSERT_EQ(domain->GetNbOwnerEntries(), 6u);
  // Writes one digit per entry in storage order, 1 for an active one, so that a string such as
  // 000010 shows at once which twin was touched.
  const auto activity = [&] {
    std::string flags;
    for (unsigned i = 0; i < domain->GetNbOwnerEntries(); ++i) {
      KyrVqLinkType link;
      bool active = false;
      domain->GetOwnerEntry(i, &link, &active);
      flags += active ? '1' : '0';
    }
    return flags;
  };
  KyrVqLinkType link;
  EXPECT_EQ(domain->GetOwnerEntry(4, &link, nullptr), twice);
  EXPECT_EQ(link, KyrVqLinkType::Located(1));
  EXPECT_EQ(domain->GetOwnerEntry(5, &link, nullptr), twice);
  EXPECT_EQ(link, KyrVqLinkType::Located(1));

  domain->AddUpwardLink(twice, KyrVqLinkType::Located(1));
  EXPECT_EQ(activity(), "000010");
  // The first twin is already active, and the search still stops there: a second call does not go
  // on to activate the other one.
  domain->AddUpwardLink(twice, KyrVqLinkType::Located(1));
  EXPECT_EQ(activity(), "000010");
  domain->RemoveUpwardLink(twice, KyrVqLinkType::Located(1));
  EXPECT_EQ(activity(), "000000");
  // This removes the first twin, and the other moves from index 5 to index 4. It is the one the
  // next link activates, hence the last digit of 00001.
  domain->DelOwningCellOrBody(twice, KyrVqLinkType::Located(1));
  ASSERT_EQ(domain->GetNbOwnerEntries(), 5u);
  domain->AddUpwardLink(twice, KyrVqLinkType::Located(1));
  EXPECT_EQ(activity(), "00001");
}

TEST_F(KyrVqDomainTest, UpwardLinks_FollowTheActivityOfTheEntries) {
  KyrTestDomain* domain = NewDomain();
  KyrTestTopology* first = NewOwner();
  KyrTestTopology* unknown = NewOwner();
  domain->AddOwningCellOrBody(first, KyrVqLinkType::Plain());
  domain->AddOwningCellOrBody(unknown, KyrVqLinkType::Located(10));
  // The first topology is an owner, but under the plain link type. The pair must match an existing
  // entry, so a known owner with the wrong type raises just as an unknown owner does.
  EXPECT_EQ(CodeOf([&] { domain->AddUpwardLink(first, KyrVqLinkType::Located(10)); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { domain->RemoveUpwardLink(NewOwner(), KyrVqLinkType::Plain()); }), 0x20009);

  // The second entry is activated while the first stays inactive. Link 0 then gives the second
  // entry, because the index of GetUpwardLink counts active entries and is not a position in the
  // storage.
  domain->AddUpwardLink(unknown, KyrVqLinkType::Located(10));
  EXPECT_EQ(domain->GetNumberOfUpwardLinks(0), 1);
  KyrVqTopology* owner = nullptr;
  KyrVqLinkType link;
  domain->GetUpwardLink(0, owner, link);
  EXPECT_EQ(owner, unknown);
  EXPECT_EQ(link, KyrVqLinkType::Located(10));

  // The pointer starts with a known value to show that an index past the active entries reports
  // and leaves the argument alone. A caller that reuses a variable would keep its old owner.
  KyrVqTopology* untouched = first;
  domain->GetUpwardLink(1, untouched, link);  // not that many active entries
  EXPECT_EQ(untouched, first);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // The activity is now swapped between the two entries, so link 0 gives the other owner although
  // the storage has not changed.
  domain->AddUpwardLink(first, KyrVqLinkType::Plain());
  domain->RemoveUpwardLink(unknown, KyrVqLinkType::Located(10));
  domain->GetUpwardLink(0, owner, link);
  EXPECT_EQ(owner, first);
  EXPECT_EQ(link, KyrVqLinkType::Plain());
  // This makes the entries inactive but keeps them: no upward link is left, and both owners are
  // still recorded. DelOwningCellOrBody is what takes an entry out.
  domain->RemoveAllUpwardLink();
  EXPECT_EQ(domain->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(domain->GetNbOwnerEntries(), 2u);
}

TEST_F(KyrVqDomainTest, Upward_ScanWalksTheActiveOwnersOnly) {
  KyrTestDomain* domain = NewDomain();
  KyrTestTopology* active = NewOwner();
  KyrTestTopology* inactive = NewOwner();
  // The inactive owner is added first, so a scan that took the entries in order without looking at
  // their activity would reach it.
  domain->AddOwningCellOrBody(inactive, KyrVqLinkType::Plain());
  domain->AddOwningCellOrBody(active, KyrVqLinkType::Located(3));
  domain->AddUpwardLink(active, KyrVqLinkType::Located(3));
  // A positive result means that the scan met the topology it was asked to find. The owner without
  // an active link is not met and gives 0.
  EXPECT_GT(domain->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionNone, nullptr, active, 0),
            0);
  EXPECT_EQ(domain->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionNone, nullptr, inactive, 0),
            0);
}

TEST_F(KyrVqDomainTest, GetExclusiveOwningCell_PrefersTheCellOfTheSameContext) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* domain = NewDomain(0, 2);  // a vertex in face
  EXPECT_EQ(domain->GetExclusiveOwningCell(), nullptr);
  auto* face1 = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToCell();
  auto* face2 = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToCell();
  domain->AddOwningCellOrBody(body, KyrVqLinkType::Located(3));
  domain->AddOwningCellOrBody(face1, KyrVqLinkType::Located(1));
  domain->AddOwningCellOrBody(face2, KyrVqLinkType::Located(1));
  // The body is an owner too but not a cell, so it is passed over. No cell shares a context with
  // the domain yet, and the last one added is returned.
  EXPECT_EQ(domain->GetExclusiveOwningCell(), face2);  // none in context: the last one

  // Both the first face and the domain now have their upward links computed for the same body.
  // That shared context outweighs the order of the entries, so the answer changes from the second
  // face to the first.
  face1->SetUpwardLinksComputedForBody(body);
  domain->SetUpwardLinksComputedForBody(body);
  EXPECT_EQ(domain->GetExclusiveOwningCell(), face1);
  domain->SetUpwardLinksComputedForBody(nullptr);
  face1->SetUpwardLinksComputedForBody(nullptr);
  // Each entry is removed with the link type it was added with, located 3 for the body and 1 for
  // the faces, since the type is part of what identifies it.
  for (KyrVqTopology* owner : std::vector<KyrVqTopology*>{body, face1, face2})
    domain->DelOwningCellOrBody(owner, KyrVqLinkType::Located(owner == body ? 3 : 1));
}

// Cells ----------------------------------------------------------------------------------------

TEST_F(KyrVqDomainTest, GetCellRankAndOwns_WalkTheUses) {
  KyrTestDomain* domain = NewDomain(0, 3);
  KyrVqCell* once = NewVertex();
  KyrVqCell* twice = NewVertex();
  KyrVqCell* absent = NewVertex();
  // The uses are, by rank: 1 the shared vertex with orientation 1, 2 the other vertex with -1, 3
  // the shared vertex again with -1.
  domain->AddCell(CellItf(twice), 1);
  domain->AddCell(CellItf(once), -1);
  domain->AddCell(CellItf(twice), -1);

  short orientation = 0;
  EXPECT_EQ(domain->GetCellRank(CellItf(once), &orientation), 2);
  EXPECT_EQ(orientation, -1);
  // For a cell used more than once the first use counts, so the answer is rank 1 and orientation
  // 1, and the use at rank 3 does not show.
  EXPECT_EQ(domain->GetCellRank(CellItf(twice), &orientation), 1);
  EXPECT_EQ(orientation, 1);
  // Ranks start at 1, which leaves 0 to mean that the domain does not hold the cell; the
  // orientation is then 2.
  EXPECT_EQ(domain->GetCellRank(CellItf(absent), &orientation), 0);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(domain->GetCellRank(nullptr), 0);

  EXPECT_TRUE(domain->Owns(CellItf(once), &orientation));
  EXPECT_EQ(orientation, -1);
  // Unlike GetCellRank, Owns looks at all the uses: with both orientations present it answers 2.
  // The same 2 is given for a cell that is absent, so the return value has to be read before the
  // orientation.
  EXPECT_TRUE(domain->Owns(CellItf(twice), &orientation));
  EXPECT_EQ(orientation, 2);
  EXPECT_FALSE(domain->Owns(CellItf(absent), &orientation));
  EXPECT_EQ(orientation, 2);
  EXPECT_TRUE(domain->Owns(CellItf(twice)));
  // The null cell given to GetCellRank above was answered with 0 and no report, while Owns reports
  // it. The count is checked on both sides of that call to show the difference.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(domain->Owns(nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  EXPECT_EQ(domain->GetCell(2, &orientation), CellItf(once));
  // Three uses are held, so rank 4 is past the end and gives null.
  EXPECT_EQ(domain->GetCell(4), nullptr);
  // One call takes out a single use of the cell, not both: 3 uses become 2.
  domain->RemoveCell(CellItf(twice), 0);
  EXPECT_EQ(domain->GetNbCellUses(), 2);
  domain->AddCell(nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrVqDomainTest, CellQueries_OfADomainWithoutCellsAnswerTheirEmptyValue) {
  KyrTestDomain* domain = NewDomain();
  KyrTestDomain* other = NewDomain();
  EXPECT_EQ(domain->IsLyingOn(other->Itf()), KyrTopLyingOnNone);
  domain->RemoveCuttings();
  // The calls so far had valid arguments and found nothing, which is not an error. The three calls
  // with null below are, and each adds one report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(domain->IsLyingOn(nullptr), KyrTopLyingOnNone);
  EXPECT_EQ(domain->GetOwningCell(nullptr), nullptr);
  short orientation = 0;
  // The orientation is set to 2 even when the call returns false, so the caller does not keep the
  // 0 it started with.
  EXPECT_FALSE(domain->GetCellOrientation(nullptr, orientation, nullptr));
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

// The operation is held as a callable so that one test body can check them all; the name labels
// the row in the output.
struct BaseOperationRow {
  const char* name;
  std::function<void(KyrVqDomain*)> call;
};

void PrintTo(const BaseOperationRow& row, std::ostream* os) { *os << row.name; }

// The class takes the fixture and the parameter interface as two bases, which keeps the factory
// and the helpers of the fixture while adding GetParam.
class KyrVqDomainBaseOperationTest : public KyrVqDomainTest,
                                     public ::testing::WithParamInterface<BaseOperationRow> {};

// A lump provides none of these yet: they are the base's.
TEST_P(KyrVqDomainBaseOperationTest, EngineOperationsOfTheBase_AreNotProvided) {
  auto* lump = static_cast<KyrVqDomain*>(KyrTestModel::Make(factory_, &KyrVqLump::CreationOrx));
  EXPECT_EQ(CodeOf([&] { GetParam().call(lump); }), 0x20001);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrVqDomainBaseOperationTest,
    ::testing::Values(BaseOperationRow{"Isolate", [](KyrVqDomain* d) { d->Isolate(); }},
                      BaseOperationRow{"Destroy",
                                       [](KyrVqDomain* d) {
                                         // The operation takes an array argument, so the row makes
                                         // an empty one inside the call to fit the common
                                         // signature.
                                         KyrSubdArrayOccurenceP occurrences;
                                         d->Destroy(occurrences);
                                       }},
                      BaseOperationRow{"CalculateBoxOnSupport",
                                       [](KyrVqDomain* d) { d->CalculateBoxOnSupport(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Boxes and dump -------------------------------------------------------------------------------

TEST_F(KyrVqDomainTest, CachedBox_StatusAndAdvancedCacheAnswers) {
  KyrTestDomain* shell = NewDomain(2, 3);
  KyrTestDomain* lump = NewDomain(3, 3);
  KyrTestDomain* loop = NewDomain(1, 2);
  KyrTestDomain* wire = NewDomain(1, 3);
  // With both arguments 0 the answer depends on the dimensions: yes for 2 in 3, 1 in 2 and 1 in 3,
  // no for the lump, 3 in 3.
  EXPECT_TRUE(shell->IsAdvancedBoundingBoxCache(0, 0));
  EXPECT_TRUE(loop->IsAdvancedBoundingBoxCache(0, 0));
  EXPECT_TRUE(wire->IsAdvancedBoundingBoxCache(0, 0));
  EXPECT_FALSE(lump->IsAdvancedBoundingBoxCache(0, 0));
  // No box is cached yet, so the answer with 1 as the second argument is no. The same question is
  // asked again after GetBoundingBox and is then answered yes, while 1 as the first argument gives
  // no both times.
  EXPECT_FALSE(shell->IsAdvancedBoundingBoxCache(0, 1));
  EXPECT_FALSE(shell->IsAdvancedBoundingBoxCache(1, 0));

  // The fixture domain has no real geometry: this is the box it answers when asked to compute one.
  shell->SetSupportBox(KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3)));
  KyrMathBox box;
  shell->GetBoundingBox(box);
  EXPECT_EQ(box, KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3)));
  // Asking for the box also stores it, with the status that marks it as to be reset, and the
  // stored box adds 8 bytes to the dynamic memory.
  EXPECT_EQ(shell->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
  EXPECT_TRUE(shell->IsAdvancedBoundingBoxCache(0, 1));
  EXPECT_FALSE(shell->IsAdvancedBoundingBoxCache(1, 1));
  EXPECT_EQ(shell->GetDynamicMemoryBytes(), 8);
  shell->ResetCachedBox();
  EXPECT_EQ(shell->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  // The box is asked for again so that ReframeDesignLimits has a cached one to drop; without this
  // the last check would hold whatever the call did.
  shell->GetBoundingBox(box);
  EXPECT_EQ(shell->ReframeDesignLimits(2.0, nullptr), nullptr);
  EXPECT_EQ(shell->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
}

TEST_F(KyrVqDomainTest, Dump_WritesTheBoxAndTheOwners) {
  KyrVqBody* body = NewBody();
  KyrTestDomain* shell = NewDomain(2, 3);
  const std::string context = "\nNo Upward Links\n";
  EXPECT_EQ(DumpOf(shell), " not computed 3D-BoundingBox\n" + context);

  // A cached box that is empty differs from no box at all, and the dump has its own wording for
  // each.
  shell->SetCachedBox(new KyrSubdBoundingBoxXYZ(KyrMathBox()));
  EXPECT_EQ(DumpOf(shell), " computed but Empty 3D-BoundingBox\n" + context);

  // The upper bound 3.00049 makes the roundings visible: the bound is printed in full and the
  // volume is 1 * 2 * 3.00049 = 6.00098, but the height is shown as 3.
  shell->SetCachedBox(
      new KyrSubdBoundingBoxXYZ(KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3.00049))));
  KyrTestTopology* plainOwner = NewOwner();
  shell->AddOwningCellOrBody(plainOwner, KyrVqLinkType::Plain());
  shell->AddOwningCellOrBody(body, KyrVqLinkType::Located(10));
  shell->AddOwningCellOrBody(body, KyrVqLinkType::Located(-1));
  // The word before each owner comes from its link type: plain gives NoAmbiguity, 10 gives Unknown
  // and -1 gives Inner. The three owners are listed although none is active, which is why the text
  // still says that there are no upward links.
  EXPECT_EQ(DumpOf(shell),
            " computed 3D-BoundingBox = 6.00098\n"
            "    X = [ 0 , 1 ]  Depth = 1\n"
            "    Y = [ 0 , 2 ]  Width = 2\n"
            "    Z = [ 0 , 3.00049 ]  Height = 3\n"
            "\n"
            "Number Of Topological Users 3\n"
            "[1]  NoAmbiguity " +
                std::string(plainOwner->IsA()) + "_" + std::to_string(plainOwner->GetTag()) +
                "\n"
                "[2] Unknown KyrVqBody_" +
                std::to_string(body->GetTag()) +
                "\n"
                "[3] Inner KyrVqBody_" +
                std::to_string(body->GetTag()) + "\n" + context +
                // The cell among the owners is named after the context.
                " ExclusiveOwningCell : " + std::to_string(plainOwner->GetTag()) + "\n");
  KyrOrxOutput brief;
  brief.SetBrief(true);
  shell->Dump(brief);
  EXPECT_EQ(brief.GetText(), "");
  // The owners are taken out one by one with their own link types; the body has two entries and
  // needs two calls.
  shell->DelOwningCellOrBody(plainOwner, KyrVqLinkType::Plain());
  shell->DelOwningCellOrBody(body, KyrVqLinkType::Located(10));
  shell->DelOwningCellOrBody(body, KyrVqLinkType::Located(-1));
}

TEST_F(KyrVqDomainTest, Dump_OfALoopLeavesTheBoxOut) {
  // A domain of dimension 1 in dimension 2 gets no box line at all, not even the one saying that
  // the box is not computed.
  KyrTestDomain* loop = NewDomain(1, 2);
  EXPECT_EQ(DumpOf(loop), "\nNo Upward Links\n");
}

}  // namespace

namespace {

// The debug tree print of a domain: one line with the prefix, two spaces per level, the class,
// the address and the number of cells of the domain's dimension (a shell of a cube has six).
struct DumpTreeRow {
  const char* name;
  // May be null, which prints the same as an empty prefix.
  const char* prefix;
  // A level below 0 is treated as 0, so -3 gives no indentation.
  int level;
  // The spaces expected for the level, written out in the row instead of computed, so that a wrong
  // width in the print cannot be repeated in the test.
  const char* indentation;
  /// Names the row in the test output.
  friend void PrintTo(const DumpTreeRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqDomainDumpTreeTest : public ::testing::TestWithParam<DumpTreeRow> {};

TEST_P(KyrVqDomainDumpTreeTest, OneLineWithClassAddressAndCellCount) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The test stops here if the cube has no shell, since the next line takes the first one.
  ASSERT_FALSE(cube.shells.empty());
  KyrVqShell* shell = cube.shells[0];
  const DumpTreeRow& row = GetParam();
  // DumpTree is given no output object and writes to the standard one, so that is turned into a
  // string for the time of the call. The text is copied before the redirection ends.
  KyrOrxOutput::RedirectStandardToStrings(true);
  shell->DumpTree(row.prefix, row.level);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  char expected[160];
  // The address is expected in hexadecimal after 0x without padding, and the null prefix is
  // replaced by an empty string because %s must not be given a null pointer.
  std::snprintf(expected, sizeof expected, " %s%sKyrVqShell 0x%" PRIxPTR " NbCells=6\n",
                row.prefix ? row.prefix : "", row.indentation,
                reinterpret_cast<uintptr_t>(shell));
  EXPECT_EQ(text, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrVqDomainDumpTreeTest,
                         ::testing::Values(DumpTreeRow{"TopLevel", ">", 0, ""},
                                           DumpTreeRow{"Nested", ">", 2, "    "},
                                           DumpTreeRow{"NoPrefix", nullptr, 1, "  "},
                                           DumpTreeRow{"NegativeLevel", "", -3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
