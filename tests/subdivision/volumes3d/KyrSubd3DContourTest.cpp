// The contour tree of the volume decomposition graph: insertion without and with containment
// tests, containment through empty paths, simplification of a shared path, release, graph
// volumes and their contours.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrSubd3DBar.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DContourIntError.h"
#include "KyrSubd3DGraphVolume.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DGraphVolumeP.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdTypes.h"
#include "KyrTest3DGraph.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;

class KyrSubd3DContourTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The message of the user error `f` raises, empty when none.
  static std::string UserErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(std::string(error.GetCatalog()), "KyrTopologicalObjects");
      return error.GetMessageId();
    }
    return "";
  }
};

// A max with one child passes every contour to it untested (the child, without path, could
// not answer); a max without child refuses.
TEST_F(KyrSubd3DContourTest, MaxInsert_OneChildTakesEverythingAndNoChildRefuses) {
  KyrSubd3DContourMax max;
  auto* cell = new KyrSubd3DContourMin(nullptr);
  auto* inside = new KyrSubd3DContourMax();
  bool refused = false;
  try {
    max.Insert(inside);
  } catch (const KyrSubd3DContourIntError& error) {
    refused = error.GetId() == 0x20002u;
  }
  EXPECT_TRUE(refused);
  max.GetChildren().Add(cell);
  max.Insert(inside);
  ASSERT_EQ(cell->GetChildren().GetCount(), 1);
  EXPECT_EQ(cell->GetChildren()[0], inside);
  max.Release(1);
  EXPECT_EQ(max.GetChildren().GetCount(), 0);
}

// Paths without bars give no position: both kinds of contour answer 0, unless they contain
// everything; an undecided child during an insertion is the user's position error.
TEST_F(KyrSubd3DContourTest, Contains_EmptyPathsAreUndecided) {
  auto* a = new KyrSubd3DContourMin(new KyrSubd3DPath());
  auto* b = new KyrSubd3DContourMin(new KyrSubd3DPath());
  KyrSubd3DContourMax probe(new KyrSubd3DPath());
  EXPECT_EQ(a->Contains(&probe), 0);
  KyrSubd3DContourMax max(new KyrSubd3DPath());
  EXPECT_EQ(max.Contains(&probe), 0);
  a->SetContainsAll(1);
  max.SetContainsAll(1);
  EXPECT_EQ(a->Contains(&probe), 1);
  EXPECT_EQ(max.Contains(&probe), 1);
  a->SetContainsAll(-1);
  EXPECT_EQ(SubdCodeOf([&] { a->Contains(nullptr); }), kAbort);
  KyrSubd3DContourMin pathless(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { pathless.Contains(&probe); }), kAbort);

  max.GetChildren().Add(a);
  max.GetChildren().Add(b);
  EXPECT_EQ(UserErrorOf([&] { max.Insert(&probe); }), "TopObInBoolPositionComputation_ERR_4519");
  a->SetContainsAll(1);
  auto* placed = new KyrSubd3DContourMax(new KyrSubd3DPath());
  max.Insert(placed);
  EXPECT_EQ(a->GetChildren().GetCount(), 1);
  EXPECT_EQ(b->GetChildren().GetCount(), 0);
  max.Release(1);
  probe.Release(-1);
}

