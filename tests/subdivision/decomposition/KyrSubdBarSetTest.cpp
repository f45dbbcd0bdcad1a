// Connected bar sets: membership and the interior count, the start bar of a walk, the walk of a
// plain set into max contours (a bar and its opposite), the merging of several max contours at
// one connector and its failure without a common connector, and the double-trace error with its
// model dump.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

unsigned SetCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdCBSIntError& e) {
    return e.GetId();
  }
  return 0;
}

class KyrSubdBarSetTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // An interior bar from `from` to `to` and its opposite, both in `set`.
  KyrSubdBar* Pair(KyrSubdConnectedBarSet& set, int from, int to) {
    KyrSubdBar* bar = web_.Bar(from, to, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
    KyrSubdBar* twin = web_.Twin(bar);
    set.InsertBar(bar);
    set.InsertBar(twin);
    return bar;
  }
  // Runs `f` inside a subdivision session at the newest level.
  void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      f();
    });
  }
  static void DeleteContours(KyrSubdConnectedBarSet& set) {
    for (int i = 0; i < set._MaxContours.GetCount(); ++i) {
      set._MaxContours[i]->Reset();
      delete set._MaxContours[i];
    }
    set._MaxContours.Reset();
  }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

TEST_F(KyrSubdBarSetTest, Membership_CountsTheInteriorBars) {
  KyrSubdConnectedBarSet set(0);
  KyrSubdBar* exterior = web_.Bar(0, 1);
  KyrSubdBar* interior = web_.Bar(1, 2, KyrSubdBooleanFalse);
  set.InsertBar(exterior);
  set.InsertBar(interior);
  EXPECT_EQ(set._InternalCount, 1);
  EXPECT_EQ(set.HasInternalBars(), KyrSubdBooleanTrue);
  EXPECT_EQ(interior->_BarSet, &set);
  exterior->SetPosition(KyrSubdBooleanFalse);  // the set follows the flag
  EXPECT_EQ(set._InternalCount, 2);
  EXPECT_EQ(CodeOf([&] { exterior->SetPosition(KyrSubdBooleanUnset); }), kAbort);
  set.RemoveBar(interior);
  EXPECT_EQ(set._InternalCount, 1);
  EXPECT_EQ(interior->_BarSet, nullptr);
  EXPECT_EQ(CodeOf([&] { set.RemoveBar(interior); }), kAbort);  // not held any more
  EXPECT_EQ(CodeOf([&] { set.InsertBar(nullptr); }), kAbort);
  set.RemoveBar(exterior);
  for (KyrSubdBar* bar : {exterior, interior}) {
    bar->Remove(1);
    delete bar;
  }
}

