// The engine volume: identity and pool, the class and the ownership of its domains, the
// full-wire count, the mutual confused-volume link and its isolation, the dump, and the
// composites reached through its shells.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;

namespace {

// CodeOf turns the failure of a call into a code that the tests compare. Here kAbort marks a
// refused argument or state, and kBrokenLink marks a call that misses a link it has to follow,
// such as the model volume in IsModifiable or a first domain in RetrieveFirstIS.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;

// Writes an address as the dumps do, with a blank on both sides of the parentheses. The longest
// result, with 16 hexadecimal digits, takes 4 + 16 + 2 characters and a terminator, 23 in all, so
// the buffer of 32 holds it.
std::string Addr(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(p));
  return text;
}

// Sends the standard output to strings during a test, so that the dumps can be read back with
// GetOut().GetText(). The text accumulates between dumps, so a test that compares a whole text
// calls ClearText first.
class KyrSubdVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
  // Makes a model volume through the fixture's factory. The tests that call it do not delete it.
  KyrVqVolume* NewModelVolume() {
    return KyrTestModel::Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume();
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdVolumeTest, NewVolume_IsAnEmptyVolumeOccurrence) {
  KyrSubdVolume v;
  EXPECT_EQ(v.GetSubdType(), 0x200001u);
  EXPECT_TRUE(
      KyrSubdOccurence::IsSubdTypeOf(v.GetSubdType(), KyrSubdOccurence::kUpperDimContainerType));
  EXPECT_STREQ(v.IsA(), "KyrSubdVolume");
  EXPECT_EQ(v.GetDimension(), 3);
  EXPECT_EQ(v.GetOrxSubdType(), 696);
  EXPECT_EQ(v.IsVolume(), KyrSubdBooleanTrue);
  EXPECT_EQ(v.CastToVolume(), &v);
  EXPECT_EQ(v.IsFace(), KyrSubdBooleanFalse);
  EXPECT_EQ(v.IsHiddenOccurence(), KyrSubdBooleanFalse);
  // Starts at the opposite of the expected value, so the check below proves that the call wrote
  // it. The answer and this output are independent: false is returned while true is written.
  KyrSubdBoolean representation = KyrSubdBooleanFalse;
  EXPECT_EQ(v.BelongsToLyingOn(representation), KyrSubdBooleanFalse);
  EXPECT_EQ(representation, KyrSubdBooleanTrue);
  EXPECT_EQ(v.GetClass(), nullptr);
  EXPECT_EQ(v.GetConfusedVolume(), nullptr);
  EXPECT_EQ(v.GetFullWireCount(), 0);
  EXPECT_EQ(v.GetDomains()->Size(), 0);
  EXPECT_EQ(v.GetDomains()->GetOwner(), nullptr);
  EXPECT_EQ(v.GetNbFaces(), 0);
  EXPECT_EQ(CodeOf([&] { v.CalculateBoxOnSupport(); }), kAbort);
  char name[30] = {};
  // The flag picks the short form of the name, the one that also stands before the address in a
  // short dump.
  v.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "VOL");
  v.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdVolume");
}

TEST_F(KyrSubdVolumeTest, Allocation_UsesTheVolumePool) {
  // The pool counts are kept by class name and not by test, so the live count is compared with
  // this starting value and not with zero.
  const long live = KyrOrxPoolStats::Live("KyrSubdVolume");
  // Held through the base type because the collector call below takes the pointer by reference and
  // sets it to null.
  KyrSubdOccurence* v = new KyrSubdVolume;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdVolume"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdVolume"), 50);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdVolume"), kyrorxPoolTOPO);
  // After this call the live count is back at its starting value: the volume is gone and must not
  // be deleted again.
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(v), KyrSubdBooleanTrue);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdVolume"), live);
}

// SetModelVolume and SetClass write the same link, which GetClass and GetVqVolume both read.
// Setting it also passes the model volume to the domain list as its owner.
TEST_F(KyrSubdVolumeTest, SetClass_MakesTheModelVolumeOwnerOfTheDomains) {
  KyrSubdVolume v;
  KyrVqVolume* model = NewModelVolume();
  v.SetModelVolume(model);
  EXPECT_EQ(v.GetClass(), model);
  EXPECT_EQ(v.GetVqVolume(), model);
  EXPECT_EQ(v.GetDomains()->GetOwner(), model);
  v.SetClass(model);  // unchanged: nothing happens
  EXPECT_EQ(v.GetDomains()->GetOwner(), model);
  v.SetClass(nullptr);
  EXPECT_EQ(v.GetClass(), nullptr);
}