// A max with children inserted into a min moves below it the min's maxes that it contains; a
// min's childless maxes are never asked during the descent.
TEST_F(KyrSubd3DContourTest, MinInsert_MovesTheContainedMaxesBelowTheNewOne) {
  KyrSubd3DContourMin root(nullptr);
  auto* childless = new KyrSubd3DContourMax();  // no path: asking it would raise
  root.Insert(childless);
  ASSERT_EQ(root.GetChildren().GetCount(), 1);
  EXPECT_EQ(root.GetSecondMark(), -1);

  auto* outer = new KyrSubd3DContourMax();
  auto* cell = new KyrSubd3DContourMin(nullptr);
  outer->GetChildren().Add(cell);
  outer->SetContainsAll(1);
  root.Insert(outer);
  ASSERT_EQ(root.GetChildren().GetCount(), 1);
  EXPECT_EQ(root.GetChildren()[0], outer);
  ASSERT_EQ(cell->GetChildren().GetCount(), 1);
  EXPECT_EQ(cell->GetChildren()[0], childless);

  // The graph volumes come out depth first: the root's cell, then the cell inside `outer`.
  KyrSubdArray3DGraphVolumeP volumes;
  root.BuildGraphVolumes(&volumes);
  ASSERT_EQ(volumes.GetCount(), 2);
  EXPECT_EQ(volumes[0]->GetOuterContour(), &root);
  ASSERT_EQ(volumes[0]->GetInnerContours().GetCount(), 1);
  EXPECT_EQ(volumes[0]->GetInnerContours()[0], outer);
  EXPECT_EQ(volumes[1]->GetOuterContour(), cell);
  EXPECT_EQ(volumes[1]->GetInnerContours()[0], childless);
  EXPECT_EQ(volumes[0]->IsBoundedByFaces(), -1);
  EXPECT_EQ(SubdCodeOf([&] { root.BuildGraphVolumes(nullptr); }), kAbort);
  for (int i = 0; i < volumes.GetCount(); ++i) delete volumes[i];
  root.Release(1);
}

// Simplify keeps a shared path on the one child that has children; a childless child sharing it
// goes; a child on another path is refused.
TEST_F(KyrSubd3DContourTest, Simplify_SettlesTheSharedPath) {
  auto* shared = new KyrSubd3DPath();
  KyrSubd3DContourMax max(shared);
  auto* keeper = new KyrSubd3DContourMin(shared);
  keeper->GetChildren().Add(new KyrSubd3DContourMax());
  auto* leaver = new KyrSubd3DContourMin(shared);
  max.GetChildren().Add(keeper);
  max.GetChildren().Add(leaver);
  max.Simplify();
  ASSERT_EQ(max.GetChildren().GetCount(), 1);
  EXPECT_EQ(max.GetChildren()[0], keeper);
  EXPECT_EQ(max.GetPath(), nullptr);
  EXPECT_EQ(keeper->GetPath(), shared);

  KyrSubd3DContourMax other(new KyrSubd3DPath());
  auto* foreign = new KyrSubd3DContourMin(nullptr);
  other.GetChildren().Add(foreign);
  EXPECT_EQ(SubdCodeOf([&] { other.Simplify(); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubd3DGraphVolume().ExportToCompositeVolume(nullptr); }), kAbort);
  max.Release(1);
  other.Release(1);
}

