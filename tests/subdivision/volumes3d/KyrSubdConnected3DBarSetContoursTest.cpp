// The contour computations of a connected 3D bar set: the free bars taken with their opposites,
// the cut into closed pieces and the kind of each piece.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTest3DGraph.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

struct PieceRow {
  const char* name;
  KyrSubdBoolean kind;
  int orientation;
  bool last;
  bool outerBefore;
  KyrSubdBoolean expected;
  bool outerAfter;
  bool orientationAsked;
};
void PrintTo(const PieceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdPieceKindTest : public ::testing::TestWithParam<PieceRow> {};

TEST_P(KyrSubdPieceKindTest, KindOfPiece) {
  const PieceRow& row = GetParam();
  bool outer = row.outerBefore;
  bool asked = false;
  const KyrSubdBoolean kind = KyrSubdConnected3DBarSet::KindOfPiece(
      row.kind,
      [&] {
        EXPECT_FALSE(asked) << "asked twice";
        asked = true;
        return row.orientation;
      },
      row.last, outer);
  EXPECT_EQ(kind, row.expected);
  EXPECT_EQ(outer, row.outerAfter);
  EXPECT_EQ(asked, row.orientationAsked);
}

// Pieces of a kind -1 set cut in three with orientations 1, -1, 1 are rows 2, 3, 4; all of
// orientation 1 leave the outside to the last piece (row 5); a first piece of orientation 2
// stays undecided (row 6), which the caller refuses.
INSTANTIATE_TEST_SUITE_P(
    Pieces, KyrSubdPieceKindTest,
    ::testing::Values(
        PieceRow{"KindOneSetKeepsItsKind", T, -1, true, false, T, false, false},
        PieceRow{"FirstOfThreeOrientationOne", U, 1, false, false, T, false, true},
        PieceRow{"SecondOrientationMinusOneIsOutside", U, -1, false, false, F, true, true},
        PieceRow{"AfterTheOutsideEveryPieceIsACell", U, -1, true, true, T, true, false},
        PieceRow{"LastPieceIsOutsideWhenNoneWas", U, 1, true, false, F, true, false},
        PieceRow{"UndecidedOrientationBeforeTheOutside", U, 2, false, false, U, false, true}),
    [](const ::testing::TestParamInfo<PieceRow>& info) { return std::string(info.param.name); });

class KyrSubdConnected3DBarSetContoursTest : public KyrTest3DGraph::Fixture {};

}  // namespace

// A lone free bar of a kind 1 set: it is taken with an opposite bar, and the two sides close
// two cells; the set ends empty and hands a pathless outside holding both cells.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Propagation_LoneFreeBarGivesTwoCells) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  KyrSubd3DBar* bar = Bar(F, F);
  set.AddBar(bar);
  KyrSubdArray3DConnectorP graph;
  InSession([&] { set.BuildContoursByPropagation(&graph); });
  EXPECT_EQ(set.GetBars().Size(), 0);
  EXPECT_EQ(set.GetNbFreeBars(), 0);
  ASSERT_EQ(set.GetMinContours().GetCount(), 2);
  EXPECT_EQ(set.GetMaxContours().GetCount(), 0);
  KyrSubd3DBar* opposite = bar->GetOppositeBar();
  ASSERT_NE(opposite, nullptr);
  for (KyrSubd3DBar* side : {bar, opposite}) {
    EXPECT_EQ(side->GetFirstSide(), T);
    EXPECT_EQ(side->GetSet(), nullptr) << "no bar names the deleted piece";
  }
  EXPECT_EQ(set.GetMinContours()[0]->GetPath()->GetBars()[0], bar);
  EXPECT_EQ(set.GetMinContours()[1]->GetPath()->GetBars()[0], opposite);
  KyrSubd3DContourMax* outside = set.GetContour();
  EXPECT_EQ(outside->GetPath(), nullptr);
  EXPECT_EQ(outside->GetChildren().GetCount(), 2);
  set.GetMaxContours().Reset();
  delete outside;
  DropContours(set);
}

