// 3D bars and connectors as a connected set takes a bar: group numbers and their spreading,
// linked bars, the lone and twinned connector queries, unlinking, the side connectors and the
// settling of a bar's connectors once its opposite is made.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"
#include "KyrVqLoop.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kOrientation = 0x20006;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// Bars and connectors made by a test; the connectors go first (they tell their bars), then the
// bars.
class KyrSubd3DBarSettleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubd3DBar::GetPendingBars().Reset();
  }
  void TearDown() override {
    for (KyrSubd3DConnector* c : connectors_) {
      // Side connectors made by a split are the test's too.
      if (KyrSubd3DConnector* left = c->GetLeft3DConnector()) extra_.push_back(left);
      if (KyrSubd3DConnector* right = c->GetRight3DConnector()) extra_.push_back(right);
    }
    for (KyrSubd3DConnector* c : extra_) delete c;
    for (KyrSubd3DConnector* c : connectors_) delete c;
    for (KyrSubd3DBar* b : bars_) delete b;
    KyrSubd3DBar::GetPendingBars().Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubd3DBar* Bar() {
    bars_.push_back(new KyrSubd3DBar());
    return bars_.back();
  }
  // A connector with `left` and `right` as side bars (either may be null) and `cuttings`.
  KyrSubd3DConnector* Connector(KyrSubd3DBar* left, KyrSubd3DBar* right,
                                std::vector<KyrSubd3DBar*> cuttings = {}) {
    auto* c = new KyrSubd3DConnector();
    if (left) c->SetLeft3DBar(left);
    if (right) c->SetRight3DBar(right);
    for (KyrSubd3DBar* b : cuttings) c->AddCutting3DBar(b);
    connectors_.push_back(c);
    return c;
  }
  // A bar taken by a set: its opposite made, both on the boundary being rebuilt.
  KyrSubd3DBar* Taken(KyrSubd3DBar* bar) {
    KyrSubd3DBar* opposite = bar->CreateOppositeBar();
    bars_.push_back(opposite);
    return opposite;
  }
  // Runs `f` in a session with a configuration of the newest levels.
  static void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      f();
    });
  }

  std::vector<KyrSubd3DBar*> bars_;
  std::vector<KyrSubd3DConnector*> connectors_;
  std::vector<KyrSubd3DConnector*> extra_;
};

}  // namespace

// ---- Groups -----------------------------------------------------------------------------------

