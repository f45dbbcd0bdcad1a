// The insertion of a contour into the contour tree by the positions of the paths: a new contour
// takes over the children of its region that it contains and leaves the others in their order,
// a position that decides nothing is an error, and the limits of the root and of a contour
// without path.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdContourInsertTest : public KyrSubdLaidBarsTest {
 protected:
  // A contour max around `corners` with one region of its own (so that the descent tests it).
  KyrSubdContourMax* Max(const std::vector<std::pair<double, double>>& corners) {
    auto* contour = new KyrSubdContourMax(PathAround(corners), 1);
    regions_.push_back(std::make_unique<KyrSubdContourMin>(nullptr));
    contour->_Regions.Add(regions_.back().get());
    made_.emplace_back(contour);
    return contour;
  }
  std::vector<std::unique_ptr<KyrSubdContourMin>> regions_;
  std::vector<std::unique_ptr<KyrSubdContourMax>> made_;
};

// Below a region holding three contours, a new contour around [0, 3]^2 takes the one inside it
// ([1, 2]^2) into its own region; the two outside stay, in their order, before the new one.
TEST_F(KyrSubdContourInsertTest, Insert_MovesTheContainedChildrenBelowTheNewContour) {
  KyrSubdContourMin region(nullptr);
  KyrSubdContourMax* far = Max({{6, 6}, {7, 6}, {7, 7}, {6, 7}});
  KyrSubdContourMax* inner = Max({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  KyrSubdContourMax* farther = Max({{8, 8}, {9, 8}, {9, 9}, {8, 9}});
  for (KyrSubdContourMax* child : {far, inner, farther}) region.AppendChild(child);
  KyrSubdContourMax* added = Max({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  InSession([&] { EXPECT_EQ(CodeOf([&] { region.Insert(added); }), 0u); });
  ASSERT_EQ(region._Children.GetCount(), 3);
  EXPECT_EQ(region._Children[0], far);
  EXPECT_EQ(region._Children[1], farther);
  EXPECT_EQ(region._Children[2], added);
  KyrSubdContourMin* own = added->_Regions[0];
  ASSERT_EQ(own->_Children.GetCount(), 1);
  EXPECT_EQ(own->_Children[0], inner);
}

// A child whose path runs where the new contour's path runs (over the same edges, the other
// way) places it on its boundary: no decision, an error rather than a choice.
TEST_F(KyrSubdContourInsertTest, Insert_AnUndecidedPositionIsAnError) {
  KyrSubdContourMin region(nullptr);
  KyrSubdContourMax* child = Max({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  region.AppendChild(child);
  KyrSubdPath* path = child->_Path;
  for (int i = 0; i < path->GetBarCount(); ++i) KyrSubdGraphTest::MakeTwin(path->GetBar(i));
  KyrSubdPath* along = path->CreateOppositePath();
  graph_._Paths.Add(along);
  KyrSubdContourMax added(along, 1);
  InSession([&] {
    EXPECT_EQ(child->Contains(&added), 0);
    EXPECT_EQ(CodeOf([&] { region.Insert(&added); }), 0x20006u);
  });
  EXPECT_EQ(region._Children.GetCount(), 1);
}

// The root's limits are the parameter limits of the surface of its first child that has a path;
// a contour without path that does not contain everything has none, and computes nothing.
TEST_F(KyrSubdContourInsertTest, GetLimits_OfTheRootAndOfAContourWithoutPath) {
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  KyrSubdContourMax pathless;
  root.AppendChild(&pathless);
  KyrSubdContourMax* child = Max({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  root.AppendChild(child);
  InSession([&] {
    KyrSurLimits* limits = root.GetLimits();
    ASSERT_NE(limits, nullptr);
    KyrSurLimits expected;
    child->_Path->GetLoop()->RetrieveSurface()->GetLimits(expected);
    double got[4], want[4];
    limits->GetExtremities(got[0], got[1], got[2], got[3]);
    expected.GetExtremities(want[0], want[1], want[2], want[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << i;
    EXPECT_GT(got[2] - got[0], 1.0) << "the surface's domain, not the child's box";
    EXPECT_EQ(root.GetLimits(), limits) << "computed once";
  });
  EXPECT_EQ(pathless.GetLimits(), nullptr);
  EXPECT_EQ(pathless._Limits, nullptr);
}

}  // namespace