// The engine volume has no freeze state of its own here: the answer comes from the state bits of
// the model volume, so without a class there is nothing to ask and the link is broken.
TEST_F(KyrSubdVolumeTest, IsModifiable_FollowsTheFreezeOfTheModelVolume) {
  KyrSubdVolume v;
  EXPECT_EQ(CodeOf([&] { v.IsModifiable(); }), kBrokenLink);
  KyrVqVolume* model = NewModelVolume();
  v.SetClass(model);
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanTrue);
  model->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanFalse);
  // The same model volume leaves the test unfrozen, as it was made.
  model->ClearStateBits(KyrOrxObject::kFrozen2);
}

TEST_F(KyrSubdVolumeTest, Domains_NullDomainsAndAClosedWireCountAreRefused) {
  KyrSubdVolume v;
  EXPECT_EQ(CodeOf([&] { v.AddOuterShell(nullptr, 1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.AddInnerShell(nullptr, 1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.AddInsideShell(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.AddInsideWire(nullptr); }), kAbort);

  // Sets the count to -1, which marks it as closed, as opposed to the 0 of a new volume that has
  // no full wire yet.
  v.ResetFullWireCount();
  EXPECT_EQ(v.GetFullWireCount(), -1);
  // A real wire is needed here: a null one is refused whatever the count, as checked above, and
  // would not show that the closed count is the reason.
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  EXPECT_EQ(CodeOf([&] { v.AddInsideWire(wire); }), kAbort);
  v.ResetFullWireCount();  // closing again is allowed
  EXPECT_EQ(v.GetFullWireCount(), -1);
}

TEST_F(KyrSubdVolumeTest, LinkTwinVolume_IsMutualAndReplacesFormerPartners) {
  KyrSubdVolume a, b, c;
  a.LinkTwinVolume(&b);
  EXPECT_EQ(a.GetConfusedVolume(), &b);
  EXPECT_EQ(b.GetConfusedVolume(), &a);
  EXPECT_EQ(a.RetrieveConfusedOccurence(), &b);
  // The link is asked from c's side while a is still tied to b. Both ends of the new pair are set,
  // and b, the partner a had before, must be cleared or it would go on naming a volume that no
  // longer names it.
  c.LinkTwinVolume(&a);
  EXPECT_EQ(c.GetConfusedVolume(), &a);
  EXPECT_EQ(a.GetConfusedVolume(), &c);
  EXPECT_EQ(b.GetConfusedVolume(), nullptr);

  // A volume marked as collected is refused as a twin, so no live volume gets linked to one on its
  // way out. The mark is put back afterwards because b is a local that was not really collected.
  b.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { a.LinkTwinVolume(&b); }), kAbort);
  b.SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

// Calling it on one side is enough: the partner is reached through the link and cleared too, so it
// keeps no pointer to the isolated volume.
TEST_F(KyrSubdVolumeTest, Isolate_ClearsTheMutualLinkOnBothSides) {
  KyrSubdVolume a, b, alone;
  a.LinkTwinVolume(&b);
  a.Isolate();
  EXPECT_EQ(a.GetConfusedVolume(), nullptr);
  EXPECT_EQ(b.GetConfusedVolume(), nullptr);
  alone.Isolate();  // nothing to clear
  EXPECT_EQ(alone.GetConfusedVolume(), nullptr);
}

TEST_F(KyrSubdVolumeTest, Dump_FullFormWritesDomainsAndConfusedVolume) {
  KyrSubdVolume v, twin;
  v.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find(" SubdVolume" + Addr(&v)), std::string::npos);
  // Compared byte for byte, blanks and French words included. Matching the end of the text leaves
  // the lines between the title and these three free to change.
  const std::string tail =
      "  _LowerDimContents     :  AUCUNE\n"
      "  _VolumeDomains        :  AUCUN\n"
      "  _ConfusedVolume       :  (NULL)\n";
  // Must stop the test when the text is too short: the unsigned subtraction below would wrap round
  // and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  KyrOrxOutput::GetOut().ClearText();
  v.LinkTwinVolume(&twin);
  v.SubdDumpDebug(KyrSubdBooleanFalse);
  EXPECT_NE(
      KyrOrxOutput::GetOut().GetText().find("  _ConfusedVolume       :  VOL" + Addr(&twin) + "\n"),
      std::string::npos);

  // The short form is the name and the address alone, without a line end, so the whole text can be
  // compared.
  KyrOrxOutput::GetOut().ClearText();
  v.SubdDumpDebug(KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "VOL" + Addr(&v));
}

// Calls that must reach a shell fail on an empty domain list, while the counts and the activity
// question have a natural answer, zero or false. RetrieveFirstIS differs from its neighbours by
// reporting a broken link.
TEST_F(KyrSubdVolumeTest, NoDomain_DestroyVisuAndFlattenThrowWhileCountsAreZero) {
  KyrSubdVolume v;
  EXPECT_EQ(CodeOf([&] { v.Destroy(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.Visu(1, 2, 3); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.Flatten(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.ToggleSelection(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.RetrieveSelection(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.RetrieveFirstIS(); }), kBrokenLink);
  EXPECT_EQ(v.GetNbFaces(), 0);
  EXPECT_EQ(v.GetNbComponentShells(), 0);
  EXPECT_EQ(v.HasActiveContents(1), KyrSubdBooleanFalse);
  // This lookup answers null instead of throwing, so callers can use it to test whether a
  // composite volume exists.
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(&v), nullptr);
  KyrSubdArrayOccurenceP results(0);
  EXPECT_EQ(CodeOf([&] { v.CleanCompatibleResults(results, KyrSubdBooleanUnset); }), kAbort);
  KyrOrxOutput::GetOut().ClearText();
  v.SubdDumpDebug(KyrSubdBooleanFalse);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("  _VolumeDomains        :  AUCUN\n"),
            std::string::npos);
}

TEST_F(KyrSubdVolumeTest, AddInsideVertex_IsRefusedWhereTheModelDoesNotAuthoriseIt) {
  KyrSubdVolume v;
  KyrVqVertexInVolume* vertex =
      KyrTestModel::Make(factory_, &KyrVqVertexInVolume::CreationOrx)->CastToVertexInVolume();
  // Without a forced level for "Authorize_FullVerticesInVol_InModel" no level reaches it.
  EXPECT_EQ(CodeOf([&] { v.AddInsideVertex(vertex); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.AddInsideVertex(nullptr); }), kAbort);
  // Neither refusal left an entry behind in the domain list.
  EXPECT_EQ(v.GetDomains()->Size(), 0);
}

// Two volumes produce no result and no error. The other volume must still be given, even though
// nothing is computed from it.
TEST_F(KyrSubdVolumeTest, IntersectGeometry_OnlyChecksItsArguments) {
  KyrSubdVolume v, other;
  KyrSubdArrayOccurenceP results(0);
  EXPECT_NO_THROW(v.IntersectGeometry(&other, results));
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(CodeOf([&] { v.IntersectGeometry(nullptr, results); }), kAbort);
}

TEST_F(KyrSubdVolumeTest, LightIsolate_ClearsTheMutualLinkOnBothSides) {
  KyrSubdVolume a, b;
  a.LinkTwinVolume(&b);
  a.LightIsolate();
  EXPECT_EQ(a.GetConfusedVolume(), nullptr);
  EXPECT_EQ(b.GetConfusedVolume(), nullptr);
}

TEST_F(KyrSubdVolumeTest, DumpTree_HeaderCountsTheDomains) {
  KyrSubdVolume v;
  KyrOrxOutput::GetOut().ClearText();
  v.DumpTree(">", 1);
  // Addr does not fit here because the tree header writes the address without parentheses. The
  // line takes at most 17 + 16 + 11 characters and a terminator, 45 in all, well within the
  // buffer.
  char expected[96];
  std::snprintf(expected, sizeof expected, " >  SubdVolume 0x%" PRIxPTR " NbShell=0\n",
                reinterpret_cast<uintptr_t>(&v));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), expected);
}

// The composites reached through the volume's first shell: the selection toggle needs the
// composite volume, the destruction takes the composite volume and every composite shell away.
TEST_F(KyrSubdVolumeTest, Composites_ToggleNeedsTheCompositeVolumeAndDestructionRemovesAll) {
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(10);
  ASSERT_NE(shell, nullptr);
  KyrSubdVolume v;
  // Goes straight to the domain list instead of AddOuterShell. A negative return would mean that
  // the shell was not added.
  ASSERT_GE(v.GetDomains()->Add(shell, KyrLocationOuter, 0), 0);
  EXPECT_EQ(CodeOf([&] { v.ToggleSelection(); }), kAbort) << "no composite shell";
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  // The lookup goes from the first shell to its composite shell and then to the composite volume.
  // The first step now exists but the second does not, so the answer is still null.
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(&v), nullptr);
  EXPECT_EQ(CodeOf([&] { v.ToggleSelection(); }), kAbort) << "no composite volume";
  auto* volume = new KyrSubdCompositeVolume();
  volume->SetOuterShell(composite, KyrSubdBooleanTrue);
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(&v), volume);
  // Clears the record so that the check below covers the toggle and the destruction alone.
  ForgetOwedMembersMet();
  v.ToggleSelection();  // a composite shell without components has nothing to toggle
  // Deletes both objects made with new above, so `composite` and `volume` dangle from here on. The
  // checks that follow go through the shell and the volume `v` instead.
  v.DestroyComposites(KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(shell->GetComposite(), nullptr) << "dissolved and deleted";
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(&v), nullptr);
  v.DestroyComposites(KyrSubdBooleanFalse);  // nothing left: nothing happens
}