TEST_F(KyrSubd3DBarSettleTest, JoinGroup_ByWhichBarsHaveAGroup) {
  struct Row {
    const char* name;
    int a, b;          // the groups before, -1 none
    int wantA, wantB;  // -2: the serial number of the first bar
  };
  const Row rows[] = {
      {"neither: both take the first's serial", -1, -1, -2, -2},
      {"only the first", 7, -1, 7, 7},
      {"only the second", -1, 9, 9, 9},
      {"both: the second takes the first's", 7, 9, 7, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubd3DBar* a = Bar();
    KyrSubd3DBar* b = Bar();
    a->SetGroup(row.a);
    b->SetGroup(row.b);
    a->JoinGroup(b);
    EXPECT_EQ(a->GetGroup(), row.wantA == -2 ? a->GetId() : row.wantA);
    EXPECT_EQ(b->GetGroup(), row.wantB == -2 ? a->GetId() : row.wantB);
  }
  EXPECT_EQ(SubdCodeOf([&] { Bar()->JoinGroup(nullptr); }), kAbort);
}

// a - b - c through plain connectors, c - d through a connector with a cutting bar: a new group
// given to b reaches a and c and stops before d. A connector with a delayed father stops it too.
TEST_F(KyrSubd3DBarSettleTest, SetGroupNumber_SpreadsThroughPlainConnectorsOnly) {
  KyrSubd3DBar* a = Bar();
  KyrSubd3DBar* b = Bar();
  KyrSubd3DBar* c = Bar();
  KyrSubd3DBar* d = Bar();
  KyrSubd3DBar* e = Bar();
  KyrSubd3DBar* cut = Bar();
  for (KyrSubd3DBar* bar : {a, b, c, d, e, cut}) bar->SetGroup(1);
  Connector(a, b);
  Connector(b, c);
  Connector(c, d, {cut});
  KyrSubd3DConnector* twin = Connector(b, e);
  KyrSubd3DConnector* father = Connector(nullptr, nullptr);
  father->AddDelayedTwin(twin);
  b->SetGroupNumber(5);
  EXPECT_EQ(a->GetGroup(), 5);
  EXPECT_EQ(b->GetGroup(), 5);
  EXPECT_EQ(c->GetGroup(), 5);
  EXPECT_EQ(d->GetGroup(), 1) << "a cutting bar stops the spreading";
  EXPECT_EQ(cut->GetGroup(), 1);
  EXPECT_EQ(e->GetGroup(), 1) << "a delayed twin's father spreads for it";
  // Joining the sides of a plain connector of two groups merges them.
  d->SetGroup(8);
  KyrSubd3DConnector* plain = Connector(d, e);
  plain->JoinSideGroups();
  EXPECT_EQ(e->GetGroup(), 8);
}

// ---- Linked bars and connector queries ---------------------------------------------------------

TEST_F(KyrSubd3DBarSettleTest, LinkedBars_AppendInOrderAndRefuseANullElement) {
  KyrSubd3DBar* bar = Bar();
  EXPECT_EQ(bar->GetLastLinkedBar(), nullptr);
  KyrSubd3DBar* x = Bar();
  KyrSubd3DBar* y = Bar();
  KyrSubdArray3DBarP more(2);
  more.Add(x);
  more.Add(y);
  bar->AppendLinkedBar(y);
  bar->AppendLinkedBars(more);
  ASSERT_EQ(bar->GetLinkedBars()->GetCount(), 3);
  EXPECT_EQ((*bar->GetLinkedBars())[1], x);
  EXPECT_EQ(bar->GetLastLinkedBar(), y);
  more.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { bar->AppendLinkedBars(more); }), kAbort);
}

TEST_F(KyrSubd3DBarSettleTest, LoneAndTwinnedConnector_ReadTheConnectorsAround) {
  KyrSubd3DBar* bar = Bar();
  EXPECT_EQ(bar->HasLoneConnector(), -1) << "no connector";
  KyrSubd3DBar* left = Bar();
  KyrSubd3DBar* right = Bar();
  KyrSubd3DConnector* c = Connector(left, right, {bar});
  EXPECT_EQ(bar->HasLoneConnector(), 1);
  EXPECT_EQ(bar->HasTwinnedConnector(), -1);
  Connector(right, nullptr);
  EXPECT_EQ(bar->HasLoneConnector(), -1) << "the right bar has a second connector";
  KyrSubd3DConnector* twin = Connector(nullptr, nullptr);
  c->AddDelayedTwin(twin);
  EXPECT_EQ(bar->HasTwinnedConnector(), 1);
  KyrSubd3DBar* oneSided = Bar();
  KyrSubd3DBar* side = Bar();
  Connector(side, nullptr, {oneSided});
  EXPECT_EQ(oneSided->HasLoneConnector(), -1) << "a missing side counts no connector";
}

// Unlinking leaves the skin and every connector without the bar, and keeps the bar's own list.
TEST_F(KyrSubd3DBarSettleTest, Unlink_ClearsSkinSidesAndCuttingPlaces) {
  KyrSubdComponentShell component;
  KyrSubdIntersectionSkin skin;
  skin.AddComponentShell(&component);
  KyrSubd3DBar* bar = Bar();
  skin.Set3DBar(bar, T);
  KyrSubd3DBar* opposite = Taken(bar);
  KyrSubd3DBar* other = Bar();
  KyrSubd3DConnector* asLeft = Connector(bar, other);
  KyrSubd3DConnector* asBoth = Connector(bar, bar, {other, bar, bar});
  int result = 42;
  bar->Unlink(result);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(bar->GetSkin(), nullptr);
  EXPECT_EQ(opposite->GetSkin(), &skin) << "the skin recorded this bar, not its opposite";
  EXPECT_EQ(asLeft->GetLeft3DBar(), nullptr);
  EXPECT_EQ(asLeft->GetRight3DBar(), other);
  EXPECT_EQ(asBoth->GetLeft3DBar(), nullptr);
  EXPECT_EQ(asBoth->GetRight3DBar(), nullptr);
  ASSERT_EQ(asBoth->GetCutting3DBars().GetCount(), 2) << "only its first cutting place goes";
  EXPECT_EQ(asBoth->GetCutting3DBars()[0], other);
  EXPECT_EQ(bar->GetConnectors().GetCount(), 2);
  // The skin dies with the test body, before the bars.
  opposite->SetSkin(nullptr);
}

