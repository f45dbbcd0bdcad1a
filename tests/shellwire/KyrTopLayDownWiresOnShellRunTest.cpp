// The run of the lay-down of wires on a shell: a wire body holding another domain refused before
// any work, only the projected wire laid down (and reported deleted), a wire along the free
// boundary of a shell not touched down from the level of admissible wires on, the touch-down
// records refused without the check, a failed run on a duplicated wire body leaving the factory
// as it found it, and the journal of a run with simplification kept whole, its merge items
// starting from the inputs.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }
KyrWire* Itf(KyrVqWire* wire) { return static_cast<KyrWire*>(wire->GetInterface()); }

/// A wire of `brep` along the straight edges between consecutive `points`.
KyrVqWire* MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < points.size(); ++i)
    wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

/// The items of `journal`.
std::vector<KyrOrxJournalItem*> Items(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return items;
}

/// The point of a vertex named by a journal item, or of the vertices of an edge.
std::vector<KyrMathPoint> PointsOf(KyrIOrxObject* object) {
  std::vector<KyrMathPoint> points;
  if (auto* vertex = dynamic_cast<KyrVertex*>(object)) {
    points.push_back(KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->GetPoint()->GetMathPoint());
  } else if (auto* edge = dynamic_cast<KyrEdge*>(object)) {
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVerticesImpl(&ends[0], &ends[1]);
    for (KyrVqVertex* end : ends) points.push_back(end->GetPoint()->GetMathPoint());
  }
  return points;
}

class KyrTopLayDownWiresOnShellRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal holds its reference
  }
  // The operator made the fixture's factory the engine-wide one: the next test must not meet it.
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrTopLayDownWiresOnShellOrx* Make(KyrVqBody* wires, KyrVqBody* shells,
                                     KyrVqBody* result = nullptr) {
    op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
        &factory_, &data_, result ? Itf(result) : nullptr, Itf(wires), Itf(shells)));
    return op_;
  }

  /// Runs the operator quietly; the name of the error or owed member that stopped it.
  std::string Run() {
    KyrOrxOutput::RedirectStandardToStrings(true);
    const std::string stop = RunStopOf([&] { op_->Run(); });
    KyrOrxOutput::RedirectStandardToStrings(false);
    return stop;
  }

  /// Lays a wire of `wires_` along `points` down on the closed cube, simplified and with the
  /// journal checked: gives back the wire, the interfaces of its edges, the result and the one
  /// laid-down wire of the result.
  void RunSimplified(const std::vector<KyrMathPoint>& points, KyrVqWire*& wire,
                     std::vector<KyrIOrxObject*>& wireEdges, KyrBody*& result, KyrVqWire*& laid) {
    shell_.MakeClosedCube();
    wire = MakeWire(wires_, points);
    for (int i = 1; i <= wire->GetNbCellUses(); ++i)
      wireEdges.push_back(wire->GetCellImpl(i)->GetInterface());
    Make(wires_.Body(), shell_.Body());
    op_->SetSimplificationMode(1);
    op_->SetCheckJournal(1);
    EXPECT_EQ(Run(), "");
    result = op_->GetResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    laid = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
    ASSERT_NE(laid, nullptr);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTopLayDownWiresOnShellOrx* op_ = nullptr;
};

// A wire body that also holds a shell gets past no step of the run: the engine's internal error,
// no session left open, no body made.
TEST_F(KyrTopLayDownWiresOnShellRunTest, WireBodyHoldingAShell_RefusedBeforeAnyWork) {
  shell_.MakeClosedCube();
  MakeWire(wires_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  wires_.MakeOpenShell();
  const int bodies = KyrTestBodiesIn(factory_);
  op_ = new KyrTopLayDownWiresOnShellOrx(&factory_, &data_, nullptr, wires_.Body(), shell_.Body());
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0x2000du);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(Items(journal_).size(), 0u);
}

