// The body iterator over a body holding one lump of two volumes (each with an outer and an inner
// shell) followed by two surfacic shells and a wire: counts, order of the shell walks both ways,
// location flags, and the misuses that raise the engine's generic failure.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// The exact code that every misuse row and a null body must give. The misuse test compares for
// equality, so an error of another kind would fail it too.
constexpr unsigned kGenericFailure = 0x2000d;

/// One lump of two volumes, each holding its outer shell and a second shell (inner, or full for
/// the second volume when asked), then two surfacic shells, then a wire.
struct TwoVolumeBody {
  // Filled by MakeTwoCubes; its shells and volumes run in parallel, so shells[1] is the outer
  // shell of volumes[1].
  KyrTestBrep::Solid solid;
  // Indexed like solid.volumes. With a full shell asked for, entry 1 holds that full shell instead
  // of an inner one.
  std::vector<KyrVqShell*> innerShells;
  std::vector<KyrVqShell*> surfacicShells;
  KyrVqWire* wire = nullptr;
};

// The order of construction is the order the walks expect: the lump is body domain 1, the surfacic
// shells are 2 and 3, and the wire is 4. Adding a domain elsewhere changes the first and last
// position tests as well as the shell sequences.
TwoVolumeBody MakeTwoVolumeBody(KyrTestBrep& brep, bool fullShellInSecond = false) {
  TwoVolumeBody made;
  made.solid = brep.MakeTwoCubes();
  KyrVqBody* body = brep.Body();
  for (size_t i = 0; i < made.solid.volumes.size(); ++i) {
    // Location -1 marks an inner shell and 2 a full one. The iterator hands back -1 unchanged but
    // turns 2 into flag 0, which the full shell test relies on.
    const short location = (fullShellInSecond && i == 1) ? 2 : -1;
    KyrVqShell* inner = body->CreateShellInContainer(location);
    made.solid.volumes[i]->AddDomain(static_cast<KyrDomain*>(inner->GetInterface()), location);
    made.innerShells.push_back(inner);
  }
  for (int i = 0; i < 2; ++i) {
    // Location 3 is the one used for domains directly under a body; the bodies made per kind are
    // expected to carry it as well.
    KyrVqShell* shell = body->CreateShellInContainer(3);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    made.surfacicShells.push_back(shell);
  }
  made.wire = brep.MakeWire();
  return made;
}

class KyrVqBodyIteratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    made_ = MakeTwoVolumeBody(brep_);
  }
  /// Volumic shells in walk order: outer then inner of each volume.
  std::vector<KyrVqShell*> VolumicShells() const {
    // The inner shell follows the outer one because MakeTwoVolumeBody adds it to a volume that
    // already has its outer shell.
    return {made_.solid.shells[0], made_.innerShells[0], made_.solid.shells[1],
            made_.innerShells[1]};
  }
  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  KyrTestBrep brep_{factory_};
  TwoVolumeBody made_;
};