// ---- Side connectors -------------------------------------------------------------------------

TEST_F(KyrSubd3DBarSettleTest, SplitIntoSideConnectors_MovesDistinctSidesAndTwinsWhenNeeded) {
  struct Row {
    const char* name;
    bool sameBar;
    bool withCutting;
    bool sidesMove;
    bool twins;
  };
  const Row rows[] = {
      {"two bars, nothing else", false, false, true, false},
      {"two bars and a cutting bar", false, true, true, true},
      {"one bar on both sides", true, false, false, true},
      {"one bar on both sides and a cutting bar", true, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubd3DBar* left = Bar();
    KyrSubd3DBar* right = row.sameBar ? left : Bar();
    std::vector<KyrSubd3DBar*> cuttings;
    if (row.withCutting) cuttings.push_back(Bar());
    KyrSubd3DConnector* c = Connector(left, right, cuttings);
    InSession([&] { c->SplitIntoSideConnectors(); });
    KyrSubd3DConnector* l = c->GetLeft3DConnector();
    KyrSubd3DConnector* r = c->GetRight3DConnector();
    ASSERT_NE(l, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(l->GetIsBoundary(), T);
    EXPECT_EQ(r->GetIsBoundary(), T);
    if (row.sidesMove) {
      EXPECT_EQ(c->GetLeft3DBar(), nullptr);
      EXPECT_EQ(l->GetLeft3DBar(), left);
      EXPECT_EQ(r->GetRight3DBar(), right);
    } else {
      EXPECT_EQ(c->GetLeft3DBar(), left);
      EXPECT_EQ(l->GetLeft3DBar(), nullptr);
    }
    EXPECT_EQ(c->GetNbDelayedTwins(), row.twins ? 2 : 0);
    if (row.twins) {
      EXPECT_EQ(l->GetDelayedFather(), c);
    }
  }
  KyrSubd3DConnector* oneSided = Connector(Bar(), nullptr);
  unsigned code = 0;
  InSession([&] { code = SubdCodeOf([&] { oneSided->SplitIntoSideConnectors(); }); });
  EXPECT_EQ(code, kAbort);
}

// Below the better treatment of delayed twins, a bar on both sides of a connector with cutting
// bars stays there; the side connectors still become delayed twins.
TEST_F(KyrSubd3DBarSettleTest, SplitIntoSideConnectors_OlderConfigurationKeepsOneBarOnBothSides) {
  KyrSubd3DBar* bar = Bar();
  KyrSubd3DConnector* c = Connector(bar, bar, {Bar()});
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_CutSelfOnSkins_BetterDelayedTreatement - 1);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    c->SplitIntoSideConnectors();
  });
  KyrSubd3DConnector* l = c->GetLeft3DConnector();
  KyrSubd3DConnector* r = c->GetRight3DConnector();
  ASSERT_NE(l, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(c->GetLeft3DBar(), bar);
  EXPECT_EQ(c->GetRight3DBar(), bar);
  EXPECT_EQ(l->GetLeft3DBar(), nullptr);
  EXPECT_EQ(r->GetRight3DBar(), nullptr);
  EXPECT_EQ(c->GetNbDelayedTwins(), 2);
  EXPECT_EQ(l->GetDelayedFather(), c);
  EXPECT_EQ(r->GetDelayedFather(), c);
}

