// Dissolution of a composite shell into its bound shell: what the failure flag and the debug
// keyword leave out, an internal wall under the older and the newer level (asked under its
// versioning name), the watched edges that survive, and the wall skins listed once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdDebug.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

// The debug keyword "KyrSubdNoSimpl" on for the life of the object.
struct NoSimplKeyword {
  NoSimplKeyword() : debug(new KyrSubdDebug("KyrSubdNoSimpl")) {
    KyrSubdDebugHooks::Reset();
    SetSubdDebug(debug);
  }
  ~NoSimplKeyword() {
    SetSubdDebug(nullptr);
    delete debug;
    KyrSubdDebugHooks::Reset();
  }
  KyrSubdDebug* debug;
};

class KyrSubdCompositeShellDissolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// A new component of `owner` on `skin` with `orientation`.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin* skin, KyrSubdCompositeShell* owner,
                                      KyrSubdBoolean orientation) {
    auto* component = new KyrSubdComponentShell();
    skin->AddComponentShell(component);
    owner->AppendComponent(component, orientation);
    return component;
  }
  /// Runs `work` in a session whose configuration is at `level` (the newest when negative) and
  /// whose collector, flushed at the end, takes the occurrences let go.
  static void InSession(int level, const std::function<void(KyrSubdParameters*)>& work) {
    InSession(level, nullptr, 0, work);
  }
  /// The same with the level `ownLevel` of the configuration's own for `ownName` (none when
  /// null).
  static void InSession(int level, const char* ownName, int ownLevel,
                        const std::function<void(KyrSubdParameters*)>& work) {
    KyrSoftwareConfiguration* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    if (ownName) configuration->SetOrxLevel(ownName, ownLevel);
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration = configuration;
      parameters->_GarbageCollector = &collector;
      try {
        work(parameters);
      } catch (...) {
        parameters->_SoftwareConfiguration = nullptr;
        parameters->_GarbageCollector = nullptr;
        configuration->Release();
        throw;
      }
      collector.Flush();
      parameters->_SoftwareConfiguration = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// A skin marked neither to simplify nor not is refused by the simplification table: the
// dissolution on side 1 reaches it unless the failure flag or the debug keyword holds the
// simplification back. Held back, the components are still freed and the skin released.
struct HeldBackRow {
  const char* name;
  bool failureFlag;
  bool keyword;
  unsigned error;
};
void PrintTo(const HeldBackRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCompositeShellHeldBackRows : public KyrSubdCompositeShellDissolveTest,
                                          public ::testing::WithParamInterface<HeldBackRow> {};

TEST_P(KyrSubdCompositeShellHeldBackRows, DissolveOnSide_WithoutSimplificationStillReleases) {
  const HeldBackRow& row = GetParam();
  KyrVqShell* shell = cube_.shells[0];
  auto* skin = new KyrSubdIntersectionSkin();
  skin->SetToSimplify(U);
  KyrSubdCompositeShell composite;
  composite.SetShell(shell);
  Share(skin, &composite, T);
  std::unique_ptr<NoSimplKeyword> keyword;
  if (row.keyword) keyword = std::make_unique<NoSimplKeyword>();
  unsigned error = 0;
  bool released = false;
  InSession(-1, [&](KyrSubdParameters* parameters) {
    if (row.failureFlag) parameters->_NoSimplification = 1;
    error = SubdCodeOf([&] { composite.DissolveOnSide(T, nullptr, nullptr, nullptr, 1); });
    released = !KyrSubdOccurence::IsLive(skin);
    parameters->_NoSimplification = -1;
  });
  EXPECT_EQ(error, row.error);
  if (row.error == 0) {
    EXPECT_EQ(composite.GetShell(), nullptr);
    EXPECT_EQ(shell->GetComposite(), nullptr);
    EXPECT_EQ(composite.GetNbComponentShells(), 0);
    EXPECT_TRUE(released);
  } else {
    EXPECT_EQ(composite.GetNbComponentShells(), 1);
    composite.Isolate();
    delete skin;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdCompositeShellHeldBackRows,
                         ::testing::Values(HeldBackRow{"Simplified", false, false, 0x20006u},
                                           HeldBackRow{"FailureFlag", true, false, 0u},
                                           HeldBackRow{"NoSimplKeyword", false, true, 0u}),
                         [](const auto& info) { return std::string(info.param.name); });

// A skin shared with another composite shell is an internal wall: it keeps the other sharing.
// Below the level that simplifies shells with internal walls, the dissolved composite shell is
// left read through its skins, which keeps the simplifications of the shell from running.
TEST_F(KyrSubdCompositeShellDissolveTest, DissolveOnSide_AnInternalWallKeepsItsOtherSharing) {
  const struct {
    const char* name;
    int level;
    int faceSource;
  } rows[] = {{"newest", -1, 1},
              {"older", KyrOrxVersionLevel_Boolean_SimplifShellWithInternalWall - 1, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin wall;
    wall.SetToSimplify(F);
    KyrSubdCompositeShell composite, other;
    composite.SetShell(cube_.shells[0]);
    Share(&wall, &composite, T);
    Share(&wall, &other, F);
    InSession(row.level, [&](KyrSubdParameters*) {
      EXPECT_EQ(SubdCodeOf([&] { composite.DissolveOnSide(T, nullptr, nullptr, nullptr, 1); }),
                0u);
    });
    EXPECT_EQ(composite.GetNbComponentShells(), 0);
    EXPECT_EQ(composite.GetFaceSource(), row.faceSource);
    EXPECT_EQ(composite.GetShell(), nullptr);
    ASSERT_EQ(wall.GetSharings().GetCount(), 1);
    EXPECT_EQ(wall.GetSharings()[0]->GetOwner(), &other);
    other.Isolate();
  }
}

// The level of the internal walls is the configuration's level for
// "Orx_Versionning_Boolean_SimplifShellWithInternalWall": an own level under that name decides
// over the general level, and one under the bare name does not.
TEST_F(KyrSubdCompositeShellDissolveTest,
       DissolveOnSide_TheWallLevelIsAskedUnderItsVersioningName) {
  const int threshold = KyrOrxVersionLevel_Boolean_SimplifShellWithInternalWall;
  const struct {
    const char* name;
    int general;
    const char* ownName;
    int ownLevel;
    int faceSource;
  } rows[] = {
      {"own level older", -1, "Orx_Versionning_Boolean_SimplifShellWithInternalWall", threshold - 1,
       -1},
      {"own level newer", threshold - 1, "Orx_Versionning_Boolean_SimplifShellWithInternalWall",
       threshold, 1},
      {"bare name older", -1, "Boolean_SimplifShellWithInternalWall", threshold - 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin wall;
    wall.SetToSimplify(F);
    KyrSubdCompositeShell composite, other;
    composite.SetShell(cube_.shells[0]);
    Share(&wall, &composite, T);
    Share(&wall, &other, F);
    InSession(row.general, row.ownName, row.ownLevel, [&](KyrSubdParameters*) {
      EXPECT_EQ(SubdCodeOf([&] { composite.DissolveOnSide(T, nullptr, nullptr, nullptr, 1); }), 0u);
    });
    EXPECT_EQ(composite.GetFaceSource(), row.faceSource);
    EXPECT_EQ(wall.GetSharings().GetCount(), 1);
    other.Isolate();
  }
}

// The watched edges come back in their order, but for those that nothing but the dissolution
// holds any more: an edge that no face uses (as one whose last use went with a merge) is not
// given back.
TEST_F(KyrSubdCompositeShellDissolveTest, DissolveOnSide_GivesBackOnlyTheWatchedEdgesStillUsed) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  short orientation = 0;
  KyrVqEdge* first = loop->GetCellImplGeom(1, &orientation);
  KyrVqEdge* second = loop->GetCellImplGeom(2, &orientation);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  KyrVqEdge* loose = brep_.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  ASSERT_NE(loose, nullptr);
  ASSERT_EQ(loose->GetUseCount(), 0u);
  KyrSubdArrayVqEdgeP watched(0);
  watched.Add(second);
  watched.Add(loose);
  watched.Add(first);
  KyrSubdCompositeShell composite;
  composite.SetShell(cube_.shells[0]);
  InSession(-1, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { composite.DissolveOnSide(T, &watched, nullptr, nullptr, 1); }),
              0u);
  });
  ASSERT_EQ(watched.GetCount(), 2);
  EXPECT_EQ(watched[0], second);
  EXPECT_EQ(watched[1], first);
}

// On side -1 a skin released by the dissolution leaves the session's face list with every face
// it holds: the faces of other skins stay, in their order.
TEST_F(KyrSubdCompositeShellDissolveTest, DissolveOnSide_AReleasedSkinsFacesLeaveTheSessionList) {
  KyrSubdBoundingFace* held = cube_.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* otherHeld = cube_.faces[1]->GetSubdFace();
  KyrSubdBoundingFace* free = cube_.faces[2]->GetSubdFace();
  auto* skin = new KyrSubdIntersectionSkin();
  skin->SetToSimplify(F);
  skin->AddBoundingFace(held, T);
  skin->AddBoundingFace(otherHeld, T);
  ASSERT_EQ(held->GetShared(), skin);
  KyrSubdCompositeShell composite;
  composite.SetShell(cube_.shells[0]);
  Share(skin, &composite, T);
  KyrSubdArrayOccurenceP touched(0);
  touched.Add(held);
  touched.Add(free);
  touched.Add(otherHeld);
  KyrSubdArrayVqEdgeP edges(0);
  KyrCellHashTable cells(4);
  bool released = false;
  InSession(-1, [&](KyrSubdParameters* parameters) {
    parameters->_TouchedFaces = &touched;
    EXPECT_EQ(SubdCodeOf([&] { composite.DissolveOnSide(F, nullptr, &edges, &cells, 1); }), 0u);
    released = !KyrSubdOccurence::IsLive(skin);
    parameters->_TouchedFaces = nullptr;
  });
  EXPECT_TRUE(released);
  ASSERT_EQ(touched.GetCount(), 1);
  EXPECT_EQ(touched[0], free);
  EXPECT_EQ(composite.GetShell(), nullptr);
}

// The component leaving a skin whose face lies in the bound shell makes that shell the face's
// side shell again: the dissolution marks the shell's faces with the mark the skin reads. The
// marks of the model faces are as before afterwards.
TEST_F(KyrSubdCompositeShellDissolveTest, DissolveOnSide_TheSkinFacesTakeTheBoundShellAsSideShell) {
  KyrVqShell* shell = cube_.shells[0];
  KyrSubdBoundingFace* face = cube_.faces[0]->GetSubdFace();
  KyrVqFace* marked = cube_.faces[1];
  marked->SetTemporaryUsed();
  face->SetLeftShell(nullptr);
  face->SetRightShell(nullptr);
  auto* skin = new KyrSubdIntersectionSkin();
  skin->SetToSimplify(F);
  skin->AddBoundingFace(face, T);
  KyrSubdCompositeShell composite;
  composite.SetShell(shell);
  Share(skin, &composite, T);
  InSession(-1, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { composite.DissolveOnSide(T, nullptr, nullptr, nullptr, 1); }), 0u);
  });
  EXPECT_TRUE(face->GetLeftShell() == shell || face->GetRightShell() == shell);
  EXPECT_TRUE(marked->IsTemporaryUsed());
  EXPECT_FALSE(cube_.faces[0]->IsTemporaryUsed());
  marked->ResetTemporaryUsed();
}

// Two composite shells of one volume meeting one wall skin: the wall is listed once.
TEST_F(KyrSubdCompositeShellDissolveTest, MarkSkinsToSimplify_AWallMetTwiceIsListedOnce) {
  KyrSubdIntersectionSkin wall, alone;
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer, inner;
  volume.SetOuterShell(&outer, T);
  volume.AddInnerShell(&inner, F);
  // Opposite against the volume: the outer shell's use forwards, the inner (turned) one's too.
  Share(&wall, &outer, T);
  Share(&wall, &inner, T);
  Share(&alone, &inner, T);
  KyrSubdArrayIntersectionSkinP walls;
  outer.MarkSkinsToSimplify(walls);
  inner.MarkSkinsToSimplify(walls);
  ASSERT_EQ(walls.GetCount(), 1);
  EXPECT_EQ(walls[0], &wall);
  EXPECT_EQ(alone.GetToSimplify(), T);
  outer.Isolate();
  inner.Isolate();
  volume.Isolate();
}

}  // namespace