// Two paths on the one skin of a closed cube: every sample of the one lies on the shell of the
// other. A max then answers -1 and a min 0, and a max whose child min gives 0 cannot place the
// contour.
TEST_F(KyrSubd3DContourTest, Contains_AContourOnTheShellOfTheOther) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdIntersectionSkin skin;
  for (KyrVqFace* face : cube.faces) skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
  auto* bar = new KyrSubd3DBar();
  bar->SetSides(KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  skin.Set3DBar(bar, KyrSubdBooleanTrue);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  opposite->SetSides(KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  auto* path = new KyrSubd3DPath();
  path->AddBar(bar);
  auto* probePath = new KyrSubd3DPath();
  probePath->AddBar(opposite);
  int position = 0, byMax = 0, byMin = 0;
  std::string message;
  auto* min = new KyrSubd3DContourMin(path);
  min->GetChildren().Add(new KyrSubd3DContourMax());
  KyrSubd3DContourMax max(path);
  max.GetChildren().Add(min);
  KyrSubd3DContourMax probe(probePath);
  KyrTest3DGraph::InSession([&] {
    position = path->PositionPath(probePath);
    byMax = max.Contains(&probe);
    byMin = min->Contains(&probe);
    KyrSubd3DContourMin root(nullptr);
    root.GetChildren().Add(&max);
    message = UserErrorOf([&] { root.Insert(&probe); });
    root.GetChildren().Reset();
  });
  EXPECT_EQ(position, KyrSubdPositionBoundary);
  EXPECT_EQ(byMax, -1);
  EXPECT_EQ(byMin, 0);
  EXPECT_EQ(message, "");  // -1 from the root's only max: the probe is placed beside it
  message = "";
  KyrTest3DGraph::InSession([&] {
    auto* cell = new KyrSubd3DContourMin(path);
    KyrSubd3DContourMax outer;
    outer.GetChildren().Add(cell);
    outer.GetChildren().Add(new KyrSubd3DContourMin(nullptr));
    message = UserErrorOf([&] { outer.Insert(&probe); });
    cell->SetPath(nullptr);
    outer.Release(1);
  });
  EXPECT_EQ(message, "TopObInBoolPositionComputation_ERR_4519");
  max.GetChildren().Reset();
  min->SetPath(nullptr);
  min->Release(1);
  delete min;
  max.Release(-1);   // deletes `bar` with the path
  probe.Release(-1);  // and `opposite`
  for (int j = 0; j < skin.GetSharedFaces().GetCount(); ++j)
    skin.GetSharedFaces()[j]->SetShared(nullptr);
  skin.DeleteFromArrays();
  SetFactory(nullptr);
}

// Status 1 releases and deletes a max's child mins, and theirs in turn; status -1 releases only
// the max's own path and leaves its children, their paths and bars as they were.
TEST_F(KyrSubd3DContourTest, Release_OnlyStatusOneTakesTheChildrenAlong) {
  for (int status : {1, -1}) {
    SCOPED_TRACE(status);
    const int live = KyrSubd3DBar::GetNbLiveBars();
    auto* childPath = new KyrSubd3DPath();
    auto* bar = new KyrSubd3DBar();
    bar->SetSides(KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
    childPath->AddBar(bar);
    auto* child = new KyrSubd3DContourMin(childPath);
    child->GetChildren().Add(new KyrSubd3DContourMax());
    KyrSubd3DContourMax max(new KyrSubd3DPath());
    max.GetChildren().Add(child);
    max.Release(status);
    EXPECT_EQ(max.GetPath(), nullptr);
    if (status == 1) {
      EXPECT_EQ(max.GetChildren().GetCount(), 0);
      EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), live) << "the child's bar went with it";
    } else {
      ASSERT_EQ(max.GetChildren().GetCount(), 1);
      EXPECT_EQ(max.GetChildren()[0], child);
      EXPECT_EQ(child->GetPath(), childPath);
      EXPECT_EQ(child->GetChildren().GetCount(), 1);
      EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), live + 1);
      child->Release(1);
      delete child;
      max.GetChildren().Reset();
      EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), live);
    }
  }
}

TEST_F(KyrSubd3DContourTest, FacedBarsAndSkinFaces_OfPathsWithoutSkinFaces) {
  auto* path = new KyrSubd3DPath();
  auto* bar = new KyrSubd3DBar();
  bar->SetSides(KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  path->AddBar(bar);
  auto* min = new KyrSubd3DContourMin(path);
  EXPECT_EQ(min->GetSkinFaceCount(), 0) << "every bar has an opposite";
  EXPECT_EQ(min->HasFacedBar(), -1) << "no bar on a skin";
  KyrSubd3DContourMin pathless(nullptr);
  EXPECT_EQ(pathless.HasFacedBar(), -1);
  EXPECT_EQ(SubdCodeOf([&] { pathless.GetSkinFaceCount(); }), kAbort);
  KyrSubd3DGraphVolume volume;
  volume.SetOuterContour(min);
  EXPECT_EQ(volume.IsBoundedByFaces(), -1);
  const int live = KyrSubd3DBar::GetNbLiveBars();
  volume.DeleteContours();  // releases with -1: the bar goes, its opposite stays
  EXPECT_EQ(volume.GetOuterContour(), nullptr);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), live - 1);
  delete opposite;
}

}  // namespace