// Without scar edges the bar's orientation is 0: it goes left of the right side connector, its
// opposite right of the left one. A bar without opposite, or a connector never split, is refused.
TEST_F(KyrSubd3DBarSettleTest, LinkBarToSideConnectors_PlacesTheBarAndItsOpposite) {
  KyrSubd3DBar* left = Bar();
  KyrSubd3DBar* right = Bar();
  KyrSubd3DBar* bar = Bar();
  KyrSubd3DConnector* c = Connector(left, right);
  KyrSubd3DBar* lonely = Bar();
  unsigned unsplit = 0;
  InSession([&] {
    unsplit = SubdCodeOf([&] { c->LinkBarToSideConnectors(Taken(bar)); });
    c->SplitIntoSideConnectors();
    c->LinkBarToSideConnectors(bar);
  });
  EXPECT_EQ(unsplit, 0x2000cu);
  KyrSubd3DBar* opposite = bar->GetOppositeBar();
  EXPECT_EQ(c->GetRight3DConnector()->GetLeft3DBar(), bar);
  EXPECT_EQ(c->GetLeft3DConnector()->GetRight3DBar(), opposite);
  EXPECT_EQ(c->GetLeft3DConnector()->GetLeft3DBar(), left);
  EXPECT_EQ(c->GetRight3DConnector()->GetRight3DBar(), right);
  unsigned code = 0;
  InSession([&] { code = SubdCodeOf([&] { c->LinkBarToSideConnectors(lonely); }); });
  EXPECT_EQ(code, 0x2000cu);
}

// ---- Settling ----------------------------------------------------------------------------------