TEST_F(KyrSubdBarSetTest, StartBar_PrefersAnExteriorBarThenTheKindsOfInteriorBars) {
  KyrSubdConnectedBarSet set(0);
  KyrSubdBar* a = Pair(set, 0, 1);  // kind A: its opposite is available
  EXPECT_EQ(set.ChooseStartBar(), a->_Opposite);  // the last of equal rank wins
  KyrSubdBar* b = web_.Bar(2, 3, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  KyrSubdBar* bTwin = web_.Twin(b);
  bTwin->_IsUsed = KyrSubdBooleanTrue;  // kind B: opposite used, not on boundary
  set.InsertBar(b);
  EXPECT_EQ(set.ChooseStartBar(), b);
  KyrSubdBar* c = web_.Bar(4, 5, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
  KyrSubdBar* cTwin = web_.Twin(c);
  cTwin->_IsUsed = KyrSubdBooleanTrue;  // kind C: opposite used, on boundary
  set.InsertBar(c);
  EXPECT_EQ(set.ChooseStartBar(), c);
  KyrSubdBar* twiceMet = web_.Bar(6, 7);
  twiceMet->SetTwiceMet(KyrSubdBooleanTrue);
  set.InsertBar(twiceMet);
  EXPECT_EQ(set.ChooseStartBar(), c);  // a twice-met exterior bar is only the last resort
  KyrSubdBar* exterior = web_.Bar(8, 9);
  set.InsertBar(exterior);
  EXPECT_EQ(set.ChooseStartBar(), exterior);
  while (set.GetBarCount()) {
    KyrSubdBar* bar = set.GetBar(0);
    set.RemoveBar(bar);
    bar->Remove(1);
    delete bar;
  }
  for (KyrSubdBar* bar : {bTwin, cTwin}) {
    bar->Remove(1);
    delete bar;
  }
}

// The oriented walk goes on from an interior bar only along exterior bars it holds already, so in
// an oriented set an interior start bar must close on itself: when the one the kinds choose (here
// a bar of kind C between two connectors) does not, the walk starts on an interior bar that does
// (a circle of kind A from a vertex round to it), before an exterior bar met twice and whether or
// not there is one; a plain set keeps the kinds' choice.
TEST_F(KyrSubdBarSetTest, StartBarOfAnOrientedSet_AnInteriorBarClosingOnItselfComesFirst) {
  for (bool oriented : {true, false}) {
    for (bool twiceMetToo : {true, false}) {
      SCOPED_TRACE(std::string(oriented ? "oriented" : "plain") +
                   (twiceMetToo ? ", an exterior bar met twice" : ""));
      std::unique_ptr<KyrSubdConnectedBarSet> set;
      if (oriented)
        set = std::make_unique<KyrSubdOrientedConnectedBarSet>(nullptr, 0);
      else
        set = std::make_unique<KyrSubdConnectedBarSet>(0);
      KyrSubdBar* circle = Pair(*set, 3, 3);
      KyrSubdBar* c = web_.Bar(1, 2, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
      KyrSubdBar* cTwin = web_.Twin(c);
      cTwin->_IsUsed = KyrSubdBooleanTrue;
      set->InsertBar(c);
      if (twiceMetToo) {
        KyrSubdBar* seam = web_.Bar(4, 5);
        seam->SetTwiceMet(KyrSubdBooleanTrue);
        set->InsertBar(seam);
      }
      // Of the circle's two bars the later one in the table, its opposite, is held.
      EXPECT_EQ(set->ChooseStartBar(), oriented ? circle->_Opposite : c);
      while (set->GetBarCount()) {
        KyrSubdBar* bar = set->GetBar(0);
        set->RemoveBar(bar);
        bar->Remove(1);
        delete bar;
      }
      cTwin->Remove(1);
      delete cTwin;
    }
  }
}

// Interior bars of one kind: from the level of the count of originating bars on, the one whose
// start connector more bars leave (a later one on a tie); below it, the last one met.
TEST_F(KyrSubdBarSetTest, StartBar_BelowTheOriginatingLevelIsTheLastOfItsKind) {
  KyrSubdConnectedBarSet set(0);
  Pair(set, 0, 1);  // two bars leave connector 0
  Pair(set, 0, 2);
  KyrSubdBar* last = Pair(set, 3, 4)->_Opposite;  // table order ends with the opposite 4 -> 3
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "below the level" : "at the level");
    KyrSubdBar* chosen = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      if (older)
        configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                   KyrOrxVersionLevel_Disconnect_NbOriginating - 1);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      chosen = set.ChooseStartBar();
    });
    EXPECT_EQ(chosen, older ? last : set.GetBar(2));  // newest: the bar 0 -> 2
  }
  while (set.GetBarCount()) {
    KyrSubdBar* bar = set.GetBar(0);
    set.RemoveBar(bar);
    bar->Remove(1);
    delete bar;
  }
}

TEST_F(KyrSubdBarSetTest, BarFollowedByItsOpposite_GivesOneMaxContour) {
  KyrSubdConnectedBarSet set(0);
  KyrSubdBar* bar = Pair(set, 0, 1);
  InSession([&] { set.BuildContours(nullptr); });
  ASSERT_EQ(set._MaxContours.GetCount(), 1);
  KyrSubdPath* path = set._MaxContours[0]->_Path;
  ASSERT_EQ(path->GetBarCount(), 2);
  EXPECT_EQ(path->GetBar(0)->_Opposite, path->GetBar(1));
  EXPECT_EQ(path->GetBar(0) == bar || path->GetBar(1) == bar, true);
  EXPECT_EQ(bar->_IsUsed, KyrSubdBooleanTrue);
  EXPECT_EQ(set.GetBarCount(), 0);  // the contour took its bars out of the set
  EXPECT_EQ(set._MinContours.GetCount(), 0);
  EXPECT_EQ(set.TakeMaxContour(0), set._MaxContours[0]);
  DeleteContours(set);
}

// A walk whose first cycle takes every bar of a set that has no max contour yet makes the set's
// max contour at once: the exterior cycle, which would turn positively, is not handed on as a
// closed path.
TEST_F(KyrSubdBarSetTest, FirstCycleHoldingEveryBar_IsTheMaxContourWithoutOrientation) {
  KyrSubdConnectedBarSet set(0);
  std::vector<KyrSubdBar*> twins;
  for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {2, 0}}) {
    KyrSubdBar* bar = web_.Bar(from, to);
    KyrSubdBar* twin = web_.Twin(bar);
    twin->_IsUsed = KyrSubdBooleanTrue;  // taken by a contour of another set
    twins.push_back(twin);
    set.InsertBar(bar);
  }
  InSession([&] { set.BuildContours(nullptr); });
  ASSERT_EQ(set._MaxContours.GetCount(), 1);
  EXPECT_EQ(set._MaxContours[0]->_Path->GetBarCount(), 3);
  EXPECT_EQ(set._MinContours.GetCount(), 0);
  EXPECT_EQ(set.GetBarCount(), 0);
  DeleteContours(set);
  for (KyrSubdBar* twin : twins) {
    twin->Remove(1);
    delete twin;
  }
}