// A kind -1 set of one closed piece: its only piece is its outside, whatever the orientation
// (which is not even asked); the connector that joins the piece's bars leaves the piece too.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Propagation_SinglePieceOfKindMinusOneIsTheOutside) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(F);
  KyrSubd3DBar* a = Bar(T, F);
  KyrSubd3DBar* b = Bar(T, F);
  auto* connector = new KyrSubd3DConnector();
  connector->SetLeft3DBar(a);
  connector->SetRight3DBar(b);
  set.AddBar(a);
  set.AddBar(b);
  connector->SetSet(&set);
  KyrSubdArray3DConnectorP graph;
  graph.Add(connector);
  InSession([&] { set.BuildContoursByPropagation(&graph); });
  EXPECT_EQ(set.GetBars().Size(), 0);
  EXPECT_EQ(set.GetMinContours().GetCount(), 0);
  ASSERT_EQ(set.GetMaxContours().GetCount(), 1);
  EXPECT_EQ(set.GetMaxContours()[0]->GetPath()->GetBars().GetCount(), 2);
  EXPECT_EQ(connector->GetSet(), nullptr);
  int result = 1;
  connector->Detach(result, -1, -1);
  delete connector;
  DropContours(set);
}

// At the newest level a queued bar is taken before the set's other free bars, and the queue is
// empty once the set is cut into pieces.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Propagation_QueuedBarsAreTakenFirst) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  KyrSubd3DBar* first = Bar(F, F);
  KyrSubd3DBar* queued = Bar(F, F);
  set.AddBar(first);
  set.AddBar(queued);
  KyrSubd3DBar* taken = Bar(T, F);
  set.AddBar(taken);
  KyrSubd3DBar::GetPendingBars().Add(taken);  // already taken: passed over
  KyrSubd3DBar::GetPendingBars().Add(queued);
  KyrSubdArray3DConnectorP graph;
  InSession([&] { set.BuildContoursByPropagation(&graph); });
  EXPECT_EQ(taken->GetOppositeBar(), nullptr) << "a taken bar gets no second opposite";
  ASSERT_NE(first->GetOppositeBar(), nullptr);
  ASSERT_NE(queued->GetOppositeBar(), nullptr);
  EXPECT_LT(queued->GetOppositeBar()->GetId(), first->GetOppositeBar()->GetId());
  EXPECT_EQ(KyrSubd3DBar::GetPendingBars().GetCount(), 0);
  EXPECT_EQ(set.GetMinContours().GetCount(), 5);
  DropContours(set);
}

// Two queued bars are taken in the queue's order, both before the set's first free bar.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Propagation_QueuedBarsAreTakenInQueueOrder) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  KyrSubd3DBar* first = Bar(F, F);
  KyrSubd3DBar* second = Bar(F, F);
  KyrSubd3DBar* third = Bar(F, F);
  for (KyrSubd3DBar* bar : {first, second, third}) set.AddBar(bar);
  KyrSubd3DBar::GetPendingBars().Add(third);
  KyrSubd3DBar::GetPendingBars().Add(second);
  KyrSubdArray3DConnectorP graph;
  InSession([&] { set.BuildContoursByPropagation(&graph); });
  for (KyrSubd3DBar* bar : {first, second, third}) ASSERT_NE(bar->GetOppositeBar(), nullptr);
  EXPECT_LT(third->GetOppositeBar()->GetId(), second->GetOppositeBar()->GetId());
  EXPECT_LT(second->GetOppositeBar()->GetId(), first->GetOppositeBar()->GetId());
  EXPECT_EQ(KyrSubd3DBar::GetPendingBars().GetCount(), 0);
  DropContours(set);
}

TEST_F(KyrSubdConnected3DBarSetContoursTest, Propagation_RefusesAnUnsetKind) {
  KyrSubdConnected3DBarSet set;
  KyrSubd3DBar* bar = Bar(T, F);
  set.AddBar(bar);
  KyrSubdArray3DConnectorP graph;
  EXPECT_EQ(SubdCodeOf([&] { InSession([&] { set.BuildContoursByPropagation(&graph); }); }),
            0x20006u);
  delete bar;
}