// The bar is a cutting bar of a boundary connector without scar edges (where its orientation is
// met by no edge use); what becomes of the connector.
TEST_F(KyrSubd3DBarSettleTest, SettleConnectors_BoundaryConnectorIsSplitOrEmptied) {
  struct Row {
    const char* name;
    bool sameSideBar;   // one bar on both sides
    bool otherCutting;  // a second cutting bar
    bool sameGroup;     // the two side bars in one group
    bool sideBusy;      // the side bar has another connector
    bool splits;
  };
  const Row rows[] = {
      {"two cutting bars", false, true, true, false, true},
      {"sides of different groups", false, false, false, false, true},
      {"sides of one group", false, false, true, false, false},
      {"one lone bar on both sides", true, false, true, false, true},
      {"one bar on both sides with another connector", true, false, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubd3DBar* left = Bar();
    KyrSubd3DBar* right = row.sameSideBar ? left : Bar();
    left->SetGroup(3);
    if (!row.sameSideBar) right->SetGroup(row.sameGroup ? 3 : 4);
    if (row.sideBusy) Connector(left, nullptr);
    KyrSubd3DBar* bar = Bar();
    std::vector<KyrSubd3DBar*> cuttings{bar};
    KyrSubd3DBar* other = row.otherCutting ? Bar() : nullptr;
    if (other) cuttings.push_back(other);
    KyrSubd3DConnector* c = Connector(left, right, cuttings);
    c->SetIsBoundary(T);
    KyrSubd3DBar* opposite = Taken(bar);
    KyrSubdArray3DConnectorP split(2);
    InSession([&] { bar->SettleConnectors(split); });
    EXPECT_EQ(c->HasCutting3DBar(bar), -1);
    if (row.splits) {
      ASSERT_EQ(split.GetCount(), 1);
      EXPECT_EQ(split[0], c);
      ASSERT_NE(c->GetRight3DConnector(), nullptr);
      EXPECT_EQ(c->GetRight3DConnector()->GetLeft3DBar(), bar);
      EXPECT_EQ(c->GetLeft3DConnector()->GetRight3DBar(), opposite);
    } else {
      EXPECT_EQ(split.GetCount(), 0);
      EXPECT_EQ(c->GetLeft3DBar(), nullptr);
      EXPECT_EQ(c->GetRight3DBar(), nullptr);
      EXPECT_EQ(c->GetCutting3DBars().GetCount(), 0);
      EXPECT_EQ(c->GetLeft3DConnector(), nullptr);
    }
  }
}

TEST_F(KyrSubd3DBarSettleTest, SettleConnectors_RefusesWhatItCannotSettle) {
  struct Row {
    const char* name;
    KyrSubdBoolean boundary;
    bool cutting;
    unsigned code;
  };
  const Row rows[] = {
      // Off the boundary the bar needs an orientation of 1 or -1 along the connector; without
      // scar edges there is none.
      {"not on the boundary, no orientation", F, true, kOrientation},
      {"boundary unset", KyrSubdBooleanUnset, true, kOrientation},
      {"the bar is no cutting bar there", T, false, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubd3DBar* bar = Bar();
    KyrSubd3DConnector* c = row.cutting ? Connector(nullptr, nullptr, {bar})
                                        : Connector(bar, Bar());
    c->SetIsBoundary(row.boundary);
    Taken(bar);
    KyrSubdArray3DConnectorP split(2);
    unsigned code = 0;
    InSession([&] { code = SubdCodeOf([&] { bar->SettleConnectors(split); }); });
    EXPECT_EQ(code, row.code);
  }
  KyrSubd3DBar* outside = Bar();
  Connector(nullptr, nullptr, {outside})->SetIsBoundary(T);
  KyrSubdArray3DConnectorP split(2);
  EXPECT_EQ(SubdCodeOf([&] { outside->SettleConnectors(split); }), kAbort)
      << "no session configuration";
}

// ---- Orientation inside a composite shell ----------------------------------------------------

// What the orientation needs before it reads any geometry: an edge, a composite shell, a skin on
// the bar and a first face on the skin.
TEST_F(KyrSubd3DBarSettleTest, OrientationInCompositeShell_NeedsEdgeCompositeSkinAndFace) {
  KyrSubdEdgeCurve edge;
  KyrSubdCompositeShell composite;
  KyrSubd3DBar* bar = Bar();
  EXPECT_EQ(SubdCodeOf([&] { bar->OrientationInCompositeShell(nullptr, &composite); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { bar->OrientationInCompositeShell(&edge, nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { bar->OrientationInCompositeShell(&edge, &composite); }), kAbort)
      << "no skin";
  KyrSubdIntersectionSkin skin;
  bar->SetSkin(&skin);
  EXPECT_EQ(SubdCodeOf([&] { bar->OrientationInCompositeShell(&edge, &composite); }), kAbort)
      << "a skin without face";
  bar->SetSkin(nullptr);
}

// ---- Moving bars, detaching, the single cutting bar and the dump ------------------------------

TEST_F(KyrSubd3DBarSettleTest, TakeAndTransferBars_MoveSidesBetweenConnectors) {
  KyrSubd3DBar* left = Bar();
  KyrSubd3DBar* right = Bar();
  KyrSubd3DConnector* from = Connector(left, right);
  KyrSubd3DConnector* to = Connector(nullptr, nullptr);
  to->TakeBarsFrom(from);
  EXPECT_EQ(to->GetLeft3DBar(), left);
  EXPECT_EQ(to->GetRight3DBar(), right);
  EXPECT_EQ(from->GetLeft3DBar(), nullptr);
  EXPECT_EQ(left->GetConnectors().Find(from), -1);
  EXPECT_EQ(left->GetConnectors().Find(to), 0);
  KyrSubd3DConnector* taken = Connector(Bar(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { to->TakeBarsFrom(taken); }), kAbort) << "the side is taken";

  KyrSubd3DBar* same = Bar();
  KyrSubd3DConnector* both = Connector(same, same);
  KyrSubd3DConnector* target = Connector(nullptr, nullptr);
  both->TransferSameBarTo(target);
  EXPECT_EQ(both->GetLeft3DBar(), nullptr);
  EXPECT_EQ(target->GetLeft3DBar(), same);
  EXPECT_EQ(target->GetRight3DBar(), same);
  EXPECT_EQ(same->GetConnectors().GetCount(), 1);
  // Two different bars are not moved.
  KyrSubd3DConnector* again = Connector(nullptr, nullptr);
  to->TransferSameBarTo(again);
  EXPECT_EQ(to->GetLeft3DBar(), left);
  EXPECT_EQ(again->GetLeft3DBar(), nullptr);
}

TEST_F(KyrSubd3DBarSettleTest, Detach_FreesSidesTwinsAndCuttingsAndMayDeleteBareBars) {
  struct Row {
    const char* name;
    int force, deleteBars;
    bool barsDeleted;
  };
  const Row rows[] = {
      {"plain detach", 0, 0, false},
      {"forced, bars kept", 1, 0, false},
      {"forced, bare bars deleted", 1, -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* left = new KyrSubd3DBar();
    KyrSubd3DBar* opposite = left->CreateOppositeBar();
    auto* right = new KyrSubd3DBar();
    KyrSubd3DBar* cut = Bar();
    auto* c = new KyrSubd3DConnector();
    c->SetLeft3DBar(left);
    c->SetRight3DBar(right);
    c->AddCutting3DBar(cut);
    KyrSubd3DConnector* twin = Connector(nullptr, nullptr);
    c->AddDelayedTwin(twin);
    const int liveBefore = KyrSubd3DBar::GetNbLiveBars();
    int result = 0;
    c->Detach(result, row.force, row.deleteBars);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(c->GetLeft3DBar(), nullptr);
    EXPECT_EQ(c->GetRight3DBar(), nullptr);
    EXPECT_EQ(c->GetCutting3DBars().GetCount(), 0);
    EXPECT_EQ(cut->GetConnectors().GetCount(), 0);
    EXPECT_EQ(twin->GetDelayedFather(), nullptr);
    EXPECT_EQ(c->GetNbDelayedTwins(), 0);
    EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), liveBefore - (row.barsDeleted ? 3 : 0));
    if (!row.barsDeleted) {
      EXPECT_EQ(left->GetConnectors().GetCount(), 0);
      delete opposite;
      delete left;
      delete right;
    }
    delete c;
  }
}

// A bar that does not list the connector it stands on is a broken link.
TEST_F(KyrSubd3DBarSettleTest, Detach_ABarThatDoesNotListTheConnectorIsRefused) {
  KyrSubd3DBar* bar = Bar();
  KyrSubd3DConnector* c = Connector(bar, nullptr);
  bar->RemoveConnector(c);
  int result = 0;
  EXPECT_EQ(SubdCodeOf([&] { c->Detach(result, 0, 0); }), 0x2000cu);
}

TEST_F(KyrSubd3DBarSettleTest, CheckSingleCuttingBar_OfAFreeBarBetweenLoneSides) {
  // Sets are only compared by address here.
  int setA = 0, setB = 0;
  auto* set = reinterpret_cast<KyrSubdConnected3DBarSet*>(&setA);
  auto* other = reinterpret_cast<KyrSubdConnected3DBarSet*>(&setB);
  KyrSubd3DBar* cutting = Bar();
  cutting->SetSides(F, F, F);
  cutting->SetSet(set);
  KyrSubd3DBar* left = Bar();
  KyrSubd3DBar* right = Bar();
  KyrSubd3DConnector* c = Connector(left, right, {cutting});
  KyrSubd3DBar* out = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { c->CheckSingleCuttingBar(out); }), kAbort) << "no set";
  c->SetSet(set);
  EXPECT_EQ(c->CheckSingleCuttingBar(out), 1);
  EXPECT_EQ(out, cutting) << "both sides lie on this one connector";

  // A second connector of the bar whose sides lie on other connectors too: the answer stays the
  // count, and the bar found on the first connector walked back is cleared only when both
  // sides are busy and the bar was already set.
  KyrSubd3DBar* busyLeft = Bar();
  KyrSubd3DBar* busyRight = Bar();
  Connector(busyLeft, nullptr);
  Connector(busyRight, nullptr);
  Connector(busyLeft, busyRight, {cutting});
  EXPECT_EQ(c->CheckSingleCuttingBar(out), 2);
  EXPECT_EQ(out, cutting) << "the busy connector is walked first, the lone one sets the bar";

  cutting->SetSides(T, F, F);
  EXPECT_EQ(c->CheckSingleCuttingBar(out), 0) << "a bar that is not free";
  cutting->SetSides(F, F, F);
  cutting->SetSet(other);
  EXPECT_EQ(SubdCodeOf([&] { c->CheckSingleCuttingBar(out); }), kAbort) << "another set";
  cutting->SetSet(nullptr);
}

TEST_F(KyrSubd3DBarSettleTest, Dump_WritesTheConnectorThenItsFather) {
  KyrSubd3DConnector::ResetSerialCounter();
  KyrSubd3DBar::ResetSerialCounter();
  KyrSubd3DBar* left = Bar();   // bar 0
  KyrSubd3DBar* cut = Bar();    // bar 1
  KyrSubd3DConnector* father = Connector(nullptr, nullptr);  // connector 0
  KyrSubd3DConnector* c = Connector(left, nullptr, {cut});   // connector 1
  c->SetIsBoundary(F);
  father->AddDelayedTwin(c);
  KyrOrxOutput::RedirectStandardToStrings(true);
  c->Dump();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string father0 =
      "\n  KyrSubd3DConnector : {0}\n"
      "     Left3DBar       = NULL\n"
      "     Right3DBar      = NULL\n"
      "     NbScarEdges     = 0\n"
      "     Edges du connecteur : \n"
      "     DelayedConnector      = {1}\n"
      "\n";
  const std::string expected =
      "\n  KyrSubd3DConnector : {1}\n"
      "     Left3DBar       = {0}, IS = {0}\n"
      "     Right3DBar      = NULL\n"
      "     IS coupantes : \n"
      "        3DBar[1] = {1}, IS = {0}\n"
      "     NbScarEdges     = 0\n"
      "     Edges du connecteur : \n"
      "     IsBoundary            = {-1}\n"
      "     DelayedFather       = {0}\n" +
      father0 + "\n";
  EXPECT_EQ(text, expected);
  KyrOrxOutput::GetOut().ClearText();
  KyrSubd3DConnector::ResetSerialCounter();
  KyrSubd3DBar::ResetSerialCounter();
}

// The four edges around a face of the cube as scar edges: their ends pair up. Whether the skin
// of a face along the first edge carries exactly one cutting bar decides.
TEST_F(KyrSubd3DBarSettleTest, CheckScarEdgeChain_EndsPairUpAndOneCuttingBarOnTheSkin) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeClosedCube().faces[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
  std::vector<KyrSubdEdgeCurve*> edges;
  KyrSubdBoundingEdge* e = loop->GetFirstEdge();
  // The ends are sorted by their persistent tags: the model vertices get distinct ones.
  int tag = 0;
  for (int i = 0; i < 4; ++i) {
    edges.push_back(e->CastToEdgeCurve());
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edges.back()->RetrieveTopologicalLimits(T, start, end);
    start->GetVqVertex()->SetPersistentTag(++tag);
    e = loop->GetNextEdgeInDomain(e);
  }
  KyrSubd3DConnector* c = Connector(nullptr, nullptr);
  EXPECT_EQ(c->CheckScarEdgeChain(), 1) << "no scar edge";
  c->GetScarEdges().Add(edges[0]);
  EXPECT_EQ(c->CheckScarEdgeChain(), -1) << "one edge: its two ends stay alone";
  for (int i = 1; i < 4; ++i) c->GetScarEdges().Add(edges[i]);
  EXPECT_EQ(c->CheckScarEdgeChain(), -1) << "no cutting bar on a skin of the faces";

  KyrSubdComponentShell component;
  KyrSubdIntersectionSkin skin;
  skin.AddComponentShell(&component);
  KyrSubdBoundingFace* bounding = loop->RetrieveFace();
  ASSERT_NE(bounding, nullptr);
  bounding->SetShared(&skin);
  KyrSubd3DBar* bar = Bar();
  bar->SetSkin(&skin);
  c->AddCutting3DBar(bar);
  EXPECT_EQ(c->CheckScarEdgeChain(), 1);
  KyrSubd3DBar* second = Bar();
  second->SetSkin(&skin);
  c->AddCutting3DBar(second);
  EXPECT_EQ(c->CheckScarEdgeChain(), -1) << "two cutting bars on the skin";
  bar->SetSkin(nullptr);
  second->SetSkin(nullptr);
  bounding->SetShared(nullptr);
  c->GetScarEdges().Reset();
}

// The connector around the four edges of a cube's face closes its single skin on itself when
// the skin's scar runs along the same four model edges; a skin with a border elsewhere, no
// cutting bar or two cutting bars leave the volume cut.
TEST_F(KyrSubd3DBarSettleTest, IsNonSeparating_TheSingleSkinsWholeBorderRunsHere) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  std::vector<KyrSubdEdgeCurve*> edges;
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(cube.faces[0]).at(0)))
    edges.push_back(e->CastToEdgeCurve());
  KyrSubdEdgeCurve* elsewhere =
      KyrTestModel::ChainOf(KyrTestBrep::Loops(cube.faces[1]).at(0)).at(0)->CastToEdgeCurve();
  ASSERT_EQ(edges.size(), 4u);
  KyrSubd3DConnector* c = Connector(nullptr, nullptr);
  KyrSubdComponentShell component;
  KyrSubdIntersectionSkin skin;
  skin.AddComponentShell(&component);
  KyrSubd3DBar* bar = Bar();
  bar->SetSkin(&skin);
  EXPECT_EQ(c->IsNonSeparating(), -1) << "no scar edge";
  for (KyrSubdEdgeCurve* edge : edges) c->GetScarEdges().Add(edge);
  EXPECT_EQ(c->IsNonSeparating(), -1) << "no cutting bar";
  c->AddCutting3DBar(bar);
  EXPECT_EQ(c->IsNonSeparating(), -1) << "a skin without scar";
  for (int i = 3; i >= 0; --i) skin.GetScar().Add(edges[i]);
  EXPECT_EQ(c->IsNonSeparating(), 1) << "the same four model edges, in any order";
  skin.GetScar().Add(elsewhere);
  EXPECT_EQ(c->IsNonSeparating(), -1) << "the skin has a border elsewhere too";
  skin.GetScar().Remove(elsewhere);
  KyrSubd3DBar* second = Bar();
  second->SetSkin(&skin);
  c->AddCutting3DBar(second);
  EXPECT_EQ(c->IsNonSeparating(), -1) << "two cutting bars";
  c->GetScarEdges().Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { c->IsNonSeparating(); }), 0x2000du);
  bar->SetSkin(nullptr);
  second->SetSkin(nullptr);
  skin.GetScar().Reset();
  c->GetScarEdges().Reset();
}

