// The close of a walk of exterior bars in an oriented set, on both sides of the levels that
// hand back a pinched walk whole and a strangled one-bar walk.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::Web;

namespace {

struct CloseRow {
  const char* name;
  int level;                                // the general level of the session
  std::vector<std::pair<int, int>> walked;  // the bars of the walk, in order
  std::vector<std::pair<int, int>> others;  // the other exterior bars of the set
  int handedBack;                           // bars of the one closed path handed back (0: none)
  int cutting;                              // bars of the one cutting path recorded (0: none)
};

void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdOrientedWalkLevelsTest : public ::testing::TestWithParam<CloseRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

}  // namespace

// A closed walk 0 -> 1 -> 2 -> 3 -> 0 whose connectors 1 and 3 are pinches (each also left by an
// exterior bar without opposite): from the multiple-result level on it is handed back whole,
// below it the cycle is a cutting path and, the set holding more bars, nothing is handed back.
// A walk 0 -> 1 -> 2 -> 3 -> 1 that comes back to a connector it passed (not its start): at every
// level its cycle 1 -> 2 -> 3 -> 1 is a cutting path (the sort of sub-loops later drops it from a
// region it does not bound) and the walk goes on, or, holding every bar of the set, is handed
// back whole.
// A one-bar walk 0 -> 0 that cannot go on: from the strangled-face level on it is handed back;
// below it its cycle is a cutting path.
TEST_P(KyrSubdOrientedWalkLevelsTest, CloseWalk_OfExteriorBarsByLevel) {
  const CloseRow& row = GetParam();
  KyrSubdOrientedConnectedBarSet set(nullptr, 8);
  KyrSubdPath walk;
  std::vector<KyrSubdBar*> bars;
  for (auto [from, to] : row.walked) {
    KyrSubdBar* bar = web_.Keep(web_.Bar(from, to));
    set.InsertBar(bar);
    walk.AddBar(bar);
    bars.push_back(bar);
  }
  for (auto [from, to] : row.others) {
    KyrSubdBar* bar = web_.Keep(web_.Bar(from, to));
    set.InsertBar(bar);
    bars.push_back(bar);
  }
  KyrSubdArrayConnectorP branching(2);
  KyrSubdArrayPathP closed(2);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    set.CloseWalk(&walk, branching, closed);
  });
  ASSERT_EQ(closed.GetCount(), row.handedBack ? 1 : 0);
  if (row.handedBack) {
    EXPECT_EQ(closed[0]->GetBarCount(), row.handedBack);
  }
  ASSERT_EQ(set._CuttingPaths.GetCount(), row.cutting ? 1 : 0);
  if (row.cutting) {
    EXPECT_EQ(set._CuttingPaths[0]->GetBarCount(), row.cutting);
  }
  for (int i = 0; i < closed.GetCount(); ++i) delete closed[i];
  for (int i = 0; i < set._CuttingPaths.GetCount(); ++i) delete set._CuttingPaths[i];
  set._CuttingPaths.Reset();
  for (KyrSubdBar* bar : bars) set.RemoveBar(bar);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdOrientedWalkLevelsTest,
    ::testing::Values(CloseRow{"two pinches, multiple-result level",
                               KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult,
                               {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
                               {{1, 5}, {3, 6}},
                               4,
                               0},
                      CloseRow{"two pinches, below it",
                               KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult - 1,
                               {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
                               {{1, 5}, {3, 6}},
                               0,
                               4},
                      CloseRow{"back to a passed connector, multiple-result level",
                               KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult,
                               {{0, 1}, {1, 2}, {2, 3}, {3, 1}},
                               {{1, 5}, {3, 6}},
                               0,
                               3},
                      CloseRow{"back to a passed connector, below it",
                               KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult - 1,
                               {{0, 1}, {1, 2}, {2, 3}, {3, 1}},
                               {{1, 5}, {3, 6}},
                               0,
                               3},
                      CloseRow{"back to a passed connector, all of the set",
                               KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult,
                               {{0, 1}, {1, 2}, {2, 3}, {3, 1}},
                               {},
                               4,
                               3},
                      CloseRow{"strangled one-bar walk, strangled-face level",
                               KyrOrxVersionLevel_FaceDisconnect_TreatStrangledFace,
                               {{0, 0}},
                               {{7, 8}},
                               1,
                               0},
                      CloseRow{"strangled one-bar walk, below it",
                               KyrOrxVersionLevel_FaceDisconnect_TreatStrangledFace - 1,
                               {{0, 0}},
                               {{7, 8}},
                               0,
                               1}));
