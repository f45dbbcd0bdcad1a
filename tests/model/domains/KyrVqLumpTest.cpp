// The lump: its storage of volumes (inline slot, then a block of exactly as many entries), the
// errors of its cell access, its links, its dump and link list, its border iterator, and its
// duplication, copy and move. The volumes hold no shell.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrLump.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVertexInFace.h"
#include "KyrVertexInVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestModel::Make;

// Builds lumps from bare volumes and reads them back in order. Most cases follow one pattern:
// LumpOf fills a lump and records its volumes in volumes_, the case acts on the lump, and
// Volumes(lump) is compared with volumes_ or with a list picked from it.
class KyrVqLumpTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Releases a smart duplicator that the case left in smart_. A case that releases it earlier must
  // set smart_ back to null, or it would be released twice.
  void TearDown() override {
    if (smart_) smart_->Release();
  }

  KyrVqLump* NewLump() { return Make(factory_, &KyrVqLump::CreationOrx)->CastToLump(); }
  KyrVqVolume* NewVolume() { return Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume(); }
  /// A lump holding `count` new volumes, appended to volumes_.
  KyrVqLump* LumpOf(int count) {
    // volumes_ is not cleared here. A second call in the same case would leave the volumes of both
    // lumps in it, so a comparison with the whole vector would no longer match one lump.
    KyrVqLump* lump = NewLump();
    for (int i = 0; i < count; ++i) {
      volumes_.push_back(NewVolume());
      lump->AddCellImpl(volumes_.back(), 1);
    }
    return lump;
  }
  static std::vector<KyrVqCell*> Volumes(KyrVqLump* lump) {
    std::vector<KyrVqCell*> cells;
    // Cell indexes run from 1 to the count, both included. The vector starts at 0, so cell 1
    // becomes entry 0.
    for (int i = 1; i <= lump->GetNbCellUses(); ++i) cells.push_back(lump->GetCellImpl(i));
    return cells;
  }
  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

  KyrGeoFactory factory_;
  // Plain pointers to volumes owned by factory_. A volume taken out of a lump can thus still be
  // examined or added again, as long as it has not left the factory.
  std::vector<KyrVqVolume*> volumes_;
  // Not null only while a Release is still owed.
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};

TEST_F(KyrVqLumpTest, NewLump_IsAnEmptyDomainOfVolumesAtLocation10) {
  KyrVqLump* lump = NewLump();
  EXPECT_EQ(lump->GetDimension(), 3);
  EXPECT_EQ(lump->GetHighDimension(), 3);
  EXPECT_EQ(lump->GetLocation(), KyrLocationUnknown);
  EXPECT_EQ(lump->GetType(), 525);
  EXPECT_EQ(lump->GetStreamPreferedRank(), 18);
  EXPECT_EQ(lump->GetDependencyDimension(), 6);
  EXPECT_EQ(lump->GetNbVolumes(), 0);
  EXPECT_EQ(lump->GetNbCellUses(), 0);
  EXPECT_EQ(lump->GetNumberOfDownwardLinks(-1), 0);
  EXPECT_EQ(lump->GetCapacity(), 0);
  // The box starts as a unit cube rather than empty, so finding it empty afterwards proves that
  // the call changed it.
  KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  lump->_GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
}

// The storage follows the count: inline for one volume, a block of exactly the count beyond, and
// the inline slot again when the count falls back to one.
TEST_F(KyrVqLumpTest, Storage_GrowsToExactlyTheCountAndReturnsInlineAtOne) {
  KyrVqLump* lump = NewLump();
  // The size of the empty lump is the baseline; what is measured later is this plus 8 bytes for
  // each entry of the block.
  const int domainBytes = lump->GetDynamicMemoryBytes();
  // Capacities after one, two, three and four additions. The first volume sits in the inline slot
  // and needs no block, hence 0. With four volumes the size is domainBytes + 8 * 4, that is 32
  // bytes more than at the start.
  const int expectedCapacity[] = {0, 2, 3, 4};
  for (int capacity : expectedCapacity) {
    volumes_.push_back(NewVolume());
    lump->AddCellImpl(volumes_.back(), -1);
    EXPECT_EQ(lump->GetCapacity(), capacity);
    EXPECT_EQ(lump->GetDynamicMemoryBytes(), domainBytes + 8 * capacity);
  }
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));

  lump->RemoveCellImpl(volumes_[1], 0);
  // Going from four volumes to three keeps the block of four; only the entries close up, in their
  // old order.
  EXPECT_EQ(lump->GetCapacity(), 4);
  EXPECT_EQ(Volumes(lump), (std::vector<KyrVqCell*>{volumes_[0], volumes_[2], volumes_[3]}));
  lump->RemoveCellImpl(volumes_[0], 0);
  lump->RemoveCellImpl(volumes_[3], 0);
  // Two more removals bring the count from 3 to 1. The block is given up and volumes_[2], the
  // survivor, is read from the inline slot.
  EXPECT_EQ(lump->GetCapacity(), 0);
  EXPECT_EQ(lump->GetDynamicMemoryBytes(), domainBytes);
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>{volumes_[2]});
  lump->RemoveCellImpl(volumes_[2], 0);
  EXPECT_EQ(lump->GetNbVolumes(), 0);
  // A volume removed earlier is added to the emptied lump, which shows that the inline slot can be
  // used again after a removal.
  lump->AddCellImpl(volumes_[1], 1);
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>{volumes_[1]});
}

