// The duplication of the engine's multi-volume, which goes with the lump's: it updates the
// multi-volume in place, sharing what was not touched, and needs a running subdivision session.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

namespace {
using KyrTestModel::Make;

using KyrTestModel::SubdCodeOf;

// Shares a factory and a target body between the cases. A case builds its multi-volume as a local,
// fills it with shells and wires from factory_, and duplicates it through DuplicateInSession. The
// cases then read the same multi-volume again, because the answer is expected to be that very
// object.
class KyrVqLumpMultiVolumeDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cases compare Count() with absolute numbers, 0 or 2, so the count must restart before
    // anything is built.
    KyrOrxnullHooks::Reset();
    target_ = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  KyrVqShell* NewShell() { return Make(factory_, &KyrVqShell::CreationOrx)->CastToShell(); }
  KyrVqWire* NewWire() { return Make(factory_, &KyrVqWire::CreationOrx)->CastToWire(); }
  /// The multi-volume's duplicate made inside a subdivision session.
  KyrSubdOccurence* DuplicateInSession(KyrSubdMultiVolume& multiVolume) {
    KyrVqduplicateManager manager(target_, nullptr, KyrVqduplicateManager::kModelKind, target_, 2,
                                  0);
    KyrSubdOccurence* answer = nullptr;
    // The answer leaves the session through the captured reference, so the lambda must have run by
    // the time Run returns. If it did not, the null set above would be returned and the comparison
    // with &multiVolume would fail.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      answer = multiVolume.duplicate(target_, nullptr, &manager);
    });
    return answer;
  }

  // Owns the shells, wires and bodies the cases make. target_ and the pointers from NewShell and
  // NewWire are plain pointers that nothing here deletes.
  KyrGeoFactory factory_;
  KyrVqBody* target_ = nullptr;
};

TEST_F(KyrVqLumpMultiVolumeDuplicateTest, MultiVolume_StandsForNoCellAndIsAlwaysTouched) {
  KyrSubdMultiVolume multiVolume;
  EXPECT_EQ(multiVolume.GetSubdType(), 5u);
  EXPECT_STREQ(multiVolume.IsA(), "KyrSubdMultiVolume");
  EXPECT_EQ(multiVolume.GetClass(), nullptr);
  EXPECT_EQ(multiVolume.IsMV(), KyrSubdBooleanTrue);
  EXPECT_EQ(multiVolume.IsTouched(), KyrSubdBooleanTrue);
  EXPECT_EQ(multiVolume.IsModifiable(), KyrSubdBooleanTrue);
  // The longer of the two names, SubdMultiVolume, takes 15 characters and a terminator, so 32
  // bytes hold either form.
  char name[32] = "";
  multiVolume.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "MVOL");
  multiVolume.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdMultiVolume");
}

