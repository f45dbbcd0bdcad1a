// The volume: its subdivision volume, the domains it accepts by kind and location, its owners,
// its links for the scans, its freeze after a completion and its iterators.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBoundedCellsIterator.h"
#include "KyrBoundaryIterator.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrOrxLinkType.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_FREEZE.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

using KyrTestModel::SubdCodeOf;

// Each test gets a new volume from a factory of its own, so domains and owners added in one test
// cannot show up in another.
class KyrVqVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook count is shared by all tests of the program, so it is brought back to zero before a
    // test compares it with an absolute number.
    KyrOrxnullHooks::Reset();
    volume_ = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
    ASSERT_NE(volume_, nullptr);
  }

  // The location is set before the domain goes to the volume, because AddDomain files the domain
  // under the location it has at that moment: the tests pass 0 to AddDomain and still find 1, -1
  // or 2 recorded.
  KyrVqDomain* NewDomain(KyrTestModel::Creation creation, short location) {
    auto* domain = static_cast<KyrVqDomain*>(Make(factory_, creation));
    domain->SetLocation(location);
    return domain;
  }
  // AddDomain takes the interface object, while Locate, Access and RemoveDomainImpl take the
  // implementation; this is the step from one to the other.
  static KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

  KyrGeoFactory factory_;
  KyrVqVolume* volume_ = nullptr;
};

TEST_F(KyrVqVolumeTest, NewVolume_HoldsItsSubdivisionVolumeAndNothingElse) {
  ASSERT_NE(volume_->GetSubdVolume(), nullptr);
  EXPECT_EQ(volume_->GetSubdVolume()->GetVqVolume(), volume_);
  EXPECT_EQ(volume_->GetDomains()->Size(), 0);
  EXPECT_EQ(volume_->GetNumberOfOwners(), 0);
  EXPECT_FALSE(volume_->ContainsFullInVolume());
  // Both counters start at -1 so that the zeros expected below must have been written by the call.
  int shells = -1, wires = -1;
  volume_->GetStatsForFullInVolume(shells, wires);
  EXPECT_EQ(shells, 0);
  EXPECT_EQ(wires, 0);
  // Starting from 0 shows that the orientation is written as 1 even though no geometry is
  // returned.
  short orientation = 0;
  EXPECT_EQ(volume_->GetGeometry(&orientation), nullptr);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(volume_->GetGeometryOrientation(), 1);
  EXPECT_EQ(volume_->GetStreamPreferedRank(), 17);
  // The orientation of a volume cannot be set at all: even the value it already has is refused.
  EXPECT_EQ(CodeOf([&] { volume_->SetGeometryOrientation(1); }), 0x20002);
}

TEST_F(KyrVqVolumeTest, ShellsByLocation_OuterInnerAndInside) {
  KyrVqDomain* outer = NewDomain(&KyrVqShell::CreationOrx, 1);
  KyrVqDomain* inner = NewDomain(&KyrVqShell::CreationOrx, -1);
  KyrVqDomain* inside = NewDomain(&KyrVqShell::CreationOrx, 2);
  volume_->AddDomain(Itf(outer), 0);
  volume_->AddDomain(Itf(inner), 0);
  volume_->AddDomain(Itf(inside), 0);
  const KyrVqLocatedDomains* domains = volume_->GetDomains();
  ASSERT_EQ(domains->Size(), 3);
  // Locate returns the index of the domain, negative when it is not held, and gives the location
  // through its second argument. The test checks that each shell is found, not at which index.
  short location = 0;
  EXPECT_GE(domains->Locate(outer, location), 0);
  EXPECT_EQ(location, 1);
  EXPECT_GE(domains->Locate(inner, location), 0);
  EXPECT_EQ(location, -1);
  EXPECT_GE(domains->Locate(inside, location), 0);
  EXPECT_EQ(location, 2);
  // Of the three shells just the one located 2 counts as full in volume. The outer one (1) and the
  // inner one (-1) bound the matter from outside it, so the count is 1 out of 3 domains.
  EXPECT_TRUE(volume_->ContainsFullInVolume());
  int shells = 0, wires = 0;
  volume_->GetStatsForFullInVolume(shells, wires);
  EXPECT_EQ(shells, 1);
  EXPECT_EQ(wires, 0);
  EXPECT_EQ(volume_->GetNbInternalDomains(), 1);
  EXPECT_EQ(volume_->GetNumberOfDownwardLinks(0), 3);
  // The links are numbered from 0 in the same order as the stored domains, and each link type
  // carries the location of its domain. A scan may therefore use either numbering for the other.
  for (int i = 0; i < 3; ++i) {
    KyrVqTopology* lower = nullptr;
    KyrVqLinkType link;
    volume_->GetDownwardLink(i, lower, link);
    KyrVqDomain* held = nullptr;
    domains->Access(i, held, location);
    EXPECT_EQ(lower, held);
    EXPECT_EQ(link, KyrVqLinkType::Located(location));
  }
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  // With three domains the valid link indexes are 0 to 2, so 3 is the first one out of range and
  // raises instead of returning an empty link.
  EXPECT_EQ(CodeOf([&] { volume_->GetDownwardLink(3, lower, link); }), 0x2000f);
}