TEST_F(KyrVqLumpTest, Volumes_AreUsedWithOrientation1AndCountedAsUses) {
  KyrVqLump* lump = LumpOf(2);
  // Taken after LumpOf, so it already includes the lump's own use; giving that use back must read
  // uses - 1. It also serves for volumes_[1], which was made and added in the same way.
  const unsigned uses = volumes_[0]->GetUseCount();
  // Starts at 0 so that the 1 read below must have been written by the call.
  short orientation = 0;
  EXPECT_EQ(lump->GetCellImpl(2, &orientation), volumes_[1]);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(lump->GetCell(1), Itf(volumes_[0]));
  KyrVqTopology* topology = nullptr;
  // Starts with an oriented link for the same reason: Plain() must come from the lump.
  KyrVqLinkType link = KyrVqLinkType::Oriented(1);
  // Downward links count from 0 and cells from 1, so link 1 and cell 2 are the same volume,
  // volumes_[1].
  lump->GetDownwardLink(1, topology, link);
  EXPECT_EQ(topology, volumes_[1]);
  EXPECT_EQ(link, KyrVqLinkType::Plain());
  EXPECT_TRUE(lump->Owns(Itf(volumes_[1]), &orientation));
  EXPECT_EQ(orientation, 1);

  lump->RemoveCellImpl(volumes_[0], 0);
  EXPECT_EQ(volumes_[0]->GetUseCount(), uses - 1);
  // Clear must give back the use of the volume still held, just as removing it by hand does.
  lump->Clear();
  EXPECT_EQ(lump->GetNbVolumes(), 0);
  EXPECT_EQ(lump->GetCapacity(), 0);
  EXPECT_EQ(volumes_[1]->GetUseCount(), uses - 1);
}

// Misuse of the cell access and of the links, each with the error it raises.
struct MisuseRow {
  const char* name;
  int code;
  // Every row receives a face, though only the row that adds a cell of the wrong type uses it.
  void (*act)(KyrVqLump* lump, KyrVqCell* face);
};
void PrintTo(const MisuseRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLumpMisuseTest : public KyrVqLumpTest,
                            public ::testing::WithParamInterface<MisuseRow> {};

// The lump is read again after the error, so a misuse that raised its code but had already altered
// the storage would fail here.
TEST_P(KyrVqLumpMisuseTest, Misuse_RaisesItsCodeAndKeepsTheVolumes) {
  KyrVqLump* lump = LumpOf(2);
  KyrVqCell* face = Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  EXPECT_EQ(CodeOf([&] { GetParam().act(lump, face); }), GetParam().code);
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));
}