// An oriented set without interior bar and without the mark 1 is one region: its own path
// itself becomes its min contour at once, with no walk (the contour takes the path's bars).
TEST_F(KyrSubdBarSetTest, OrientedSetWithoutInteriorBarOrMark_IsOneMinContourOfItsPath) {
  for (int mark : {-1, 0}) {
    SCOPED_TRACE(mark);
    Web web(factory_);
    KyrSubdPath* loop = web.Loop({0, 1, 2, 3});
    auto* set = new KyrSubdOrientedConnectedBarSet(loop, 0);
    for (int i = 0; i < loop->GetBarCount(); ++i) set->InsertBar(loop->GetBar(i));
    set->_Mark = static_cast<int16_t>(mark);
    InSession([&] { set->BuildContours(nullptr); });
    ASSERT_EQ(set->_MinContours.GetCount(), 1);
    KyrSubdContourMin* region = set->_MinContours[0];
    EXPECT_EQ(region->_Path, loop);
    EXPECT_EQ(set->_OwnPath, nullptr);
    EXPECT_EQ(set->_MaxContours.GetCount(), 0);
    EXPECT_EQ(set->GetBarCount(), 0);
    EXPECT_EQ(loop->GetBar(0)->_IsUsed, KyrSubdBooleanTrue);
    delete set;
    region->Reset();
    delete region;
  }
}

TEST_F(KyrSubdBarSetTest, MaxContoursSharingOneConnector_MergeIntoOne) {
  KyrSubdConnectedBarSet set(0);
  Pair(set, 0, 1);
  Pair(set, 1, 2);
  InSession([&] { set.BuildContours(nullptr); });
  ASSERT_EQ(set._MaxContours.GetCount(), 1);
  KyrSubdPath* path = set._MaxContours[0]->_Path;
  EXPECT_EQ(path->GetBarCount(), 4);
  EXPECT_EQ(path->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(path->IsChained(), KyrSubdBooleanTrue);
  DeleteContours(set);
}

TEST_F(KyrSubdBarSetTest, MaxContoursSharingNoConnector_Raise) {
  KyrSubdConnectedBarSet set(0);
  Pair(set, 0, 1);
  Pair(set, 2, 3);
  EXPECT_EQ(SetCodeOf([&] { InSession([&] { set.BuildContours(nullptr); }); }), 0x20004u);
  EXPECT_EQ(set._MaxContours.GetCount(), 2);  // left as they were, for the caller to clean
  DeleteContours(set);
}

TEST_F(KyrSubdBarSetTest, Carve_OfASetHoldingOnlyThePathMovesItsBarsIntoTheOrientedSet) {
  KyrSubdPath* loop = web_.Loop({0, 1, 2, 3});
  KyrSubdConnectedBarSet set(0);
  for (int i = 0; i < loop->GetBarCount(); ++i) set.InsertBar(loop->GetBar(i));
  KyrSubdOrientedConnectedBarSet* carved = nullptr;
  InSession([&] {
    carved = new KyrSubdOrientedConnectedBarSet(loop, 0);
    set.Carve(carved, nullptr, 0);
  });
  EXPECT_EQ(set.GetBarCount(), 0);
  EXPECT_EQ(carved->GetBarCount(), 4);
  EXPECT_EQ(loop->GetBar(0)->_BarSet, carved);
  EXPECT_EQ(loop->GetBar(2)->_Position, KyrSubdPositionBoundary);
  EXPECT_EQ(web_.C(1)->_Position, KyrSubdPositionBoundary);
  // Without engine parameters nothing is carved.
  KyrSubdConnectedBarSet other(0);
  EXPECT_EQ(CodeOf([&] { other.Carve(carved, nullptr, 0); }), kAbort);
  for (int i = 0; i < loop->GetBarCount(); ++i) {
    KyrSubdBar* bar = loop->GetBar(i);
    carved->RemoveBar(bar);
    bar->Remove(1);
    delete bar;
  }
  loop->_Bars.Reset();
  delete carved;
}

TEST_F(KyrSubdBarSetTest, GroupPositions_InAgainstOutInOneGroupRaisesAndStopsTheGroups) {
  // The carving path 0 -> 1 -> 0; a group 2 -> 3 -> 4 (joined at 3, away from the path) whose
  // bars hold IN and OUT, then a group 5 -> 6 left untouched.
  KyrSubdPath* q = web_.Loop({0, 1});
  KyrSubdConnectedBarSet set(0);
  KyrSubdBar* in = web_.Bar(2, 3, KyrSubdBooleanFalse);
  KyrSubdBar* out = web_.Bar(3, 4, KyrSubdBooleanFalse);
  KyrSubdBar* later = web_.Bar(5, 6, KyrSubdBooleanFalse);
  for (KyrSubdBar* bar : {in, out, later}) set.InsertBar(bar);
  in->_Position = KyrSubdPositionIn;
  out->_Position = KyrSubdPositionOut;
  EXPECT_EQ(CodeOf([&] { set.PositionBarGroups(q); }), kAbort);
  EXPECT_EQ(later->_Position, KyrSubdPositionUnset);
  // A group with one known position gives it to its unset bars without a test.
  out->_Position = KyrSubdPositionUnset;
  later->_Position = KyrSubdPositionOut;
  EXPECT_EQ(CodeOf([&] { set.PositionBarGroups(q); }), 0u);
  EXPECT_EQ(out->_Position, KyrSubdPositionIn);
  EXPECT_EQ(later->_Position, KyrSubdPositionOut);
  for (KyrSubdBar* bar : {in, out, later}) {
    set.RemoveBar(bar);
    bar->Remove(1);
    delete bar;
  }
  q->DeleteBars();
  delete q;
}

// The four lines of a double trace on the trace output.
std::string DoubleTraceLines() {
  return std::string(50, '<') +
         "\nErreur : une trace doublee generee en amont par l'intersection Sur/Sur\n"
         "         est detectee a la decoupe d'une face.\n" +
         std::string(50, '>') + "\n";
}

TEST_F(KyrSubdBarSetTest, DoubleTraceError_IsReturnedAfterItsTrace) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdInternalError* error = KyrSubdConnectedBarSet::MakeDoubleTraceError(nullptr);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetId(), 0x20010u);
  delete error;
  EXPECT_EQ(text, DoubleTraceLines());
}