// Of two wires along edges of the cube, one at z = 0 and one at z = 1, only the projected one is
// laid down. The projected wire belongs to the shell body too, so the wire body is duplicated:
// the deletions the run reports for the duplicate name cells of the projected wire only, and the
// duplicate leaves the factory with the operator.
TEST_F(KyrTopLayDownWiresOnShellRunTest, ProjectedWire_OnlyItIsLaidDownAndReportedDeleted) {
  shell_.MakeClosedCube();
  KyrVqWire* chosen =
      MakeWire(wires_, {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)});
  MakeWire(wires_, {KyrMathPoint(0, 0, 1), KyrMathPoint(0, 1, 1)});
  Itf(shell_.Body())->AddDomainWithLocation(static_cast<KyrDomain*>(chosen->GetInterface()), 3);
  shell_.Body()->Completed(1, "Test", &data_);
  wires_.Body()->Completed(1, "Test", &data_);
  const int bodies = KyrTestBodiesIn(factory_);
  Make(wires_.Body(), shell_.Body());
  op_->SetProjectedWire(Itf(chosen));
  EXPECT_EQ(Run(), "");
  EXPECT_NE(op_->GetProjectedWire(), Itf(chosen));  // the duplicate was laid down
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqWire* laid = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(laid->GetNbCellUses(), 2);
  for (int i = 1; i <= laid->GetNbCellUses(); ++i) {
    for (const KyrMathPoint& p : PointsOf(laid->GetCellImpl(i)->GetInterface()))
      EXPECT_NEAR(p.GetZ(), 0.0, 1e-9) << "laid edge " << i;
  }
  int deletions = 0;
  for (KyrOrxJournalItem* item : Items(journal_)) {
    if (item->GetType() != 26) continue;
    for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) {
      ++deletions;
      for (const KyrMathPoint& p : PointsOf(item->GetFirstObjs()[k]))
        EXPECT_NEAR(p.GetZ(), 0.0, 1e-9) << "a deleted cell off the projected wire";
    }
  }
  EXPECT_GT(deletions, 0);
  factory_.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
  journal_.ClearFrom(nullptr);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

struct AdmissibleCase {
  const char* name;
  int level;     // of "Orx_Versionning_LayDown_AdmissibleWire", -1 for the newest
  bool touched;  // touched down on the faces: the journal names the faces the edges lie on
};

void PrintTo(const AdmissibleCase& c, std::ostream* os) { *os << c.name; }

class KyrTopLayDownAdmissibleTest : public KyrTopLayDownWiresOnShellRunTest,
                                    public ::testing::WithParamInterface<AdmissibleCase> {};

