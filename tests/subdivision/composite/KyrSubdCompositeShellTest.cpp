// Composite shells and their component shells: the state of a new composite shell, the mutual
// binding to a model shell, components and neighbours, the box kept from its first query, the
// orientation through a support shell, and what the model shell does with a bound composite
// shell when it is isolated or duplicated.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqduplicateManager.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kLink = 0x2000c;
constexpr unsigned kOrientation = 0x20006;
constexpr unsigned kLocation = 0x20007;
constexpr int kArray = 0x20009;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrSubdCompositeShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrSubdComponentShell* component : components_) delete component;
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
  // A component shell without skin, deleted at the end of the test.
  KyrSubdComponentShell* Component() {
    components_.push_back(new KyrSubdComponentShell());
    return components_.back();
  }
  // Takes the components out of `composite` so that the fixture deletes them.
  static void Forget(KyrSubdCompositeShell& composite) { composite.GetComponents().Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdComponentShell*> components_;
};

TEST_F(KyrSubdCompositeShellTest,
       NewCompositeShell_IsEmptyReadThroughItsShellAndRefusesOrientation) {
  KyrSubdCompositeShell composite;
  EXPECT_EQ(composite.GetFaceSource(), 1);
  EXPECT_EQ(composite.GetNbComponentShells(), 0);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(composite.GetVolume(), nullptr);
  EXPECT_EQ(composite.GetOriVsVolume(), U);
  EXPECT_EQ(composite.GetImportedSkins(), U);
  EXPECT_EQ(composite.GetCachedBox(), nullptr);
  EXPECT_EQ(composite.GetNeighbours().GetCount(), 0);
  // Read through its shell, without one: neither question has anything to read.
  EXPECT_EQ(CodeOf([&] { composite.CalculateOrientation(1); }), kAbort);
  KyrSubdVolume placeholder;
  KyrSubdOccurence* cell = &placeholder;
  EXPECT_EQ(CodeOf([&] { composite.CalculatePosition(KyrMathPoint(0, 0, 0), 1, cell); }), kAbort);
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(CodeOf([&] { composite.GetLocationInVolume(); }), kAbort);
}

TEST_F(KyrSubdCompositeShellTest, Binding_IsMutualAndABrokenCallChangesNothing) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrVqShell* other = brep_.MakeOpenShell();
  KyrSubdCompositeShell composite;
  EXPECT_EQ(CodeOf([&] { composite.SetShell(nullptr); }), kAbort);
  composite.SetShell(shell);
  EXPECT_EQ(composite.GetShell(), shell);
  EXPECT_EQ(shell->GetComposite(), &composite);
  EXPECT_EQ(CodeOf([&] { composite.SetShell(other); }), kAbort);
  EXPECT_EQ(other->GetComposite(), nullptr);
  EXPECT_EQ(CodeOf([&] { composite.UnsetShell(other); }), kAbort);
  EXPECT_EQ(CodeOf([&] { composite.UnsetShell(nullptr); }), kAbort);
  EXPECT_EQ(composite.GetShell(), shell);
  EXPECT_EQ(shell->GetComposite(), &composite);
  composite.UnsetShell(shell);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

TEST_F(KyrSubdCompositeShellTest, AppendAndRemove_SetOwnerAndOrientationAndKeepTheFaceSource) {
  KyrSubdCompositeShell composite;
  KyrSubdComponentShell* a = Component();
  KyrSubdComponentShell* b = Component();
  KyrSubdComponentShell* c = Component();
  EXPECT_EQ(CodeOf([&] { composite.AppendComponent(nullptr, T); }), kAbort);
  composite.AppendComponent(a, T);
  composite.AppendComponent(b, F);
  composite.AppendComponent(c, T);
  EXPECT_EQ(composite.GetFaceSource(), 1);
  EXPECT_EQ(b->GetOwner(), &composite);
  EXPECT_EQ(b->GetOrientation(), F);
  composite.RemoveComponent(b);
  ASSERT_EQ(composite.GetNbComponentShells(), 2);
  EXPECT_EQ(composite.GetComponents()[0], a);
  EXPECT_EQ(composite.GetComponents()[1], c);
  EXPECT_EQ(b->GetOwner(), nullptr);
  EXPECT_EQ(b->GetOrientation(), U);
  // Two components: no single skin carries the shell.
  EXPECT_EQ(composite.GetSupportShell(), nullptr);
  EXPECT_EQ(composite.GetSupportShellIfUncut(), nullptr);
  Forget(composite);
}

