// Contours of the face decomposition graph and the graph faces made from them: construction,
// the containment tree built without geometry (a single region, adopted regions, the root that
// contains all), the dump, the max contour a set hands over, merging, and the graph faces.

#include <gtest/gtest.h>

#include <sstream>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxOutput.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSubdContourIntError.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

template <class Error>
unsigned CodeOfError(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.GetId();
  }
  return 0;
}

class KyrSubdContourTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

TEST_F(KyrSubdContourTest, Constructor_RefusesAnOrientationOtherThanOneAndMinusOne) {
  EXPECT_EQ(CodeOf([] { KyrSubdContourMax contour(nullptr, 3); }), 0x20006u);
  KyrSubdContourMax contour;
  EXPECT_EQ(contour._FirstMark, -1);
  EXPECT_EQ(contour._SecondMark, -1);
  EXPECT_EQ(contour._ContainsAll, -1);
  EXPECT_EQ(contour.GetLimits(), nullptr);  // no path, not containing all: nothing computed
  EXPECT_EQ(contour._Limits, nullptr);
}

TEST_F(KyrSubdContourTest, MinContour_MarksThePathBarsUsedAndTakesThemOutOfTheirSet) {
  KyrSubdPath* path = web_.Loop({0, 1, 2});
  KyrSubdConnectedBarSet set(0);
  for (int i = 0; i < path->GetBarCount(); ++i) set.InsertBar(path->GetBar(i));
  auto* region = new KyrSubdContourMin(path);
  EXPECT_EQ(set.GetBarCount(), 0);
  EXPECT_EQ(path->GetBar(0)->_IsUsed, KyrSubdBooleanTrue);
  EXPECT_EQ(path->GetBar(0)->_BarSet, nullptr);
  const long before = KyrSubdBar::LiveCount();
  region->Reset();  // deletes the path with its bars
  EXPECT_EQ(KyrSubdBar::LiveCount(), before - 3);
  EXPECT_EQ(region->_Path, nullptr);
  delete region;
}

TEST_F(KyrSubdContourTest, Dump_WithoutPathPrintsNoClosed) {
  std::ostringstream text;
  KyrOrxOutput out(text);
  KyrSubdContourMax max;
  KyrSubdContourMin min(nullptr);
  max.Dump(out);
  min.Dump(out);
  EXPECT_EQ(text.str(), "\nCreation MAX [No Closed]\n\nCreation MIN [No Closed]\n");
}