// The lump holds two volumes. Its valid cells are 1 and 2 and its valid downward links 0 and 1, so
// cell 3 and link 2 are the first ones past the end, and cells 0 and -1 lie before the start.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqLumpMisuseTest,
    ::testing::Values(
        MisuseRow{"CellAtIndex0", 0x2000f, [](KyrVqLump* l, KyrVqCell*) { l->GetCellImpl(0); }},
        MisuseRow{"CellPastTheCount", 0x2000f, [](KyrVqLump* l, KyrVqCell*) { l->GetCellImpl(3); }},
        MisuseRow{"CellAtMinus1", 0x2000f, [](KyrVqLump* l, KyrVqCell*) { l->GetCellImpl(-1); }},
        MisuseRow{"DownwardLinkAtTheCount", 0x20009,
                  [](KyrVqLump* l, KyrVqCell*) {
                    KyrVqTopology* t = nullptr;
                    KyrVqLinkType k;
                    l->GetDownwardLink(2, t, k);
                  }},
        MisuseRow{"AddAFace", 0x20002, [](KyrVqLump* l, KyrVqCell* f) { l->AddCellImpl(f, 1); }},
        MisuseRow{
            "UpwardLinkLocatedInside", 0x20009,
            [](KyrVqLump* l, KyrVqCell*) { l->AddUpwardLink(nullptr, KyrVqLinkType::Located(2)); }},
        MisuseRow{"UpwardLinkOriented", 0x20009,
                  [](KyrVqLump* l, KyrVqCell*) {
                    l->RemoveUpwardLink(nullptr, KyrVqLinkType::Oriented(1));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqLumpTest, RemoveCellImpl_OfAFaceWritesWrongCellTypeAndOfAnotherVolumeDoesNothing) {
  KyrVqLump* lump = LumpOf(2);
  KyrVqCell* face = Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  // Standard output goes to strings while the two removals run. The text is copied after each one,
  // and the redirection ends before the checks, so that it does not stay on for later cases.
  KyrOrxOutput::RedirectStandardToStrings(true);
  lump->RemoveCellImpl(face, 1);
  const std::string written = KyrOrxOutput::GetOut().GetText();
  // This volume has the right type but is not in the lump. The captured text must not grow, so the
  // removal is silent.
  lump->RemoveCellImpl(NewVolume(), 1);
  const std::string afterForeign = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(written, "KyrVqLump::RemoveTopCellImpl : Wrong cell type : ABORT\n");
  EXPECT_EQ(afterForeign, written);
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));

  // Adding and removing null each count one report, 2 in all, and leave the two volumes alone.
  lump->AddCellImpl(nullptr, 1);
  lump->RemoveCellImpl(nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(lump->GetNbVolumes(), 2);
}

// With the factory flag, a volume that only the lump uses leaves its factory; one that something
// else uses stays.
TEST_F(KyrVqLumpTest, RemoveCellImpl_WithTheFactoryFlagRemovesAVolumeOnlyTheLumpUses) {
  KyrVqLump* lump = LumpOf(1);
  KyrVqLump* other = NewLump();
  KyrVqVolume* shared = NewVolume();
  lump->AddCellImpl(shared, 1);
  other->AddCellImpl(shared, 1);
  // volumes_[0] has a single use, the lump's, while shared has one from each lump. That difference
  // decides which of the two leaves the factory.
  ASSERT_EQ(volumes_[0]->GetUseCount(), 1u);
  const int objects = factory_.Size();

  // The other lump still uses the volume after this removal, so the factory keeps its size.
  lump->RemoveCellImpl(shared, 1);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(Volumes(other), std::vector<KyrVqCell*>{shared});
  // This gives back the last use, so the volume also leaves the factory and the size drops by one.
  // volumes_[0] must not be followed after this line.
  lump->RemoveCellImpl(volumes_[0], 1);
  EXPECT_EQ(factory_.Size(), objects - 1);
  EXPECT_EQ(lump->GetNbVolumes(), 0);
}

TEST_F(KyrVqLumpTest, Dump_OfAnEmptyLumpStartsWithTheCount0AndListsVolumesByTag) {
  KyrOrxOutput empty;
  NewLump()->Dump(empty);
  const std::string text = empty.GetText();
  // rfind with position 0 tests for a prefix. Only the start of the text is fixed; whatever the
  // dump writes after it is left open, apart from the absence of volume lines.
  EXPECT_EQ(text.rfind("  Number of volumes  : 0\n", 0), 0u) << text;
  EXPECT_EQ(text.find("Volume #"), std::string::npos);

  KyrVqLump* lump = LumpOf(2);
  KyrOrxOutput out;
  lump->Dump(out);
  const std::string expected =
      "  Number of volumes  : 2\n    Volume #1 : " + std::to_string(volumes_[0]->GetTag()) +
      "\n    Volume #2 : " + std::to_string(volumes_[1]->GetTag()) + "\n";
  EXPECT_EQ(out.GetText().rfind(expected, 0), 0u) << out.GetText();
}

TEST_F(KyrVqLumpTest, GetLinksOrx_ListsTheVolumesNamedVolFrom1) {
  KyrVqLump* lump = LumpOf(2);
  KyrListPtrKyrIOrxObject links;
  // The three lists start with content that must vanish: the lump itself, the name "stale" and the
  // count 7. Finding exactly two entries in each afterwards shows that the lists are refilled and
  // not appended to.
  links.Append(lump->GetInterface());
  KyrListValKyrString names;
  names.Append(KyrString("stale"));
  KyrRawCollint counts;
  counts.Append(7);
  lump->GetLinksOrx(links, 0, &counts, &names);
  ASSERT_EQ(links.Size(), 2);
  // These lists count from 1, so links[1] goes with volumes_[0] and with the name "Vol. 1".
  EXPECT_EQ(links[1], volumes_[0]->GetInterface());
  EXPECT_EQ(links[2], volumes_[1]->GetInterface());
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Vol. 1");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "Vol. 2");
  ASSERT_EQ(counts.Size(), 2);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[2], 0);
}

