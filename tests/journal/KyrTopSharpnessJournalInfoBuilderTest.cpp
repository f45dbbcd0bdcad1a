// The numbering of journal items by G1 propagation: grouping by name, the start number, the
// split of a group over several propagations, repeated cells, a second run and the journal built
// from the body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSharpnessJournalInfoBuilder.h"
#include "KyrTopSharpnessJournalInfoBuilderOrx.h"
#include "KyrVertex.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;

// Captures the trace output for the life of the object.
class Trace {
 public:
  Trace() { KyrOrxOutput::RedirectStandardToStrings(true); }
  ~Trace() { KyrOrxOutput::RedirectStandardToStrings(false); }
  std::string Text() const { return KyrOrxOutput::GetOut().GetText(); }
};

// The number an item carries, -1 for none.
int NumberOf(const KyrOrxJournalItem* item) {
  const KyrOrxJournalInfo* info = item->GetAssociatedInfo();
  return info ? info->GetNumber() : -1;
}
}  // namespace

class KyrTopSharpnessJournalInfoBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A builder of cube 0 working on the fixture's journal.
  std::unique_ptr<KyrTopSharpnessJournalInfoBuilder> Builder(int mode, int start, int increment) {
    KyrTopData data(bodies_.Configuration(), &bodies_.Journal());
    return std::unique_ptr<KyrTopSharpnessJournalInfoBuilder>(
        KyrCreateSharpnessJournalInfoBuilder(&data, bodies_.Body(0), mode, start, increment, 0.5));
  }
  KyrOrxJournalItem* Create(std::initializer_list<KyrIOrxObject*> cells,
                            KyrOrxJournalInfo* info = nullptr) {
    return bodies_.Journal().Report(KyrOrxJournal::Creation, {}, Bodies::List(cells), info);
  }
  KyrCell* Edge(double ax, double ay, double az, double bx, double by, double bz) {
    return bodies_.Edge(0, KyrMathPoint(ax, ay, az), KyrMathPoint(bx, by, bz));
  }
  Bodies bodies_;
};

// One numbering case: the faces of cube 0 each item creates (no parents), the number each item
// carries before the run (-1: none), the builder's settings and the numbers expected after it.
struct NumberingCase {
  const char* name;
  std::vector<std::vector<int>> faces;
  std::vector<int> before;
  int mode, start, increment;
  std::vector<int> after;
};