TEST_F(KyrVqBodyIteratorTest, Counts_MatchTheBodyAndLeaveThePositionAlone) {
  KyrVqBodyIterator it(brep_.Body());
  // The iterator is put on the outer shell of the first volume before counting, because the counts
  // per lump and per volume need a current lump and volume, and because a position at the start
  // would not show a count that moves it.
  it.NextLump();
  it.NextVolumeInLump();
  short location = 0;
  it.NextShellInVolume(location);
  const KyrVqShell* before = it.GetCurrentShell();
  // The totals agree with one another: 2 volumes of 2 shells give 4 volumic shells, and the 2
  // surfacic ones bring the shells to 6.
  struct Row {
    const char* name;
    std::function<int()> count;
    int expected;
  } rows[] = {
      {"Lumps", [&] { return it.GetNbLumps(); }, 1},
      {"SurfacicShells", [&] { return it.GetNbSurfacicShells(); }, 2},
      {"Wires", [&] { return it.GetNbWires(); }, 1},
      {"VerticesInVolume", [&] { return it.GetNbVerticesInVolume(); }, 0},
      {"Shells", [&] { return it.GetNbShells(); }, 6},
      {"Volumes", [&] { return it.GetNbVolumes(); }, 2},
      {"VolumicShells", [&] { return it.GetNbVolumicShells(); }, 4},
      {"ShellsInLump", [&] { return it.GetNbShellsInLump(); }, 4},
      {"ShellsInVolume", [&] { return it.GetNbShellsInVolume(); }, 2},
  };
  // The position is checked after each count and not once at the end, so a count that disturbs the
  // walk is named by its row.
  for (const Row& row : rows) {
    EXPECT_EQ(row.count(), row.expected) << row.name;
    EXPECT_EQ(it.GetCurrentShell(), before) << row.name;
    EXPECT_EQ(it.GetCurrentVolume(), made_.solid.volumes[0]) << row.name;
    EXPECT_EQ(it.IsOnFirstDomain(), KyrSubdBooleanTrue) << row.name;
  }
}

TEST_F(KyrVqBodyIteratorTest, NextShell_GivesVolumicShellsThenSurfacicOnes) {
  KyrVqBodyIterator it(brep_.Body());
  // Six shells are expected. The wire is passed over without being returned, which is why the
  // iterator ends after the last domain once null comes back.
  std::vector<KyrVqShell*> expected = VolumicShells();
  expected.insert(expected.end(), made_.surfacicShells.begin(), made_.surfacicShells.end());
  std::vector<KyrVqShell*> seen;
  while (KyrVqShell* shell = it.NextShell()) seen.push_back(shell);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(it.IsAfterLastDomain(), KyrSubdBooleanTrue);
}

TEST_F(KyrVqBodyIteratorTest, PreviousShellFromTheEnd_GivesTheSameShellsReversed) {
  KyrVqBodyIterator it(brep_.Body());
  // Needed before a backward walk: asking for a previous shell from the initial position raises
  // the generic failure.
  it.GoToEnd();
  std::vector<KyrVqShell*> expected = VolumicShells();
  expected.insert(expected.end(), made_.surfacicShells.begin(), made_.surfacicShells.end());
  std::vector<KyrVqShell*> seen;
  while (KyrVqShell* shell = it.PreviousShell()) seen.insert(seen.begin(), shell);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(it.IsBeforeFirstDomain(), KyrSubdBooleanTrue);
}

TEST_F(KyrVqBodyIteratorTest, VolumicShellWalks_ReportFlagsAndTheVolumesAndLumpEntered) {
  // What one step must report. The volume and lump are set only on the step that enters them, so
  // the lump shows up once in four steps and a volume on steps 0 and 2.
  struct Step {
    KyrVqShell* shell;
    short flag;
    KyrVqVolume* volumeEntered;
    KyrVqLump* lumpEntered;
  };
  KyrVqLump* lump = made_.solid.lump;
  const std::vector<Step> forward = {
      {made_.solid.shells[0], 1, made_.solid.volumes[0], lump},
      {made_.innerShells[0], -1, nullptr, nullptr},
      {made_.solid.shells[1], 1, made_.solid.volumes[1], nullptr},
      {made_.innerShells[1], -1, nullptr, nullptr},
  };
  KyrVqBodyIterator it(brep_.Body());
  for (size_t i = 0; i < forward.size(); ++i) {
    // Fresh values each round: 99 is no valid flag, and null pointers keep a volume entered in the
    // previous step from passing for one entered now.
    short flag = 99;
    KyrVqVolume* volume = nullptr;
    KyrVqLump* entered = nullptr;
    EXPECT_EQ(it.NextVolumicShell(flag, &volume, &entered), forward[i].shell) << "step " << i;
    EXPECT_EQ(flag, forward[i].flag) << "step " << i;
    EXPECT_EQ(volume, forward[i].volumeEntered) << "step " << i;
    EXPECT_EQ(entered, forward[i].lumpEntered) << "step " << i;
  }
  short flag = 0;
  // The fifth call answers null instead of going on to the surfacic shells, unlike NextShell.
  EXPECT_EQ(it.NextVolumicShell(flag), nullptr);

  KyrVqBodyIterator back(brep_.Body());
  back.GoToEnd();
  // Each shell is inserted at the front, so the backward walk can be compared with the forward
  // order.
  std::vector<KyrVqShell*> seen;
  while (KyrVqShell* shell = back.PreviousVolumicShell(flag)) seen.insert(seen.begin(), shell);
  EXPECT_EQ(seen, VolumicShells());
}

