// Carving out of an oriented set S: the two steps that position S's own path X against the own
// path Q of the set carved out of it (side positions, then the connectors between IN bars or
// between OUT bars of X, with the "Disconnect_SolutionFor6Edges" rule), and the splice of the
// pieces of X left outside Q into S's new own path (owned twins, mashed pieces, mode 1).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// One carving scene: S on the closed path X through `corners` (its bars X(0), X(1), ... run
// from corner i to corner i+1), holding X's bars; O is made by MakeO on a path Q of bars.
class Carving {
 public:
  explicit Carving(const std::vector<int>& corners) {
    KyrSubdPath* x = web_.Loop(corners);
    for (int i = 0; i < x->GetBarCount(); ++i) xBars_.push_back(web_.Keep(x->GetBar(i)));
    x_ = x;
    s_ = std::make_unique<KyrSubdOrientedConnectedBarSet>(x, 0);
    for (KyrSubdBar* bar : xBars_) s_->InsertBar(bar);
  }
  ~Carving() {
    for (KyrSubdBar* bar : extra_) bar->_IsOwnedTwin = KyrSubdBooleanFalse;
    s_.reset();
    o_.reset();
  }
  KyrSubdBar* X(int i) const { return xBars_[static_cast<std::size_t>(i)]; }
  KyrSubdConnector* C(int i) { return web_.C(i); }
  /// A bar of S that is not on X, from `from` to `to`, with an opposite in S when `twin`.
  KyrSubdBar* Extra(int from, int to, bool twin) {
    KyrSubdBar* bar = web_.Keep(web_.Bar(from, to));
    s_->InsertBar(bar);
    if (twin) {
      KyrSubdBar* opposite = web_.Keep(web_.Twin(bar));
      s_->InsertBar(opposite);
      extra_.push_back(opposite);
    }
    return bar;
  }
  /// O on the closed path Q made of `bars` in order.
  void MakeO(const std::vector<KyrSubdBar*>& bars) {
    auto* q = new KyrSubdPath;
    for (KyrSubdBar* bar : bars) q->AddBar(bar);
    o_ = std::make_unique<KyrSubdOrientedConnectedBarSet>(q, 0);
  }
  /// Runs both steps in a session at the general `level` (the newest when negative) with the
  /// operation code `operation`; answers the internal error's code, 0 when none.
  unsigned Run(int mode, int level = -1, int operation = 0) {
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration =
          level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      if (operation) parameters->_OperationType = static_cast<KyrSubdOperation>(operation);
      code = CodeOf([&] {
        s_->InitSidePositions(o_.get());
        s_->PositionBoundaryConnectors(o_.get(), nullptr, mode);
      });
    });
    return code;
  }
  KyrSubdOrientedConnectedBarSet& S() { return *s_; }
  /// X itself, as S held it before the run.
  KyrSubdPath* OldX() const { return x_; }

 private:
  KyrGeoFactory factory_;
  Web web_{factory_};
  std::vector<KyrSubdBar*> xBars_;
  std::vector<KyrSubdBar*> extra_;
  KyrSubdPath* x_ = nullptr;
  std::unique_ptr<KyrSubdOrientedConnectedBarSet> s_;
  std::unique_ptr<KyrSubdOrientedConnectedBarSet> o_;
};

class KyrSubdOrientedCarveTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

// Q runs along the whole of X: every bar of X is IN, no bar enters Q, and inside the walk S is
// left without own path; in mode 1 S keeps X.
TEST_F(KyrSubdOrientedCarveTest, XAlongTheWholeOfQ_LeavesSWithoutOwnPathInMode0) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Carving scene({0, 1, 2, 3});
    scene.MakeO({scene.X(0), scene.X(1), scene.X(2), scene.X(3)});
    ASSERT_EQ(scene.Run(mode), 0u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(scene.X(i)->_Position, KyrSubdPositionIn);
      EXPECT_EQ(scene.C(i)->_Position, KyrSubdPositionIn);  // one bar of X leaves each
    }
    if (mode == 0) {
      EXPECT_EQ(scene.S()._OwnPath, nullptr);
    } else {
      EXPECT_EQ(scene.S()._OwnPath, scene.OldX());
    }
  }
}