// The faces of a cube are never G1-connected, so each face is a propagation of its own and every
// group spans several propagations: each item of a group gets a number of its own, numbers
// growing by the increment, except items that carry one already.
TEST_F(KyrTopSharpnessJournalInfoBuilderTest, RunOperator_NumbersTheItemsOfEachPropagation) {
  const std::vector<NumberingCase> cases = {
      {"no information, mode 0: from 1", {{0}, {1}}, {-1, -1}, 0, 40, 5, {1, 6}},
      {"mode 1 keeps the start number", {{0}, {1}}, {-1, -1}, 1, 10, 3, {10, 13}},
      // The numbered group still uses up 12 and 17 on its faces, given to no item.
      {"mode 0 continues after the journal's numbers; numbered items keep theirs",
       {{0}, {1}, {2}, {3}},
       {7, 7, -1, -1},
       0,
       0,
       5,
       {7, 7, 22, 27}},
      {"an item of two faces takes the first number, the second is used up",
       {{0, 1}, {2, 3}},
       {-1, -1},
       1,
       1,
       1,
       {1, 3}},
  };
  for (const NumberingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bodies bodies;
    std::vector<KyrOrxJournalItem*> items;
    for (size_t i = 0; i < c.faces.size(); ++i) {
      KyrListPtrKyrIOrxObject lasts;
      for (int f : c.faces[i]) lasts.Append(bodies.Face(0, f));
      KyrOrxJournalInfo* info = c.before[i] >= 0 ? new KyrOrxJournalInfo(c.before[i]) : nullptr;
      items.push_back(bodies.Journal().Report(KyrOrxJournal::Creation, {}, lasts, info));
      if (info) info->Release();
    }
    // Neither a deletion nor an inactive creation is grouped.
    bodies.Journal().ReportDeletion(Bodies::List({bodies.Face(0, 5)}));
    bodies.Journal()
        .Report(KyrOrxJournal::Creation, {}, Bodies::List({bodies.Face(0, 4)}))
        ->SetActiveMode(0);
    KyrTopData data(bodies.Configuration(), &bodies.Journal());
    std::unique_ptr<KyrTopSharpnessJournalInfoBuilder> builder(KyrCreateSharpnessJournalInfoBuilder(
        &data, bodies.Body(0), c.mode, c.start, c.increment, 0.));
    ASSERT_TRUE(builder);
    EXPECT_EQ(builder->Run(), 1);
    std::vector<int> numbers;
    for (KyrOrxJournalItem* item : items) numbers.push_back(NumberOf(item));
    EXPECT_EQ(numbers, c.after);
    auto* orx = static_cast<KyrTopSharpnessJournalInfoBuilderOrx*>(builder.get());
    EXPECT_EQ(orx->GetSingleCellCount(), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A face created by two items is an error on the trace and a null report; it stays in the group,
// keeps the first item and the grouping goes on. A second run only warns.
TEST_F(KyrTopSharpnessJournalInfoBuilderTest, RunOperator_RepeatedCellAndSecondRun) {
  KyrOrxJournalItem* first = Create({bodies_.Face(0, 0)});
  KyrOrxJournalItem* second = Create({bodies_.Face(0, 0), bodies_.Face(0, 1)});
  auto builder = Builder(0, 0, 1);
  Trace trace;
  EXPECT_EQ(builder->Run(), 1);
  EXPECT_NE(trace.Text().find("BuildListsOfEdgesAndFacesWithSameNames() : * * * ERROR * * *"),
            std::string::npos);
  EXPECT_NE(trace.Text().find(" appears in several Creation or Modification orders."),
            std::string::npos);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  auto* orx = static_cast<KyrTopSharpnessJournalInfoBuilderOrx*>(builder.get());
  EXPECT_EQ(orx->GetGroupedCellCount(), 2);
  EXPECT_EQ(NumberOf(first), 1);  // face 0 stays the first item's
  EXPECT_EQ(NumberOf(second), 2);

  EXPECT_EQ(builder->Run(), 1);
  EXPECT_NE(trace.Text().find(
                " * * * WARNING : KyrTopSharpnessJournalInfoBuilderOrx::Run() already performed."),
            std::string::npos);
  EXPECT_EQ(NumberOf(first), 1);
  EXPECT_EQ(NumberOf(second), 2);
}

// Grouped cells and propagations that do not add up (a single cell is never propagated) end the
// run with 0 and the error text, and no item is numbered; a missing body makes no builder.
TEST_F(KyrTopSharpnessJournalInfoBuilderTest, RunOperator_Refusals) {
  KyrOrxJournalItem* a = Create({bodies_.Face(0, 0)});
  Create({bodies_.Face(0, 1)});
  KyrOrxJournalItem* lone =
      bodies_.Journal().Report(KyrOrxJournal::Creation, Bodies::List({bodies_.Face(1, 0)}),
                               Bodies::List({bodies_.Face(0, 2)}));
  auto builder = Builder(0, 0, 1);
  Trace trace;
  EXPECT_EQ(builder->Run(), 0);
  EXPECT_NE(trace.Text().find("the number of edges/faces from journal and G1 propagations are not "
                              "the same."),
            std::string::npos);
  EXPECT_EQ(NumberOf(a), -1);
  EXPECT_EQ(NumberOf(lone), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrTopData data(bodies_.Configuration(), &bodies_.Journal());
  EXPECT_EQ(KyrCreateSharpnessJournalInfoBuilder(&data, nullptr, 0, 1, 1, 0.), nullptr);
  EXPECT_EQ(KyrCreateSharpnessJournalInfoBuilder(nullptr, bodies_.Body(0), 0, 1, 1, 0.), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

// The journal built from the body reports the creation of its reportable faces, the first one
// from scratch and the others from the three cells the builder made; the builder keeps it.
TEST_F(KyrTopSharpnessJournalInfoBuilderTest, BuildJournalFromBody_CreatesTheReportableCells) {
  auto builder = Builder(0, 0, 1);
  EXPECT_EQ(builder->GetBuiltJournal(), nullptr);
  builder->BuildJournalFromBody();
  KyrOrxJournalList* built = builder->GetBuiltJournal();
  ASSERT_NE(built, nullptr);
  std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(*built);
  ASSERT_EQ(items.size(), 6u);  // the cube's faces; its volume is never reported
  for (int f = 0; f < 6; ++f) EXPECT_EQ(built->SearchReportsAbout(bodies_.Face(0, f)), 1);
  KyrIOrxObject* parents[3] = {};
  for (KyrOrxJournalItem* item : items) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
    ASSERT_EQ(item->GetFirstObjs().Size(), 3);
    for (int p = 0; p < 3; ++p) {
      if (!parents[p]) parents[p] = item->GetFirstObjs()[p + 1];
      EXPECT_EQ(item->GetFirstObjs()[p + 1], parents[p]);  // the same three cells each time
    }
  }
  EXPECT_NE(dynamic_cast<KyrVertex*>(parents[0]), nullptr);
  EXPECT_NE(dynamic_cast<KyrEdge*>(parents[1]), nullptr);
  EXPECT_NE(dynamic_cast<KyrFace*>(parents[2]), nullptr);
  builder->BuildJournalFromBody();  // a second call replaces the journal and the three cells
  EXPECT_NE(builder->GetBuiltJournal(), nullptr);
}
