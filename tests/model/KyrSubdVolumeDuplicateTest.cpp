// The engine volume of a model volume in the duplication: whether it still holds something
// touched, the new occurrence of a frozen volume (under a new volume, with the duplicates of
// its shell and full wires) and the kept occurrence of a volume that may be modified, whose
// replaced shell is swapped at its location.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestDuplicateArguments.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

namespace {

using Manager = KyrVqduplicateManager;

struct Located {
  KyrVqDomain* domain;
  short location;
};
std::vector<Located> DomainsOf(KyrSubdVolume* volume) {
  std::vector<Located> domains;
  KyrVqLocatedDomains* list = volume->GetDomains();
  for (int i = 0; i < list->Size(); ++i) {
    Located entry{nullptr, 0};
    list->Access(i, entry.domain, entry.location);
    domains.push_back(entry);
  }
  return domains;
}

class KyrSubdVolumeDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    volume_ = cube_.volumes[0]->GetSubdVolume();
    shell_ = cube_.shells[0];
  }
  /// A full wire of one edge of the cube, held by the cube's volume.
  KyrVqWire* AddWire() {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep_.Edge({0, 0, 0}, {1, 0, 0}), 1);
    volume_->AddInsideWire(wire);
    return wire;
  }
  KyrSubdVolume* Duplicate(KyrSubdVolume* volume) {
    Manager manager(brep_.Body(), nullptr, Manager::kModelKind, volume, 1, 0);
    KyrSubdOccurence* result = volume->duplicate(brep_.Body(), nullptr, &manager);
    return result ? result->CastToVolume() : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdVolume* volume_ = nullptr;
  KyrVqShell* shell_ = nullptr;
};

// What is touched in the volume, with which flag it is asked, and the answer.
struct ActiveCase {
  const char* name;
  bool shellTouched;
  bool withWire;
  bool wireTouched;
  unsigned char withWires;
  KyrSubdBoolean expected;
};
void PrintTo(const ActiveCase& row, std::ostream* out) { *out << row.name; }

class KyrSubdVolumeActiveContentsTest : public KyrSubdVolumeDuplicateTest,
                                        public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(KyrSubdVolumeActiveContentsTest, HasActiveContents_TouchedShellOrCountedWire) {
  const ActiveCase& row = GetParam();
  if (row.withWire) AddWire()->SetTouched(row.wireTouched);
  shell_->SetTouched(row.shellTouched);
  EXPECT_EQ(volume_->HasActiveContents(row.withWires), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, KyrSubdVolumeActiveContentsTest,
    ::testing::Values(ActiveCase{"NothingTouched", false, true, false, 1, KyrSubdBooleanFalse},
                      ActiveCase{"ShellTouched", true, false, false, 0, KyrSubdBooleanTrue},
                      ActiveCase{"WireTouchedNotCounted", false, true, true, 0,
                                 KyrSubdBooleanFalse},
                      ActiveCase{"WireTouchedCounted", false, true, true, 1, KyrSubdBooleanTrue}),
    [](const ::testing::TestParamInfo<ActiveCase>& info) { return info.param.name; });

TEST_F(KyrSubdVolumeDuplicateTest, HasActiveContents_DomainOfAnotherKindIsABrokenInvariant) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  volume_->GetDomains()->Add(KyrTestBrep::Loops(face)[1], KyrLocationFull, 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { volume_->HasActiveContents(1); }), 0x2000du);
}

// A frozen volume with a touched face and a full wire: a new occurrence under a new volume,
// holding a new outer shell (same orientation against it) and the wire's duplicate; the full
// wire count rises by one; the source occurrence keeps its shell and wire.
TEST_F(KyrSubdVolumeDuplicateTest, FrozenVolume_NewOccurrenceWithTheDuplicatesOfItsDomains) {
  KyrVqWire* wire = AddWire();
  cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
  cube_.faces[0]->Touch(brep_.BodyItf());
  wire->SetTouched(true);
  const int orientation = shell_->GetOriVsFederator();

  KyrSubdVolume* copy = Duplicate(volume_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_NE(copy, volume_);
  ASSERT_NE(copy->GetVqVolume(), nullptr);
  EXPECT_NE(copy->GetVqVolume(), cube_.volumes[0]);
  EXPECT_EQ(copy->GetVqVolume()->GetSubdVolume(), copy);

  const std::vector<Located> after = DomainsOf(copy);
  ASSERT_EQ(after.size(), 2u);
  KyrVqShell* newShell = after[0].domain->CastToShell();
  ASSERT_NE(newShell, nullptr);
  EXPECT_NE(newShell, shell_);
  EXPECT_EQ(after[0].location, KyrLocationOuter);
  EXPECT_EQ(newShell->GetOriVsFederator(), orientation);
  EXPECT_EQ(newShell->GetNbFaces(), 6);
  KyrVqWire* newWire = after[1].domain->CastToWire();
  ASSERT_NE(newWire, nullptr);
  EXPECT_NE(newWire, wire);
  EXPECT_EQ(after[1].location, KyrLocationFull);
  EXPECT_EQ(copy->GetFullWireCount(), 1);

  const std::vector<Located> source = DomainsOf(volume_);
  ASSERT_EQ(source.size(), 2u);
  EXPECT_EQ(source[0].domain, shell_);
  EXPECT_EQ(source[1].domain, wire);
  EXPECT_EQ(volume_->GetFullWireCount(), 0);
}

// A volume that may be modified keeps its occurrence; its frozen touched shell gives its place
// (outer) to its duplicate.
TEST_F(KyrSubdVolumeDuplicateTest, UnfrozenVolume_KeptOccurrenceReplacedShell) {
  shell_->Completed(1, "Shell::Freeze()", nullptr);
  cube_.faces[1]->Touch(brep_.BodyItf());
  ASSERT_FALSE(cube_.volumes[0]->IsFrozen());
  EXPECT_EQ(Duplicate(volume_), volume_);
  const std::vector<Located> after = DomainsOf(volume_);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].domain, shell_);
  EXPECT_EQ(after[0].location, KyrLocationOuter);
  ASSERT_NE(after[0].domain->CastToShell(), nullptr);
  EXPECT_EQ(after[0].domain->CastToShell()->GetNbFaces(), 6);
  EXPECT_EQ(volume_->GetFullWireCount(), 0);
}

TEST_F(KyrSubdVolumeDuplicateTest, MissingArgumentsOrDomains_NullReportOrBrokenInvariant) {
  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, volume_, 1, 0);
  KyrTestExpectMissingTargetOrManagerRefused(volume_, brep_.Body(), &manager);
  KyrSubdVolume* bare = brep_.Body()->CreateVolumeInContainer()->GetSubdVolume();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { bare->duplicate(brep_.Body(), nullptr, &manager); }),
            0x2000du);
}

}  // namespace