TEST_F(KyrSubdCompositeShellTest, Box_IsComputedOnceWhateverComesAfter) {
  KyrSubdCompositeShell composite;
  KyrSubdBoundingBoxXYZ* box = composite.GetBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->GetBox().IsEmpty());
  composite.AppendComponent(Component(), T);
  EXPECT_EQ(composite.GetBox(), box);
  EXPECT_EQ(composite.GetCachedBox(), box);
  Forget(composite);
}

TEST_F(KyrSubdCompositeShellTest, Neighbours_AreLinkedBothWaysAndTwiceWhenLinkedTwice) {
  KyrSubdCompositeShell a, b, c;
  EXPECT_EQ(CodeOf([&] { a.LinkNeighbours(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a.IsIntersectedWith(nullptr); }), kAbort);
  EXPECT_EQ(a.IsIntersectedWith(&b), F);
  a.LinkNeighbours(&b);
  a.LinkNeighbours(&b);
  a.LinkNeighbours(&c);
  EXPECT_EQ(a.GetNeighbours().GetCount(), 3);
  EXPECT_EQ(b.GetNeighbours().GetCount(), 2);
  // Searched in the shorter list, the answer is the same both ways.
  EXPECT_EQ(a.IsIntersectedWith(&b), T);
  EXPECT_EQ(b.IsIntersectedWith(&a), T);
  EXPECT_EQ(b.IsIntersectedWith(&c), F);
  EXPECT_EQ(c.IsIntersectedWith(&b), F);
  a.ClearNeighbours();
  EXPECT_EQ(a.GetNeighbours().GetCount(), 0);
  EXPECT_EQ(b.GetNeighbours().GetCount(), 2);
}

TEST_F(KyrSubdCompositeShellTest, ComponentSlot_GrowsPastTheInlineSlotsAndRefusesANegativeIndex) {
  KyrSubdCompositeShell composite;
  KyrSubdArrayComponentShellP& components = composite.GetComponents();
  EXPECT_EQ(components.GetSize(), 10);
  KyrSubdCompositeShell::ComponentSlot(components, 10) = nullptr;
  EXPECT_EQ(components.GetCount(), 11);
  EXPECT_EQ(components.GetSize(), 20);
  KyrSubdCompositeShell::ComponentSlot(components, 25) = nullptr;
  EXPECT_EQ(components.GetSize(), 45);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { KyrSubdCompositeShell::ComponentSlot(components, -1); }),
            kArray);
  components.Reset();
}

// From the inline slots, the first slot past them makes a heap block of ten more slots, or of
// the index plus ten when that is still too small.
TEST_F(KyrSubdCompositeShellTest, ComponentSlot_FromTheInlineSlotsByIndex) {
  const struct {
    int index;
    int size;
  } rows[] = {{9, 10}, {10, 20}, {19, 20}, {25, 35}};
  for (const auto& row : rows) {
    KyrSubdCompositeShell composite;
    KyrSubdArrayComponentShellP& components = composite.GetComponents();
    KyrSubdCompositeShell::ComponentSlot(components, row.index) = nullptr;
    EXPECT_EQ(components.GetCount(), row.index + 1) << row.index;
    EXPECT_EQ(components.GetSize(), row.size) << row.index;
    components.Reset();
  }
}

// The orientation of a composite shell read through its support shell: the shell's location
// in its container times its orientation against its federator.
struct OrientationRow {
  const char* name;
  short location;
  int oriVsFederator;
  int expected;
  unsigned error;
};
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCompositeShellOrientation : public KyrSubdCompositeShellTest,
                                         public ::testing::WithParamInterface<OrientationRow> {};

