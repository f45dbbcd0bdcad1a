// The intersection skin: serial numbers, dumps, small members, the container protocol and the
// bookkeeping of its faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdPrinters.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Checks an intersection skin by itself: its serial number, the text of its dumps, its small state
// members, the container rules and the links to its faces. The fixture redirects standard output
// to strings, so a test dumps a skin and compares what Written returns, which also empties the
// buffer for the next dump. Serial numbers come from a counter shared by the skins, so tests that
// expect exact numbers reset it first. Tests that add real faces clear the faces' back links at
// the end, because the skin is destroyed before the model that holds them.
class KyrSubdIntersectionSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    // Undone for each test, so the redirection does not carry over into tests of other fixtures.
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// What the trace output received since the last call.
  static std::string Written() {
    // The text is copied before the buffer is cleared. A call whose result is ignored serves to
    // drop earlier output, so that the next comparison sees a single dump.
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::GetOut().ClearText();
    return text;
  }
  /// The engine face of `face`.
  static KyrSubdBoundingFace* EngineFace(KyrVqFace* face) { return face->GetSubdFace(); }

  KyrGeoFactory factory_;
};

TEST_F(KyrSubdIntersectionSkinTest, Serials_StartAtZeroAfterResetCounter) {
  KyrSubdIntersectionSkin::ResetCounter();
  KyrSubdIntersectionSkin first;
  KyrSubdIntersectionSkin second;
  EXPECT_EQ(first.GetNumber(), 0);
  EXPECT_EQ(second.GetNumber(), 1);
  // Resetting while two skins are alive hands out 0 a second time: a number is unique between two
  // resets, not over the life of the program. The skin made with new draws on the same counter as
  // the local ones.
  KyrSubdIntersectionSkin::ResetCounter();
  KyrSubdIntersectionSkin* pooled = new KyrSubdIntersectionSkin();
  EXPECT_EQ(pooled->GetNumber(), 0);
  delete pooled;
}

TEST_F(KyrSubdIntersectionSkinTest, SummaryDump_OfANewSkinIsUnset) {
  KyrSubdIntersectionSkin::ResetCounter();
  KyrSubdIntersectionSkin skin;
  Written();
  skin.Dump();
  // Compared as a whole, so a change in spacing, order or wording fails here. The {0} is the
  // serial number, which is why the counter is reset first.
  EXPECT_EQ(Written(),
            "        KyrSubdIntersectionSkin : {0}\n"
            "           NbFaces     = 0\n"
            "           NbScarEdges = 0\n"
            "           NbSharings  = 0\n"
            "           Position = KyrSubdPositionUnset\n"
            "           Action = KyrSubdPositionUnset\n");
  skin.SetPosition(KyrSubdPositionKeepBoundary);
  // 0 is not the code of a named position, so the dump must fall back to the text Problem instead
  // of failing.
  skin.SetAction(static_cast<KyrSubdPosition>(0));
  skin.Dump();
  const std::string text = Written();
  EXPECT_NE(text.find("Position = KyrSubdPositionKeepBoundary\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Action = Problem\n"), std::string::npos) << text;
  // The engine's short printer has no text for the keep-boundary action.
  KyrSubdDumpPosition(KyrSubdPositionKeepBoundary);
  // An exact match works because the call to Written above already emptied the buffer of the
  // second dump.
  EXPECT_EQ(Written(), "?????");
}

// The names of the position and action codes.
struct NameRow {
  // A plain int, so that codes outside the enumeration can be tried too.
  int code;
  const char* name;
};
void PrintTo(const NameRow& row, std::ostream* os) { *os << row.code; }

class KyrSubdSkinPositionNameTest : public ::testing::TestWithParam<NameRow> {};

TEST_P(KyrSubdSkinPositionNameTest, PositionName_OneTableOfCodes) {
  EXPECT_STREQ(KyrSubdIntersectionSkin::PositionName(GetParam().code), GetParam().name);
}

