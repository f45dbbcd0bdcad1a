// The sewing stages of a multi-volume: the analysis of the sewn shells (closed or not), the
// search of what the sewing touched without deciding it, the transfer of untouched volumes and
// shells to the result body, the destruction that spares what is kept, the selection's checks of
// its shells, the compatible sewing's stop at the touch-down and the assignment of skins to the
// volumes they touch.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolumeClassifySupport.h"
#include "KyrSubdMultiVolumeSewingSupport.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrTestModel::SubdCodeOf;

// ---- Analysis of the sewing result ---------------------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, AnalyseSewingResult_TrueWhenAFreeShellIsClosed) {
  // Both shells are bound to a composite once, before the loop, because the rows share them. A
  // shell without a composite is refused, as the next test checks.
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* open = brep_.MakeOpenShell();
  SkinOn(cube.shells[0], KyrSubdPositionKeep);
  SkinOn(open, KyrSubdPositionKeep);
  struct Row {
    const char* what;
    std::vector<KyrVqShell*> shells;
    KyrSubdBoolean closed;
  };
  // One closed shell is enough for a true answer: with the open shell first and the cube's shell
  // second, the open one does not settle the result. An empty list also gives true, so false needs
  // at least one shell and no closed one among them.
  const Row rows[] = {
      {"no free shell", {}, KyrSubdBooleanTrue},
      {"closed", {cube.shells[0]}, KyrSubdBooleanTrue},
      {"open", {open}, KyrSubdBooleanFalse},
      {"open then closed", {open, cube.shells[0]}, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdMultiVolume multiVolume;
    for (KyrVqShell* shell : row.shells) multiVolume.AddShell(shell);
    // Starts at a value that no row expects, so a result that was never written cannot pass for an
    // answer.
    KyrSubdBoolean closed = KyrSubdBooleanUnset;
    // The analysis runs inside the session because the configuration it is given comes from the
    // session's parameters, and InSession releases that configuration once the work is done.
    InSession(0, [&](KyrSubdParameters* parameters) {
      closed =
          multiVolume.AnalyseSewingResult(parameters->_SoftwareConfiguration, KyrSubdBooleanTrue);
    });
    EXPECT_EQ(closed, row.closed);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeSewingTest, AnalyseSewingResult_RefusesAShellWithoutComposite) {
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(brep_.MakeOpenShell());
  // The shell comes straight from the brep, without SkinOn, so it has no composite. The null
  // configuration plays no part in the expected code, which is the same for the null shell below.
  EXPECT_EQ(CodeOf([&] { multiVolume.AnalyseSewingResult(nullptr, KyrSubdBooleanFalse); }),
            0x2000du);
  // The list is emptied first so that the null shell stands alone. Otherwise the shell without
  // composite would still be met first and raise the same code, and the null case would go
  // untested.
  multiVolume.GetShells().Reset();
  multiVolume.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.AnalyseSewingResult(nullptr, KyrSubdBooleanFalse); }),
            0x2000du);
}

// ---- Touched but not sewn ------------------------------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, RetriveTouchedNonSewn_ListsShellsWithOneUndecidedSkin) {
  struct Row {
    const char* what;
    KyrSubdPosition action;
    int components;
    bool frozen, composite;
    bool listed;
  };
  // The first row is the one case that is listed: undecided action, one component, not frozen,
  // bound to a composite. Each later row changes exactly one of these, so a failing row points at
  // the condition that broke.
  const Row rows[] = {
      {"undecided", KyrSubdPositionUnknown, 1, false, true, true},
      {"kept", KyrSubdPositionKeep, 1, false, true, false},
      {"removed", KyrSubdPositionRemove, 1, false, true, false},
      {"frozen", KyrSubdPositionUnknown, 1, true, true, false},
      {"two components", KyrSubdPositionUnknown, 2, false, true, false},
      {"no composite", KyrSubdPositionUnknown, 1, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row takes a new shell, since the composite binding and the frozen bit set below stay in
    // place until TearDown.
    KyrVqShell* shell = brep_.MakeOpenShell();
    // With two components the skin still holds only the first one; SkinOn leaves the second empty.
    // The mere presence of that second component keeps the shell off the list.
    if (row.composite) SkinOn(shell, row.action, row.components);
    if (row.frozen) Freeze(shell);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(shell);
    KyrSubdArrayVolumeP volumes;
    KyrSubdArrayVqShellP shells;
    multiVolume.RetriveTouchedNonSewn(&volumes, &shells);
    EXPECT_EQ(shells.GetCount(), row.listed ? 1 : 0);
    // The shell was added as a free shell, so it may only be reported through the shell array,
    // never as a volume.
    EXPECT_EQ(volumes.GetCount(), 0);
    multiVolume.RetriveTouchedNonSewn(nullptr, nullptr);  // no arrays: nothing to fill
  }
}

