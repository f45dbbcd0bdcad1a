// Recomposition of shells on a hollow box alone (no solid in its void) and on two boxes apart:
// filling the void, turning the void into a volume of its own, choosing shells by an isolated
// vertex, and a shell both kept and removed.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtRecomposeShells.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// A volume of a result: its shells in order, each with its location and its oriented faces.
struct ShellSeen {
  KyrVqShell* shell;
  short location;
  std::vector<std::pair<KyrVqFace*, short>> faces;
};
using VolumeSeen = std::vector<ShellSeen>;

std::vector<VolumeSeen> VolumesOf(KyrBody* body) {
  std::vector<VolumeSeen> seen;
  KyrVqBodyIterator walk(KyrOrxTopologyImpl::GetImplementVqBody(body));
  while (walk.NextVolume()) {
    VolumeSeen volume;
    short location = 0;
    while (KyrVqShell* shell = walk.NextShellInVolume(location)) {
      ShellSeen entry{shell, location, {}};
      for (int i = 1; i <= shell->GetNbCellUses(); ++i) {
        short orientation = 0;
        KyrVqCell* cell = shell->GetCellImpl(i, &orientation);
        entry.faces.emplace_back(cell ? cell->CastToFace() : nullptr, orientation);
      }
      volume.push_back(entry);
    }
    seen.push_back(volume);
  }
  return seen;
}

class KyrRecomposeShellsVoidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }
  // The box [0, 3]^3 of `brep` with the void [1, 2]^3: an inner shell of the box's volume made
  // of the faces of the void's box, each reversed.
  KyrVqShell* MakeHollowBox(KyrTestBrep& brep) {
    outer_ = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 3, 3));
    const KyrTestBrep::Solid cavity =
        voidBox_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
    KyrVqShell* inner = brep.Body()->CreateShellInContainer(-1);
    for (KyrVqFace* face : cavity.faces) inner->AddCellImpl(face, -1);
    outer_.volumes[0]->AddDomain(static_cast<KyrDomain*>(inner->GetInterface()), -1);
    return inner;
  }
  // The operator on the body of `brep`, chosen by `choose`, run: its answer is 0 and no owed
  // member is met; the result (null after a conflict) is handed back, the operator released.
  KyrBody* Run(KyrTestBrep& brep, const std::function<void(KyrRecomposeShells&)>& choose) {
    KyrRecomposeShells* op =
        KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep.BodyItf());
    choose(*op);
    ForgetOwedMembersMet();
    EXPECT_EQ(op->RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrBody* result = op->GetResult();
    KyrShell* including = nullptr;
    KyrShell* included = nullptr;
    EXPECT_EQ(op->GetConflictingShells(including, included), result ? 0 : 1);
    op->Release();
    return result;
  }
  static KyrListPtrKyrShell Shells(std::initializer_list<KyrVqShell*> shells) {
    KyrListPtrKyrShell list;
    for (KyrVqShell* shell : shells) list.Append(static_cast<KyrShell*>(shell->GetInterface()));
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep voidBox_{factory_};
  KyrTestBrep::Solid outer_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Removing the only inner shell (given, or by the remove-internal-shells mode): one new volume
// bounded by the outer shell alone, no conflict.
TEST_F(KyrRecomposeShellsVoidTest, InnerShellRemoved_OneFullVolumeBoundedByTheOuterShell) {
  struct Row {
    const char* name;
    bool mode;  // the remove-internal-shells mode, else the inner shell given to remove
  };
  for (const Row& row : {Row{"given", false}, Row{"mode", true}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrVqShell* inner = MakeHollowBox(brep);
    KyrBody* result = Run(brep, [&](KyrRecomposeShells& op) {
      if (row.mode)
        op.RemoveInternalShells();
      else
        op.SetShellsToRemove(Shells({inner}));
    });
    ASSERT_NE(result, nullptr);
    const std::vector<VolumeSeen> volumes = VolumesOf(result);
    ASSERT_EQ(volumes.size(), 1u);
    ASSERT_EQ(volumes[0].size(), 1u);
    EXPECT_EQ(volumes[0][0].shell, outer_.shells[0]);
    EXPECT_EQ(volumes[0][0].location, 1);
    // The new volume, not the input one.
    KyrVqBodyIterator walk(KyrOrxTopologyImpl::GetImplementVqBody(result));
    EXPECT_NE(walk.NextVolume(), outer_.volumes[0]);
  }
}

// Keeping the inner shell and removing the outer one: the void becomes the only volume, bounded
// by a new shell that holds the void's faces in the same order with their orientations
// reversed (outwards from the void).
TEST_F(KyrRecomposeShellsVoidTest, InnerShellKeptOuterRemoved_TheVoidBecomesAVolume) {
  KyrTestBrep brep(factory_);
  KyrVqShell* inner = MakeHollowBox(brep);
  KyrBody* result = Run(brep, [&](KyrRecomposeShells& op) {
    op.SetShellsToKeep(Shells({inner}));
    op.SetShellsToRemove(Shells({outer_.shells[0]}));
  });
  ASSERT_NE(result, nullptr);
  const std::vector<VolumeSeen> volumes = VolumesOf(result);
  ASSERT_EQ(volumes.size(), 1u);
  ASSERT_EQ(volumes[0].size(), 1u);
  const ShellSeen& shell = volumes[0][0];
  EXPECT_NE(shell.shell, inner);
  EXPECT_EQ(shell.location, 1);
  ASSERT_EQ(shell.faces.size(), 6u);
  for (int i = 1; i <= 6; ++i) {
    short orientation = 0;
    KyrVqCell* face = inner->GetCellImpl(i, &orientation);
    EXPECT_EQ(shell.faces[i - 1].first, face) << i;
    EXPECT_EQ(shell.faces[i - 1].second, -orientation) << i;
  }
}

// In cell mode a shell both kept and removed is the engine's internal error; given as shells,
// or by faces, keeping wins.
TEST_F(KyrRecomposeShellsVoidTest, ShellKeptAndRemoved_CellModeRaisesOtherwiseKeepingWins) {
  struct Row {
    const char* name;
    int form;  // 0 shells, 1 faces, 2 cells
  };
  for (const Row& row : {Row{"shells", 0}, Row{"faces", 1}, Row{"cells", 2}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid first =
        brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    const KyrTestBrep::Solid second =
        brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
    KyrRecomposeShells* op =
        KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep.BodyItf());
    KyrListPtrKyrFace faces;
    faces.Append(static_cast<KyrFace*>(first.faces[0]->GetInterface()));
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(first.faces[0]->GetInterface()));
    switch (row.form) {
      case 0:
        op->SetShellsToKeep(Shells({first.shells[0]}));
        op->SetShellsToRemove(Shells({first.shells[0]}));
        break;
      case 1:
        op->SetShellsToKeep(faces);
        op->SetShellsToRemove(faces);
        break;
      default:
        op->SetCellsToKeep(cells);
        op->SetCellsToRemove(cells);
    }
    ForgetOwedMembersMet();
    if (row.form == 2) {
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->RunOperator(); }), 0x2000du);
    } else {
      EXPECT_EQ(op->RunOperator(), 0);
      ASSERT_NE(op->GetResult(), nullptr);
      const std::vector<VolumeSeen> volumes = VolumesOf(op->GetResult());
      ASSERT_EQ(volumes.size(), 1u);
      EXPECT_EQ(volumes[0][0].shell, first.shells[0]);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    (void)second;
    op->Release();
  }
}