namespace {

// The older computation runs below the new non-manifold propagation level of the empty name.
void InOlderSession(const std::function<void()>& f) { KyrTest3DGraph::InSession(f, true); }

struct FinalPieceRow {
  const char* name;
  KyrSubdBoolean kind;
  KyrSubdBoolean toSplit;
  int mins, maxes;
  int barsLeft;
};
void PrintTo(const FinalPieceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdSplittingFinalPieceTest : public ::testing::TestWithParam<FinalPieceRow> {};

// Two separate taken bars: without mark one final piece of the root; marked to split, each bar
// is a piece of its own and both children are merged back and deleted.
TEST_P(KyrSubdSplittingFinalPieceTest, Splitting_NoFreeBarNoFather) {
  ForgetOwedMembersMet();
  const FinalPieceRow& row = GetParam();
  KyrSubdConnected3DBarSet set;
  set.SetKind(row.kind);
  set.SetToSplit(row.toSplit);
  KyrSubd3DBar* a = new KyrSubd3DBar();
  KyrSubd3DBar* b = new KyrSubd3DBar();
  for (KyrSubd3DBar* bar : {a, b}) {
    bar->SetSides(T, F, F);
    set.AddBar(bar);
  }
  KyrSubdArray3DConnectorP graph;
  InOlderSession([&] { set.BuildContoursBySplitting(&graph); });
  EXPECT_EQ(set.GetMinContours().GetCount(), row.mins);
  EXPECT_EQ(set.GetMaxContours().GetCount(), row.maxes);
  EXPECT_EQ(set.GetBars().Size(), row.barsLeft);
  EXPECT_EQ(set.GetToSplit(), F);
  for (KyrSubd3DBar* bar : {a, b})
    if (bar->GetSet() == &set) set.RemoveBar(bar);
  KyrTest3DGraph::DropContours(set);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, KyrSubdSplittingFinalPieceTest,
    ::testing::Values(FinalPieceRow{"CellOfAKindOneSet", T, F, 1, 0, 2},
                      FinalPieceRow{"OutsideOfAKindMinusOneSet", F, F, 0, 1, 2},
                      FinalPieceRow{"MarkedToSplitGivesTwoCells", T, T, 2, 0, 0}),
    [](const ::testing::TestParamInfo<FinalPieceRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

// A lone free bar of a kind 1 set: taking it cuts the component; the bar's part is a child set,
// the opposite's part stays in the set itself; two cells.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Splitting_LoneFreeBarGivesTwoCells) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  KyrSubd3DBar* bar = Bar(F, F);
  set.AddBar(bar);
  KyrSubdArray3DConnectorP graph;
  InOlderSession([&] { set.BuildContoursBySplitting(&graph); });
  ASSERT_EQ(set.GetMinContours().GetCount(), 2);
  KyrSubd3DBar* opposite = bar->GetOppositeBar();
  ASSERT_NE(opposite, nullptr);
  EXPECT_EQ(set.GetMinContours()[0]->GetPath()->GetBars()[0], bar);
  EXPECT_EQ(set.GetMinContours()[1]->GetPath()->GetBars()[0], opposite);
  EXPECT_EQ(bar->GetSet(), nullptr) << "the deleted child is not named";
  EXPECT_EQ(opposite->GetSet(), &set);
  set.RemoveBar(opposite);
  DropContours(set);
}

// A kind 1 set whose connectors have a free bar as single cutting bar: those bars are taken
// before the set's first free bar, a bar whose connector lies between lone sides (answer 1)
// before one that stands on two connectors (answer 2).
TEST_F(KyrSubdConnected3DBarSetContoursTest, Splitting_SingleCuttingBarsAreTakenFirst) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  KyrSubd3DBar* plain = Bar(F, F);
  KyrSubd3DBar* twice = Bar(F, F);
  KyrSubd3DBar* once = Bar(F, F);
  for (KyrSubd3DBar* bar : {plain, twice, once}) set.AddBar(bar);
  auto side = [&] {
    KyrSubd3DBar* bar = Bar(T, F);
    set.AddBar(bar);
    return bar;
  };
  auto join = [&](KyrSubd3DBar* left, KyrSubd3DBar* right, KyrSubd3DBar* cutting) {
    auto* connector = new KyrSubd3DConnector();
    connector->SetLeft3DBar(left);
    connector->SetRight3DBar(right);
    connector->AddCutting3DBar(cutting);
    connector->SetIsBoundary(T);
    connector->SetSet(&set);
    return connector;
  };
  KyrSubdArray3DConnectorP graph;
  // Listed so that the walk from the last connector meets `twice` first.
  graph.Add(join(side(), side(), once));
  KyrSubd3DBar* busyLeft = side();
  KyrSubd3DBar* busyRight = side();
  graph.Add(join(busyLeft, busyRight, twice));
  graph.Add(join(side(), side(), twice));
  unsigned code = 0;
  InOlderSession([&] { code = SubdCodeOf([&] { set.BuildContoursBySplitting(&graph); }); });
  EXPECT_EQ(code, 0u);
  for (KyrSubd3DBar* bar : {plain, twice, once}) ASSERT_NE(bar->GetOppositeBar(), nullptr);
  EXPECT_LT(once->GetOppositeBar()->GetId(), twice->GetOppositeBar()->GetId());
  EXPECT_LT(twice->GetOppositeBar()->GetId(), plain->GetOppositeBar()->GetId());
  KyrTest3DGraph::DropContours(set);
  for (int i = 0; i < graph.GetCount(); ++i) {
    int result = 1;
    graph[i]->Detach(result, 1, -1);
    delete graph[i];
  }
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
}

// Delayed twins counted per set, and the two-twin settlement where nothing moves or where the
// twins are only released.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Twins_CountAndTwoTwinSettlement) {
  KyrSubdConnected3DBarSet s0;
  KyrSubdConnected3DBarSet s1;
  KyrSubdConnected3DBarSet s2;
  auto* father = new KyrSubd3DConnector();
  std::vector<KyrSubd3DConnector*> twins;
  for (int i = 0; i < 3; ++i) {
    twins.push_back(new KyrSubd3DConnector());
    father->AddDelayedTwin(twins.back());
  }
  EXPECT_EQ(s1.CountTwinsInSet(father), -1);
  twins[0]->SetSet(&s1);
  EXPECT_EQ(s1.CountTwinsInSet(father), -1);
  twins[1]->SetSet(&s1);
  EXPECT_EQ(s1.CountTwinsInSet(father), 1);
  twins[2]->SetSet(&s1);
  EXPECT_EQ(SubdCodeOf([&] { s1.CountTwinsInSet(father); }), 0x2000du);
  father->RemoveDelayedTwin(twins[2]);

  KyrSubdArray3DConnectorP retained;
  KyrSubdArray3DConnectorP dropped;
  father->SetSet(&s2);
  int answer = 0;
  InSession([&] { answer = father->SolveTwoDelayedTwins(&s0, &s1, &s2, &retained, &dropped); });
  EXPECT_EQ(answer, 1) << "both twins already in one new set";
  EXPECT_EQ(father->GetNbDelayedTwins(), 2);
  for (KyrSubd3DConnector* twin : {twins[0], twins[1]}) twin->SetSet(&s0);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&] { father->SolveTwoDelayedTwins(&s0, &s1, &s2, &retained, &dropped); });
            }),
            0x2000du)
      << "both twins still in the set being dissolved";
  twins[0]->SetSet(&s1);
  twins[1]->SetSet(&s2);
  father->SetSet(&s0);
  InSession([&] { answer = father->SolveTwoDelayedTwins(&s0, &s1, &s2, &retained, &dropped); });
  EXPECT_EQ(answer, 2) << "a father of neither new set without bars only releases its twins";
  EXPECT_EQ(father->GetNbDelayedTwins(), 0);
  EXPECT_EQ(twins[0]->GetDelayedFather(), nullptr);

  // A twin still in the dissolved set follows the other twin's new set, and so does the father.
  for (KyrSubd3DConnector* twin : {twins[0], twins[1]}) father->AddDelayedTwin(twin);
  twins[0]->SetSet(&s0);
  twins[1]->SetSet(&s2);
  father->SetSet(&s0);
  InSession([&] { answer = father->SolveTwoDelayedTwins(&s0, &s1, &s2, &retained, &dropped); });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(father->GetSet(), &s2);
  EXPECT_EQ(twins[0]->GetSet(), &s2);
  EXPECT_EQ(twins[0]->GetDelayedFather(), father) << "still a twin";
  for (KyrSubd3DConnector* twin : {twins[0], twins[1]}) father->RemoveDelayedTwin(twin);
  for (KyrSubd3DConnector* twin : twins) delete twin;
  delete father;
}

