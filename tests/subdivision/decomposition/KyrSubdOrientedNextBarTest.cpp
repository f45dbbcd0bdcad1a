// The choice of an oriented set's walk among interior bars whose opposites are free, at the end
// of a run of interior bars: a bar that closes the walk on a connector it reached before the run
// is taken before one that closes a cycle of interior bars only behind it, in whatever order the
// connector lists them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrSubdOrientedConnectedBarSet.h"

namespace {

struct NextBarRow {
  std::string name;
  bool closingFirst;  // the bar back to the walk's start leaves the connector first
};

void PrintTo(const NextBarRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdOrientedNextBarTest : public KyrSubdLaidBarsTest,
                                   public ::testing::WithParamInterface<NextBarRow> {};

}  // namespace

// The own path runs round [0, 3]^2 from (0, 0). The walk took its first bar, (0, 0) -> (3, 0),
// then the interior run (3, 0) -> (2, 1) -> (1, 1). At (1, 1) two interior bars with free
// opposites leave: one to (0, 0), where the walk started, and one to (3, 0), where the run
// started (taking it would close the run as a cycle of interior bars only). The walk goes back
// to (0, 0).
TEST_P(KyrSubdOrientedNextBarTest, RunAtTwoFreeBars_ClosesOnTheWalkBeforeTheRun) {
  KyrSubdPath* own = CarvingPath();
  graph_._Paths.Remove(own);  // the oriented set owns its path
  KyrSubdBar* first = own->GetBar(0);
  KyrSubdBar* in1 = Bars(Face({{3, 0}, {2, 1}, {3, 3}}), KyrSubdBooleanFalse, 1)[0];
  KyrSubdBar* in2 = Bars(Face({{2, 1}, {1, 1}, {2, 2}}), KyrSubdBooleanFalse, 1)[0];
  KyrSubdBar* toStart = nullptr;
  KyrSubdBar* toRun = nullptr;
  auto layToStart = [&] {
    toStart = Bars(Face({{1, 1}, {0, 0}, {0, 2}}), KyrSubdBooleanFalse, 1)[0];
  };
  auto layToRun = [&] { toRun = Bars(Face({{1, 1}, {3, 0}, {2, 2}}), KyrSubdBooleanFalse, 1)[0]; };
  if (GetParam().closingFirst) {
    layToStart();
    layToRun();
  } else {
    layToRun();
    layToStart();
  }
  ASSERT_EQ(in1->_StartConnector, first->_EndConnector);
  ASSERT_EQ(in2->_StartConnector, in1->_EndConnector);
  ASSERT_EQ(toStart->_StartConnector, in2->_EndConnector);
  ASSERT_EQ(toRun->_StartConnector, in2->_EndConnector);
  ASSERT_EQ(toStart->_EndConnector, first->_StartConnector);
  ASSERT_EQ(toRun->_EndConnector, in1->_StartConnector);
  std::vector<KyrSubdBar*> interior = {in1, in2, toStart, toRun};
  std::vector<KyrSubdBar*> twins;
  for (KyrSubdBar* bar : interior) twins.push_back(KyrSubdGraphTest::MakeTwin(bar));
  std::vector<KyrSubdBar*> ownBars;
  for (int i = 0; i < own->GetBarCount(); ++i) ownBars.push_back(own->GetBar(i));
  auto* set = new KyrSubdOrientedConnectedBarSet(own, 16);
  for (KyrSubdBar* bar : ownBars) set->InsertBar(bar);
  for (std::size_t i = 0; i < interior.size(); ++i) {
    set->InsertBar(interior[i]);
    set->InsertBar(twins[i]);
  }
  KyrSubdPath walk;
  walk.AddBar(first);
  walk.AddBar(in1);
  walk.AddBar(in2);
  KyrSubdArrayConnectorP branching(2);
  KyrSubdBar* next = nullptr;
  InSession([&] { next = set->NextBar(in2, &walk, branching); });
  EXPECT_EQ(next, toStart);
  EXPECT_EQ(branching.GetCount(), 0);
  walk.Clear();
  for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
  delete set;
}

INSTANTIATE_TEST_SUITE_P(Orders, KyrSubdOrientedNextBarTest,
                         ::testing::Values(NextBarRow{"ClosingBarListedFirst", true},
                                           NextBarRow{"ClosingBarListedLast", false}),
                         [](const ::testing::TestParamInfo<NextBarRow>& info) {
                           return info.param.name;
                         });

namespace {

// An interior bar leaving the connector the walk stands on, by the state of its opposite: used
// with the bar on the boundary, used with the bar off it, or free.
enum class Candidate { Boundary, Ordinary, FreeOpposite };

struct ChoiceRow {
  std::string name;
  bool exteriorCurrent;  // the walk stands at the end of its exterior first bar, not of a run
  Candidate first;       // laid first, to (1, 1)
  Candidate second;      // laid second, to (2, 2)
  int chosen;            // 0: the first, 1: the second
};

void PrintTo(const ChoiceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdOrientedNextBarChoiceTest : public KyrSubdLaidBarsTest,
                                         public ::testing::WithParamInterface<ChoiceRow> {};

}  // namespace

// The own path runs round [0, 3]^2 from (0, 0). The walk took (0, 0) -> (3, 0) and, for an
// interior current bar, the interior (3, 0) -> (2, 1). Two interior bars leave where it stands;
// the one taken follows the order of kinds of the current bar's side: from an interior bar the
// boundary first, then an ordinary bar, then a free opposite; from an exterior bar a free
// opposite first, then an ordinary bar, then the boundary, the own path last.
TEST_P(KyrSubdOrientedNextBarChoiceTest, TwoInteriorCandidates_TheOrderOfKinds) {
  const ChoiceRow& row = GetParam();
  KyrSubdPath* own = CarvingPath();
  graph_._Paths.Remove(own);  // the oriented set owns its path
  KyrSubdBar* first = own->GetBar(0);
  KyrSubdBar* in = nullptr;
  std::pair<double, double> at{3, 0};
  if (!row.exteriorCurrent) {
    in = Bars(Face({{3, 0}, {2, 1}, {3, 3}}), KyrSubdBooleanFalse, 1)[0];
    at = {2, 1};
  }
  KyrSubdBar* a = Bars(Face({at, {1, 1}, {1, 2.5}}), KyrSubdBooleanFalse, 1)[0];
  KyrSubdBar* b = Bars(Face({at, {2, 2}, {1, 2.5}}), KyrSubdBooleanFalse, 1)[0];
  KyrSubdBar* current = in ? in : first;
  ASSERT_EQ(a->_StartConnector, current->_EndConnector);
  ASSERT_EQ(b->_StartConnector, current->_EndConnector);
  std::vector<KyrSubdBar*> interior = {a, b};
  if (in) interior.push_back(in);
  std::vector<KyrSubdBar*> twins;
  for (KyrSubdBar* bar : interior) twins.push_back(KyrSubdGraphTest::MakeTwin(bar));
  auto give = [](KyrSubdBar* bar, KyrSubdBar* twin, Candidate kind) {
    twin->_IsUsed = kind == Candidate::FreeOpposite ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    bar->_IsOnBoundary =
        kind == Candidate::Boundary ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  };
  give(a, twins[0], row.first);
  give(b, twins[1], row.second);
  std::vector<KyrSubdBar*> ownBars;
  for (int i = 0; i < own->GetBarCount(); ++i) ownBars.push_back(own->GetBar(i));
  auto* set = new KyrSubdOrientedConnectedBarSet(own, 16);
  for (KyrSubdBar* bar : ownBars) set->InsertBar(bar);
  for (std::size_t i = 0; i < interior.size(); ++i) {
    set->InsertBar(interior[i]);
    set->InsertBar(twins[i]);
  }
  KyrSubdPath walk;
  walk.AddBar(first);
  if (in) walk.AddBar(in);
  KyrSubdArrayConnectorP branching(2);
  KyrSubdBar* next = nullptr;
  InSession([&] { next = set->NextBar(current, &walk, branching); });
  EXPECT_EQ(next, row.chosen == 0 ? a : b);
  walk.Clear();
  for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
  delete set;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrSubdOrientedNextBarChoiceTest,
    ::testing::Values(
        ChoiceRow{"FromInterior_BoundaryBeforeOrdinary", false, Candidate::Ordinary,
                  Candidate::Boundary, 1},
        ChoiceRow{"FromInterior_BoundaryListedFirst", false, Candidate::Boundary,
                  Candidate::Ordinary, 0},
        ChoiceRow{"FromInterior_OrdinaryBeforeFreeOpposite", false, Candidate::FreeOpposite,
                  Candidate::Ordinary, 1},
        ChoiceRow{"FromInterior_BoundaryBeforeFreeOpposite", false, Candidate::Boundary,
                  Candidate::FreeOpposite, 0},
        ChoiceRow{"FromExterior_FreeOppositeBeforeOrdinary", true, Candidate::Ordinary,
                  Candidate::FreeOpposite, 1},
        ChoiceRow{"FromExterior_OrdinaryBeforeBoundary", true, Candidate::Boundary,
                  Candidate::Ordinary, 1},
        ChoiceRow{"FromExterior_FreeOppositeBeforeBoundary", true, Candidate::FreeOpposite,
                  Candidate::Boundary, 0}),
    [](const ::testing::TestParamInfo<ChoiceRow>& info) { return info.param.name; });

namespace {

class KyrSubdOrientedNextBarSeamTest : public KyrSubdLaidBarsTest {};

}  // namespace

// A face that collapses to a point at one end of its seam (a cone from its apex): its own path
// runs down one use of the seam to that point and straight back up the other, the first use's
// opposite. Here the own path runs (0, 0) -> (3, 0), along the seam (3, 0) -> (3, 3), back down
// its other use (3, 3) -> (3, 0) and home (3, 0) -> (0, 0). A walk of exterior bars only at
// (3, 3) has that other use as its one way on, and takes it.
TEST_F(KyrSubdOrientedNextBarSeamTest, OwnPathBackAlongTheSeamsOtherUse_IsTheWayOn) {
  const std::vector<KyrSubdBar*> laid =
      Bars(Face({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), KyrSubdBooleanTrue, 2);
  KyrSubdBar* out = laid[0];
  KyrSubdBar* up = laid[1];
  KyrSubdBar* down = KyrSubdGraphTest::MakeTwin(up);
  KyrSubdBar* home = KyrSubdGraphTest::MakeTwin(out);
  for (KyrSubdBar* bar : {down, home}) bar->SetPosition(KyrSubdBooleanTrue);
  up->SetTwiceMet(KyrSubdBooleanTrue);
  down->SetTwiceMet(KyrSubdBooleanTrue);
  auto* own = new KyrSubdPath;
  for (KyrSubdBar* bar : {out, up, down, home}) own->AddBar(bar);
  ASSERT_EQ(own->_Closed, KyrSubdBooleanTrue);
  auto* set = new KyrSubdOrientedConnectedBarSet(own, 16);
  for (KyrSubdBar* bar : {out, up, down, home}) set->InsertBar(bar);
  KyrSubdPath walk;
  walk.AddBar(out);
  walk.AddBar(up);
  KyrSubdArrayConnectorP branching(2);
  KyrSubdBar* next = nullptr;
  InSession([&] { next = set->NextBar(up, &walk, branching); });
  EXPECT_EQ(next, down);
  walk.Clear();
  for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
  delete set;
}