// An isolated vertex (bounding no edge) chooses the shells by the position of its point: to
// remove, the shells it lies inside or on; to keep, only the shells it lies on.
TEST_F(KyrRecomposeShellsVoidTest, IsolatedVertex_ChoosesShellsByThePositionOfItsPoint) {
  struct Row {
    const char* name;
    KyrMathPoint at;
    bool keep;
    std::vector<int> kept;  // the boxes whose volume is in the result
  };
  const Row rows[] = {
      {"RemoveInside", KyrMathPoint(0.5, 0.5, 0.5), false, {1}},
      {"RemoveOnAFace", KyrMathPoint(0.5, 0.5, 1), false, {1}},
      {"RemoveOutside", KyrMathPoint(3, 0.5, 0.5), false, {0, 1}},
      // Inside keeps nothing by itself: with no shell to keep, every shell is kept.
      {"KeepInside", KyrMathPoint(0.5, 0.5, 0.5), true, {0, 1}},
      {"KeepOnAFace", KyrMathPoint(0.5, 0.5, 1), true, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid boxes[2] = {
        brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)),
        brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1))};
    KyrVqVertex* vertex = brep.Vertex(row.at);
    ASSERT_TRUE(static_cast<KyrMacroPoint*>(vertex->GetPoint())
                    ->AddPoint(factory_.CreateCartesianPoint(row.at)));
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(vertex->GetInterface()));
    KyrBody* result = Run(brep, [&](KyrRecomposeShells& op) {
      if (row.keep)
        op.SetCellsToKeep(cells);
      else
        op.SetCellsToRemove(cells);
    });
    ASSERT_NE(result, nullptr);
    std::vector<KyrVqShell*> outer, expected;
    for (const VolumeSeen& volume : VolumesOf(result)) outer.push_back(volume[0].shell);
    for (int i : row.kept) expected.push_back(boxes[i].shells[0]);
    EXPECT_EQ(outer, expected);
  }
}

// The generic run with faces to keep and cells to remove: the keep list designates a shell, so
// only it counts (the shell it keeps stays even when the cells to remove designate it too); with
// nothing to keep, the cells to remove choose.
TEST_F(KyrRecomposeShellsVoidTest, GenericRun_KeepListsWinOverTheRemoveLists) {
  struct Row {
    const char* name;
    bool keepFirst;
    int removeBox;
    int keptBox;
  };
  for (const Row& row :
       {Row{"KeepAndRemoveTheFirst", true, 0, 0}, Row{"KeepTheFirstRemoveTheSecond", true, 1, 0},
        Row{"RemoveOnly", false, 0, 1}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid boxes[2] = {
        brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)),
        brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1))};
    KyrRecomposeShells* op =
        KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep.BodyItf());
    if (row.keepFirst) {
      KyrListPtrKyrFace faces;
      faces.Append(static_cast<KyrFace*>(boxes[0].faces[2]->GetInterface()));
      op->SetShellsToKeep(faces);
    }
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(boxes[row.removeBox].faces[0]->GetInterface()));
    op->SetCellsToRemove(cells);
    KyrExtRecomposeShells* ext = op->GetRecomposeExtension();
    ForgetOwedMembersMet();
    ASSERT_EQ(ext->RunGenericOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(ext->GetResult(), nullptr);
    std::vector<KyrVqShell*> outer;
    for (const VolumeSeen& volume : VolumesOf(ext->GetResult())) outer.push_back(volume[0].shell);
    EXPECT_EQ(outer, std::vector<KyrVqShell*>{boxes[row.keptBox].shells[0]});
    op->Release();
  }
}

// An isolated vertex whose position cannot be estimated (its macro point has no point and no
// engine vertex stands for it) chooses nothing by accident: the run raises the engine's internal
// error and gives no result (it once took the origin for its point and removed the box with a
// corner there).
TEST_F(KyrRecomposeShellsVoidTest, IsolatedVertexWithoutPosition_InternalError) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keep" : "remove");
    KyrTestBrep brep(factory_);
    brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
    KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0.5, 0.5, 0.5));
    ASSERT_EQ(static_cast<KyrMacroPoint*>(vertex->GetPoint())->GetNumberOfPoints(), 0);
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(vertex->GetInterface()));
    KyrRecomposeShells* op =
        KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep.BodyItf());
    if (keep)
      op->SetCellsToKeep(cells);
    else
      op->SetCellsToRemove(cells);
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->RunOperator(); }), 0x2000du);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(op->GetResult(), nullptr);
    op->Release();
  }
}

}  // namespace