// A pair whose side connector already holds two bars is not merged; otherwise the other twin
// gives its bar and is destroyed, and the father no longer names it.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Twins_MergeIntoTheSideConnector) {
  auto* father = new KyrSubd3DConnector();
  KyrSubd3DBar* a = Bar(T, F);
  KyrSubd3DBar* b = Bar(T, F);
  KyrSubd3DBar* c = Bar(T, F);
  father->SetLeft3DBar(a);
  father->SetRight3DBar(b);
  father->AddCutting3DBar(c);
  InSession([&] { father->SplitIntoSideConnectors(); });
  KyrSubd3DConnector* left = father->GetLeft3DConnector();
  KyrSubd3DConnector* right = father->GetRight3DConnector();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  ASSERT_EQ(father->GetNbDelayedTwins(), 2);
  ASSERT_EQ(left->GetLeft3DBar(), a);
  ASSERT_EQ(right->GetRight3DBar(), b);
  KyrSubdArray3DConnectorP graph;
  graph.Add(left);
  graph.Add(right);
  left->SetRight3DBar(c);
  EXPECT_EQ(father->MergeDelayedTwinPair(left, right, &graph), nullptr);
  EXPECT_EQ(father->GetNbDelayedTwins(), 2);
  left->ClearRight3DBar();
  EXPECT_EQ(father->MergeDelayedTwinPair(right, left, &graph), left);
  EXPECT_EQ(left->GetRight3DBar(), b);
  EXPECT_EQ(father->GetNbDelayedTwins(), 0);
  EXPECT_EQ(father->GetRight3DConnector(), nullptr);
  ASSERT_EQ(graph.GetCount(), 1);
  EXPECT_EQ(graph[0], left);
  delete left;
  delete father;
  for (KyrSubd3DBar* bar : {a, b, c}) delete bar;
}