TEST_F(KyrSubdContourTest, Root_ContainsEveryContourWithoutGeometry) {
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  KyrSubdContourMax anything;
  EXPECT_EQ(root.Contains(&anything), 1);
  EXPECT_EQ(CodeOf([&] { root.Contains(nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { anything.Contains(&root); }), 0x2000du);  // no path to test with
}

TEST_F(KyrSubdContourTest, Insert_GoesToTheOnlyRegionAndAdoptsNothingWithoutRegions) {
  // Root -> M (one region R); a new contour N without regions of its own goes below R with no
  // containment test, and a second one without regions skips N in the descent and adopts
  // nothing.
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  KyrSubdContourMax m;
  KyrSubdContourMin r(nullptr);
  m._Regions.Add(&r);
  root.Insert(&m);
  ASSERT_EQ(root._Children.GetCount(), 1);
  KyrSubdContourMax n;
  m.Insert(&n);  // the last candidate is taken without a test
  ASSERT_EQ(r._Children.GetCount(), 1);
  EXPECT_EQ(r._Children[0], &n);
  KyrSubdContourMax p;
  r.Insert(&p);
  ASSERT_EQ(r._Children.GetCount(), 2);
  EXPECT_EQ(r._Children[0], &n);
  EXPECT_EQ(r._Children[1], &p);
}

TEST_F(KyrSubdContourTest, Insert_UsesAdoptedRegionsAndRefusesAContourWithoutAny) {
  KyrSubdContourMax m;
  KyrSubdContourMax c;
  EXPECT_EQ(CodeOfError<KyrSubdContourIntError>([&] { m.Insert(&c); }), 0x20003u);
  EXPECT_EQ(CodeOfError<KyrSubdContourIntError>([&] { m.PlaceInRegion(&c); }), 0x20003u);
  KyrSubdContourMin adopted(nullptr);
  m._AdoptedRegions.Add(&adopted);
  m.PlaceInRegion(&c);
  ASSERT_EQ(adopted._Children.GetCount(), 1);
  EXPECT_EQ(adopted._Children[0], &c);
  EXPECT_EQ(adopted._SecondMark, -1);
}

TEST_F(KyrSubdContourTest, GraphFaces_ComeOutDepthFirstWithTheirHoles) {
  // R0 holds M1 (regions R1, R2) ; R1 holds M2 (region R3): faces R0 [M1], R1 [M2], R3, R2.
  KyrSubdContourMin r0(nullptr), r1(nullptr), r2(nullptr), r3(nullptr);
  KyrSubdContourMax m1, m2;
  m1._Regions.Add(&r1);
  m1._Regions.Add(&r2);
  m2._Regions.Add(&r3);
  r0.AppendChild(&m1);
  r1.AppendChild(&m2);
  KyrSubdArrayGraphFaceP faces;
  r0.CreateGraphFaces(faces);
  ASSERT_EQ(faces.GetCount(), 4);
  const KyrSubdContour* outers[4] = {&r0, &r1, &r3, &r2};
  const int holes[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(faces[i]->_OuterContour, outers[i]) << i;
    EXPECT_EQ(faces[i]->_InnerContours.GetCount(), holes[i]) << i;
  }
  EXPECT_EQ(faces[0]->_InnerContours[0], &m1);
  EXPECT_EQ(faces[0]->Contains(faces[0]), -1);
  EXPECT_EQ(faces[2]->AreInnerContoursDisjoint(), KyrSubdBooleanTrue);
  EXPECT_EQ(faces[0]->AreInnerContoursDisjoint(), KyrSubdBooleanTrue);  // one hole: no test
  for (int i = 0; i < 4; ++i) {
    faces[i]->_OuterContour = nullptr;  // the contours here belong to the test
    faces[i]->_InnerContours.Reset();
    delete faces[i];
  }
}

TEST_F(KyrSubdContourTest, TakeMaxContour_HandsTheSetsRegionsToItsSingleMaxContour) {
  KyrSubdConnectedBarSet plain(0);
  EXPECT_EQ(CodeOfError<KyrSubdCBSIntError>([&] { plain.TakeMaxContour(0); }), 0x20004u);
  KyrSubdContourMax a, b;
  KyrSubdContourMin region(nullptr);
  plain._MinContours.Add(&region);
  plain._MaxContours.Add(&a);
  EXPECT_EQ(plain.TakeMaxContour(0), &a);
  ASSERT_EQ(a._Regions.GetCount(), 1);
  EXPECT_EQ(a._Regions[0], &region);
  EXPECT_EQ(plain._MinContours.GetCount(), 1);  // the set keeps its list
  plain._MaxContours.Add(&b);
  EXPECT_EQ(CodeOfError<KyrSubdCBSIntError>([&] { plain.GetMaxContour(); }), 0x20004u);

  // An oriented set makes its max contour (without path in mode 0) and refuses a second one.
  KyrSubdOrientedConnectedBarSet oriented(nullptr, 0);
  oriented._MinContours.Add(&region);
  KyrSubdContourMax* made = oriented.TakeMaxContour(0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->_Path, nullptr);
  EXPECT_EQ(made->_Regions.GetCount(), 1);
  EXPECT_EQ(CodeOfError<KyrSubdCBSIntError>([&] { oriented.TakeMaxContour(0); }), 0x20004u);
  delete made;
}

TEST_F(KyrSubdContourTest, CreateMerged_OfPathsSharingNoConnectorMakesNothing) {
  KyrSubdPath* first = web_.Loop({0, 1, 2});
  KyrSubdPath* second = web_.Loop({3, 4, 5});
  KyrSubdContourMax a(first, 1), b(second, 1);
  KyrSubdConnectedBarSet set(0);
  EXPECT_EQ(KyrSubdContourMax::CreateMerged(&a, &set, &b), -1);
  EXPECT_EQ(set._MaxContours.GetCount(), 0);
  // Two loops through one connector make one figure-of-eight contour.
  KyrSubdPath* third = web_.Loop({0, 6, 7});
  KyrSubdContourMax c(third, 1);
  EXPECT_EQ(KyrSubdContourMax::CreateMerged(&a, &set, &c), 1);
  ASSERT_EQ(set._MaxContours.GetCount(), 1);
  KyrSubdPath* joined = set._MaxContours[0]->_Path;
  EXPECT_EQ(joined->GetBarCount(), 6);
  EXPECT_EQ(joined->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(joined->GetStartConnector(), web_.C(0));
  // Paths through two common connectors cannot be merged.
  KyrSubdPath* fourth = web_.Loop({1, 2, 8});
  KyrSubdContourMax d(fourth, 1);
  EXPECT_EQ(CodeOf([&] { KyrSubdContourMax::CreateMerged(&a, &set, &d); }), 0x2000du);
  delete set._MaxContours[0]->_Path;
  delete set._MaxContours[0];
  for (KyrSubdContour* contour : {&a, &b, &c, &d}) contour->Reset();
}

}  // namespace