TEST_P(KyrSubdCompositeShellOrientation, SupportShell_GivesLocationTimesFederatorOrientation) {
  const OrientationRow& row = GetParam();
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  shell->SetLocation(row.location);
  shell->SetOriVsFederator(row.oriVsFederator);
  KyrSubdCompositeShell composite;
  composite.SetShell(shell);
  composite.SetFaceSource(-1);
  int answer = 0;
  EXPECT_EQ(CodeOf([&] { answer = composite.CalculateOrientation(1); }), row.error);
  if (row.error == 0) {
    EXPECT_EQ(answer, row.expected);
  }
  composite.UnsetShell(shell);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdCompositeShellOrientation,
    ::testing::Values(OrientationRow{"OuterForwards", 1, 1, 1, 0},
                      OrientationRow{"OuterBackwards", 1, -1, -1, 0},
                      OrientationRow{"InnerForwards", -1, 1, -1, 0},
                      OrientationRow{"InnerBackwards", -1, -1, 1, 0},
                      OrientationRow{"UnsetOrientation", 1, 2, 0, kOrientation},
                      // Outside a session the general level is 0: an immersed shell is refused.
                      OrientationRow{"InBody", 3, 1, 0, kLocation}),
    [](const auto& info) { return std::string(info.param.name); });

// The orientation of a component against the federator of its composite shell's shell, or
// against its composite shell's volume when the composite shell is unbound.
struct FederatorRow {
  const char* name;
  bool bound;
  bool federated;
  int shellOrientation;
  KyrSubdBoolean inVolume;  // the composite shell's orientation in a volume; 0 for no volume
  KyrSubdBoolean component;
  KyrSubdBoolean expected;
};
void PrintTo(const FederatorRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdComponentShellFederator : public KyrSubdCompositeShellTest,
                                       public ::testing::WithParamInterface<FederatorRow> {};

TEST_P(KyrSubdComponentShellFederator, GetOriVsFederator_CombinesTheOrientations) {
  const FederatorRow& row = GetParam();
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrSubdVolume federator;
  KyrSubdCompositeShell composite;
  KyrSubdCompositeVolume volume;
  if (row.bound) {
    composite.SetShell(shell);
    if (row.federated) shell->SetFederator(&federator);
    shell->SetOriVsFederator(row.shellOrientation);
  }
  if (row.inVolume != 0) volume.SetOuterShell(&composite, row.inVolume);
  KyrSubdComponentShell* component = Component();
  composite.AppendComponent(component, row.component);
  EXPECT_EQ(component->GetOriVsFederator(), row.expected);
  volume.Isolate();
  shell->SetFederator(nullptr);
  if (row.bound) composite.UnsetShell(shell);
  Forget(composite);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdComponentShellFederator,
    ::testing::Values(FederatorRow{"UnboundAlone", false, false, 2, KyrSubdBoolean(0), F, F},
                      FederatorRow{"UnboundInVolume", false, false, 2, F, F, T},
                      FederatorRow{"UnboundVolumeUnset", false, false, 2, U, T, U},
                      FederatorRow{"BoundWithoutFederator", true, false, -1, KyrSubdBoolean(0), T,
                                   T},
                      FederatorRow{"BoundBackwards", true, true, -1, KyrSubdBoolean(0), F, T},
                      FederatorRow{"BoundUnset", true, true, 2, KyrSubdBoolean(0), T, U},
                      FederatorRow{"ComponentUnset", true, true, 1, KyrSubdBoolean(0), U, U}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdCompositeShellTest, ComponentWithoutOwner_HasNoFederatorOrientation) {
  KyrSubdComponentShell* component = Component();
  EXPECT_EQ(CodeOf([&] { component->GetOriVsFederator(); }), kLink);
}

TEST_F(KyrSubdCompositeShellTest, Isolate_UnbindsAndRefusesAShellThatNamesAnother) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrSubdCompositeShell composite, other;
  composite.SetShell(shell);
  shell->SetComposite(&other);
  EXPECT_EQ(CodeOf([&] { composite.Isolate(); }), kLink);
  shell->SetComposite(&composite);
  composite.Isolate();
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

TEST_F(KyrSubdCompositeShellTest, ModelShell_LightIsolationDeletesTheBoundCompositeShell) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  shell->LightIsolate();
  EXPECT_EQ(shell->GetComposite(), nullptr);
  shell->LightIsolate();
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

TEST_F(KyrSubdCompositeShellTest, ModelShell_FrozenDuplicateTakesTheBoundCompositeShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  cube.lump->Completed(1, "Lump::Freeze()", nullptr);
  KyrSubdCompositeShell composite;
  composite.SetShell(shell);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, KyrVqduplicateManager::kModelKind, shell, 1,
                                0);
  KyrVqTopology* made = shell->duplicate(brep_.Body(), nullptr, &manager);
  KyrVqShell* copy = made ? made->CastToShell() : nullptr;
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, shell);
  EXPECT_EQ(composite.GetShell(), copy);
  EXPECT_EQ(copy->GetComposite(), &composite);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  composite.UnsetShell(copy);
}