// Stands outside the fixture because the fixture's body has an inner shell in both volumes, while
// this test needs the full one in the second.
TEST(KyrVqBodyIteratorFlagTest, FullShell_HasFlagZero) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const TwoVolumeBody made = MakeTwoVolumeBody(brep, true);
  KyrVqBodyIterator it(brep.Body());
  it.NextLump();
  it.NextVolumeInLump();
  // The second call moves on to the volume that holds the full shell.
  it.NextVolumeInLump();
  std::vector<short> flags;
  short flag = 99;
  while (it.NextShellInVolume(flag)) flags.push_back(flag);
  // The outer shell gives 1; the shell stored with location 2 gives 0.
  EXPECT_EQ(flags, (std::vector<short>{1, 0}));
}

TEST_F(KyrVqBodyIteratorTest, VolumeWalks_GiveBothVolumesEachWay) {
  KyrVqBodyIterator it(brep_.Body());
  KyrVqLump* entered = nullptr;
  EXPECT_EQ(it.NextVolume(&entered), made_.solid.volumes[0]);
  EXPECT_EQ(entered, made_.solid.lump);
  EXPECT_EQ(it.NextVolume(&entered), made_.solid.volumes[1]);
  // The pointer still held the lump from the first call, so null here shows that the walk
  // overwrites it when no new lump is entered.
  EXPECT_EQ(entered, nullptr);
  EXPECT_EQ(it.NextVolume(&entered), nullptr);
  // Running off the end left the iterator past the last volume, so going back answers that volume
  // again and counts as entering the lump anew.
  EXPECT_EQ(it.PreviousVolume(&entered), made_.solid.volumes[1]);
  EXPECT_EQ(entered, made_.solid.lump);
  EXPECT_EQ(it.PreviousVolume(), made_.solid.volumes[0]);
  EXPECT_EQ(it.PreviousVolume(), nullptr);
}

TEST_F(KyrVqBodyIteratorTest, KindMoves_SkipOtherKinds) {
  KyrVqBodyIterator it(brep_.Body());
  // From the initial position this jumps over the lump and both surfacic shells to domain 4, the
  // last one.
  EXPECT_EQ(it.NextWire(), made_.wire);
  EXPECT_EQ(it.IsOnLastDomain(), KyrSubdBooleanTrue);
  EXPECT_EQ(it.PreviousSurfacicShell(), made_.surfacicShells[1]);
  // Skips the first surfacic shell on the way back to domain 1.
  EXPECT_EQ(it.PreviousLump(), made_.solid.lump);
  EXPECT_EQ(it.PreviousLump(), nullptr);
  // The cubes have no vertex directly in a volume, and the query answers null even after the lump
  // walk has run out.
  EXPECT_EQ(it.NextVertexInVolume(), nullptr);

  KyrVqBodyIterator fromEnd(brep_.Body());
  fromEnd.GoToEnd();
  EXPECT_EQ(fromEnd.PreviousSurfacicShell(), made_.surfacicShells[1]);
}