// The rows of the double trace's model dump: whether the switch is on, whether the error is made
// inside a session (whose parameters hold a configuration), whether one edge of the bar has no
// model cell, and whether the dump is written.
struct DoubleTraceRow {
  const char* name;
  bool switchOn;
  bool inSession;
  bool edgeWithoutCell;
  bool dumped;
};

void PrintTo(const DoubleTraceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdDoubleTraceDumpTest : public KyrSubdBarSetTest,
                                   public ::testing::WithParamInterface<DoubleTraceRow> {};

// Under the switch "ErrorDoubleTrace", the model edges of the bar and a body holding them go to
// the dump "ErrorDoubleTrace.NOrx", in that order; the error is made the same in every row.
TEST_P(KyrSubdDoubleTraceDumpTest, DoubleTrace_DumpsTheBarsCellsOnlyWhenEveryEdgeHasOne) {
  const DoubleTraceRow& row = GetParam();
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(),
                                   {row.switchOn ? "ErrorDoubleTrace" : "SomethingElse"})
          .c_str());
  KyrSubdBar* bar = web_.Keep(web_.Bar(0, 1));
  bar->Concat(web_.Bar(1, 2));
  ASSERT_EQ(bar->GetEdgeCount(), 2);
  std::vector<int> cellTags;
  for (int i = 0; i < bar->GetEdgeCount(); ++i)
    cellTags.push_back(bar->GetEdge(i)->GetClass()->GetTag());
  KyrSubdEdge* second = bar->GetEdge(1);
  KyrVqEdge* secondCell = static_cast<KyrVqEdge*>(second->GetClass());
  if (row.edgeWithoutCell) second->SetClass(nullptr);

  KyrSubdInternalError* error = nullptr;
  KyrOrxOutput::RedirectStandardToStrings(true);
  if (row.inSession)
    InSession([&] { error = KyrSubdConnectedBarSet::MakeDoubleTraceError(bar); });
  else
    error = KyrSubdConnectedBarSet::MakeDoubleTraceError(bar);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  if (row.edgeWithoutCell) second->SetClass(secondCell);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetId(), 0x20010u);
  delete error;
  EXPECT_EQ(text, DoubleTraceLines());  // and no word of a failed save

  if (!row.dumped) {
    EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
    return;
  }
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"ErrorDoubleTrace.NOrx"});
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / "ErrorDoubleTrace.NOrx", target);
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->GetTag(), cellTags[0]);
  EXPECT_EQ(roots[1]->GetTag(), cellTags[1]);
  KyrVqTopology* body = roots[2]->CastToKyrVqTopology();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->CastToBody(), nullptr);
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdDoubleTraceDumpTest,
    ::testing::Values(DoubleTraceRow{"SwitchOn", true, true, false, true},
                      DoubleTraceRow{"SwitchOff", false, true, false, false},
                      DoubleTraceRow{"NoSession", true, false, false, false},
                      DoubleTraceRow{"EdgeWithoutCell", true, true, true, false}),
    [](const ::testing::TestParamInfo<DoubleTraceRow>& info) { return info.param.name; });

}  // namespace