// Components without skin are only deleted; the clean-up with mode 1 and the release also clear
// the binding, and the destruction takes the composite volume with it.
TEST_F(KyrSubdCompositeShellTest, ReleaseCleanAndDestroy_DeleteSkinlessComponentsAndUnbind) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrSubdCompositeShell composite;
  composite.AppendComponent(new KyrSubdComponentShell(), T);
  composite.SetShell(shell);
  EXPECT_EQ(composite.SubdCleaner(0, nullptr), -1);
  EXPECT_EQ(composite.GetNbComponentShells(), 1);
  EXPECT_EQ(composite.GetShell(), shell);
  EXPECT_EQ(composite.SubdCleaner(1, nullptr), -1);
  EXPECT_EQ(composite.GetNbComponentShells(), 0);
  EXPECT_EQ(shell->GetComposite(), nullptr);

  composite.AppendComponent(new KyrSubdComponentShell(), F);
  composite.SetShell(shell);
  composite.ReleaseComponents();
  EXPECT_EQ(composite.GetNbComponentShells(), 0);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);

  auto* volume = new KyrSubdCompositeVolume();
  volume->SetOuterShell(&composite, T);
  composite.SetShell(shell);
  composite.Destroy(T);  // deletes `volume`
  EXPECT_EQ(composite.GetVolume(), nullptr);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

// Without components, dissolving on side 1 unbinds the shell, leaves every face's scratch mark
// as it was and gives the watched edges back in their order; on side -1 the caller's lists are
// only filled.
TEST_F(KyrSubdCompositeShellTest, DissolveWithoutComponents_UnbindsAndGivesTheWatchedEdgesBack) {
  constexpr uint32_t kScratch = 0x20000000;
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  cube.faces[1]->SetStateBits(kScratch);
  std::vector<KyrVqEdge*> edges;
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
    short orientation = 0;
    edges.push_back(loop->GetCellImplGeom(i, &orientation));
  }
  ASSERT_FALSE(edges.empty());
  KyrSubdArrayVqEdgeP watched(0);
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) watched.Add(*it);
  KyrSubdCompositeShell composite;
  EXPECT_EQ(CodeOf([&] { composite.DissolveOnSide(T, &watched, nullptr, nullptr, 1); }), kAbort);
  composite.SetShell(shell);
  composite.SetFaceSource(-1);
  composite.DissolveOnSide(T, &watched, nullptr, nullptr, 1);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(composite.GetFaceSource(), 1);
  ASSERT_EQ(watched.GetCount(), static_cast<int>(edges.size()));
  for (int i = 0; i < watched.GetCount(); ++i) EXPECT_EQ(watched[i], edges[edges.size() - 1 - i]);
  for (KyrVqFace* face : cube.faces)
    EXPECT_EQ(face->HasStateBits(kScratch), face == cube.faces[1]) << face->GetTag();

  KyrSubdArrayVqEdgeP scars(0);
  KyrCellHashTable cells;
  composite.SetShell(shell);
  composite.DissolveOnSide(F, &watched, &scars, &cells, -1);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(scars.GetCount(), 0);
  EXPECT_EQ(watched.GetCount(), static_cast<int>(edges.size()));
  cube.faces[1]->ClearStateBits(kScratch);
}