TEST_F(KyrVqBodyIteratorTest, LumpAndShellPositionTests_FollowTheWalk) {
  KyrVqBodyIterator it(brep_.Body());
  it.NextLump();
  EXPECT_EQ(it.IsOnFirstShellInLump(), KyrSubdBooleanFalse);  // no volume yet
  short flag = 0;
  // With a lump but no volume current, the walk enters the first volume and its outer shell in one
  // step.
  it.NextVolumicShell(flag);
  EXPECT_EQ(it.IsOnFirstShellInLump(), KyrSubdBooleanTrue);
  EXPECT_EQ(it.IsOnFirstVolumeInLump(), KyrSubdBooleanTrue);
  EXPECT_EQ(it.IsOnFirstShellInVolume(), KyrSubdBooleanTrue);
  EXPECT_EQ(it.IsOnLastShellInVolume(), KyrSubdBooleanFalse);
  // Three more steps lead from the first to the fourth volumic shell: inner of volume 0, outer of
  // volume 1, inner of volume 1.
  it.NextVolumicShell(flag);
  it.NextVolumicShell(flag);
  it.NextVolumicShell(flag);
  EXPECT_EQ(it.IsOnLastVolumeInLump(), KyrSubdBooleanTrue);
  EXPECT_EQ(it.IsOnLastShellInLump(), KyrSubdBooleanTrue);
  // Rewinding in the volume keeps the volume current, so the next shell is the outer one of the
  // second volume.
  it.RewindShellInVolume();
  EXPECT_EQ(it.NextShellInVolume(flag), made_.solid.shells[1]);
  // Rewinding in the lump drops the current volume as well, so the volume walk starts again from
  // the first.
  it.RewindShellInLump();
  EXPECT_EQ(it.GetCurrentVolume(), nullptr);
  EXPECT_EQ(it.NextVolumeInLump(), made_.solid.volumes[0]);
}

TEST_F(KyrVqBodyIteratorTest, Misuse_RaisesTheGenericFailure) {
  struct Row {
    const char* name;
    std::function<void(KyrVqBodyIterator&)> misuse;
  } rows[] = {
      {"NextAfterLast", [](KyrVqBodyIterator& it) { it.GoToEnd(); it.NextBodyDomain(); }},
      {"PreviousBeforeFirst", [](KyrVqBodyIterator& it) { it.PreviousBodyDomain(); }},
      {"VolumeOutsideLump", [](KyrVqBodyIterator& it) { it.NextVolumeInLump(); }},
      {"VolumeInShellDomain",
       [](KyrVqBodyIterator& it) { it.NextSurfacicShell(); it.NextVolumeInLump(); }},
      {"ShellWithoutVolume",
       [](KyrVqBodyIterator& it) { short f; it.NextLump(); it.NextShellInVolume(f); }},
      {"VolumeCountOutsideLump", [](KyrVqBodyIterator& it) { it.GetNbShellsInLump(); }},
      {"RewindOutsideLump", [](KyrVqBodyIterator& it) { it.RewindShellInLump(); }},
      {"LumpTestOutsideLump", [](KyrVqBodyIterator& it) { it.IsOnFirstVolumeInLump(); }},
      {"NextVolumeAfterLast", [](KyrVqBodyIterator& it) { it.GoToEnd(); it.NextVolume(); }},
      {"NextShellAfterLast", [](KyrVqBodyIterator& it) { it.GoToEnd(); it.NextShell(); }},
      {"PreviousShellBeforeFirst", [](KyrVqBodyIterator& it) { it.PreviousShell(); }},
  };
  for (const Row& row : rows) {
    // Each row gets its own iterator, standing before the first domain, so a row has to make the
    // moves its misuse needs and cannot be affected by an earlier failure.
    KyrVqBodyIterator it(brep_.Body());
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { row.misuse(it); }), kGenericFailure) << row.name;
  }
  // A null body is refused in the constructor, before any move.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([] { KyrVqBodyIterator it(nullptr); }), kGenericFailure);
}