TEST_F(KyrVqLumpTest, BorderIterator_GivesEachVolumeWithOrientation1ThenNullWith2) {
  KyrVqLump* lump = LumpOf(3);
  // CreateBrdrIter and Clone hand over an iterator that the caller must delete, hence the
  // unique_ptr around both.
  std::unique_ptr<KyrVqDomainBrdrIter> it(lump->CreateBrdrIter());
  ASSERT_NE(it, nullptr);
  EXPECT_FALSE(it->GivesGeometry());
  // The second pass repeats the first after Reset, which proves that an iterator that has reached
  // its end can start again.
  for (int pass = 0; pass < 2; ++pass) {
    for (KyrVqVolume* volume : volumes_) {
      // Set to 0 before each step, so that neither the 1 nor the final 2 can be left over from an
      // earlier call.
      short orientation = 0;
      EXPECT_EQ(it->Next(&orientation), Itf(volume));
      EXPECT_EQ(orientation, 1);
    }
    short orientation = 0;
    EXPECT_EQ(it->Next(&orientation), nullptr);
    EXPECT_EQ(orientation, 2);
    it->Reset();
  }
  // Moves past the first volume before cloning. The clone then gives the second one, so a copy
  // carries on from the position of its source instead of starting over.
  it->Next();
  std::unique_ptr<KyrVqDomainBrdrIter> copy(it->Clone());
  EXPECT_EQ(copy->Next(), Itf(volumes_[1]));
}

// A query manager that records the steps it is asked about and refuses them all.
class RefusingQueryManager : public KyrOrxQueryManager {
 public:
  RefusingQueryManager() : KyrOrxQueryManager(kUsefulDependencies) {}
  // Refusing every step stops the query at the volumes, so asked holds just the steps that start
  // from the lump.
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    asked.emplace_back(from, to);
    return false;
  }
  // The pairs in the order of the questions, which lets the case match entry i with volumes_[i].
  std::vector<std::pair<KyrIOrxUnknown*, KyrIOrxUnknown*>> asked;
};

TEST_F(KyrVqLumpTest, PropagateQuery_AsksTheManagerForEachVolumeFromTheLump) {
  KyrVqLump* lump = LumpOf(2);
  RefusingQueryManager manager;
  lump->PropagateQuery(nullptr, &manager);
  // An assertion rather than an expectation, because the loop below indexes both entries.
  ASSERT_EQ(manager.asked.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(manager.asked[i].first, lump->GetInterface());
    EXPECT_EQ(manager.asked[i].second, volumes_[i]->GetInterface());
  }
}