// The last rows take the gap at 0 and the first codes past either end, -2 and 11, all of which
// read Problem. The test names use the row index because a name built from a negative code would
// contain a minus sign, which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(
    Codes, KyrSubdSkinPositionNameTest,
    ::testing::Values(NameRow{-1, "KyrSubdPositionOut"}, NameRow{1, "KyrSubdPositionIn"},
                      NameRow{2, "KyrSubdPositionUnknown"}, NameRow{3, "KyrSubdPositionBoundary"},
                      NameRow{4, "KyrSubdPositionUnset"}, NameRow{5, "KyrSubdPositionError"},
                      NameRow{6, "KyrSubdPositionIncompatible"},
                      NameRow{7, "KyrSubdPositionGeomBoundary"}, NameRow{8, "KyrSubdPositionKeep"},
                      NameRow{9, "KyrSubdPositionRemove"},
                      NameRow{10, "KyrSubdPositionKeepBoundary"}, NameRow{0, "Problem"},
                      NameRow{11, "Problem"}, NameRow{-2, "Problem"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(KyrSubdIntersectionSkinTest, FieldDump_OfANewSkin) {
  KyrSubdIntersectionSkin::ResetCounter();
  KyrSubdIntersectionSkin skin;
  Written();
  skin.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = Written();
  // Each line is looked up separately, so this fixes the label, spacing and starting value of
  // these fields but not their order, nor that there are no others. AUCUNE is the text for an
  // empty list.
  for (const char* line :
       {"  _Container            =  (NULL)\n", "  _Id                   =  0\n",
        "  _ToSimplify           =  _FALSE_\n", "  _Flattened            =  _FALSE_\n",
        "  _IsManifold           =  _TRUE_\n", "  _HasFreeEdges         =  _FALSE_\n",
        "  _EquivalentFaces       =  (NULL)\n", "  _Duplicate            =  (NULL)\n",
        "  _SharedFaces          :  AUCUNE\n", "  _Scar                 :  AUCUNE\n",
        "  _Sharings             :  AUCUNE\n", "  _AddEdgToSimplify     :  AUCUNE\n",
        "  _PropagPosiVs3DDisco  =  UNSET\n", "  _ToggleValue          =  _TRUE_\n",
        "  _3DBar                =  (NULL)\n", "  _PasseDroit           = _FALSE_\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
}

TEST_F(KyrSubdIntersectionSkinTest, FieldDump_ListsFourElementsALine) {
  KyrTestBrep brep(factory_);
  // Nine faces are needed to fill two lines and start a third, more than the six of one cube.
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrSubdIntersectionSkin skin;
  for (int i = 0; i < 9; ++i) skin.AddBoundingFace(EngineFace(cubes.faces[i]), KyrSubdBooleanTrue);
  Written();
  skin.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = Written();
  // Cuts out the face list up to the next label, so the separators of other fields are not
  // counted. Nine faces at four a line give 4 + 4 + 1, hence three line ends and nine semicolons.
  const std::size_t start = text.find("  _SharedFaces          :  ");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = text.find("  _Scar ", start);
  const std::string list = text.substr(start, end - start);
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;
  EXPECT_EQ(std::count(list.begin(), list.end(), ';'), 9) << list;
  EXPECT_NE(list.find("\n                            "), std::string::npos) << list;
  for (int i = 0; i < 9; ++i) EngineFace(cubes.faces[i])->SetShared(nullptr);
}

TEST_F(KyrSubdIntersectionSkinTest, FieldDump_SharingsByIndexAndAddress) {
  KyrSubdIntersectionSkin skin;
  int slot = 0;  // stands for a component shell: the dump prints its address only
  KyrSubdComponentShell* component = reinterpret_cast<KyrSubdComponentShell*>(&slot);
  skin.GetSharings().Add(component);
  Written();
  skin.SubdDumpDebug(KyrSubdBooleanFalse);
  // The address goes through the same kind of stream conversion as a void pointer, so the expected
  // text does not depend on how the platform prints pointers.
  std::ostringstream expected;
  expected << "  _Sharings             :  CS[0]=" << static_cast<const void*>(component) << " ; \n";
  EXPECT_NE(Written().find(expected.str()), std::string::npos) << expected.str();
  skin.GetSharings().RemoveAllFrom(0);
}

TEST_F(KyrSubdIntersectionSkinTest, Toggle_SwapsTrueAndFalseAndKeepsUnset) {
  KyrSubdIntersectionSkin skin;
  // A new skin starts at true, so the first toggle gives false and the second true again. Unset
  // has no opposite and stays as it is.
  skin.ToggleSelection();
  EXPECT_EQ(skin.GetToggleValue(), KyrSubdBooleanFalse);
  skin.ToggleSelection();
  EXPECT_EQ(skin.GetToggleValue(), KyrSubdBooleanTrue);
  skin.SetToggleValue(KyrSubdBooleanUnset);
  skin.ToggleSelection();
  EXPECT_EQ(skin.GetToggleValue(), KyrSubdBooleanUnset);
}

TEST_F(KyrSubdIntersectionSkinTest, Identity_NameTypeAndCasts) {
  KyrSubdIntersectionSkin skin;
  // The long name has 20 characters and its terminator, so the buffer must hold at least 21.
  char name[32] = "";
  skin.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "IS");
  skin.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdIntersectionSkin");
  // A null buffer is accepted and nothing is written.
  skin.GetName(nullptr, KyrSubdBooleanTrue);
  EXPECT_EQ(skin.GetSubdType(), 3u);
  EXPECT_STREQ(skin.IsA(), "KyrSubdIntersectionSkin");
  EXPECT_EQ(skin.IsIS(), KyrSubdBooleanTrue);
  EXPECT_EQ(skin.CastToIntersectionSkin(), &skin);
  EXPECT_EQ(skin.GetClass(), nullptr);
  EXPECT_EQ(skin.RetrievePositionVs3DDisconnector(), KyrSubdPositionUnset);
  skin.SetPropagPosiVs3DDisco(KyrSubdPositionIn);
  // The position is the one set by propagation, read back through the general accessor; before it
  // is set, the accessor answers unset.
  EXPECT_EQ(skin.RetrievePositionVs3DDisconnector(), KyrSubdPositionIn);
}

TEST_F(KyrSubdIntersectionSkinTest, Duplicate_DeletingOneLeavesTheOtherWithout) {
  KyrSubdIntersectionSkin kept;
  {
    KyrSubdIntersectionSkin gone;
    // Setting the duplicate on one side links both. When the inner skin leaves its scope, the
    // surviving one must lose its pointer, or it would keep the address of a destroyed object.
    kept.SetDuplicate(&gone);
    EXPECT_EQ(gone.GetDuplicate(), &kept);
    EXPECT_EQ(kept.GetDuplicate(), &gone);
  }
  EXPECT_EQ(kept.GetDuplicate(), nullptr);

  KyrSubdIntersectionSkin other;
  kept.SetDuplicate(&other);
  // DeleteFromArrays breaks the pair on both sides while both skins are still alive, so the link
  // does not have to wait for a destructor.
  other.DeleteFromArrays();
  EXPECT_EQ(kept.GetDuplicate(), nullptr);
  EXPECT_EQ(other.GetDuplicate(), nullptr);
}

TEST_F(KyrSubdIntersectionSkinTest, EdgesToSimplify_ModeOneAddsOnceModeMinusOneAppends) {
  KyrSubdIntersectionSkin skin;
  EXPECT_EQ(skin.GetAddEdgToSimplify(), nullptr);
  // The skin's own address serves as a non-null value to store; the list compares and keeps
  // pointers, so no edge curve has to be built.
  KyrSubdEdgeCurve* edge = reinterpret_cast<KyrSubdEdgeCurve*>(&skin);  // never dereferenced
  skin.AddEdgeCurveToSimplify(edge, 1);
  skin.AddEdgeCurveToSimplify(edge, 1);
  ASSERT_NE(skin.GetAddEdgToSimplify(), nullptr);
  // The list is created by the first addition. Mode 1 leaves an edge that is already there alone,
  // so two calls give one entry; mode -1 appends without that check and makes it two.
  EXPECT_EQ(skin.GetAddEdgToSimplify()->GetCount(), 1);
  skin.AddEdgeCurveToSimplify(edge, -1);
  EXPECT_EQ(skin.GetAddEdgToSimplify()->GetCount(), 2);
  // Any mode other than the two above is tried here with 0: it is refused and the list keeps its
  // two entries.
  EXPECT_EQ(SubdCodeOf([&] { skin.AddEdgeCurveToSimplify(edge, 0); }), 0x2000du);
  EXPECT_EQ(skin.GetAddEdgToSimplify()->GetCount(), 2);
  skin.DeleteFromArrays();
  EXPECT_EQ(skin.GetAddEdgToSimplify(), nullptr);
}

TEST_F(KyrSubdIntersectionSkinTest, Container_DimensionsAndChanges) {
  KyrSubdIntersectionSkin skin;
  KyrSubdIntersectionSkin container;
  KyrSubdIntersectionSkin other;
  for (int accepted : {1, -1})
    EXPECT_EQ(SubdCodeOf([&] { skin.SetContainerDimension(accepted); }), 0u);
  for (int refused : {0, 2, 3})
    EXPECT_EQ(SubdCodeOf([&] { skin.SetContainerDimension(refused); }), 0x2000du) << refused;
  // The dimension is checked before anything is stored: after this refusal the skin still has no
  // container.
  EXPECT_EQ(SubdCodeOf([&] { skin.SetContainerAndDimension(&container, 0); }), 0x2000du);
  EXPECT_EQ(skin.GetContainer(), nullptr);
  skin.SetContainerAndDimension(&container, 1);
  EXPECT_EQ(skin.GetContainer(), &container);
  EXPECT_EQ(skin.ReturnContainer(), &container);
  EXPECT_EQ(skin.GetIsoDimContainer(), KyrSubdBooleanFalse);

  // Not held as a content: the change is refused.
  EXPECT_EQ(SubdCodeOf([&] { skin.ChangeContainerOfContent(&container, &other, 1); }), 0x2000du);
  // From here the skin counts as held by its container, which turns the rules round: a plain
  // SetContainer is now refused, and ChangeContainerOfContent becomes the way to move it.
  skin.SetContainedInSomeDimContents();
  EXPECT_EQ(SubdCodeOf([&] { skin.SetContainer(&other); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { skin.ChangeContainerOfContent(&container, &other, 0); }), 0x2000du);
  // The first argument must name the present container, which is still the first one, so this is
  // refused. The calls around it break one condition each: dimension 0 and a null new container.
  EXPECT_EQ(SubdCodeOf([&] { skin.ChangeContainerOfContent(&other, &other, 1); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { skin.ChangeContainerOfContent(&container, nullptr, 1); }), 0x2000du);
  skin.ChangeContainerOfContent(&container, &other, 1);
  EXPECT_EQ(skin.GetContainer(), &other);
  // Clears the container and also the mark of being held as a content, so both have to be set
  // again before another change.
  skin.ResetContainer();
  EXPECT_EQ(skin.GetContainer(), nullptr);
  EXPECT_EQ(skin.IsContainedInSomeDimContents(), 0);
}

// The orientation a face keeps in its skin.
struct OrientationRow {
  // The value handed in and the value the face must hold afterwards, as plain ints so that 7,
  // which is not among the accepted orientations, can be tried: it is stored as 2.
  int given;
  int stored;
};
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.given; }

class KyrSubdSkinAddFaceTest : public KyrSubdIntersectionSkinTest,
                               public ::testing::WithParamInterface<OrientationRow> {};

TEST_P(KyrSubdSkinAddFaceTest, AddBoundingFace_LinksTheFaceWithItsOrientation) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdBoundingFace* face = EngineFace(cube.faces[0]);
  KyrSubdIntersectionSkin skin;
  // The face gets both its back link and its orientation in this one call, so the skin's list and
  // the face agree straight away.
  skin.AddBoundingFace(face, static_cast<KyrSubdBoolean>(GetParam().given));
  ASSERT_EQ(skin.GetSharedFaces().GetCount(), 1);
  EXPECT_EQ(skin.GetSharedFaces()[0], face);
  EXPECT_EQ(face->GetShared(), &skin);
  EXPECT_EQ(face->GetOriVsShared(), GetParam().stored);
  face->SetShared(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orientations, KyrSubdSkinAddFaceTest,
                         ::testing::Values(OrientationRow{1, 1}, OrientationRow{-1, -1},
                                           OrientationRow{0, 0}, OrientationRow{2, 2},
                                           OrientationRow{7, 2}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(KyrSubdIntersectionSkinTest, AddBoundingFace_RefusesANullFace) {
  KyrSubdIntersectionSkin skin;
  EXPECT_EQ(SubdCodeOf([&] { skin.AddBoundingFace(nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  // The refusal comes before the list grows, so no empty slot is left in the skin.
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 0);
}

// Transfer with and without the duplicate flag.
class KyrSubdSkinTransferTest : public KyrSubdIntersectionSkinTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(KyrSubdSkinTransferTest, TransferFaces_MovesOrSharesTheFaces) {
  const int16_t duplicate = static_cast<int16_t>(GetParam());
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdBoundingFace* plain = EngineFace(cube.faces[0]);
  KyrSubdBoundingFace* unset = EngineFace(cube.faces[1]);
  KyrSubdIntersectionSkin source;
  KyrSubdIntersectionSkin target;
  source.AddBoundingFace(plain, KyrSubdBooleanTrue);
  source.AddBoundingFace(unset, KyrSubdBooleanUnset);
  plain->SetOriVsClass(KyrSubdBooleanTrue);

  // The target gets the product of each orientation with the one passed: true with false gives
  // false, while unset stays unset. In both modes the faces point to the target afterwards, and
  // the class orientation set just above is dropped, its stored value reading 2.
  source.TransferFaces(&target, KyrSubdBooleanFalse, duplicate);

  ASSERT_EQ(target.GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(target.GetSharedFaces()[0], plain);
  EXPECT_EQ(plain->GetShared(), &target);
  EXPECT_EQ(unset->GetShared(), &target);
  EXPECT_EQ(plain->GetOriVsShared(), KyrSubdBooleanFalse);
  EXPECT_EQ(unset->GetOriVsShared(), KyrSubdBooleanUnset);
  EXPECT_EQ(plain->GetStoredOriVsClass(), 2);
  if (duplicate) {
    // With the flag the source still lists both faces, although their back links name the target;
    // the duplicate link between the two skins is what ties the lists together. Without it the
    // source ends up empty and no link is made.
    EXPECT_EQ(source.GetSharedFaces().GetCount(), 2);
    EXPECT_EQ(source.GetDuplicate(), &target);
    EXPECT_EQ(target.GetDuplicate(), &source);
  } else {
    EXPECT_EQ(source.GetSharedFaces().GetCount(), 0);
    EXPECT_EQ(source.GetDuplicate(), nullptr);
    EXPECT_EQ(target.GetDuplicate(), nullptr);
  }
  plain->SetShared(nullptr);
  unset->SetShared(nullptr);
}

INSTANTIATE_TEST_SUITE_P(DuplicateFlag, KyrSubdSkinTransferTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "Flag" + std::to_string(info.param); });

TEST_F(KyrSubdIntersectionSkinTest, ReplaceFace_TheNewFaceTakesThePlaceAndTheProduct) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdBoundingFace* first = EngineFace(cube.faces[0]);
  KyrSubdBoundingFace* old = EngineFace(cube.faces[1]);
  KyrSubdBoundingFace* made = EngineFace(cube.faces[2]);
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(first, KyrSubdBooleanTrue);
  skin.AddBoundingFace(old, KyrSubdBooleanFalse);

  // The new face takes index 1, the place of the old one, and its orientation is the old one times
  // the argument: false with false gives true. The old face is fully released, with no skin and an
  // unset orientation.
  EXPECT_EQ(skin.ReplaceFace(old, made, KyrSubdBooleanFalse), KyrSubdBooleanTrue);
  ASSERT_EQ(skin.GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(skin.GetSharedFaces()[1], made);
  EXPECT_EQ(made->GetShared(), &skin);
  EXPECT_EQ(made->GetOriVsShared(), KyrSubdBooleanTrue);
  EXPECT_EQ(old->GetShared(), nullptr);
  EXPECT_EQ(old->GetOriVsShared(), KyrSubdBooleanUnset);

  // A face of the skin can't come in; a face of no skin can't go out.
  EXPECT_EQ(SubdCodeOf([&] { skin.ReplaceFace(made, first, KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { skin.ReplaceFace(old, old, KyrSubdBooleanTrue); }), 0x2000du);

  skin.InvertFacesOrientation();
  EXPECT_EQ(first->GetOriVsShared(), KyrSubdBooleanFalse);
  EXPECT_EQ(made->GetOriVsShared(), KyrSubdBooleanFalse);
  // Inverting twice would normally restore a face, but an unset one has nothing to invert: it
  // stays unset while the other face goes from false back to true.
  first->SetOriVsShared(KyrSubdBooleanUnset);
  skin.InvertFacesOrientation();
  EXPECT_EQ(first->GetOriVsShared(), KyrSubdBooleanUnset);
  EXPECT_EQ(made->GetOriVsShared(), KyrSubdBooleanTrue);
  first->SetShared(nullptr);
  made->SetShared(nullptr);
}

TEST_F(KyrSubdIntersectionSkinTest, LinkFacesToShell_TheShellTakesTheCombinedOrientations) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* other = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(EngineFace(cube.faces[0]), KyrSubdBooleanTrue);
  skin.AddBoundingFace(EngineFace(cube.faces[1]), KyrSubdBooleanFalse);

  // The shell receives the face's orientation in the skin times the argument: true with false
  // gives false, false with false gives true.
  skin.LinkFacesToShell(shell, KyrSubdBooleanFalse);
  KyrSubdArrayBoundingFaceP faces;
  KyrSubdArrayBoolean orientations;
  shell->GetCopyOfFacesAndOri(faces, orientations);
  ASSERT_EQ(faces.GetCount(), 2);
  EXPECT_EQ(faces[0], EngineFace(cube.faces[0]));
  EXPECT_EQ(orientations[0], KyrSubdBooleanFalse);
  EXPECT_EQ(orientations[1], KyrSubdBooleanTrue);

  // The destination comes first and the shell being left second. The orientations are worked out
  // again from the skin, not from the old shell: with true they are true and false, whereas
  // carrying over the old shell's values would give false and true.
  skin.MoveFacesToShell(other, shell, KyrSubdBooleanTrue);
  EXPECT_EQ(shell->GetNbFaces(), 0);
  KyrSubdArrayBoundingFaceP moved;
  KyrSubdArrayBoolean movedOrientations;
  other->GetCopyOfFacesAndOri(moved, movedOrientations);
  ASSERT_EQ(moved.GetCount(), 2);
  EXPECT_EQ(movedOrientations[0], KyrSubdBooleanTrue);
  EXPECT_EQ(movedOrientations[1], KyrSubdBooleanFalse);

  skin.UnlinkFacesFromShell(other);
  EXPECT_EQ(other->GetNbFaces(), 0);
  EXPECT_FALSE(other->HasStateBits(0x10000000));
  // The shell's state word is not the skin's to change.
  skin.LinkFacesToShell(shell, KyrSubdBooleanTrue);
  // Read after the link and before the unlink, so that a difference can come from
  // UnlinkFacesFromShell alone.
  const uint32_t state = shell->GetStateWord();
  skin.UnlinkFacesFromShell(shell);
  EXPECT_EQ(shell->GetNbFaces(), 0);
  EXPECT_EQ(shell->GetStateWord(), state);
  EXPECT_EQ(SubdCodeOf([&] { skin.LinkFacesToShell(nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  for (int i = 0; i < 2; ++i) EngineFace(cube.faces[i])->SetShared(nullptr);
}

TEST_F(KyrSubdIntersectionSkinTest, UnlinkFacesFromShell_GivesBackTheReferencesOfTheLink) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(EngineFace(cube.faces[0]), KyrSubdBooleanTrue);
  // Counted once the face is already in the skin, so that what the skin itself may hold is left
  // out. The link must raise the count and the unlink bring it back to exactly this value;
  // otherwise repeated moves would leak faces or free them too early.
  const unsigned long before = cube.faces[0]->GetRefCount();
  skin.LinkFacesToShell(shell, KyrSubdBooleanTrue);
  EXPECT_GT(cube.faces[0]->GetRefCount(), before);
  skin.UnlinkFacesFromShell(shell);
  EXPECT_EQ(shell->GetNbFaces(), 0);
  EXPECT_EQ(cube.faces[0]->GetRefCount(), before);
  EngineFace(cube.faces[0])->SetShared(nullptr);
}

}  // namespace
