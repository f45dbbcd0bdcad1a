// The skin: identity and pool, its open shell held as federator with a reference, its
// boundaries flagged by the faces' orientations, its clean-up and its dump.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSkin.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

// The internal error code expected when the skin refuses a shell: null for SetShell, null or a
// shell it does not hold for RemoveShell.
constexpr unsigned kAbort = 0x2000d;

std::string Addr(const void* p) {
  char text[32];
  // Going through uintptr_t with PRIxPTR gives lower-case hex with one "0x" on every platform,
  // where %p would vary; the expected dump texts are compared literally.
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return text;
}

// The one-line dump of the engine face of `face`.
std::string ShortDump(KyrVqFace* face) {
  // The text ends in a blank and the sign added in the dump test starts with one, so two blanks
  // stand between the address and the sign.
  return "FS [" + std::to_string(face->GetTag()) + "] (" + Addr(face->GetSubdFace()) + ") ";
}

class KyrSubdSkinTest : public ::testing::Test {
 protected:
  // Declared before brep_, which is built on it: members are constructed in this order and
  // destroyed in the reverse one.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrSubdSkinTest, NewSkin_IsAnUpperDimContainerOfDimensionTwoFromItsPool) {
  // The pool counts are compared with this starting value, so skins that are alive for another
  // reason do not disturb the test.
  const long live = KyrOrxPoolStats::Live("KyrSubdSkin");
  KyrSubdOccurence* skin = new KyrSubdSkin;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdSkin"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdSkin"), 10);
  EXPECT_EQ(skin->GetSubdType(), 0x100001u);
  EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(skin->GetSubdType(),
                                             KyrSubdOccurence::kUpperDimContainerType));
  EXPECT_STREQ(skin->IsA(), "KyrSubdSkin");
  EXPECT_EQ(skin->GetDimension(), 2);
  char name[30] = {};
  skin->GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "SK");
  skin->GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdSkin");
  EXPECT_EQ(static_cast<KyrSubdSkin*>(skin)->GetShell(), nullptr);
  // The live count back at its start shows that the skin was deleted at once, not kept for a later
  // flush; the pointer is dead from here on.
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(skin), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdSkin"), live);
}

TEST_F(KyrSubdSkinTest, SetShell_HoldsAReferenceAndMakesTheSkinTheFederator) {
  KyrSubdSkin skin;
  KyrVqShell* shell = brep_.MakeOpenShell();
  // Taken before the skin touches the shell, so that the later checks measure only the references
  // the skin adds and gives back.
  const unsigned long count = shell->GetRefCount();
  EXPECT_EQ(CodeOf([&] { skin.SetShell(nullptr, 1); }), kAbort);
  skin.SetShell(shell, -1);
  EXPECT_EQ(skin.GetShell(), shell);
  EXPECT_EQ(shell->GetFederator(), &skin);
  EXPECT_EQ(shell->GetOriVsFederator(), -1);
  EXPECT_EQ(shell->GetRefCount(), count + 1);
  // The skin's own shell again only changes the orientation.
  skin.SetShell(shell, 1);
  EXPECT_EQ(shell->GetOriVsFederator(), 1);
  // Still one reference: a second one taken here would remain after the single RemoveShell below,
  // and the last check would fail.
  EXPECT_EQ(shell->GetRefCount(), count + 1);

  KyrVqShell* other = brep_.MakeClosedCube().shells[0];
  // Both refusals must leave the link intact, since the removal that follows still has to find the
  // skin's own shell.
  EXPECT_EQ(CodeOf([&] { skin.RemoveShell(other); }), kAbort);
  EXPECT_EQ(CodeOf([&] { skin.RemoveShell(nullptr); }), kAbort);
  skin.RemoveShell(shell);
  EXPECT_EQ(skin.GetShell(), nullptr);
  EXPECT_EQ(shell->GetFederator(), nullptr);
  // A shell without federator answers 2, which cannot be mistaken for the orientations 1 and -1.
  EXPECT_EQ(shell->GetOriVsFederator(), 2);
  EXPECT_EQ(shell->GetRefCount(), count);
}