TEST_F(KyrSubdMultiVolumeSewingTest, RetriveTouchedNonSewn_ListsVolumesWhoseShellsAllAreUndecided) {
  struct Row {
    const char* what;
    KyrSubdPosition action;
    bool frozen;
    bool listed;
  };
  const Row rows[] = {
      {"undecided", KyrSubdPositionUnknown, false, true},
      {"kept", KyrSubdPositionKeep, false, false},
      {"frozen model volume", KyrSubdPositionUnknown, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    SkinOn(cube.shells[0], row.action);
    // The bit goes on the model volume and not on its shell. The shell stays undecided as in the
    // first row, so the volume's own frozen state is what keeps it off the list.
    if (row.frozen) Freeze(cube.volumes[0]);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddVolume(cube.volumes[0]->GetSubdVolume());
    KyrSubdArrayVolumeP volumes;
    KyrSubdArrayVqShellP shells;
    multiVolume.RetriveTouchedNonSewn(&volumes, &shells);
    EXPECT_EQ(volumes.GetCount(), row.listed ? 1 : 0);
    // The cube's shell is undecided, but it belongs to a volume. It is not reported as a free
    // shell, even in the row where its volume is listed.
    EXPECT_EQ(shells.GetCount(), 0);
  }
  // A volume whose shells are all undecided but which also holds a wire is not reported: every
  // located domain counts.
  {
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    SkinOn(cube.shells[0], KyrSubdPositionUnknown);
    KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
    // The cube and the action are those of the row "undecided" above, which is listed. The wire is
    // the only difference, so it alone turns the count from 1 to 0.
    volume->AddInsideWire(brep.MakeWire());
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddVolume(volume);
    KyrSubdArrayVolumeP volumes;
    multiVolume.RetriveTouchedNonSewn(&volumes, nullptr);
    EXPECT_EQ(volumes.GetCount(), 0);
  }
  // A null volume is refused.
  KyrSubdMultiVolume broken;
  broken.AddVolume(nullptr);
  // The refusal comes even though no arrays are passed, so null arrays do not spare the volumes
  // from being checked.
  EXPECT_EQ(CodeOf([&] { broken.RetriveTouchedNonSewn(nullptr, nullptr); }), 0x2000du);
}

// ---- Transfer of what the sewing did not rebuild -------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, TransferNonTouched_FrozenVolumesAndTouchedPartsFromTheLevel) {
  // The rows stand on both sides of this level, at from - 1 and at from, so a limit moved by one
  // in either direction makes a row fail.
  const int from = KyrOrxVersionLevel_MultiVolume_TouchedNonSew;
  struct Row {
    const char* what;
    int level;
    bool frozen;
    int domains;  // of the result: the frozen volume, then the touched volume and shell
  };
  // The count is the sum of two independent parts. The multi-volume's own volume gives 1 when
  // frozen and 0 otherwise; the touched volume and shell give 2 from the level on and 0 below it.
  // Frozen at the level is therefore 1 + 2 = 3, and not frozen at the level is 0 + 2 = 2.
  const Row rows[] = {
      {"frozen, below the level", from - 1, true, 1},
      {"not frozen, below the level", from - 1, false, 0},
      {"frozen, at the level", from, true, 3},
      {"not frozen, at the level", from, false, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    // The touched volume and shell live in a body of their own and are not added to the
    // multi-volume. They can reach the result only through the two arrays.
    KyrTestBrep touchedBrep(factory_);
    KyrTestBrep::Solid touched = touchedBrep.MakeClosedCube();
    KyrVqShell* shell = touchedBrep.MakeOpenShell();
    if (row.frozen) Freeze(cube.volumes[0]);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddVolume(cube.volumes[0]->GetSubdVolume());
    KyrTestBrep resultBrep(factory_);
    KyrVqBody* result = resultBrep.Body();
    // The count is taken before the transfer and subtracted afterwards, so domains the result body
    // may already hold do not disturb the comparison.
    const int before = result->GetNbDomains();
    KyrSubdArrayVolumeP volumes;
    volumes.Add(touched.volumes[0]->GetSubdVolume());
    KyrSubdArrayVqShellP shells;
    shells.Add(shell);
    // The row's level is set in the configuration of this session, so the transfer has to run
    // inside it for the level to have its effect.
    InSession(row.level, [&](KyrSubdParameters*) {
      multiVolume.TransferNonTouched(result, &volumes, &shells);
    });
    EXPECT_EQ(result->GetNbDomains() - before, row.domains);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeSewingTest, TransferNonTouched_RefusesMissingResultOrSession) {
  KyrSubdMultiVolume multiVolume;
  EXPECT_EQ(CodeOf([&] { multiVolume.TransferNonTouched(nullptr, nullptr, nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { multiVolume.TransferNonTouched(brep_.Body(), nullptr, nullptr); }),
            0x2000du);  // no session
}

// ---- Destruction after the sewing ----------------------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, DestroyForSew_SparesKeptAndFrozenShells) {
  struct Row {
    const char* what;
    bool frozen, listed;
    bool isolated;
  };
  const Row rows[] = {
      {"plain", false, false, true},
      {"frozen", true, false, false},
      {"kept", false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrVqShell* shell = brep_.MakeOpenShell();
    // The number of faces is read before the destruction, which may empty the shell. It must not
    // be 0, or a spared shell and an emptied one would look the same below.
    const int faces = shell->GetNbFaces();
    ASSERT_GT(faces, 0);
    if (row.frozen) Freeze(shell);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(shell);
    KyrSubdArrayVqShellP kept;
    if (row.listed) kept.Add(shell);
    KyrSubdArrayVolumeP noVolumes;
    multiVolume.DestroyForSew(&noVolumes, &kept);
    EXPECT_EQ(shell->GetNbFaces(), row.isolated ? 0 : faces);
    // An emptied shell stays in the multi-volume's list: the destruction takes its faces and
    // leaves the entry, so the count is 1 in every row.
    EXPECT_EQ(multiVolume.GetShells().GetCount(), 1);
  }
  KyrSubdMultiVolume broken;
  broken.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { broken.DestroyForSew(nullptr, nullptr); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeSewingTest, DestroyForSew_CollectsModifiableVolumesThatAreNotKept) {
  struct Row {
    const char* what;
    bool frozen, listed;
    bool collected;
  };
  const Row rows[] = {
      {"plain", false, false, true},
      {"frozen", true, false, false},
      {"kept", false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    // The frozen bit is set on the model volume, while the multi-volume holds the subdivision
    // volume taken from it. The row shows that the destruction looks through to the model volume's
    // state.
    if (row.frozen) Freeze(cube.volumes[0]);
    KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddVolume(volume);
    KyrSubdArrayVolumeP kept;
    if (row.listed) kept.Add(volume);
    bool collected = false;
    InSession(0, [&](KyrSubdParameters*) {
      multiVolume.DestroyForSew(&kept, nullptr);
      // This is read before the work ends. The session's collector keeps a collected volume,
      // marked as no longer live, only until then, so the pointer must not be asked after
      // InSession returns.
      collected = !KyrSubdOccurence::IsLive(volume);
    });
    EXPECT_EQ(collected, row.collected);
    // As with the shells, the entry stays in the list even when its volume was collected, so after
    // the destruction the list may hold volumes that are no longer live.
    EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 1);
  }
}

// ---- Selection of the sewn shells ----------------------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, SelectSewing_RefusesShellsThatAreNoSewingShells) {
  // The two shells fail in different ways: the first has no composite at all, the second has one
  // with two components. Both are refused with the same code.
  KyrVqShell* bare = brep_.MakeOpenShell();
  KyrVqShell* twoComponents = brep_.MakeOpenShell();
  SkinOn(twoComponents, KyrSubdPositionUnknown, 2);
  for (KyrVqShell* shell : {bare, twoComponents}) {
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(shell);
    unsigned code = 0;
    InSession(0, [&](KyrSubdParameters*) {
      // The error is caught inside the work. If it left the lambda, InSession would skip the lines
      // that reset the collector pointer and release the configuration.
      code = CodeOf([&] { multiVolume.SelectSewing(KyrSubdBooleanTrue); });
    });
    EXPECT_EQ(code, 0x2000du);
  }
  // Outside a session there are no parameters to record the sewn shell.
  KyrSubdMultiVolume empty;
  // The multi-volume has no shells, so no shell can be the cause of this refusal.
  EXPECT_EQ(CodeOf([&] { empty.SelectSewing(KyrSubdBooleanTrue); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeSewingTest, SelectSewing_AFrozenShellCannotBeInvertedOnSideFalse) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  // One undecided component is what the shell checks of the previous test ask for, so the shell
  // gets past them and the frozen bit set next is what stops the selection.
  SkinOn(shell, KyrSubdPositionUnknown);
  Freeze(shell);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(shell);
  std::string message;
  InSession(0, [&](KyrSubdParameters*) {
    // OperatorErrorOf catches only KyrTopOpInError and gives back its message id. It returns an
    // empty string when nothing is raised, so a selection that went through would fail the
    // comparison.
    message = OperatorErrorOf([&] { multiVolume.SelectSewing(KyrSubdBooleanFalse); });
  });
  EXPECT_EQ(message, "TopOpInSewSkinBoundaryNoLaid_ERR_6451");
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 1);
}

// ---- Compatible sewing ---------------------------------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, CompatibleSewing_NeedsALiveSkin) {
  KyrSubdMultiVolume body;
  EXPECT_EQ(CodeOf([&] { body.CompatibleSewing(nullptr, KyrSubdBooleanFalse, -1, nullptr, 1); }),
            0x2000du);
}

// The touch-down of the compatible sewing: a skin apart from the body cannot be laid down; a skin
// across the body has its free edges laid down on the body's shells, is touched with them, and
// goes through the reports (the faces it cut are coupled), the check of the lay-down, the
// disconnections of both and the check of its scar. The session is the sewing's: it couples
// with the intersection vertices' criterion.
TEST_F(KyrSubdMultiVolumeSewingTest, CompatibleSewing_LaysTheSkinDownOnlyWhereItMeetsTheBody) {
  struct Row {
    const char* what;
    double x;  // of the square skin, in the plane x = constant
    unsigned subdCode;
    const char* error;
  };
  // The cube spans 0 to 1 in x, so the plane x = 0.5 cuts through it and x = 5 lies well outside.
  // Only the plane changes between the rows.
  const Row rows[] = {
      {"across the cube", 0.5, 0u, ""},
      {"apart from the cube", 5, 0u, "TopObInBoolNoLayDown_ERR_4509"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep trimming(factory_), skinBrep(factory_);
    trimming.MakeClosedCube();
    // The corners are given along y and z from the point (x, 0, 0). In the first row the corner
    // (1, 1) lands on (0.5, 1, 1), so the four sides of the square lie on the cube's faces y = 0,
    // y = 1, z = 0 and z = 1.
    KyrVqFace* face = skinBrep.MakeFace(KyrMathPoint(row.x, 0, 0), KyrMathVector(0, 1, 0),
                                        KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    // The face goes into a shell and the shell into the body before the session starts, because
    // FillWithBody takes the skin from this body.
    KyrVqShell* shell = skinBrep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skinBrep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    std::string error;
    unsigned code = 0;
    // Cleared beforehand so that the check at the end of the row sees a mark left by this sewing
    // and not an earlier one.
    shell->SetTouched(false);
    InSession(0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationSewing;
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
      parameters->_ContainerBody = skinBrep.Body();
      auto* body = new KyrSubdMultiVolume();
      auto* skin = new KyrSubdMultiVolume();
      body->FillWithBody(trimming.Body());
      skin->FillWithBody(skinBrep.Body());
      auto sew = [&] { body->CompatibleSewing(skin, KyrSubdBooleanFalse, -1, nullptr, 1); };
      if (row.subdCode)
        code = SubdCodeOf(sew);
      else
        error = OperatorErrorOf(sew);
      // As the sewing's operator ends: the composites go first, with the skins they hold.
      body->DestroyComposites(KyrSubdBooleanFalse);
      skin->DestroyComposites(KyrSubdBooleanTrue);
      body->Destroy();
      skin->Destroy();
      // Both multi-volumes were made with new and nothing here deletes them. This call takes them
      // over, so neither may be used after it.
      KyrSubdOccurence* gone = body;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      gone = skin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(code, row.subdCode);
    EXPECT_EQ(error, row.error);
    EXPECT_TRUE(NoOwedMemberMet());
    // A skin laid down on the body is touched.
    EXPECT_EQ(shell->IsTouched(), *row.error == '\0');
  }
}

// ---- Assignment of skins to volumes --------------------------------------------------------

TEST_F(KyrSubdMultiVolumeSewingTest, AssignToVolumes_ASkinTouchingTwoVolumesMergesThem) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  ASSERT_EQ(cubes.volumes.size(), 2u);
  KyrSubdVolume* first = cubes.volumes[0]->GetSubdVolume();
  KyrSubdVolume* second = cubes.volumes[1]->GetSubdVolume();
  // The skin's scar runs along an edge of the shared face x = 1, which both shells use.
  KyrVqFace* shared = cubes.faces[5];
  KyrVqEdge* edge = KyrSubdSkinTest::Shared(shared, cubes.faces[0]);
  ASSERT_NE(edge, nullptr);
  KyrSubdIntersectionSkin& skin = skins_.emplace_back();
  // The skin is given a scar of one edge and nothing else, neither component nor composite. That
  // edge alone leads the assignment to both volumes.
  skin.SetScarEdgeCurve(KyrSubdSkinTest::CurveOf(cubes.faces[0], edge), 1);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(first);
  multiVolume.AddVolume(second);
  KyrSubdArrayIntersectionSkinP skins;
  skins.Add(&skin);
  InSession(0, [&](KyrSubdParameters*) {
    multiVolume.AssignToVolumes(skins);
    // The volume merged away goes to the collector. It is checked inside the session, while the
    // collector still holds it.
    EXPECT_FALSE(KyrSubdOccurence::IsLive(second));
  });
  ASSERT_EQ(multiVolume.GetVolumes().GetCount(), 1);
  // The volume that was added first is the one that survives and takes over the other's content.
  EXPECT_EQ(multiVolume.GetVolumes()[0], first);
  int shells = 0;
  KyrVqLocatedDomains* domains = first->GetDomains();
  // The list of domains and its entries may be null, so both are tested. Only shells are counted:
  // one from each cube, which makes 2 after the merge.
  for (int i = 0; domains && i < domains->Size(); ++i)
    if ((*domains)[i] && (*domains)[i]->CastToShell()) ++shells;
  EXPECT_EQ(shells, 2);
  ASSERT_NE(first->GetLowerDimContents(), nullptr);
  // Find gives an index, so 0 is a valid hit and a negative value means that the skin is not
  // there.
  EXPECT_GE(first->GetLowerDimContents()->Find(&skin), 0);
  // The skin belongs to the fixture's deque, which is destroyed before brep_ and factory_. The
  // link is removed here so that the volume does not keep a pointer to a skin that is gone.
  first->UnlinkLowerDimContent(&skin, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeSewingTest, AssignToVolumes_ASkinTouchingNoVolumeIsRefused) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(cube.volumes[0]->GetSubdVolume());
  // The skin gets no scar edge, so nothing connects it to the cube's volume although that volume
  // is in the list.
  KyrSubdIntersectionSkin& skin = skins_.emplace_back();
  KyrSubdArrayIntersectionSkinP skins;
  skins.Add(&skin);
  EXPECT_EQ(CodeOf([&] { multiVolume.AssignToVolumes(skins); }), 0x2000du);
  // Emptied so that the null skin is alone in the array; the skin without scar would otherwise
  // raise the same code first.
  skins.Reset();
  skins.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.AssignToVolumes(skins); }), 0x2000du);
}

}  // namespace