TEST_F(KyrVqVolumeTest, RefusedDomains_RaiseTheirCodes) {
  // The wire is refused with an engine code and the shell below with a model code, hence the two
  // different helpers. A wire is accepted at location 2 in the tests that follow, so it is the
  // location 1 that makes this one unacceptable.
  KyrVqDomain* wire = NewDomain(&KyrVqWire::CreationOrx, 1);
  EXPECT_EQ(SubdCodeOf([&] { volume_->AddDomain(Itf(wire), 0); }), 0x20007u);
  KyrVqDomain* shellIn3D = NewDomain(&KyrVqShell::CreationOrx, 3);
  EXPECT_EQ(CodeOf([&] { volume_->AddDomain(Itf(shellIn3D), 0); }), 0x2000d);
  // Neither refusal may leave a trace: a domain that raised on its way in is not in the list.
  EXPECT_EQ(volume_->GetDomains()->Size(), 0);
}

// A full wire enters the subdivision volume located 2, with that volume as its federator.
TEST_F(KyrVqVolumeTest, FullWire_CountedAndContained) {
  KyrVqDomain* fullWire = NewDomain(&KyrVqWire::CreationOrx, 2);
  volume_->AddDomain(Itf(fullWire), 0);
  int shells = 0, wires = 0;
  volume_->GetStatsForFullInVolume(shells, wires);
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(shells, 0);
  EXPECT_TRUE(volume_->ContainsFullInVolume());
  EXPECT_EQ(static_cast<KyrVqWire*>(fullWire)->GetSubdVolume(), volume_->GetSubdVolume());
  short location = 0;
  EXPECT_GE(volume_->GetDomains()->Locate(fullWire, location), 0);
  EXPECT_EQ(location, 2);
  // Removing the wire has to undo both sides of the addition, the entry in the volume's list and
  // the wire's pointer to the subdivision volume. Leaving the second would make the wire name a
  // volume that no longer holds it.
  volume_->RemoveDomainImpl(fullWire, 0);
  EXPECT_EQ(volume_->GetDomains()->Size(), 0);
  EXPECT_EQ(static_cast<KyrVqWire*>(fullWire)->GetSubdVolume(), nullptr);
}

// A wire held by a volume that is cleared outlives it: it no longer names the volume's engine
// volume.
TEST_F(KyrVqVolumeTest, ClearedVolume_FullWireForgetsItsFederator) {
  KyrVqDomain* fullWire = NewDomain(&KyrVqWire::CreationOrx, 2);
  volume_->AddDomain(Itf(fullWire), 0);
  // Clear must reach the wire itself as well as empty the list, because the test still holds the
  // wire afterwards and asks it for its federator.
  volume_->Clear();
  EXPECT_EQ(static_cast<KyrVqWire*>(fullWire)->GetSubdVolume(), nullptr);
}

// A frozen volume refuses to let its full wire go: the wire stays held and keeps its federator.
TEST_F(KyrVqVolumeTest, FrozenVolume_KeepsItsFullWireAndTheWireItsFederator) {
  KyrVqDomain* fullWire = NewDomain(&KyrVqWire::CreationOrx, 2);
  volume_->AddDomain(Itf(fullWire), 0);
  // The wire goes in before the completion, since a frozen volume refuses additions as well as
  // removals.
  volume_->Completed(1, "Op", nullptr);
  ASSERT_TRUE(volume_->IsFrozen());
  // The freeze check has to come before any change. If the wire were detached first and the error
  // raised after, the volume would list a wire that had lost its federator.
  EXPECT_THROW(volume_->RemoveDomainImpl(fullWire, 0), KyrOrxFrozenObjectError);
  EXPECT_EQ(volume_->GetDomains()->Size(), 1);
  EXPECT_EQ(static_cast<KyrVqWire*>(fullWire)->GetSubdVolume(), volume_->GetSubdVolume());
}