TEST_F(KyrSubdSkinTest, GetBoundaries_FacesFlaggedWithTheirOrientationInTheShell) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  // The six faces of this shell are cubes.faces[5] to cubes.faces[10], in that order; the shell
  // uses the first one reversed.
  KyrVqShell* shell = cubes.shells[1];
  KyrSubdSkin skin;
  KyrSubdArrayOccurenceP none(0);
  skin.GetBoundaries(none, 2, KyrSubdBooleanFalse);  // without shell: nothing
  EXPECT_EQ(none.GetCount(), 0);

  skin.SetShell(shell, 1);
  // Dimension -1 must give the same faces and flags as asking for dimension 2.
  for (int dimension : {2, -1}) {
    KyrSubdArrayOccurenceP faces(0);
    KyrSubdArrayBoolean flags(0);
    skin.GetBoundaries(faces, dimension, KyrSubdBooleanFalse, &flags);
    ASSERT_EQ(faces.GetCount(), 6) << dimension;
    ASSERT_EQ(flags.GetCount(), 6);
    EXPECT_EQ(faces[0], cubes.faces[5]->GetSubdFace());
    EXPECT_EQ(flags[0], KyrSubdBooleanFalse);
    for (int i = 1; i < 6; ++i) {
      EXPECT_EQ(faces[i], cubes.faces[5 + i]->GetSubdFace());
      EXPECT_EQ(flags[i], KyrSubdBooleanTrue);
    }
  }
  KyrSubdArrayOccurenceP edges(0);
  skin.GetBoundaries(edges, 1, KyrSubdBooleanFalse);  // no recursion: nothing below the faces
  EXPECT_EQ(edges.GetCount(), 0);
  // Clears the shell's federator, which points to this local skin, before the skin goes out of
  // scope.
  skin.RemoveShell(shell);
}

// Recursing to dimension 0, the skin gives each face's vertices in the shell's face order, each
// flagged with its sign in the face times the face's orientation in the shell: the first face of
// the shell (orientation -1) gives its vertices with their signs reversed, the others as the face
// itself gives them.
TEST_F(KyrSubdSkinTest, GetBoundaries_VerticesFlaggedWithTheirSignTimesTheFaceOrientation) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqShell* shell = cubes.shells[1];
  KyrSubdSkin skin;
  skin.SetShell(shell, 1);
  KyrSubdArrayOccurenceP vertices(0);
  KyrSubdArrayBoolean flags(0);
  skin.GetBoundaries(vertices, 0, KyrSubdBooleanTrue, &flags);
  ASSERT_EQ(flags.GetCount(), vertices.GetCount());

  // Runs on through the skin's list across all faces, so each face's own vertices are compared
  // with the next stretch of that list.
  int at = 0;
  int reversed = 0;
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    KyrSubdFaceSurface* face = cubes.faces[5 + f]->GetSubdFace();
    const int orientation = f == 0 ? -1 : 1;
    KyrSubdArrayOccurenceP own(0);
    KyrSubdArrayBoolean ownFlags(0);
    face->GetBoundaries(own, 0, KyrSubdBooleanTrue, &ownFlags);
    // An empty list would let the comparison below pass without checking anything; the next check
    // keeps the index inside the skin's list.
    ASSERT_GT(own.GetCount(), 0);
    ASSERT_LE(at + own.GetCount(), vertices.GetCount());
    for (int i = 0; i < own.GetCount(); ++i, ++at) {
      EXPECT_EQ(vertices[at], own[i]) << i;
      EXPECT_EQ(vertices[at]->GetDimension(), 0) << i;
      ASSERT_TRUE(ownFlags[i] == KyrSubdBooleanTrue || ownFlags[i] == KyrSubdBooleanFalse) << i;
      // TRUE and FALSE are used as opposite numbers: a vertex flagged TRUE in the first face gives
      // TRUE * -1, hence FALSE, while orientation 1 leaves the flag as it is.
      EXPECT_EQ(flags[at], ownFlags[i] * orientation) << i;
      if (flags[at] != ownFlags[i]) ++reversed;
    }
  }
  EXPECT_EQ(at, vertices.GetCount()) << "only the faces' vertices, no face itself";
  EXPECT_GT(reversed, 0);
  skin.RemoveShell(shell);
}

TEST_F(KyrSubdSkinTest, Dump_FullFormWritesTheOpenShellAndItsFaces) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqShell* shell = cubes.shells[1];
  KyrSubdSkin skin;
  KyrOrxOutput::RedirectStandardToStrings(true);
  skin.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string empty = KyrOrxOutput::GetOut().GetText();
  // The text is copied before it is cleared, so the second dump is searched without anything left
  // from the first.
  KyrOrxOutput::GetOut().ClearText();
  skin.SetShell(shell, 1);
  skin.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string full = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  skin.RemoveShell(shell);

  // A skin stands for no model cell: its title carries no tag.
  EXPECT_NE(empty.find(" SubdSkin (" + Addr(&skin) + ") "), std::string::npos) << empty;
  EXPECT_NE(empty.find("  _OpenShell            :  (NULL)\n"), std::string::npos) << empty;
  // The expected line starts with the shell's tag, then gives each face followed by its
  // orientation sign, here (-) for the reversed first face.
  std::string expected = "  _OpenShell            :  VqShell[" + std::to_string(shell->GetTag()) +
                         "] : " + ShortDump(cubes.faces[5]) + " (-) ; ";
  for (int i = 6; i < 11; ++i) expected += ShortDump(cubes.faces[i]) + " (+) ; ";
  // The line end is part of the search, so a further face after the sixth would make it fail.
  EXPECT_NE(full.find(expected + "\n"), std::string::npos) << full;
}
