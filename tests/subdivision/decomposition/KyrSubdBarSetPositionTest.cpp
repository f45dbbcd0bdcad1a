// The grouped positioning of a connected bar set against a closed carving path: bars joined away
// from the path share one test, a bar between two connectors of the path is a group of its own,
// and a bar lying on the path decides nothing when a later bar of its group does.

#include <gtest/gtest.h>

#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrSubdOrientedConnectedBarSet.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdBarSetPositionTest : public KyrSubdLaidBarsTest {
 protected:
  // The grouped positioning of `set` against `path`, with the loop made in the body.
  unsigned Position(KyrSubdConnectedBarSet& set, KyrSubdPath* path) {
    unsigned code = 0;
    InSession([&] { code = CodeOf([&] { set.PositionBarGroups(path); }); });
    return code;
  }
  static void Empty(KyrSubdConnectedBarSet& set, const std::vector<KyrSubdBar*>& bars) {
    for (KyrSubdBar* bar : bars) set.RemoveBar(bar);
  }
};

// A chord from corner (0, 0) to corner (3, 3) runs between two connectors of the path and is
// tested alone: it lies inside, while the bar leaving (3, 3) for (5, 5) lies outside.
TEST_F(KyrSubdBarSetPositionTest, ChordBetweenPathConnectors_IsAGroupOfItsOwn) {
  KyrSubdPath* q = CarvingPath();
  KyrSubdConnector* c0 = q->GetBar(0)->_StartConnector;
  KyrSubdConnector* c2 = q->GetBar(2)->_StartConnector;
  KyrSubdBar* chord = Bars(Face({{0, 0}, {3, 3}, {0, 3}}), KyrSubdBooleanFalse, 1, c0, c2)[0];
  KyrSubdBar* away = Bars(Face({{3, 3}, {5, 5}, {3, 5}}), KyrSubdBooleanFalse, 1, c2)[0];
  KyrSubdConnectedBarSet set(0);
  set.InsertBar(chord);
  set.InsertBar(away);
  EXPECT_EQ(Position(set, q), 0u);
  EXPECT_EQ(chord->_Position, KyrSubdPositionIn);
  EXPECT_EQ(away->_Position, KyrSubdPositionOut);
  Empty(set, {chord, away});
}

// A bar along the path's side (1, 0) - (2, 0) tests BOUNDARY; the next bar of its group, going
// in from (2, 0), tests IN and decides the group without a double trace. Alone, the first bar is
// a double trace.
TEST_F(KyrSubdBarSetPositionTest, BoundaryThenInnerBar_PositionsTheGroupInWithoutDoubleTrace) {
  KyrSubdPath* q = CarvingPath();
  std::vector<KyrSubdBar*> bars =
      Bars(Face({{1, 0}, {2, 0}, {2, 1}, {1, 1}}), KyrSubdBooleanFalse, 2);
  KyrSubdConnectedBarSet set(0);
  set.InsertBar(bars[0]);
  set.InsertBar(bars[1]);
  EXPECT_EQ(Position(set, q), 0u);
  EXPECT_EQ(bars[0]->_Position, KyrSubdPositionIn);
  EXPECT_EQ(bars[1]->_Position, KyrSubdPositionIn);
  Empty(set, {bars[0], bars[1]});

  KyrSubdConnectedBarSet alone(0);
  alone.InsertBar(bars[0]);
  bars[0]->_Position = KyrSubdPositionUnset;
  EXPECT_EQ(Position(alone, q), 0x20010u);
  Empty(alone, {bars[0]});
}