// X = 0->1 (IN), 1->0, 0->2 (OUT), 2->0 (IN); Q = 0->1, 1->2, 2->0. Connector 0 lies between
// the IN bars 2->0 and 0->1, one bar of Q leaves it and two bars of X do: the old rule sets it
// IN, the "Disconnect_SolutionFor6Edges" rule leaves it BOUNDARY.
TEST_F(KyrSubdOrientedCarveTest, ConnectorLeftTwiceByX_StaysBoundaryUnderTheSixEdgesRule) {
  struct Row {
    int level;
    KyrSubdPosition expected;
  };
  for (const Row& row : {Row{-1, KyrSubdPositionBoundary},
                         Row{KyrOrxVersionLevel_Disconnect_SolutionFor6Edges,
                             KyrSubdPositionBoundary},
                         Row{KyrOrxVersionLevel_Disconnect_SolutionFor6Edges - 1,
                             KyrSubdPositionIn}}) {
    SCOPED_TRACE(row.level);
    Carving scene({0, 1, 0, 2});
    KyrSubdBar* across = scene.Extra(1, 2, true);
    scene.MakeO({scene.X(0), across, scene.X(3)});
    ASSERT_EQ(scene.Run(0, row.level), 0u);
    EXPECT_EQ(scene.C(0)->_Position, row.expected);
    ASSERT_NE(scene.S()._OwnPath, nullptr);
    EXPECT_EQ(scene.S()._OwnPath->_Closed, KyrSubdBooleanTrue);
  }
}

// X = 1->0, 0->2 (OUT), 2->0, 0->1 (IN) under the old rule: connector 0 takes OUT between the
// OUT bars, is met again between the IN bars and leaves the list of changed connectors, so the
// unset bar 0->5 of S that starts there is not reached by a propagation.
TEST_F(KyrSubdOrientedCarveTest, ConnectorMetOutThenIn_LeavesTheListAndIsNotPropagated) {
  Carving scene({1, 0, 2, 0});
  KyrSubdBar* across = scene.Extra(1, 2, true);
  KyrSubdBar* dangling = scene.Extra(0, 5, false);
  scene.MakeO({scene.X(3), across, scene.X(2)});
  ASSERT_EQ(scene.Run(0, KyrOrxVersionLevel_Disconnect_SolutionFor6Edges - 1), 0u);
  EXPECT_EQ(scene.C(0)->_Position, KyrSubdPositionOut);
  EXPECT_EQ(dangling->_Position, KyrSubdPositionUnset);
  EXPECT_EQ(scene.C(5)->_Position, KyrSubdPositionUnset);
}

// The same X and Q: the bar 1->2 of Q before the entering bar 2->0 is on the boundary, and its
// opposite 2->1 closes the leaving piece 1->0->2 into the new own path; an opposite that is an
// owned twin stops the splice and S is left without own path, with no error. Mode 1 writes the
// very same positions and keeps X.
TEST_F(KyrSubdOrientedCarveTest, SpliceAlongQ_OwnedTwinAndMode1) {
  auto run = [](int mode, bool ownedTwin, std::vector<KyrSubdPosition>& positions,
                std::vector<int>& newPathShape) {
    Carving scene({1, 0, 2, 0});
    KyrSubdBar* across = scene.Extra(1, 2, true);
    across->_Opposite->_IsOwnedTwin = ownedTwin ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    scene.MakeO({scene.X(3), across, scene.X(2)});
    EXPECT_EQ(scene.Run(mode), 0u);
    for (int i = 0; i < 4; ++i) positions.push_back(scene.X(i)->_Position);
    for (int i : {0, 1, 2}) positions.push_back(scene.C(i)->_Position);
    positions.push_back(across->_Position);
    positions.push_back(across->_Opposite->_Position);
    KyrSubdPath* own = scene.S()._OwnPath;
    if (mode == 1) {
      EXPECT_EQ(own, scene.OldX());
      return;
    }
    if (!own) return;
    EXPECT_EQ(own->_Closed, KyrSubdBooleanTrue);
    for (int i = 0; i < own->GetBarCount(); ++i) {
      KyrSubdBar* bar = own->GetBar(i);
      newPathShape.push_back(bar == scene.X(0) ? 0 : bar == scene.X(1) ? 1
                                                : bar == across->_Opposite ? 9 : -1);
    }
  };
  std::vector<KyrSubdPosition> mode0, mode1, twin;
  std::vector<int> shape, twinShape, unused;
  run(0, false, mode0, shape);
  EXPECT_EQ(shape, (std::vector<int>{0, 1, 9}));  // 1->0, 0->2, then the opposite 2->1
  run(1, false, mode1, unused);
  EXPECT_EQ(mode0, mode1);
  EXPECT_EQ(mode0[0], KyrSubdPositionOut);
  EXPECT_EQ(mode0[3], KyrSubdPositionIn);
  run(0, true, twin, twinShape);
  EXPECT_TRUE(twinShape.empty());
}