// The side-1 clean builds the composite volume from the shells' composite shells: the outer one
// as its outer shell, inner and full ones as inner shells, each with its shell's orientation; a
// shell without composite shell, or at another location, is refused without leaving a volume.
TEST_F(KyrSubdVolumeTest, CleanCompatibleResults_SideOneBuildsTheCompositeVolume) {
  KyrTestBrep brep(factory_);
  KyrSubdVolume v;
  KyrVqShell* outer = brep.Body()->CreateShellInContainer(10);
  KyrVqShell* inner = brep.Body()->CreateShellInContainer(10);
  KyrVqShell* full = brep.Body()->CreateShellInContainer(10);
  ASSERT_GE(v.AddOuterShell(outer, 1), 0);
  ASSERT_GE(v.AddInnerShell(inner, -1), 0);
  ASSERT_GE(v.AddInsideShell(full), 0);
  KyrSubdCompositeShell* composites[3];
  KyrVqShell* shells[3] = {outer, inner, full};
  // Stops at 2 on purpose: the full shell stays without composite shell for the refusal below, and
  // composites[2] is not read until it is set.
  for (int i = 0; i < 2; ++i) {
    composites[i] = new KyrSubdCompositeShell();
    composites[i]->SetShell(shells[i]);
  }
  KyrSubdArrayOccurenceP results(0);
  EXPECT_EQ(CodeOf([&] { v.BuildCompositeVolume(); }), kAbort)
      << "the full shell has no composite shell";
  // The two shells that did have a composite shell were not left tied to a half-built volume, so
  // the build can be tried again once the third is there.
  EXPECT_EQ(composites[0]->GetVolume(), nullptr);
  EXPECT_EQ(composites[1]->GetVolume(), nullptr);
  composites[2] = new KyrSubdCompositeShell();
  composites[2]->SetShell(full);

  ForgetOwedMembersMet();
  v.CleanCompatibleResults(results, KyrSubdBooleanTrue);
  KyrSubdCompositeVolume* built = KyrSubdGetFirstShellLinkedData(&v);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetOuterShell(), composites[0]);
  ASSERT_EQ(built->GetInnerShells().GetCount(), 2);
  // The inner list follows the order of the domains: the inner shell was added before the full
  // one.
  EXPECT_EQ(built->GetInnerShells()[0], composites[1]);
  EXPECT_EQ(built->GetInnerShells()[1], composites[2]);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(composites[i]->GetVolume(), built);
    // The orientation is read back from the shell, where the adding calls put it: 1 for the outer
    // shell and -1 for the inner one.
    EXPECT_EQ(composites[i]->GetOriVsVolume(),
              static_cast<KyrSubdBoolean>(shells[i]->GetOriVsFederator()));
  }
  // Built once: a second clean keeps it.
  v.CleanCompatibleResults(results, KyrSubdBooleanTrue);
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(&v), built);
  EXPECT_TRUE(NoOwedMemberMet());
  v.DestroyComposites(KyrSubdBooleanFalse);
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(&v), nullptr);
}

