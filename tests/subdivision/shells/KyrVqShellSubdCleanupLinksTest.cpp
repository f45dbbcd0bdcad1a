// The shell and the pieces of the 3D decomposition: face linking, export of the faces of a 3D
// bar, used components, a point inside the faces and the order of parameter records.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdFaceFaceSkins.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// The cube's fixture with skins of given positions, bars and composite shells on other shells.
class KyrVqShellSubdLinksTest : public KyrVqShellSubdSkinsFixture {
 protected:
  // The base fixture is set up first. The configuration must exist before the journal, which is
  // built on it, so TearDown lets them go in the opposite order.
  void SetUp() override {
    KyrVqShellSubdSkinsFixture::SetUp();
    SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    // After the base, objects go from the outside in: composites, then bars, then skins, since the
    // first two refer to the skins. Composites are isolated from their shells and components
    // before deletion.
    KyrVqShellSubdSkinsFixture::TearDown();
    for (KyrSubdCompositeShell* composite : composites_) {
      composite->Isolate();
      delete composite;
    }
    // A skin without component shell goes with its last bar: the bars let go of their skins
    // before they are deleted.
    for (KyrSubd3DBar* bar : bars_) bar->Unlink();
    // Deleting in a second loop means every bar is unlinked before the first one goes, including
    // an opposite bar that a test added to the list.
    for (KyrSubd3DBar* bar : bars_) delete bar;
    // The faces belong to the model and not to the skin. Their back pointers to the skin are
    // cleared and the skin's list is emptied before the delete, so that no face is left pointing
    // at a deleted skin.
    for (KyrSubdIntersectionSkin* skin : skins_) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      delete skin;
    }
    delete journal_;
    // The configuration is reference counted: this gives back the reference held since SetUp,
    // hence Release and not delete.
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }
  // Runs `work` in an engine session that uses the fixture's configuration and journal. A test
  // that depends on a version level, an operation type or a report has to make its call through
  // here; the journal outlives the session, so its reports can be read afterwards. No container
  // body is set.
  void InSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_Journal = journal_;
      work(parameters);
    });
  }
  /// A skin on `faces` (each with orientation TRUE) in `position`, deleted after the test.
  KyrSubdIntersectionSkin* NewSkin(std::vector<KyrVqFace*> faces, KyrSubdPosition position) {
    // An empty `faces` is allowed and gives a skin with a position but no face, which is enough
    // for tests that only follow components and bars.
    auto* skin = new KyrSubdIntersectionSkin();
    for (KyrVqFace* face : faces) skin->AddBoundingFace(face->GetSubdFace(), T);
    skin->SetPosition(position);
    skins_.push_back(skin);
    return skin;
  }
  /// A composite bound to `shell`, deleted at the end of the test.
  KyrSubdCompositeShell* Bind(KyrVqShell* shell) {
    // The composite of the fixture's own shell comes from the base class and is not recorded in
    // `composites_`, so the TearDown of this class does not delete it.
    if (shell == shell_) return KyrVqShellSubdSkinsFixture::Bind();
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composites_.push_back(composite);
    return composite;
  }
  // Makes the skin a component of `composite` and returns that component. The composite may also
  // be a local one, but the test must then isolate it itself before it goes out of scope.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin* skin,
                                      KyrSubdCompositeShell* composite) {
    return KyrVqShellSubdSkinsFixture::Share(*skin, composite);
  }
  /// The skin's own bar (recorded with orientation TRUE).
  KyrSubd3DBar* BarOf(KyrSubdIntersectionSkin* skin) {
    // The bar is recorded for TearDown, which unlinks it from its skin before deleting it. The
    // orientation given here is the one GetOriOfFace combines with that of each face.
    auto* bar = new KyrSubd3DBar();
    skin->Set3DBar(bar, T);
    bars_.push_back(bar);
    return bar;
  }
  /// A free-standing face of the body, not in any shell.
  KyrVqFace* LooseSquare() {
    // A unit square from (5, 5, 0) to (6, 6, 0), well away from the cube, so that it shares no
    // edge or vertex with it.
    return brep_.MakeFace(KyrMathPoint(5, 5, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  // Composites made by Bind for shells other than `shell_`.
  std::vector<KyrSubdCompositeShell*> composites_;
  // Holds the bars from BarOf and also opposite bars, which a test has to add by hand.
  std::vector<KyrSubd3DBar*> bars_;
  std::vector<KyrSubdIntersectionSkin*> skins_;
};

// ---- LinkSubdFace ------------------------------------------------------------------------

TEST_F(KyrVqShellSubdLinksTest, LinkSubdFace_LinksAFaceWithSeveralBoundaryEdges) {
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(10);
  KyrVqFace* square = LooseSquare();
  // A null face is refused before any session is needed.
  EXPECT_EQ(SubdCodeOf([&] { shell->LinkSubdFace(nullptr, T); }), 0x2000du);
  // The square has four boundary edges, so it passes the boundary test and is linked. The run uses
  // the fixture's journal, so a report about the face would show in the count below.
  InSession([&](KyrSubdParameters*) { shell->LinkSubdFace(square->GetSubdFace(), F); });
  ASSERT_EQ(shell->GetNbFaces(), 1);
  EXPECT_EQ(shell->GetOrientedFaces()[0], square);
  EXPECT_EQ(journal_->GetNumberOfChildren(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdLinksTest, LinkSubdFace_DropsAFaceWithoutBoundaryFromTheRegularisationOn) {
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(10);
  KyrVqFace* bare = LooseSquare();
  // Without its loops the face keeps its surface but has no boundary edge left, which is the case
  // the linking is meant to drop.
  for (KyrVqLoop* loop : KyrTestBrep::Loops(bare)) bare->GetSubdFace()->UnlinkLoop(loop);
  ASSERT_FALSE(bare->GetSubdFace()->HasSeveralBoundaryEdges());
  InSession([&](KyrSubdParameters*) { shell->LinkSubdFace(bare->GetSubdFace(), T); });
  EXPECT_EQ(shell->GetNbFaces(), 0);
  // Dropping the face is not silent: one report names it. The second run below links the same face
  // and must leave this count at 1.
  EXPECT_EQ(journal_->SearchReportsAbout(bare->GetInterface()), 1);
  // Below the level the face is linked.
  configuration_->SetOrxLevel("Orx_Versionning_CloseScarOnNonManifold",
                              KyrOrxVersionLevel_RegularizeFillShell - 1);
  InSession([&](KyrSubdParameters*) { shell->LinkSubdFace(bare->GetSubdFace(), T); });
  EXPECT_EQ(shell->GetNbFaces(), 1);
  EXPECT_EQ(journal_->SearchReportsAbout(bare->GetInterface()), 1);
}

// ---- Export3DBarFaces --------------------------------------------------------------------

TEST_F(KyrVqShellSubdLinksTest, Export3DBarFaces_RefusesMissingBarCompositeOrSkin) {
  // A bar on no skin. The refusals are taken one at a time: no composite on the shell, then a null
  // bar, then a bar without skin, all with the same code.
  KyrSubd3DBar lone;
  EXPECT_EQ(SubdCodeOf([&] { shell_->Export3DBarFaces(&lone, nullptr, T); }), 0x2000cu);
  Bind(shell_);
  EXPECT_EQ(SubdCodeOf([&] { shell_->Export3DBarFaces(nullptr, nullptr, T); }), 0x2000cu);
  EXPECT_EQ(SubdCodeOf([&] { shell_->Export3DBarFaces(&lone, nullptr, T); }), 0x2000cu);
  KyrSubdIntersectionSkin* skin = NewSkin({}, KyrSubdPositionIn);
  KyrSubd3DBar* bar = BarOf(skin);
  // The side has to be TRUE or FALSE; an unset one is refused with another code than a missing
  // object, even when bar, skin and composite are all there.
  EXPECT_EQ(SubdCodeOf([&] { shell_->Export3DBarFaces(bar, nullptr, KyrSubdBooleanUnset); }),
            0x2000du);
  // A frozen shell takes no faces.
  shell_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(SubdCodeOf([&] { shell_->Export3DBarFaces(bar, nullptr, F); }), 0x2000du);
  shell_->ClearStateBits(KyrOrxObject::kFrozen1);
  // None of the refused calls got as far as adding a component to the composite.
  EXPECT_EQ(shell_->GetComposite()->GetNbComponentShells(), 0);
}

TEST_F(KyrVqShellSubdLinksTest, Export3DBarFaces_SideTrueLeavesASkinAlreadyInTheShell) {
  KyrSubdCompositeShell* composite = Bind(shell_);
  KyrSubdIntersectionSkin* skin = NewSkin({cube_.faces[0]}, KyrSubdPositionIn);
  Share(skin, composite);
  KyrSubd3DBar* bar = BarOf(skin);
  // The skin already has a component in this shell's composite, so the call adds no second one,
  // and the cube's six faces stay as they were.
  shell_->Export3DBarFaces(bar, nullptr, T);
  EXPECT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(shell_->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A skin without faces shows the moves around the faces: the given composite drops its
// components on the skin, bound again to its shell afterwards, and the bar becomes a component
// of this shell's composite.
TEST_F(KyrVqShellSubdLinksTest, Export3DBarFaces_TheGivenCompositeDropsItsComponentsOnTheSkin) {
  // Two composites take part: `mine` on the receiving shell and `given` on the cube's shell, where
  // the skin starts as a component.
  KyrVqShell* target = brep_.Body()->CreateShellInContainer(10);
  KyrSubdCompositeShell* mine = Bind(target);
  KyrSubdCompositeShell* given = Bind(shell_);
  KyrSubdIntersectionSkin* skin = NewSkin({}, KyrSubdPositionIn);
  Share(skin, given);
  KyrSubd3DBar* bar = BarOf(skin);
  target->Export3DBarFaces(bar, given, T);
  EXPECT_EQ(given->GetNbComponentShells(), 0);
  EXPECT_EQ(given->GetShell(), shell_);
  EXPECT_EQ(shell_->GetComposite(), given);
  ASSERT_EQ(mine->GetNbComponentShells(), 1);
  // One sharing, owned by `mine`, shows that the skin was moved: had the old component stayed,
  // there would be two.
  ASSERT_EQ(skin->GetSharings().GetCount(), 1);
  EXPECT_EQ(skin->GetSharings()[0]->GetOwner(), mine);
  // The skin is now a component here: side TRUE leaves it.
  target->Export3DBarFaces(bar, nullptr, T);
  EXPECT_EQ(mine->GetNbComponentShells(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdLinksTest, Export3DBarFaces_SideShellsAgainstEachOtherAreRefused) {
  KyrVqShell* target = brep_.Body()->CreateShellInContainer(10);
  target->SetOriVsFederator(1);
  Bind(target);
  KyrVqShell* other = brep_.Body()->CreateShellInContainer(10);
  // The face already lies in the cube's shell on its left. Linking it reversed on side -1 makes
  // `other` its right shell, so the face now has a shell on either side.
  other->LinkFace(cube_.faces[0]->GetSubdFace(), F, -1);
  KyrSubdBoundingFace* face = cube_.faces[0]->GetSubdFace();
  ASSERT_EQ(face->GetLeftShell(), shell_);
  ASSERT_EQ(face->GetRightShell(), other);
  // The two side shells now disagree about their federator, 1 on the left and -1 on the right, so
  // the export has no single orientation to follow. It is refused before any face is linked to
  // `target`.
  shell_->SetOriVsFederator(1);
  other->SetOriVsFederator(-1);
  KyrSubdIntersectionSkin* skin = NewSkin({cube_.faces[0]}, KyrSubdPositionIn);
  KyrSubd3DBar* bar = BarOf(skin);
  EXPECT_EQ(SubdCodeOf([&] { target->Export3DBarFaces(bar, nullptr, F); }), 0x2000cu);
  EXPECT_EQ(target->GetNbFaces(), 0);
  EXPECT_EQ(shell_->GetNbFaces(), 6);
}

// Linking the faces of a skin into a shell waits for the upward link of faces that name their
// skin (KyrVqFace::AddUpwardLink); the orientations the export would give are checked here.
TEST_F(KyrVqShellSubdLinksTest, GetOriOfFace_TheOppositeBarSeesTheFacesTurnedOver) {
  KyrSubdIntersectionSkin* skin = NewSkin({cube_.faces[0], cube_.faces[1]}, KyrSubdPositionIn);
  cube_.faces[1]->GetSubdFace()->SetOriVsShared(F);
  KyrSubd3DBar* bar = BarOf(skin);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  // BarOf did not make this bar, so it is added here for TearDown to unlink and delete.
  bars_.push_back(opposite);
  // The answer is the face's orientation on the skin times the bar's: 1 and -1 for the skin's own
  // bar, and -1 and 1 for the opposite bar.
  EXPECT_EQ(bar->GetOriOfFace(cube_.faces[0]->GetSubdFace()), 1);
  EXPECT_EQ(bar->GetOriOfFace(cube_.faces[1]->GetSubdFace()), -1);
  EXPECT_EQ(opposite->GetOriOfFace(cube_.faces[0]->GetSubdFace()), -1);
  EXPECT_EQ(opposite->GetOriOfFace(cube_.faces[1]->GetSubdFace()), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdLinksTest, GetOriOfFace_RefusesAFaceWithoutSkinOrAForeignBar) {
  KyrSubdIntersectionSkin* skin = NewSkin({cube_.faces[0]}, KyrSubdPositionIn);
  KyrSubd3DBar* bar = BarOf(skin);
  EXPECT_EQ(bar->GetOriOfFace(cube_.faces[0]->GetSubdFace()), 1);
  EXPECT_EQ(SubdCodeOf([&] { bar->GetOriOfFace(cube_.faces[1]->GetSubdFace()); }), 0x2000du);
  KyrSubd3DBar foreign;
  EXPECT_EQ(SubdCodeOf([&] { foreign.GetOriOfFace(cube_.faces[0]->GetSubdFace()); }), 0x2000du);
  // An unset orientation on the skin is not refused: it gives the third answer, 2, which callers
  // must tell apart from 1 and -1.
  cube_.faces[0]->GetSubdFace()->SetOriVsShared(KyrSubdBooleanUnset);
  EXPECT_EQ(bar->GetOriOfFace(cube_.faces[0]->GetSubdFace()), 2);
}

// ---- FindUsedComponents ------------------------------------------------------------------

TEST_F(KyrVqShellSubdLinksTest, FindUsedComponents_KeepsInAndBoundarySkins) {
  KyrSubdArrayComponentShellP used;
  // Without a composite there are no components to look through, and the call is refused.
  EXPECT_EQ(SubdCodeOf([&] { shell_->FindUsedComponents(used); }), 0x2000du);
  KyrSubdCompositeShell* composite = Bind(shell_);
  KyrSubdComponentShell* in = Share(NewSkin({cube_.faces[0]}, KyrSubdPositionIn), composite);
  KyrSubdComponentShell* boundary =
      Share(NewSkin({cube_.faces[1]}, KyrSubdPositionBoundary), composite);
  EXPECT_EQ(shell_->FindUsedComponents(used), 0);
  ASSERT_EQ(used.GetCount(), 2);
  EXPECT_EQ(used[0], boundary) << "from the last to the first";
  EXPECT_EQ(used[1], in);
  KyrSubdComponentShell* out = Share(NewSkin({cube_.faces[2]}, KyrSubdPositionOut), composite);
  // The array is emptied before each new call so that the count below belongs to that call alone.
  used.Reset();
  EXPECT_EQ(shell_->FindUsedComponents(used), 1);
  EXPECT_EQ(used.GetCount(), 2);
  EXPECT_EQ(used.Find(out), -1);
  // Under the compatible operation a skin shared once and without container is not used.
  used.Reset();
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationCompatible;
    // The answer stays 1, as for the skin that is out, although none of the three components is
    // gathered. Skins passed over for being shared only once are therefore not counted in it.
    EXPECT_EQ(shell_->FindUsedComponents(used), 1);
  });
  EXPECT_EQ(used.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdLinksTest, FindUsedComponents_CompatibleKeepsASkinSharedTwice) {
  KyrSubdCompositeShell* composite = Bind(shell_);
  KyrSubdCompositeShell elsewhere;
  KyrSubdIntersectionSkin* skin = NewSkin({cube_.faces[0]}, KyrSubdPositionIn);
  KyrSubdComponentShell* mine = Share(skin, composite);
  // The second sharing is what keeps the skin in use under the compatible operation; the composite
  // that holds it needs no shell.
  Share(skin, &elsewhere);
  KyrSubdArrayComponentShellP used;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationCompatible;
    EXPECT_EQ(shell_->FindUsedComponents(used), 0);
  });
  ASSERT_EQ(used.GetCount(), 1);
  EXPECT_EQ(used[0], mine);
  // The local composite lets go of its component before it is destroyed, while the skin lives on
  // until TearDown.
  elsewhere.Isolate();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Fast-run persistence diagnosis --------------------------------------------------------

// A context whose persistence test answers a set value.
class ScriptedContext : public KyrSubdContextForFastRunExt {
 public:
  unsigned char answer = 0;
  unsigned char IsPersistentForFastRun(KyrVqTopology*, unsigned char, int*) override {
    return answer;
  }
  unsigned char IsPersistentForFastRun(KyrSubdOccurence*, unsigned char, int*) override {
    return answer;
  }
  using KyrContextForFastRunExt::IsPersistentForFastRun;
};

TEST_F(KyrVqShellSubdLinksTest, DiagOfPersistenceForFastRun_OnlyOneIsPersistent) {
  auto* context = new ScriptedContext();
  KyrVqTopology* face = cube_.faces[0];
  KyrSubdOccurence* occurrence = cube_.faces[0]->GetSubdFace();
  // The value 2 shows that being non-zero is not enough: only exactly 1 counts as persistent, for
  // a topology and for an occurrence alike.
  for (unsigned char answer : {0, 1, 2}) {
    context->answer = answer;
    const KyrDiagOfPersistence expected = answer == 1 ? KyrDiagPersistent : KyrDiagNotPersistent;
    EXPECT_EQ(context->DiagOfPersistenceForFastRun(face, 1), expected) << int(answer);
    EXPECT_EQ(context->DiagOfPersistenceForFastRun(occurrence, 1), expected) << int(answer);
  }
  context->Release();
}

// ---- EvaluateXYZPointInsideShellFaces ----------------------------------------------------

TEST_F(KyrVqShellSubdLinksTest, EvaluateXYZPointInsideShellFaces_GivesAPointOfTheStartFace) {
  // A point far outside the cube, so that an untouched result can be told from an evaluated one.
  KyrMathPoint point(-7, -7, -7);
  // The start index counts from 0, so 6 is just past the last of the six faces: the answer is
  // FALSE and the point is not written.
  EXPECT_EQ(shell_->EvaluateXYZPointInsideShellFaces(point, 6), F);
  EXPECT_EQ(point.GetX(), -7.0) << "nothing is evaluated past the faces";
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(shell_->EvaluateXYZPointInsideShellFaces(point, 1), T);
  });
  // The second face of the cube is z = 1.
  EXPECT_DOUBLE_EQ(point.GetZ(), 1.0);
  // Strict bounds: the point must lie inside the face and not on one of its edges.
  EXPECT_GT(point.GetX(), 0.0);
  EXPECT_LT(point.GetX(), 1.0);
  EXPECT_GT(point.GetY(), 0.0);
  EXPECT_LT(point.GetY(), 1.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- CompareParameterRecords -------------------------------------------------------------

struct RecordCase {
  // Also becomes the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  double parameterA, secondaryA, parameterB, secondaryB;
  int expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase; otherwise the cases are printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellCompareRecordsTest : public ::testing::TestWithParam<RecordCase> {};

// Records without object compare with no tolerance: equal parameters put the first argument
// first whatever their secondary values; the case within a resolution is below.
TEST_P(KyrVqShellCompareRecordsTest, OrdersByParameterThenBySecondaryValue) {
  const RecordCase& c = GetParam();
  // With no object in either record there is no factory to ask for a resolution. In the case
  // "Above", 2.0 against 1.0 gives 1 although the secondary values, 0.0 against 5.0, point the
  // other way.
  KyrVqShell::ParameterRecord a{nullptr, c.parameterA, c.secondaryA};
  KyrVqShell::ParameterRecord b{nullptr, c.parameterB, c.secondaryB};
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(&a, &b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqShellCompareRecordsTest,
    ::testing::Values(RecordCase{"Above", 2.0, 0.0, 1.0, 5.0, 1},
                      RecordCase{"Below", 1.0, 5.0, 2.0, 0.0, -1},
                      RecordCase{"EqualWithoutToleranceFirstComesFirst", 1.0, 3.0, 1.0, 2.0, -1},
                      RecordCase{"AllEqualFirstComesFirst", 1.0, 2.0, 1.0, 2.0, -1}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST_F(KyrVqShellSubdLinksTest, CompareParameterRecords_UsesTheResolutionOfTheCellsFactory) {
  KyrSubdBoundingFace* face = cube_.faces[0]->GetSubdFace();
  const double resolution = factory_.GetResolution();
  // Only `a` has an object, and that is enough to supply the tolerance. The parameters differ by
  // half a resolution and count as equal, so secondary 1.0 against 2.0 decides: -1.
  KyrVqShell::ParameterRecord a{face, 1.0 + resolution / 2, 1.0};
  KyrVqShell::ParameterRecord b{nullptr, 1.0, 2.0};
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(&a, &b), -1) << "within the tolerance";
  a.secondary = 3.0;
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(&a, &b), 1) << "by the secondary values";
  a.secondary = 1.0;
  // Two resolutions apart is beyond the tolerance, so the parameter decides again and gives 1,
  // although secondary 1.0 against 2.0 alone would give -1.
  a.parameter = 1.0 + 2 * resolution;
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(&a, &b), 1);
  // A missing record gives 0, an answer that the ties tested here do not give.
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(nullptr, &b), 0);
}

}  // namespace

namespace {

// Within the tolerance, equal secondary values put the first argument first, in either order of
// the two records.
TEST_F(KyrVqShellSubdLinksTest, CompareParameterRecords_EqualSecondariesKeepTheFirstFirst) {
  KyrSubdBoundingFace* face = cube_.faces[0]->GetSubdFace();
  const double resolution = factory_.GetResolution();
  KyrVqShell::ParameterRecord a{face, 1.0 + resolution / 2, 2.0};
  KyrVqShell::ParameterRecord b{face, 1.0, 2.0};
  // A full tie answers -1 both ways round, so swapping the arguments does not swap the sign. Code
  // that sorts with this function must not count on opposite answers for tied records.
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(&a, &b), -1);
  EXPECT_EQ(KyrVqShell::CompareParameterRecords(&b, &a), -1);
}

}  // namespace