// A father holding one bar on both sides, that bar inside the first set's path (a square inside
// a closed cube): the bar moves to the first set and into the first connector only when it was
// in the second set; from a third set nothing changes.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Twins_SameBarSidesInsideTheFirstSet) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* inner = brep.MakeFace(KyrMathPoint(0.25, 0.25, 0.5), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0),
                                   {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}});
  std::deque<KyrSubdIntersectionSkin> skins(2);
  for (KyrVqFace* face : cube.faces) skins[0].AddBoundingFace(face->GetSubdFace(), T);
  skins[1].AddBoundingFace(inner->GetSubdFace(), T);
  for (bool fromSecond : {false, true}) {
    SCOPED_TRACE(fromSecond ? "from the second set" : "from a third set");
    KyrSubdConnected3DBarSet first, second, third;
    KyrSubd3DBar* wall = Bar(T, F);
    skins[0].Set3DBar(wall, T);
    first.AddBar(wall);
    KyrSubd3DBar* bar = Bar(T, F);
    skins[1].Set3DBar(bar, T);
    (fromSecond ? second : third).AddBar(bar);
    KyrSubd3DConnector father, forFirst, forSecond;
    father.SetLeft3DBar(bar);
    father.SetRight3DBar(bar);
    forFirst.SetSet(&first);
    forSecond.SetSet(&second);
    unsigned code = 0;
    InSession([&] {
      code = SubdCodeOf([&] { father.SettleSameBarSides(&first, &second, &forFirst, &forSecond); });
    });
    EXPECT_EQ(code, 0u);
    if (fromSecond) {
      EXPECT_EQ(bar->GetSet(), &first);
      EXPECT_EQ(father.GetLeft3DBar(), nullptr);
      EXPECT_EQ(father.GetRight3DBar(), nullptr);
      EXPECT_EQ(forFirst.GetLeft3DBar(), bar);
      EXPECT_EQ(forFirst.GetRight3DBar(), bar);
    } else {
      EXPECT_EQ(bar->GetSet(), &third);
      EXPECT_EQ(father.GetLeft3DBar(), bar);
      EXPECT_EQ(father.GetRight3DBar(), bar);
      EXPECT_EQ(forFirst.GetLeft3DBar(), nullptr);
    }
    EXPECT_EQ(forSecond.GetLeft3DBar(), nullptr);
    for (KyrSubd3DConnector* c : {&father, &forFirst, &forSecond}) c->ClearSideBars();
    for (KyrSubd3DBar* b : {wall, bar}) {
      b->GetSet()->RemoveBar(b);
      b->GetSkin()->Unset3DBar(b);
      delete b;
    }
  }
  for (KyrSubdIntersectionSkin& skin : skins) {
    for (int j = 0; j < skin.GetSharedFaces().GetCount(); ++j)
      skin.GetSharedFaces()[j]->SetShared(nullptr);
    skin.DeleteFromArrays();
  }
  SetFactory(nullptr);
}