TEST_F(KyrSubdCompositeShellTest, RelimitWithoutComponents_UnbindsAndKeepsEverything) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrSubdCompositeShell composite;
  EXPECT_EQ(CodeOf([&] { composite.RelimitSkins(T); }), kAbort);
  composite.SetShell(shell);
  EXPECT_EQ(composite.RelimitSkins(F), 1);
  EXPECT_EQ(composite.GetShell(), nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

TEST_F(KyrSubdCompositeShellTest, ProvideShell_MakesABoundShellInTheResultBody) {
  KyrSubdCompositeShell composite;
  KyrVqShell* made = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    EXPECT_EQ(CodeOf([&] { composite.ProvideShell(); }), kAbort);
    parameters->_ContainerBody = brep_.Body();
    made = composite.ProvideShell();
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(composite.GetShell(), made);
  EXPECT_EQ(made->GetComposite(), &composite);
  composite.UnsetShell(made);
}

TEST_F(KyrSubdCompositeShellTest, BuildVolume_RefusesMissingListsOrShell) {
  KyrSubdArrayOccurenceP volumes(0);
  KyrSubdArrayVqShellP outers(0), inners(0);
  KyrSubdCompositeShell composite;
  EXPECT_EQ(CodeOf([&] { composite.BuildVolume(&volumes, &outers, &inners); }), kAbort);
  composite.SetShell(brep_.MakeOpenShell());
  EXPECT_EQ(CodeOf([&] { composite.BuildVolume(nullptr, &outers, &inners); }), kAbort);
  EXPECT_EQ(CodeOf([&] { composite.BuildVolume(&volumes, &outers, nullptr); }), kAbort);
  composite.UnsetShell(composite.GetShell());
}

TEST_F(KyrSubdCompositeShellTest, DissolveOnSide_RefusesABadSideOrOneListOfTwo) {
  KyrSubdCompositeShell composite;
  KyrSubdArrayVqEdgeP* none = nullptr;
  EXPECT_EQ(CodeOf([&] { composite.DissolveOnSide(U, none, none, nullptr, -1); }), kOrientation);
  EXPECT_EQ(CodeOf([&] { composite.DissolveOnSide(KyrSubdBoolean(0), none, none, nullptr, -1); }),
            kOrientation);
  KyrCellHashTable cells;
  KyrSubdArrayVqEdgeP edges(0);
  EXPECT_EQ(CodeOf([&] { composite.DissolveOnSide(F, none, none, &cells, -1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { composite.DissolveOnSide(F, none, &edges, nullptr, -1); }), kAbort);
}

}  // namespace

namespace {

// The simplification of a dissolved shell runs only with cells to simplify on a shell read
// through itself: an empty or missing table, or a shell read through its skins, does nothing
// (not even ask for a session).
TEST(KyrSubdCompositeShellSimplifyCellsTest, NothingWithoutCellsOrThroughSkins) {
  ForgetOwedMembersMet();
  KyrSubdCompositeShell composite;
  KyrCellHashTable empty;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { composite.SimplifyCells(nullptr); }), 0u);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { composite.SimplifyCells(&empty); }), 0u);
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCellHashTable cells;
  cells.Insert(dynamic_cast<KyrCell*>(cube.faces[0]->GetInterface()));
  composite.SetFaceSource(-1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { composite.SimplifyCells(&cells); }), 0u);
  // Read through itself, it needs the session.
  composite.SetFaceSource(1);
  EXPECT_NE(KyrTestModel::SubdCodeOf([&] { composite.SimplifyCells(&cells); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The orientation read from rays shot from the bound shell's faces: the closed cube's faces
// point out of the volume they bound (outward orientation 1, outward normals), so the first
// face's ray leaves the cube without crossing and decides at once: the shell faces outwards
// (1), as the orientation of an outer shell against its volume says. A face source of neither
// side is refused.
TEST_F(KyrSubdCompositeShellTest, ShellOrientation_RaysFromTheBoundShellsFaces) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdCompositeShell composite;
  composite.SetShell(shell);
  int answer = 0;
  EXPECT_EQ(CodeOf([&] { answer = composite.CalculateShellOrientation(); }), 0u);
  EXPECT_EQ(answer, 1);
  composite.SetFaceSource(0);
  EXPECT_EQ(CodeOf([&] { composite.CalculateShellOrientation(); }), kAbort);
  composite.SetFaceSource(1);
  composite.UnsetShell(shell);
}