// X = 0->1 (IN), 1->2 (OUT), 2->3 (IN), 3->0 (OUT) against Q = 0->1, 1->2, 2->3, 3->0 whose
// bars 1->2 and 3->0 lie on the boundary: X leaves Q twice, the four open pieces chain into two
// closed paths, which is the internal error; the pieces are deleted before it goes on and S
// keeps X.
TEST_F(KyrSubdOrientedCarveTest, PiecesThatCloseIntoTwoPaths_RaiseAndLeaveNoPath) {
  const long before = KyrSubdPath::LiveCount();
  {
    Carving scene({0, 1, 2, 3});
    KyrSubdBar* b = scene.Extra(1, 2, true);
    KyrSubdBar* c = scene.Extra(3, 0, true);
    scene.MakeO({scene.X(0), b, scene.X(2), c});
    const long held = KyrSubdPath::LiveCount();
    EXPECT_EQ(scene.Run(0), kAbort);
    EXPECT_EQ(scene.S()._OwnPath, scene.OldX());
    EXPECT_EQ(KyrSubdPath::LiveCount(), held);
  }
  EXPECT_EQ(KyrSubdPath::LiveCount(), before);
}

// X = 0->1 (IN), then a lobe 1->2->1 (OUT), 1->0 (IN), then a second lobe (OUT) and Q = the IN
// bars: the two leftover pieces are closed by themselves. Two pieces that share two connectors
// end carving with the internal error; two that share none end it too, unless the level
// reaches the mashed faces' level or the operation is the healing (8): then S is left without
// own path. After an error S keeps X.
struct MashedRow {
  const char* name;
  std::vector<int> corners;  // X
  std::vector<int> q;        // the indices of X's bars that make Q
  int level;
  int operation;
  unsigned code;
};

void PrintTo(const MashedRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdOrientedCarveMashedTest : public ::testing::TestWithParam<MashedRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_P(KyrSubdOrientedCarveMashedTest, TwoClosedPieces_JoinFailsOrIsIgnored) {
  const MashedRow& row = GetParam();
  Carving scene(row.corners);
  std::vector<KyrSubdBar*> q;
  for (int i : row.q) q.push_back(scene.X(i));
  scene.MakeO(q);
  EXPECT_EQ(scene.Run(0, row.level, row.operation), row.code);
  if (row.code) {
    EXPECT_EQ(scene.S()._OwnPath, scene.OldX());
  } else {
    EXPECT_EQ(scene.S()._OwnPath, nullptr);
  }
}

const std::vector<int> kTwoLobesApart{0, 1, 2, 1, 0, 3};
const std::vector<int> kTwoLobesAlike{0, 1, 2, 1, 0, 1, 2, 1};
const int kBeforeMashed = KyrOrxVersionLevel_IgnoreMashedFaces - 1;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdOrientedCarveMashedTest,
    ::testing::Values(MashedRow{"SharingTwoConnectors", kTwoLobesAlike, {0, 3, 4, 7}, -1, 0,
                                kAbort},
                      MashedRow{"SharingNoneIgnoredAtTheNewestLevel", kTwoLobesApart, {0, 3},
                                -1, 0, 0u},
                      MashedRow{"SharingNoneAtAnOlderLevel", kTwoLobesApart, {0, 3},
                                kBeforeMashed, 0, kAbort},
                      MashedRow{"SharingNoneInAHealing", kTwoLobesApart, {0, 3}, kBeforeMashed,
                                8, 0u}),
    [](const ::testing::TestParamInfo<MashedRow>& info) { return info.param.name; });

}  // namespace