// The first delayed twin met in the set goes to a new set A and stops being a twin; the next
// one goes to a new set B and stays a twin; each takes its bar along.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Splitting_DistributeTwinsBetweenTwoNewSets) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  KyrSubd3DBar* first = Bar(T, F);
  KyrSubd3DBar* second = Bar(T, F);
  auto* father = new KyrSubd3DConnector();
  auto* twinA = new KyrSubd3DConnector();
  auto* twinB = new KyrSubd3DConnector();
  twinA->SetLeft3DBar(first);
  twinB->SetLeft3DBar(second);
  father->AddDelayedTwin(twinA);
  father->AddDelayedTwin(twinB);
  for (KyrSubd3DBar* bar : {first, second}) set.AddBar(bar);
  for (KyrSubd3DConnector* c : {father, twinA, twinB}) c->SetSet(&set);
  KyrSubdArray3DConnectorP fathers;
  set.CollectDelayedFathers(fathers);
  ASSERT_EQ(fathers.GetCount(), 1);
  KyrSubdArray3DConnectorP graph;
  KyrSubdConnected3DBarSet* a = nullptr;
  KyrSubdConnected3DBarSet* b = nullptr;
  InOlderSession([&] { set.DistributeTwins(fathers, &graph, a, b); });
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(first->GetSet(), a);
  EXPECT_EQ(second->GetSet(), b);
  EXPECT_EQ(a->GetKind(), T);
  EXPECT_EQ(set.GetBars().Size(), 0);
  EXPECT_EQ(twinA->GetDelayedFather(), nullptr);
  EXPECT_EQ(twinB->GetDelayedFather(), father);
  EXPECT_EQ(father->GetNbDelayedTwins(), 1);
  father->RemoveDelayedTwin(twinB);
  for (KyrSubd3DConnector* c : {father, twinA, twinB}) delete c;
  a->RemoveBar(first);
  b->RemoveBar(second);
  delete first;
  delete second;
  delete a;
  delete b;
}

// Splitting a set in two, moving and sorting twins by set, and the refusals on the way.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Splitting_SplitInTwoAndTwinsBySet) {
  KyrSubdConnected3DBarSet empty;
  empty.SetKind(T);
  KyrSubdConnected3DBarSet* a = nullptr;
  KyrSubdConnected3DBarSet* b = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { empty.SplitInTwo(a, b); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { empty.MoveFathersToSet(-1, &empty); }), 0x2000du)
      << "no delayed father to move";

  KyrSubdConnected3DBarSet set;
  set.SetKind(T);
  set.SetToSplit(T);
  KyrSubd3DBar* x = Bar(T, F);
  KyrSubd3DBar* y = Bar(T, F);
  set.AddBar(x);
  set.AddBar(y);
  InOlderSession([&] { set.SplitInTwo(a, b); });
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(x->GetSet(), a);
  EXPECT_EQ(y->GetSet(), b);
  EXPECT_EQ(b->GetToSplit(), T);
  EXPECT_EQ(set.GetToSplit(), F);

  // Twins of the old set or of the new one go to the new one; a third set keeps its twin.
  KyrSubdConnected3DBarSet third;
  KyrSubd3DConnector father;
  KyrSubd3DConnector inOld, inNew, elsewhere;
  for (KyrSubd3DConnector* twin : {&inOld, &inNew, &elsewhere}) father.AddDelayedTwin(twin);
  inOld.SetSet(a);
  inNew.SetSet(b);
  inNew.SetSecondSet(a);
  elsewhere.SetSet(&third);
  InOlderSession([&] { father.MoveDelayedTwinsToSet(a, b); });
  EXPECT_EQ(inOld.GetSet(), b);
  EXPECT_EQ(inNew.GetSecondSet(), nullptr);
  EXPECT_EQ(elsewhere.GetSet(), &third);
  EXPECT_EQ(inOld.GetDelayedFather(), &father) << "the father is back after the spreading";
  KyrSubdArray3DConnectorP inFirst, inSecond;
  elsewhere.SetSecondSet(a);
  father.SortDelayedTwinsBySet(a, b, inFirst, inSecond);
  EXPECT_EQ(inFirst.GetCount(), 1) << "by second set";
  EXPECT_EQ(inSecond.GetCount(), 2);
  elsewhere.SetSecondSet(&third);
  EXPECT_EQ(SubdCodeOf([&] { father.SortDelayedTwinsBySet(a, b, inFirst, inSecond); }),
            0x2000du)
      << "a twin may not hold one set twice";
  for (KyrSubd3DConnector* twin : {&inOld, &inNew, &elsewhere}) father.RemoveDelayedTwin(twin);
  a->RemoveBar(x);
  b->RemoveBar(y);
  delete x;
  delete y;
  delete a;
  delete b;
}