// Three things are in place when the call succeeds: a running session, a container body in its
// parameters, and the factory. The first two are taken away in turn to show the refusal.
TEST_F(KyrSubdVolumeTest, CreateShellWithComposite_BindsANewShellOfTheSessionBody) {
  KyrTestBrep brep(factory_);
  KyrSubdVolume v;
  EXPECT_EQ(CodeOf([&] { v.CreateShellWithComposite(); }), kAbort) << "outside a session";
  KyrVqShell* made = nullptr;
  SetFactory(&factory_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    EXPECT_EQ(CodeOf([&] { v.CreateShellWithComposite(); }), kAbort) << "no container body";
    parameters->_ContainerBody = brep.Body();
    made = v.CreateShellWithComposite();
    // The body is only lent to the parameters and is withdrawn before the session ends.
    parameters->_ContainerBody = nullptr;
  });
  SetFactory(nullptr);
  ASSERT_NE(made, nullptr);
  KyrSubdCompositeShell* composite = made->GetComposite();
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(composite->GetShell(), made);
  // Unbinds before deleting, so that the shell does not keep a pointer to a deleted composite
  // shell.
  composite->UnsetShell(made);
  delete composite;
}

// The domain list breaks its line after an entry whose position plus one is a multiple of seven
// only when that entry is a shell: a wire at the seventh place breaks nothing, the shell at the
// fourteenth does.
TEST_F(KyrSubdVolumeTest, Dump_BreaksTheDomainLineAfterEverySeventhEntryThatIsAShell) {
  KyrSubdVolume v;
  std::vector<KyrVqShell*> shells;
  for (int i = 0; i < 13; ++i)
    shells.push_back(KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell());
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  v.AddOuterShell(shells[0], 1);
  // Shells 0 to 5 take positions 0 to 5, the wire position 6, and shells 6 to 12 positions 7 to
  // 13. So the wire is the seventh entry (6 + 1) and the last shell the fourteenth (13 + 1).
  for (int i = 1; i < 6; ++i) v.AddInnerShell(shells[i], 1);
  v.AddInsideWire(wire);
  for (int i = 6; i < 13; ++i) v.AddInnerShell(shells[i], 1);
  ASSERT_EQ(v.GetDomains()->Size(), 14);
  ASSERT_EQ((*v.GetDomains())[6], wire);

  std::string expected = "  _VolumeDomains        :  ";
  // Runs over the shells alone, since the wire writes nothing in this line: shell 6 follows shell
  // 5 directly.
  for (int i = 0; i < 13; ++i) {
    // Drops the trailing blank of Addr because the separator brings its own.
    expected += "Shell[" + std::to_string(static_cast<unsigned>(shells[i]->GetTag())) + "]" +
                Addr(shells[i]).substr(0, Addr(shells[i]).size() - 1) + " ; ";
    if (i == 12) expected += "\n";  // the fourteenth entry
  }
  // This line end closes the list. Coming after the break of the fourteenth entry, it leaves an
  // empty line before the confused volume.
  expected += "\n  _ConfusedVolume       :  (NULL)\n";
  KyrOrxOutput::GetOut().ClearText();
  v.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  ASSERT_GE(text.size(), expected.size()) << text;
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

// A volume without domain is active as soon as it holds contents.
TEST_F(KyrSubdVolumeTest, NoDomain_ActiveOnlyWithContents) {
  KyrSubdVolume v;
  EXPECT_EQ(v.HasActiveContents(1), KyrSubdBooleanFalse);
  KyrSubdTest::Occurrence lower("F", 2);
  v.LinkLowerDimContent(&lower, 0);
  EXPECT_EQ(v.HasActiveContents(0), KyrSubdBooleanTrue);
  EXPECT_EQ(v.HasActiveContents(1), KyrSubdBooleanTrue);
  // Removed before the other kind is linked, so that the next check shows contents of the same
  // dimension making the volume active by themselves. Both occurrences are declared after `v` and
  // destroyed before it, so they must be unlinked by then.
  v.UnlinkLowerDimContent(&lower, 0);
  KyrSubdTest::Occurrence iso("V", 3);
  v.LinkIsoDimContent(&iso, 0);
  EXPECT_EQ(v.HasActiveContents(1), KyrSubdBooleanTrue);
  v.UnlinkIsoDimContent(&iso, 0);
  // Both lists are compacted after the unlinking and before the volume is asked again, when it
  // must be inactive as at the start.
  v.CompactLowerDimContents();
  v.CompactIsoDimContents();
  EXPECT_EQ(v.HasActiveContents(1), KyrSubdBooleanFalse);
}