// The face's side against the bar: the skin's recorded side (turned over for the opposite bar)
// times the face's side against the skin.
TEST_F(KyrSubd3DBarSettleTest, GetFaceOrientation_RecordedSideTimesTheFacesSide) {
  struct Row {
    const char* name;
    KyrSubdBoolean recorded;
    bool askOpposite;
    KyrSubdBoolean onSkin;
    int expected;
  };
  const Row rows[] = {
      {"recorded bar, both 1", T, false, T, 1},
      {"recorded bar, skin side -1", F, false, T, -1},
      {"opposite bar, skin side -1", F, true, T, 1},
      {"opposite bar, face -1", T, true, F, 1},
      {"face side unset", T, false, KyrSubdBooleanUnset, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdComponentShell component;
    KyrSubdIntersectionSkin skin;
    skin.AddComponentShell(&component);
    KyrSubd3DBar* bar = Bar();
    skin.Set3DBar(bar, row.recorded);
    KyrSubd3DBar* opposite = Taken(bar);
    KyrSubdBoundingFace face;
    face.SetShared(&skin);
    face.SetOriVsShared(row.onSkin);
    EXPECT_EQ((row.askOpposite ? opposite : bar)->GetFaceOrientation(&face), row.expected);
    EXPECT_EQ(SubdCodeOf([&] { Bar()->GetFaceOrientation(&face); }), kAbort) << "a foreign bar";
    face.SetShared(nullptr);
    skin.Unset3DBar(bar);
    opposite->SetSkin(nullptr);
  }
  EXPECT_EQ(SubdCodeOf([&] { Bar()->GetFaceOrientation(nullptr); }), kAbort);
}