// A wire along two free edges of the open cube (the face x = 1 is missing) runs along the
// shell's free boundary: from the level of admissible wires on it is laid along that boundary;
// below that level it is touched down on the faces.
TEST_P(KyrTopLayDownAdmissibleTest, WireAlongTheFreeBoundary_TouchedDownOnlyBelowTheLevel) {
  const AdmissibleCase& c = GetParam();
  if (c.level >= 0) configuration_->SetOrxLevel("Orx_Versionning_LayDown_AdmissibleWire", c.level);
  shell_.MakeOpenShell();
  MakeWire(wires_, {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)});
  Make(wires_.Body(), shell_.Body());
  EXPECT_EQ(Run(), "");
  EXPECT_TRUE(op_->IsCompletelyLaidDown());
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqWire* laid = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(laid->GetNbCellUses(), 2);
  // Laid along the boundary, a result edge is made from an edge of the wire and the free edge of
  // the shell it runs along; touched down, from an edge of the wire and a face only.
  std::vector<KyrIOrxObject*> shellEdges, wireEdges;
  for (auto [brep, edges] : {std::pair{&shell_, &shellEdges}, std::pair{&wires_, &wireEdges}}) {
    KyrListPtrKyrCell cells;
    brep->Body()->GetAllCells(cells, 1);
    for (int i = 1; i <= cells.Size(); ++i) edges->push_back(cells[i]);
  }
  auto named = [](const KyrOrxJournalItem* item, const std::vector<KyrIOrxObject*>& cells) {
    for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) {
      for (KyrIOrxObject* cell : cells)
        if (item->GetFirstObjs()[k] == cell) return true;
    }
    return false;
  };
  int alongBoundary = 0;
  for (KyrOrxJournalItem* item : Items(journal_))
    if (named(item, wireEdges) && named(item, shellEdges)) ++alongBoundary;
  EXPECT_EQ(alongBoundary, c.touched ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrTopLayDownAdmissibleTest,
    ::testing::Values(
        AdmissibleCase{"Newest", -1, false},
        AdmissibleCase{"AtTheLevel", KyrOrxVersionLevel_LayDown_AdmissibleWire, false},
        AdmissibleCase{"BelowTheLevel", KyrOrxVersionLevel_LayDown_AdmissibleWire - 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the lay-down check the run keeps no touch-down record: asking for them is refused.
TEST_F(KyrTopLayDownWiresOnShellRunTest, NoCheckLayDown_TouchDownDataRefusedAfterTheRun) {
  shell_.MakeClosedCube();
  MakeWire(wires_, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
  Make(wires_.Body(), shell_.Body());
  EXPECT_EQ(Run(), "");
  KyrListPtrKyrEdge edges;
  KyrRawColldouble distances;
  EXPECT_EQ(SubdCodeOf([&] { op_->GetTouchDownData(edges, distances); }), 0x2000du);
  EXPECT_EQ(edges.Size(), 0);
}

// A wire shared with the shell body is duplicated, then fails (it leaves the face straight down):
// the error reaches the caller, and once the operator goes the factory holds what it held
// before, the duplicate gone.
TEST_F(KyrTopLayDownWiresOnShellRunTest, FailureOnADuplicatedWireBody_FactoryAsFound) {
  shell_.MakeClosedCube();
  KyrVqWire* wire = MakeWire(wires_, {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, -1)});
  Itf(shell_.Body())->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  shell_.Body()->Completed(1, "Test", &data_);
  wires_.Body()->Completed(1, "Test", &data_);
  const int bodies = KyrTestBodiesIn(factory_);
  const int objects = factory_.Size();
  Make(wires_.Body(), shell_.Body());
  EXPECT_EQ(Run(), "TopObInTopoInaccurateContact_ERR_4526");
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  // The journal of the duplication names the duplicate's cells: once it lets them go, nothing
  // of the run is left.
  journal_.ClearFrom(nullptr);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(factory_.Size(), objects);
}

struct SimplifiedCase {
  const char* name;
  std::vector<KyrMathPoint> wire;
};

void PrintTo(const SimplifiedCase& c, std::ostream* os) { *os << c.name; }

class KyrTopLayDownSimplifiedJournalTest : public KyrTopLayDownWiresOnShellRunTest,
                                           public ::testing::WithParamInterface<SimplifiedCase> {};

// The simplification of the laid-down wire runs on the lay-down's own journal; edges it cannot
// merge stay as laid. The items the lay-down wrote before it stay in the journal (the result
// edges made from the wire's edges and the face), and the journal passes its check.
TEST_P(KyrTopLayDownSimplifiedJournalTest, NothingToMerge_LayDownItemsKeptAndChecked) {
  KyrVqWire* wire = nullptr;
  std::vector<KyrIOrxObject*> wireEdges;
  KyrBody* result = nullptr;
  KyrVqWire* laid = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunSimplified(GetParam().wire, wire, wireEdges, result, laid));
  ASSERT_EQ(laid->GetNbCellUses(), wire->GetNbCellUses());
  // Each result edge is made from an edge of the wire.
  for (int i = 1; i <= laid->GetNbCellUses(); ++i) {
    KyrIOrxObject* edge = laid->GetCellImpl(i)->GetInterface();
    bool fromWire = false;
    for (KyrOrxJournalItem* item : Items(journal_)) {
      if (item->GetType() != 21 || item->GetLastObjs().Size() != 1 ||
          item->GetLastObjs()[1] != edge)
        continue;
      for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) {
        for (KyrIOrxObject* wireEdge : wireEdges)
          fromWire = fromWire || item->GetFirstObjs()[k] == wireEdge;
      }
    }
    EXPECT_TRUE(fromWire) << "result edge " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrTopLayDownSimplifiedJournalTest,
    ::testing::Values(SimplifiedCase{"OneEdge",
                                     {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)}},
                      SimplifiedCase{"Corner",
                                     {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0),
                                      KyrMathPoint(0.5, 0.8, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MergedCase {
  const char* name;
  std::vector<KyrMathPoint> wire;
  int mergedEdges;  // edges of the simplified wire
};

void PrintTo(const MergedCase& c, std::ostream* os) { *os << c.name; }

class KyrTopLayDownMergedJournalTest : public KyrTopLayDownWiresOnShellRunTest,
                                       public ::testing::WithParamInterface<MergedCase> {};

// Whether `object` is a cell of `body`.
bool CellOf(KyrBody* body, KyrIOrxObject* object) {
  for (int dimension = 0; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i)
      if (cells[i] == object) return true;
  }
  return false;
}

// Every item of `journal` that starts from a `Cell` starts from a cell of `inputs`, and every
// one that makes a `Cell` makes a cell of `result`; `what` names such a cell in the messages.
template <class Cell>
void ExpectItemsBetween(const KyrOrxJournalList& journal, KyrBody* inputs, KyrBody* result,
                        const std::string& what) {
  for (KyrOrxJournalItem* item : Items(journal)) {
    for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) {
      KyrIOrxObject* first = item->GetFirstObjs()[k];
      if (!dynamic_cast<Cell*>(first)) continue;
      EXPECT_TRUE(CellOf(inputs, first))
          << "an item of type " << item->GetType() << " starts from " << what << " of no input";
    }
    for (int k = 1; k <= item->GetLastObjs().Size(); ++k) {
      if (!dynamic_cast<Cell*>(item->GetLastObjs()[k])) continue;
      EXPECT_TRUE(CellOf(result, item->GetLastObjs()[k]))
          << "an item of type " << item->GetType() << " makes " << what << " outside the result";
    }
  }
}

// Laid edges that the simplification merges leave the factory with the intermediate result: the
// items of the merge start from the wire's edges (and the faces they were laid on) instead, the
// items that made only merged laid cells are gone, and the journal passes its check. No item
// starts from an edge of no input or makes an edge outside the result.
TEST_P(KyrTopLayDownMergedJournalTest, MergedEdges_ItemsStartFromTheInputsAndPassTheCheck) {
  KyrVqWire* wire = nullptr;
  std::vector<KyrIOrxObject*> wireEdges;
  KyrBody* result = nullptr;
  KyrVqWire* laid = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunSimplified(GetParam().wire, wire, wireEdges, result, laid));
  ASSERT_EQ(laid->GetNbCellUses(), GetParam().mergedEdges);
  ExpectItemsBetween<KyrEdge>(journal_, Itf(wires_.Body()), result, "an edge");
  // The vertices as well: the junction vertex of a merged edge and a kept one, which the
  // simplification makes from a copy of the laid vertex, is not reported from laid cells that
  // leave with the intermediate result.
  ExpectItemsBetween<KyrVertex>(journal_, Itf(wires_.Body()), result, "a vertex");
  // Every wire edge is among the first objects of the items that made the result's edges.
  for (KyrIOrxObject* wireEdge : wireEdges) {
    bool traced = false;
    for (int i = 1; i <= laid->GetNbCellUses(); ++i) {
      KyrIOrxObject* edge = laid->GetCellImpl(i)->GetInterface();
      for (KyrOrxJournalItem* item : Items(journal_))
        traced = traced || (item->HasLast(edge) && item->HasFirst(wireEdge));
    }
    EXPECT_TRUE(traced);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrTopLayDownMergedJournalTest,
    ::testing::Values(
        MergedCase{"TwoCollinear",
                   {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)},
                   1},
        MergedCase{"ThreeCollinear",
                   {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.4, 0.5, 0),
                    KyrMathPoint(0.6, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)},
                   1},
        MergedCase{"TwoCollinearThenACorner",
                   {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.4, 0.5, 0),
                    KyrMathPoint(0.6, 0.5, 0), KyrMathPoint(0.6, 0.8, 0)},
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