// A failure deep in the walk: a part of a kind -1 set has no kind of its own and cannot be split
// again (0x20006). The child still on the stack is emptied and deleted, the part already merged
// leaves its contour in the set, and no bar names a deleted set.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Splitting_FailureDeletesTheChildrenOnTheStack) {
  KyrSubdConnected3DBarSet set;
  set.SetKind(F);
  set.SetToSplit(T);
  KyrSubd3DBar* a = Bar(T, F);
  KyrSubd3DBar* b = Bar(T, F);
  set.AddBar(a);
  set.AddBar(b);
  KyrSubdArray3DConnectorP graph;
  EXPECT_EQ(SubdCodeOf([&] { InOlderSession([&] { set.BuildContoursBySplitting(&graph); }); }),
            0x20006u);
  EXPECT_EQ(set.GetBars().Size(), 0);
  EXPECT_EQ(a->GetSet(), nullptr);
  EXPECT_EQ(b->GetSet(), nullptr);
  ASSERT_EQ(set.GetMaxContours().GetCount(), 1) << "the first part's outside";
  EXPECT_EQ(set.GetMaxContours()[0]->GetPath()->GetBars()[0], a);
  DropContours(set);
  delete b;
}

// Bars of the dissolved set hanging on twins of the new sets: a stray bar on a full twin of the
// kept set moves to the free side of the other set's twin, which leaves the father when neither
// set has a free bar; a side bar of a twin still in the dissolved set is pulled into the twin's
// set, and the father follows.
TEST_F(KyrSubdConnected3DBarSetContoursTest, Twins_StrayBarsJoinTheirTwinsSets) {
  KyrSubdConnected3DBarSet s0, kept, other;
  for (KyrSubdConnected3DBarSet* set : {&s0, &kept, &other}) set->SetKind(T);
  KyrSubd3DBar* stray = Bar(T, F);
  KyrSubd3DBar* held = Bar(T, F);
  KyrSubd3DBar* lone = Bar(T, F);
  s0.AddBar(stray);
  kept.AddBar(held);
  other.AddBar(lone);
  auto* father = new KyrSubd3DConnector();
  auto* full = new KyrSubd3DConnector();
  auto* half = new KyrSubd3DConnector();
  full->SetLeft3DBar(stray);
  full->SetRight3DBar(held);
  half->SetRight3DBar(lone);
  father->AddDelayedTwin(full);
  father->AddDelayedTwin(half);
  full->SetSet(&kept);
  half->SetSet(&other);
  InOlderSession([&] { father->MoveStrayBarToSet(&s0, &kept, &other); });
  EXPECT_EQ(full->GetLeft3DBar(), nullptr);
  EXPECT_EQ(half->GetLeft3DBar(), stray);
  EXPECT_EQ(stray->GetSet(), &other);
  EXPECT_EQ(half->GetDelayedFather(), nullptr) << "neither set has a free bar";
  EXPECT_EQ(father->GetNbDelayedTwins(), 1);
  EXPECT_EQ(other.GetToSplit(), T);

  // The remaining twin, of the kept set, has its bar `held`; give it a bar of s0 to pull.
  KyrSubd3DBar* pulled = Bar(T, F);
  s0.AddBar(pulled);
  full->SetLeft3DBar(pulled);
  InOlderSession([&] { father->PullBarsIntoTwinSets(&s0, &kept, &other); });
  EXPECT_EQ(pulled->GetSet(), &kept);
  EXPECT_EQ(father->GetSet(), &kept);
  EXPECT_EQ(s0.GetBars().Size(), 0);
  half->SetSet(&s0);
  father->AddDelayedTwin(half);
  EXPECT_EQ(SubdCodeOf([&] { father->PullBarsIntoTwinSets(&s0, &kept, &other); }), 0x2000du)
      << "every twin must be in a new set";
  for (KyrSubd3DConnector* twin : {full, half}) father->RemoveDelayedTwin(twin);
  for (KyrSubd3DConnector* c : {father, full, half}) delete c;
  for (KyrSubd3DBar* bar : {stray, held, lone, pulled}) {
    if (bar->GetSet()) bar->GetSet()->RemoveBar(bar);
    delete bar;
  }
}