// A max contour of the set whose path runs along the carving path (over its very edges, the
// other way) lies on it and is dissolved into the oriented set like one inside it; a max
// contour away from the path stays.
TEST_F(KyrSubdBarSetPositionTest, AbsorbEnclosedMaxContours_DissolvesAContourOnTheCarvingPath) {
  KyrSubdPath* q = CarvingPath();
  graph_._Paths.Remove(q);  // the oriented set owns its path
  for (int i = 0; i < q->GetBarCount(); ++i) KyrSubdGraphTest::MakeTwin(q->GetBar(i));
  KyrSubdPath* along = q->CreateOppositePath();
  auto* away = new KyrSubdPath;
  for (KyrSubdBar* bar : Bars(Face({{5, 5}, {6, 5}, {6, 6}, {5, 6}}), KyrSubdBooleanFalse))
    away->AddBar(bar);
  KyrSubdConnectedBarSet set(0);
  for (KyrSubdPath* path : {along, away})
    for (int i = 0; i < path->GetBarCount(); ++i) set.InsertBar(path->GetBar(i));
  auto* onPath = new KyrSubdContourMax(along, -1);
  auto* kept = new KyrSubdContourMax(away, -1);
  set._MaxContours.Add(kept);
  set._MaxContours.Add(onPath);
  auto* oriented = new KyrSubdOrientedConnectedBarSet(q, 0);
  std::vector<KyrSubdBar*> twins;
  for (int i = 0; i < along->GetBarCount(); ++i) twins.push_back(along->GetBar(i));
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    EXPECT_EQ(CodeOf([&] { set.AbsorbEnclosedMaxContours(oriented); }), 0u);
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(set._MaxContours.GetCount(), 1);
  EXPECT_EQ(set._MaxContours[0], kept);
  EXPECT_EQ(oriented->GetBarCount(), 4);
  for (KyrSubdBar* twin : twins) {
    EXPECT_EQ(twin->_BarSet, oriented);
    EXPECT_EQ(twin->_IsUsed, KyrSubdBooleanFalse);
    EXPECT_EQ(twin->_PathNumber, -1);
    oriented->RemoveBar(twin);
  }
  delete oriented;
  kept->Reset();
  delete kept;
}

// Carving the oriented set of the path around [0, 3]^2 out of a set that holds the path's bars, a
// chord inside from (0, 0) to (3, 3) and a bar leaving (3, 3) for (5, 5): the path's bars and the
// chord go into the oriented set, the bar outside stays.
TEST_F(KyrSubdBarSetPositionTest, Carve_MovesThePathAndTheBarsInsideIntoTheOrientedSet) {
  KyrSubdPath* q = CarvingPath();
  KyrSubdConnector* c0 = q->GetBar(0)->_StartConnector;
  KyrSubdConnector* c2 = q->GetBar(2)->_StartConnector;
  KyrSubdBar* chord = Bars(Face({{0, 0}, {3, 3}, {0, 3}}), KyrSubdBooleanFalse, 1, c0, c2)[0];
  KyrSubdBar* away = Bars(Face({{3, 3}, {5, 5}, {3, 5}}), KyrSubdBooleanFalse, 1, c2)[0];
  KyrSubdConnectedBarSet set(0);
  for (int i = 0; i < q->GetBarCount(); ++i) set.InsertBar(q->GetBar(i));
  set.InsertBar(chord);
  set.InsertBar(away);
  KyrSubdOrientedConnectedBarSet carved(q, 0);
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    code = CodeOf([&] { set.Carve(&carved, nullptr, 0); });
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(chord->_BarSet, &carved);
  EXPECT_EQ(away->_BarSet, &set);
  EXPECT_EQ(q->GetBar(0)->_BarSet, &carved);
  EXPECT_EQ(carved.GetBarCount(), q->GetBarCount() + 1);
  for (int i = 0; i < q->GetBarCount(); ++i)
    if (q->GetBar(i)->_BarSet == &carved) carved.RemoveBar(q->GetBar(i));
  if (chord->_BarSet) chord->_BarSet->RemoveBar(chord);
  if (away->_BarSet) away->_BarSet->RemoveBar(away);
  carved._OwnPath = nullptr;  // the graph owns it
}

}  // namespace