TEST_F(KyrVqBodyIteratorTest, CreateBodyFromKind_AnswersTheBodyOrNullAtTheExtremes) {
  KyrVqBodyIterator it(brep_.Body());
  // The body has no domain of this kind, so null is answered and the iterator stays where it was.
  EXPECT_EQ(it.CreateBodyFromVIV(), nullptr);
  EXPECT_EQ(it.IsBeforeFirstDomain(), KyrSubdBooleanTrue);

  KyrGeoFactory factory;
  KyrTestBrep lumpsOnly(factory);
  lumpsOnly.MakeClosedCube();
  KyrVqBodyIterator lumps(lumpsOnly.Body());
  // When the whole body is of the kind asked for, the body itself comes back and no new one is
  // made.
  EXPECT_EQ(lumps.CreateBodyFromLumps(), lumpsOnly.Body());
  EXPECT_EQ(lumps.CreateBodyFromWires(), nullptr);
}

TEST_F(KyrVqBodyIteratorTest, CreateBodyFromKindOnMixedBody_HoldsOnlyThatKindAndKeepsPosition) {
  struct Row {
    const char* name;
    std::function<KyrVqBody*(KyrVqBodyIterator&)> create;
    std::vector<KyrVqDomain*> expected;
  } rows[] = {
      {"Lumps", [](KyrVqBodyIterator& it) { return it.CreateBodyFromLumps(); },
       {made_.solid.lump}},
      {"Shells", [](KyrVqBodyIterator& it) { return it.CreateBodyFromShells(); },
       {made_.surfacicShells[0], made_.surfacicShells[1]}},
      {"Wires", [](KyrVqBodyIterator& it) { return it.CreateBodyFromWires(); }, {made_.wire}},
  };
  for (const Row& row : rows) {
    KyrVqBodyIterator it(brep_.Body());
    // A position inside the lump is set first so that the last two checks can show that building
    // the body did not move it.
    it.NextLump();
    it.NextVolumeInLump();
    KyrVqBody* made = row.create(it);
    ASSERT_NE(made, nullptr) << row.name;
    EXPECT_NE(made, brep_.Body()) << row.name;
    ASSERT_EQ(made->GetNbDomains(), static_cast<int>(row.expected.size())) << row.name;
    // Domains are numbered from 1, the expected vector from 0. Comparing pointers shows that the
    // new body holds the same domains as the source, not copies.
    for (int i = 1; i <= made->GetNbDomains(); ++i) {
      short location = 0;
      EXPECT_EQ(made->GetDomainImpl(i, &location), row.expected[i - 1]) << row.name;
      EXPECT_EQ(location, 3) << row.name;
    }
    EXPECT_EQ(it.GetCurrentDomain(), made_.solid.lump) << row.name;
    EXPECT_EQ(it.GetCurrentVolume(), made_.solid.volumes[0]) << row.name;
  }
}

TEST_F(KyrVqBodyIteratorTest, SplitWithWiresOnly_MakesOrFillsTheWireBodyAlone) {
  KyrVqBodyIterator it(brep_.Body());
  KyrVqBody* wires = nullptr;
  // A null argument means that kind is not wanted; a pointer to a null body asks for a new one.
  it.SplitBodyPerDimension(nullptr, nullptr, &wires, nullptr);
  ASSERT_NE(wires, nullptr);
  ASSERT_EQ(wires->GetNbDomains(), 1);
  EXPECT_EQ(wires->GetDomainImpl(1), made_.wire);
  EXPECT_EQ(it.IsBeforeFirstDomain(), KyrSubdBooleanTrue);

  KyrVqBody* given = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  // A body passed in is filled and the pointer left unchanged, while the null lumps pointer beside
  // it receives a new body.
  KyrVqBody* shells = given;
  KyrVqBody* lumps = nullptr;
  it.SplitBodyPerDimension(&lumps, &shells, nullptr, nullptr);
  EXPECT_EQ(shells, given);
  EXPECT_EQ(given->GetNbDomains(), 2);
  ASSERT_NE(lumps, nullptr);
  EXPECT_EQ(lumps->GetNbDomains(), 1);
}

}  // namespace