// Once the subdivision volume has closed its count of full wires it takes no more.
TEST_F(KyrVqVolumeTest, FullWireAfterTheCountIsClosed_RefusedByTheEngine) {
  // Closing the count comes first, so the wire, which is otherwise acceptable at location 2, is
  // refused for that reason alone.
  volume_->GetSubdVolume()->ResetFullWireCount();
  KyrVqDomain* fullWire = NewDomain(&KyrVqWire::CreationOrx, 2);
  EXPECT_EQ(SubdCodeOf([&] { volume_->AddDomain(Itf(fullWire), 0); }), 0x2000du);
  // The error comes from the engine volume, yet the model side must stay as it was: no entry in
  // the list and no federator in the wire.
  EXPECT_EQ(volume_->GetDomains()->Size(), 0);
  EXPECT_EQ(static_cast<KyrVqWire*>(fullWire)->GetSubdVolume(), nullptr);
}

TEST_F(KyrVqVolumeTest, FrozenVolume_RefusesADomainNamingTheOperation) {
  KyrVqDomain* outer = NewDomain(&KyrVqShell::CreationOrx, 1);
  volume_->Completed(1, "Op", nullptr);
  ASSERT_TRUE(volume_->IsFrozen());
  // The error is caught by hand because the test reads its parameters, which a plain throw check
  // would not allow. FAIL covers the case where nothing is raised.
  try {
    volume_->AddDomain(Itf(outer), 0);
    FAIL() << "no freeze error";
  } catch (const KyrOrxFrozenObjectError& e) {
    // The list is checked first and the test stops if it is empty, as the next line reads its
    // first element.
    ASSERT_FALSE(e.GetParameters().empty());
    EXPECT_EQ(e.GetParameters()[0], "VolumeAddDomain");
  }
  EXPECT_EQ(volume_->GetDomains()->Size(), 0);
}