// In an active body the lump's volumes take the lump as their owner and the lump takes the body
// under the located link of the 3D space.
TEST_F(KyrVqLumpTest, InAnActiveBody_TheVolumesAreOwnedByTheLumpAndTheLumpByTheBody) {
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  // The body is inactive while the lump is attached, and EnsureInverseCache comes before the links
  // are read. Only the lump was added to the body, yet its volumes must have their upward links
  // too, so the cache has to reach down through the lump.
  body->Inactivate(1);
  KyrVqLump* lump = LumpOf(2);
  lump->SetLocation(KyrLocationIn3DSpace);
  body->AddDomainImpl(lump, KyrLocationIn3DSpace);
  body->EnsureInverseCache(body, "test", 0);
  ASSERT_TRUE(lump->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(lump->GetNumberOfUpwardLinks(-1), 1);
  KyrVqTopology* upper = nullptr;
  KyrVqLinkType link;
  lump->GetUpwardLink(0, upper, link);
  EXPECT_EQ(upper, body);
  for (KyrVqVolume* volume : volumes_) {
    ASSERT_TRUE(volume->HasUpwardLinksInContextOfBody(body));
    // Exactly one upward link: the volume leads to the lump and not to the body as well, which it
    // reaches through the lump.
    ASSERT_EQ(volume->GetNumberOfUpwardLinks(-1), 1);
    volume->GetUpwardLink(0, upper, link);
    EXPECT_EQ(upper, lump);
    EXPECT_EQ(link, KyrVqLinkType::Plain());
  }
  EXPECT_EQ(body->GetNbLumps(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An active body makes its lumps and point domains active in it, at their default locations.
TEST_F(KyrVqLumpTest, DomainsMadeByAnActiveBody_AreActiveInItAtTheirLocations) {
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  // Each row pairs a domain with its expected location. The vertex in a face is the exception,
  // with the full location where the two others lie in 3D space.
  const struct {
    KyrDomain* domain;
    short location;
  } made[] = {{body->CreateLump(), KyrLocationIn3DSpace},
              {body->CreateVertexInVolume(), KyrLocationIn3DSpace},
              {body->CreateVertexInFace(), KyrLocationFull}};
  for (const auto& row : made) {
    ASSERT_NE(row.domain, nullptr);
    // The body answers with interfaces, while the owning body and the location checked below are
    // read on the implementation behind them.
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqTopology(row.domain)->CastToDomain();
    ASSERT_NE(domain, nullptr);
    EXPECT_EQ(domain->GetUpwardLinksBody(), body);
    EXPECT_EQ(domain->GetLocation(), row.location);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Duplication ------------------------------------------------------------------------------------

class KyrVqLumpDuplicateTest : public KyrVqLumpTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first, so that the count of null reports restarts before the target is
    // made.
    KyrVqLumpTest::SetUp();
    target_ = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // Stores the new duplicator in smart_, from which TearDown releases it. An earlier one is
  // overwritten without being released, so a case that calls this twice must release the first
  // itself.
  KyrVqSmartBodyDuplicator* Smart(bool transferTouch) {
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, nullptr, target_, nullptr);
    smart_->TransferTouch(transferTouch);
    return smart_;
  }
  KyrVqBody* target_ = nullptr;
};

TEST_F(KyrVqLumpDuplicateTest, Duplicate_WithoutTargetOrManagerIsANullReport) {
  KyrVqLump* lump = LumpOf(1);
  KyrVqduplicateManager manager(target_, nullptr, KyrVqduplicateManager::kModelKind, lump, 2, 0);
  EXPECT_EQ(lump->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(lump->duplicate(target_, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrVqLumpDuplicateTest, Duplicate_OfAnUnfrozenLumpOfUntouchedVolumesKeepsEverything) {
  KyrVqLump* lump = LumpOf(2);
  lump->SetTouched(true);
  KyrVqduplicateManager manager(target_, nullptr, KyrVqduplicateManager::kModelKind, lump, 2, 0);
  // Taken once everything is built. An equal size after the duplication means that no new lump or
  // volume stayed in the factory.
  const int objects = factory_.Size();
  EXPECT_EQ(lump->duplicate(target_, nullptr, &manager), lump);
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));
  EXPECT_EQ(factory_.Size(), objects);
  // The answer is the source itself, so there is no other lump to receive the mark and it stays
  // where it was.
  EXPECT_TRUE(lump->IsTouched());
}

// A frozen lump gets a new lump in the target on the same volumes; the touched mark moves to the
// new lump unless the smart duplicator keeps the marks, and the source loses it.
struct FrozenRow {
  const char* name;
  int smart;  // 0 none, 1 transferring touches, 2 not transferring
  bool copyTouched;
};
void PrintTo(const FrozenRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLumpFrozenTest : public KyrVqLumpDuplicateTest,
                            public ::testing::WithParamInterface<FrozenRow> {};

TEST_P(KyrVqLumpFrozenTest, Duplicate_OfAFrozenLumpMakesANewLumpOnTheSameVolumes) {
  KyrVqLump* lump = LumpOf(2);
  lump->SetTouched(true);
  // The state bit is set directly, after the volumes are in and the lump is marked touched, so the
  // case does not depend on a full freeze.
  lump->SetStateBits(KyrOrxObject::kFrozen1);
  // Row value 0 gives no duplicator, 1 gives one with TransferTouch(true) and 2 one with
  // TransferTouch(false).
  KyrVqSmartBodyDuplicator* smart = GetParam().smart ? Smart(GetParam().smart == 1) : nullptr;
  KyrVqduplicateManager manager(target_, smart, KyrVqduplicateManager::kModelKind, lump, 2, 0);

  KyrVqTopology* answer = lump->duplicate(target_, smart, &manager);
  ASSERT_NE(answer, nullptr);
  ASSERT_NE(answer, lump);
  KyrVqLump* copy = answer->CastToLump();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Volumes(copy), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));
  // The source must keep its volumes: both lumps now hold the same two, and a frozen lump is not
  // emptied by its duplication.
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));
  EXPECT_EQ(copy->IsTouched(), GetParam().copyTouched);
  EXPECT_FALSE(lump->IsTouched());
  if (smart) {
    // The duplication must also be known to the duplicator, so that a later search from the old
    // lump finds the new one.
    EXPECT_EQ(smart->FindNext(lump), copy);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The source loses its mark in all three rows. The copy stays untouched in the last one only,
// where a duplicator is present and does not transfer touches.
INSTANTIATE_TEST_SUITE_P(Rows, KyrVqLumpFrozenTest,
                         ::testing::Values(FrozenRow{"NoSmartDuplicator", 0, true},
                                           FrozenRow{"SmartTransferringTouches", 1, true},
                                           FrozenRow{"SmartKeepingTouches", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a smart duplicator, an untouched volume is replaced by the duplicator's copy of it: in
// place for an unfrozen lump (the old volume leaves the lump), in the new lump of a frozen one.
TEST_F(KyrVqLumpDuplicateTest, Duplicate_TakesTheSmartDuplicatorsCopiesOfUntouchedVolumes) {
  for (bool frozen : {false, true}) {
    // LumpOf appends, so without this the second pass would still hold the volumes of the first,
    // and volumes_[1] would name a volume of the wrong lump.
    volumes_.clear();
    KyrVqLump* lump = LumpOf(2);
    if (frozen) lump->SetStateBits(KyrOrxObject::kFrozen1);
    KyrVqSmartBodyDuplicator* smart = Smart(true);
    KyrVqVolume* replacement = NewVolume();
    // Logged before the duplication, which has to find the replacement already known. volumes_[0]
    // has no entry and is therefore shared as it is.
    smart->LogDuplication(volumes_[1], replacement);
    KyrVqduplicateManager manager(target_, smart, KyrVqduplicateManager::kModelKind, lump, 2, 0);

    KyrVqTopology* answer = lump->duplicate(target_, smart, &manager);
    ASSERT_NE(answer, nullptr) << frozen;
    KyrVqLump* result = answer->CastToLump();
    // The two must be the same lump exactly when the source is not frozen: the first pass expects
    // the source back, the second a new lump.
    EXPECT_EQ(result == lump, !frozen);
    EXPECT_EQ(Volumes(result), (std::vector<KyrVqCell*>{volumes_[0], replacement})) << frozen;
    if (frozen) {
      EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));
    }
    smart_->Release();
    // Cleared after the Release so that TearDown does not release the duplicator of the last pass
    // again.
    smart_ = nullptr;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An unfrozen lump of the cube whose volume is frozen and touched: the lump stays, and its
// volume is replaced by the volume of its subdivision volume's duplicate.
TEST(KyrVqLumpTouchedVolumeTest, Duplicate_OfAnUnfrozenLumpReplacesItsTouchedVolume) {
  // This case has no fixture, so it restarts the count itself before it checks for 0 at the end.
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqVolume* volume = cube.volumes[0];
  volume->Completed(1, "Volume::Freeze()", nullptr);
  // Touching a face is enough to mark the volume, as the assertion below confirms. It comes after
  // Completed, so the volume is frozen first and touched second.
  cube.faces[0]->Touch(brep.BodyItf());
  ASSERT_TRUE(volume->IsTouched());
  // The volume is frozen but its lump is not, and this is what makes the lump change in place
  // instead of being duplicated itself.
  ASSERT_FALSE(cube.lump->IsFrozen());
  KyrVqduplicateManager manager(brep.Body(), nullptr, KyrVqduplicateManager::kModelKind,
                                cube.lump, 2, 0);
  KyrVqTopology* answer = cube.lump->duplicate(brep.Body(), nullptr, &manager);
  EXPECT_EQ(answer, cube.lump);
  ASSERT_EQ(cube.lump->GetNbCellUses(), 1);
  KyrVqCell* now = cube.lump->GetCellImpl(1);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, volume);
  ASSERT_NE(now->CastToVolume(), nullptr);
  // The new volume and its subdivision volume must point at each other; a link still leading to
  // the old volume would fail here.
  EXPECT_EQ(now->CastToVolume()->GetSubdVolume()->GetVqVolume(), now);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Copy and move -----------------------------------------------------------------------------------

TEST_F(KyrVqLumpTest, Clone_CarriesTheLocationAndTheVolumesThatHaveAnImage) {
  KyrVqLump* lump = LumpOf(2);
  lump->SetLocation(KyrLocationIn3DSpace);
  // A second factory, so that the container of the copy tells where the clone was made.
  KyrGeoFactory target;
  KyrVqVolume* image = Make(target, &KyrVqVolume::CreationOrx)->CastToVolume();
  KyrCloneManager manager(&target, 0, nullptr);
  // Only the first volume gets an image. The copy therefore holds one volume where the source
  // holds two, and the second is left out without stopping the clone.
  manager.Add(volumes_[0]->GetInterface(), image->GetInterface());

  KyrIOrxObject* made = lump->Clone(manager);
  ASSERT_NE(made, nullptr);
  KyrVqLump* copy = KyrOrxTopologyImpl::GetImplementVqLump(made);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, lump);
  EXPECT_EQ(copy->GetContainer(), &target);
  EXPECT_EQ(copy->GetLocation(), KyrLocationIn3DSpace);
  EXPECT_EQ(Volumes(copy), std::vector<KyrVqCell*>{image});
  EXPECT_EQ(Volumes(lump), std::vector<KyrVqCell*>(volumes_.begin(), volumes_.end()));
}

TEST_F(KyrVqLumpTest, Move3D_ReplacesTheVolumesWithAnotherImageAndKeepsTheOthers) {
  KyrVqLump* lump = LumpOf(3);
  KyrVqVolume* image = NewVolume();
  KyrTransfoManager manager(KyrMathTransformation(), &factory_, KyrTransfoManager::kMoveType,
                            nullptr);
  // The three volumes cover the three situations: the first has another image, the second is its
  // own image, and the third is unknown to the manager.
  manager.Add(volumes_[0]->GetInterface(), image->GetInterface());
  manager.Add(volumes_[1]->GetInterface(), volumes_[1]->GetInterface());
  lump->Move3D(manager);
  // The order changes. volumes_[0] is taken out and its image goes to the end, so {v0, v1, v2}
  // becomes {v1, v2, image}; code that remembers a cell index across a move must look it up again.
  EXPECT_EQ(Volumes(lump), (std::vector<KyrVqCell*>{volumes_[1], volumes_[2], image}));
}

}  // namespace

// A body that removes its lump with the factory flag lets the lump go with its factory removal;
// the lump gives back the use each of its volumes counted for it, so that nothing holds the
// cube's volume, shell and faces once the body and the factory go.
TEST(KyrVqLumpRemovalTest, RemovedWithTheFactoryFlag_TheLumpLetsItsVolumesGo) {
  const char* const kinds[] = {"KyrVqLump", "KyrVqVolume", "KyrVqShell", "KyrVqFace"};
  long before[4];
  // Live counts are compared with their values at the start and not with 0, so objects that are
  // alive before the case do not disturb it.
  for (int k = 0; k < 4; ++k) before[k] = KyrOrxPoolStats::Live(kinds[k]);
  {
    // The factory and the solid live in an inner block, so both are destroyed before the final
    // counts are read.
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqVolume* volume = cube.volumes[0];
    // With a single use before the removal, the 0 read after it can only mean that the lump gave
    // its use back.
    ASSERT_EQ(volume->GetUseCount(), 1u);  // the lump's
    brep.Body()->RemoveDomainImpl(cube.lump, 1);
    EXPECT_EQ(brep.Body()->GetNbDomains(), 0);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqLump"), before[0]);  // it left with its removal
    // The volume can still be read here although its use count is 0, because losing the lump's use
    // does not take it out of the factory; it goes when the factory does.
    EXPECT_EQ(volume->GetUseCount(), 0u);
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(KyrOrxPoolStats::Live(kinds[k]), before[k]) << kinds[k];
}