// The two calls with a null argument answer null and add one report each, which makes 2. The last
// call has all it needs except a session, and it raises a code instead of answering null.
TEST_F(KyrVqLumpMultiVolumeDuplicateTest, Duplicate_NeedsATargetAManagerAndASession) {
  KyrSubdMultiVolume multiVolume;
  KyrVqduplicateManager manager(target_, nullptr, KyrVqduplicateManager::kModelKind, target_, 2, 0);
  EXPECT_EQ(multiVolume.duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(multiVolume.duplicate(target_, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(SubdCodeOf([&] { multiVolume.duplicate(target_, nullptr, &manager); }), 0x2000du);
}

// Untouched shells and wires, and touched ones that are not frozen, stay in place; the untouched
// shells get their inverse links in the target.
TEST_F(KyrVqLumpMultiVolumeDuplicateTest, Duplicate_KeepsTheMultiVolumeAndSharesWhatIsNotFrozen) {
  KyrSubdMultiVolume multiVolume;
  KyrVqShell* untouched = NewShell();
  KyrVqShell* touched = NewShell();
  touched->SetTouched(true);
  KyrVqWire* wire = NewWire();
  KyrVqWire* touchedWire = NewWire();
  touchedWire->SetTouched(true);
  multiVolume.AddShell(untouched);
  multiVolume.AddShell(touched);
  multiVolume.AddWire(wire);
  multiVolume.AddWire(touchedWire);

  EXPECT_EQ(DuplicateInSession(multiVolume), &multiVolume);
  ASSERT_EQ(multiVolume.GetShells().GetCount(), 2);
  EXPECT_EQ(multiVolume.GetShells()[0], untouched);
  EXPECT_EQ(multiVolume.GetShells()[1], touched);
  ASSERT_EQ(multiVolume.GetWires().GetCount(), 2);
  EXPECT_EQ(multiVolume.GetWires()[0], wire);
  EXPECT_EQ(multiVolume.GetWires()[1], touchedWire);
  // The two shells differ only in the touched mark: the untouched one ends with links in the
  // target, the touched one is not even active.
  EXPECT_TRUE(untouched->HasUpwardLinksInContextOfBody(target_));
  EXPECT_FALSE(touched->IsActive());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A touched frozen shell is replaced by its duplicate; the skin it reported to follows the
// duplicate with the same orientation and forgets the original.
TEST_F(KyrVqLumpMultiVolumeDuplicateTest, Duplicate_TheSkinOfAFrozenShellMovesToItsDuplicate) {
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.MakeOpenShell();
  KyrSubdSkin skin;
  // The orientation -1 given here is the value expected on the duplicate further down.
  skin.SetShell(shell, -1);
  shell->SetTouched(true);
  shell->Completed(1, "Shell::Freeze()", nullptr);
  // The shell must enter the duplication both frozen and touched, so the mark is set again once
  // Completed has run.
  shell->SetTouched(true);
  // Without the frozen state the shell would stay in place, as in the previous case, and there
  // would be no duplicate to look at.
  ASSERT_TRUE(shell->IsFrozen());
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(shell);

  EXPECT_EQ(DuplicateInSession(multiVolume), &multiVolume);
  ASSERT_EQ(multiVolume.GetShells().GetCount(), 1);
  KyrVqShell* copy = multiVolume.GetShells()[0];
  ASSERT_NE(copy, shell);
  EXPECT_EQ(skin.GetShell(), copy);
  EXPECT_EQ(copy->GetFederator(), &skin);
  EXPECT_EQ(copy->GetOriVsFederator(), -1);
  EXPECT_EQ(shell->GetFederator(), nullptr);
  // An orientation of 2 goes with the null federator: the original no longer reports the -1 it had
  // before the duplication.
  EXPECT_EQ(shell->GetOriVsFederator(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The skin is a local, while the copy belongs to a factory that outlives it. The copy names the
  // skin as its federator, so the two are separated before the skin is destroyed.
  skin.RemoveShell(copy);
}

// A null entry in any array is a broken invariant.
struct NullEntryRow {
  const char* name;
  // A plain function pointer, so the lambdas in the rows can't capture anything and must work on
  // the multi-volume they receive.
  void (*add)(KyrSubdMultiVolume& multiVolume);
};
// GoogleTest finds this overload through the row's namespace and prints the row's name in place of
// its raw bytes.
void PrintTo(const NullEntryRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLumpMultiVolumeNullEntryTest : public KyrVqLumpMultiVolumeDuplicateTest,
                                          public ::testing::WithParamInterface<NullEntryRow> {};

// The same code, 0x2000d, is raised when no session runs. The duplication is therefore made inside
// one, which leaves the null entry as the cause.
TEST_P(KyrVqLumpMultiVolumeNullEntryTest, Duplicate_OfANullEntryRaisesTheBrokenInvariant) {
  KyrSubdMultiVolume multiVolume;
  GetParam().add(multiVolume);
  EXPECT_EQ(SubdCodeOf([&] { DuplicateInSession(multiVolume); }), 0x2000du);
}

// The row name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqLumpMultiVolumeNullEntryTest,
    ::testing::Values(NullEntryRow{"Volume", [](KyrSubdMultiVolume& m) { m.AddVolume(nullptr); }},
                      NullEntryRow{"Shell", [](KyrSubdMultiVolume& m) { m.AddShell(nullptr); }},
                      NullEntryRow{"Wire", [](KyrSubdMultiVolume& m) { m.AddWire(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