TEST_F(KyrVqVolumeTest, Owners_DistinctLumpsGrowingToTheHeap) {
  KyrVqTopology* first = Make(factory_, &KyrVqLump::CreationOrx);
  KyrVqTopology* second = Make(factory_, &KyrVqLump::CreationOrx);
  volume_->AddUpwardLink(first, KyrVqLinkType::Plain());
  // Adding the same lump again changes nothing: owners are kept once each, so the count stays 1
  // and the single inline entry is still enough.
  volume_->AddUpwardLink(first, KyrVqLinkType::Plain());
  EXPECT_EQ(volume_->GetNumberOfUpwardLinks(0), 1);
  EXPECT_EQ(volume_->GetOwnerCapacity(), 1);
  // A second distinct owner no longer fits the inline entry, and the capacity goes from 1 to 2.
  volume_->AddUpwardLink(second, KyrVqLinkType::Plain());
  EXPECT_EQ(volume_->GetNumberOfUpwardLinks(0), 2);
  EXPECT_EQ(volume_->GetOwnerCapacity(), 2);
  KyrVqTopology* upper = nullptr;
  // The link starts with another value so that the plain type expected below must have been
  // written by GetUpwardLink.
  KyrVqLinkType link(5);
  volume_->GetUpwardLink(1, upper, link);
  EXPECT_EQ(upper, second);
  EXPECT_EQ(link, KyrVqLinkType::Plain());
  // Past the last owner the call sets the pointer to null and does not raise, unlike
  // GetDownwardLink. A caller has to test the pointer.
  volume_->GetUpwardLink(2, upper, link);
  EXPECT_EQ(upper, nullptr);
  // Removing an owner closes the gap, so the second lump moves from index 1 to index 0. Indexes
  // taken before a removal are no longer valid after it.
  volume_->RemoveUpwardLink(first, KyrVqLinkType::Plain());
  volume_->GetUpwardLink(0, upper, link);
  EXPECT_EQ(upper, second);
  // Dropping all owners also gives up the heap block: the capacity is back to the single inline
  // entry.
  volume_->RemoveAllUpwardLink();
  EXPECT_EQ(volume_->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(volume_->GetOwnerCapacity(), 1);
}

// The links of a volume are its domains in their stored order, each named by its number; the
// ranks follow the links one for one and what the lists held before is gone.
TEST_F(KyrVqVolumeTest, GetLinksOrx_ListsEveryDomainByNumber) {
  KyrVqDomain* outer = NewDomain(&KyrVqShell::CreationOrx, 1);
  KyrVqDomain* inside = NewDomain(&KyrVqShell::CreationOrx, 2);
  KyrVqDomain* wire = NewDomain(&KyrVqWire::CreationOrx, 2);
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint ranks;
  KyrListValKyrString names;
  // One stale entry is put in each list so that the first call, on a volume without domains, has
  // something to clear.
  links.Append(outer->GetInterface());
  ranks.Append(7);
  names.Append(KyrString("stale"));
  volume_->GetLinksOrx(links, kKyrOrxLinkTypeWithOwner, &ranks, &names);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(ranks.Size(), 0);
  EXPECT_EQ(names.Size(), 0);
  for (KyrVqDomain* domain : {outer, inside, wire}) volume_->AddDomain(Itf(domain), 0);
  volume_->GetLinksOrx(links, kKyrOrxLinkTypeWithOwner, &ranks, &names);
  const KyrVqLocatedDomains* domains = volume_->GetDomains();
  ASSERT_EQ(links.Size(), domains->Size());
  ASSERT_EQ(links.Size(), 3);
  ASSERT_EQ(names.Size(), 3);
  ASSERT_EQ(ranks.Size(), 3);
  // The three output lists count from 1 and the located domains from 0, hence i against i - 1. The
  // names follow the output numbering, so the first is "Domain #1".
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(links[i], (*domains)[i - 1]->GetInterface()) << i;
    EXPECT_EQ(std::string(names[i].CastToCharPtr()), "Domain #" + std::to_string(i));
    EXPECT_EQ(ranks[i], 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The owners' heap block counts 8 bytes an entry of its capacity, the inline entry nothing; the
// subdivision volume's memory is counted with the volume's.
TEST_F(KyrVqVolumeTest, DynamicMemory_CountsTheOwnersHeapBlockAndTheSubdivisionVolume) {
  KyrSubdVolume* subd = volume_->GetSubdVolume();
  // This is the baseline with no heap block for owners. It is compared with a lower bound, as the
  // volume may count more than its subdivision volume, and the checks below use differences from
  // it.
  const int inlineBytes = volume_->GetDynamicMemoryBytes();
  EXPECT_GE(inlineBytes, static_cast<int>(subd->GetStaticMemoryBytes() +
                                          subd->GetDynamicMemoryBytes()));
  KyrVqTopology* lumps[3] = {Make(factory_, &KyrVqLump::CreationOrx),
                             Make(factory_, &KyrVqLump::CreationOrx),
                             Make(factory_, &KyrVqLump::CreationOrx)};
  volume_->AddUpwardLink(lumps[0], KyrVqLinkType::Plain());
  EXPECT_EQ(volume_->GetDynamicMemoryBytes(), inlineBytes);
  volume_->AddUpwardLink(lumps[1], KyrVqLinkType::Plain());
  EXPECT_EQ(volume_->GetDynamicMemoryBytes(), inlineBytes + 2 * 8);
  // The block doubles from 2 to 4 entries for the third owner, so 4 * 8 = 32 bytes are counted
  // although 3 entries are in use.
  volume_->AddUpwardLink(lumps[2], KyrVqLinkType::Plain());
  EXPECT_EQ(volume_->GetDynamicMemoryBytes(), inlineBytes + 4 * 8);
  volume_->RemoveAllUpwardLink();
  EXPECT_EQ(volume_->GetDynamicMemoryBytes(), inlineBytes);
}

TEST_F(KyrVqVolumeTest, Dump_ListsOwnersFromTheLastUnlessBrief) {
  KyrVqTopology* first = Make(factory_, &KyrVqLump::CreationOrx);
  KyrVqTopology* second = Make(factory_, &KyrVqLump::CreationOrx);
  volume_->AddUpwardLink(first, KyrVqLinkType::Plain());
  volume_->AddUpwardLink(second, KyrVqLinkType::Plain());
  KyrOrxOutput plain;
  // The base class dump is called by its qualified name to get the common first part, so the
  // comparison depends on the owner lines and not on the base's wording.
  volume_->KyrVqTopology::Dump(plain);
  KyrOrxOutput out;
  volume_->Dump(out);
  // The owners are written from the last added to the first, so the line of the second lump comes
  // before that of the first.
  const std::string expected = plain.GetText() + " Owning : KyrVqLump_" + std::to_string(second->GetTag()) +
                               "\n Owning : KyrVqLump_" + std::to_string(first->GetTag()) + "\n";
  EXPECT_EQ(out.GetText(), expected);
  KyrOrxOutput brief;
  brief.SetBrief(true);
  volume_->Dump(brief);
  EXPECT_EQ(brief.GetText().find("Owning"), std::string::npos);
}

TEST_F(KyrVqVolumeTest, OwnerLinksOfOtherKinds_ReportedOrInvalid) {
  KyrVqTopology* lump = Make(factory_, &KyrVqLump::CreationOrx);
  // A located link to a lump is reported through the hook and ignored, while the default link type
  // below raises. The two kinds of misuse are not handled alike.
  volume_->AddUpwardLink(lump, KyrVqLinkType::Located(1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(CodeOf([&] { volume_->AddUpwardLink(lump, KyrVqLinkType::Default()); }), 0x20009);
  // The link type is right here but the owner is not a lump: this too is reported and not stored,
  // so the count of owners is still 0 at the end.
  volume_->AddUpwardLink(volume_, KyrVqLinkType::Plain());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(volume_->GetNumberOfUpwardLinks(0), 0);
}

TEST_F(KyrVqVolumeTest, BoundingCells_VertexOrWrongDomainRaise20010) {
  auto* vertex = static_cast<KyrVqCell*>(Make(factory_, &KyrVqVertex::CreationOrx));
  KyrVqDomain* wire = NewDomain(&KyrVqWire::CreationOrx, 2);
  KyrVqDomain* loop = static_cast<KyrVqDomain*>(Make(factory_, &KyrVqLoop::CreationOrx));
  // The same vertex gives 0x20010 with a wire and 0x20002 with a loop, so the code depends on the
  // domain passed and not on the cell alone. A volume passed as the cell gives 0x20002 even with
  // the wire.
  EXPECT_EQ(CodeOf([&] { volume_->AddBoundingCellImpl(vertex, 1, wire, nullptr); }), 0x20010);
  EXPECT_EQ(CodeOf([&] { volume_->AddBoundingCellImpl(vertex, 1, loop, nullptr); }), 0x20002);
  EXPECT_EQ(CodeOf([&] { volume_->AddBoundingCellImpl(volume_, 1, wire, nullptr); }), 0x20002);
  EXPECT_EQ(CodeOf([&] { volume_->RemoveBoundingCellImpl(vertex, 1, 0); }), 0x20001);
}

TEST_F(KyrVqVolumeTest, Iterators_BoundedNothingAndBoundaryOverEmptyDomains) {
  auto* body = Make(factory_, &KyrVqBody::CreationOrx);
  // The iterator is created for the caller, who has to delete it; the unique_ptr does so even when
  // a check ends the test early.
  std::unique_ptr<KyrBoundedCellsIterator> bounded(
      volume_->CreateBoundedCellsIterator(static_cast<KyrBody*>(body->GetInterface())));
  short side = 0;
  // The volume lies in no cell of higher dimension, so the first step already ends the iteration:
  // null is returned and the side is set to 2.
  EXPECT_EQ(bounded->Next(&side, nullptr), nullptr);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(bounded->GetTypeOfCell(), 0x8013005);
  EXPECT_EQ(bounded->GetDimensionOfCell(), 3);
  std::unique_ptr<KyrBoundaryIterator> boundary(volume_->CreateBoundaryIterator());
  // The flag starts at 7 so that the 0 expected at the end of the iteration must have been written
  // by Next.
  int newDomain = 7;
  EXPECT_EQ(boundary->Next(&side, nullptr, &newDomain), nullptr);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(newDomain, 0);
}

}  // namespace
