// The road of a caller through the fast run of the union: a slab and an N x N grid of boxes
// sunk half into it are united once, the operator's context keeping the first run's inputs (with
// their cells), result and journal; the caller edits the grid (a new body keeping the lumps of
// the boxes left as they were: one box moved by a quarter of its side, removed, or one added)
// and the union runs again through the fast run. The body it gives must be the one a run from
// scratch on the edited grid gives: exact volume, lumps, counts and the topology comparison. Then
// the fast run must have reused the old result where the edit left it: the sides of every box
// the edit did not touch reused, and their edges on the slab's top taken from the old result,
// only the slab's top and the edited box recomputed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBenchFastRunContext.h"
#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopologyOutcome.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "boolean/KyrTouchingTableChecks.h"

namespace {

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

enum class Edit { kMoved, kRemoved, kAdded };

const char* NameOf(Edit edit) {
  switch (edit) {
    case Edit::kMoved:
      return "Moved";
    case Edit::kRemoved:
      return "Removed";
    case Edit::kAdded:
      return "Added";
  }
  return "";
}

struct GridRow {
  int n;
  Edit edit;
  std::string Name() const { return std::string(NameOf(edit)) + "N" + std::to_string(n); }
};

void PrintTo(const GridRow& row, std::ostream* os) { *os << row.Name(); }

// The geometry: the slab [0, 4N] x [0, 4N] x [0, 1]; box (i, j) of the grid is
// [4i + 1, 4i + 3] x [4j + 1, 4j + 3] x [0.5, 2.5], half sunk in the slab, no face of it on a
// plane of the slab or of another box. The edited box is (1, 1): moved by a quarter of its side
// along x, or removed; the added box [3.25, 4.75]^2 x [0.5, 2.5] stands in the gap between four
// boxes.
constexpr double kSide = 2;
KyrTestBoxGrid::Box GridBox(int i, int j, double shift = 0) {
  return {{4.0 * i + 1 + shift, 4.0 * j + 1, 0.5}, {4.0 * i + 3 + shift, 4.0 * j + 3, 2.5}};
}
const KyrTestBoxGrid::Box kAddedBox{{3.25, 3.25, 0.5}, {4.75, 4.75, 2.5}};

// The grid as the caller holds it: one body, a lump per box, box (i, j) the lump i * n + j + 1.
std::vector<KyrTestBoxGrid::Box> GridBoxes(int n) {
  std::vector<KyrTestBoxGrid::Box> boxes;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) boxes.push_back(GridBox(i, j));
  return boxes;
}

// The grid after the edit, in the order of the caller's edited body (a moved box last).
std::vector<KyrTestBoxGrid::Box> EditedBoxes(const GridRow& row) {
  std::vector<KyrTestBoxGrid::Box> boxes = GridBoxes(row.n);
  const std::size_t edited = static_cast<std::size_t>(row.n + 1);
  switch (row.edit) {
    case Edit::kMoved:
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(edited));
      boxes.push_back(GridBox(1, 1, kSide / 4));
      break;
    case Edit::kRemoved:
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(edited));
      break;
    case Edit::kAdded:
      boxes.push_back(kAddedBox);
      break;
  }
  return boxes;
}

// The exact volume of the union of the slab and `boxes` (disjoint boxes half above the slab).
double ExactVolume(int n, const std::vector<KyrTestBoxGrid::Box>& boxes) {
  double volume = 16.0 * n * n;
  for (const KyrTestBoxGrid::Box& box : boxes)
    volume += (box.hi[0] - box.lo[0]) * (box.hi[1] - box.lo[1]) * (box.hi[2] - 1);
  return volume;
}

KyrVqBody* Impl(KyrBody* body) { return KyrOrxTopologyImpl::GetImplementVqBody(body); }

KyrBody* NewBody(KyrGeoFactory& factory) {
  return dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
}

void AddBoxes(KyrGeoFactory& factory, KyrBody* body,
              const std::vector<KyrTestBoxGrid::Box>& boxes) {
  KyrBench::BoxesBuilder build(factory, Impl(body));
  for (const KyrTestBoxGrid::Box& box : boxes)
    build.Box(KyrMathPoint(box.lo[0], box.lo[1], box.lo[2]),
              KyrMathPoint(box.hi[0], box.hi[1], box.hi[2]));
}

// Every cell of `body`, of every dimension.
KyrListPtrKyrCell CellsOf(KyrBody* body) {
  KyrListPtrKyrCell cells;
  for (int dimension = 0; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell some;
    Impl(body)->GetAllCells(some, dimension);
    for (int i = 1; i <= some.Size(); ++i) cells.Append(some[i]);
  }
  return cells;
}

// The caller's edit of the grid: a new body holding the lumps of the first grid that the edit
// leaves as they were (the same cells) and the new box, when there is one.
KyrBody* EditGrid(KyrGeoFactory& factory, KyrBody* grid, const GridRow& row) {
  KyrVqBody* body = Impl(grid);
  KyrBody* edited = NewBody(factory);
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    if (row.edit != Edit::kAdded && i == row.n + 2) continue;
    short location = 0;
    KyrVqDomain* lump = body->GetDomainImpl(i, &location);
    Impl(edited)->AddDomainImpl(lump, location);
  }
  if (row.edit == Edit::kMoved) AddBoxes(factory, edited, {GridBox(1, 1, kSide / 4)});
  if (row.edit == Edit::kAdded) AddBoxes(factory, edited, {kAddedBox});
  return edited;
}

// What stops a run: the engine's internal error code, or the error's text.
template <class Run>
std::string StopOf(Run run) {
  try {
    run();
  } catch (const KyrSubdInternalError& error) {
    std::ostringstream text;
    text << "internal error 0x" << std::hex << error.GetId();
    return text.str();
  } catch (const KyrError& error) {
    std::string text = error.GetMessageId().empty() ? error.ClassName() : error.GetMessageId();
    if (!error.GetParameters().empty()) text += " " + error.GetParameters().front();
    return text;
  }
  return "";
}

// What the fast run took from the old result: the old result faces it reused as they stand, those
// it made false persistent (their intersections recomputed), and the intersection edges of the
// old result built anew on the operand faces instead of being recomputed.
struct Reuse {
  int reusedFaces = 0;
  int recomputedFaces = 0;
  int regeneratedEdges = 0;
  bool operator==(const Reuse& other) const {
    return reusedFaces == other.reusedFaces && recomputedFaces == other.recomputedFaces &&
           regeneratedEdges == other.regeneratedEdges;
  }
};

std::ostream& operator<<(std::ostream& os, const Reuse& reuse) {
  return os << "{reused faces " << reuse.reusedFaces << ", recomputed faces "
            << reuse.recomputedFaces << ", regenerated edges " << reuse.regeneratedEdges << "}";
}

int FacesIn(const KyrOrxHashTableWithAssoc* table) {
  int faces = 0;
  for (int i = 0; table && i < table->Size(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrCell*>(table->GetKey(i)))) ++faces;
  return faces;
}

// The union's context with the tables the reuse is read from.
class GridContext : public KyrBench::UnionContextForFastRun {
 public:
  using KyrSubdContextForFastRunExt::GetFalsePersistentOldResult;
  using KyrSubdContextForFastRunExt::GetRegeneratedIntersections;
  using KyrSubdContextForFastRunExt::GetResultOldRunObjectsWithAssoc;
};

Reuse ReuseOf(GridContext& context) {
  Reuse reuse;
  reuse.reusedFaces = FacesIn(context.GetResultOldRunObjectsWithAssoc());
  reuse.recomputedFaces = FacesIn(context.GetFalsePersistentOldResult());
  if (KyrSubdArrayOccurenceP* regenerated = context.GetRegeneratedIntersections())
    reuse.regeneratedEdges = regenerated->GetCount();
  return reuse;
}

// The reuse the edit allows. The old result's faces that the journal follows are each box's four
// sides above the slab and the slab's top around the boxes. The slab's top is cut by the edited
// box, so it is recomputed, and so are the sides of the box the edit takes away (moved or
// removed); the sides of every other box are reused, and the four edges where each of those
// boxes stands on the slab's top are taken from the old result.
Reuse ExpectedReuse(const GridRow& row) {
  const int oldBoxes = row.n * row.n;
  const int editedOldBoxes = row.edit == Edit::kAdded ? 0 : 1;
  const int untouched = oldBoxes - editedOldBoxes;
  return {4 * untouched, 1 + 4 * editedOldBoxes, 4 * untouched};
}

class KyrFastRunGridTest : public ::testing::TestWithParam<GridRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { configuration_->Release(); }

  // The fast run of the row: what stops it ("" when it gives a body), the body in `result`.
  std::string FastRun(const GridRow& row, KyrBody*& result) {
    result = nullptr;
    KyrBody* slab = NewBody(factory_);
    AddBoxes(factory_, slab, {{{0, 0, 0}, {4.0 * row.n, 4.0 * row.n, 1}}});
    KyrBody* grid = NewBody(factory_);
    AddBoxes(factory_, grid, GridBoxes(row.n));

    KyrOrxJournalList firstJournal(configuration_);
    KyrTopData firstData(configuration_, &firstJournal);
    KyrTopologicalOperator first(&factory_, &firstData, nullptr, nullptr);
    KyrBody* old = first.Union(slab, grid, nullptr);
    if (!old) return "the first run gave no body";
    KyrOrxBodyAndCells oldSlab(slab, CellsOf(slab));
    KyrOrxBodyAndCells oldGrid(grid, CellsOf(grid));

    KyrBody* edited = EditGrid(factory_, grid, row);

    KyrOrxJournalList journal(configuration_);
    KyrTopData data(configuration_, &journal);
    KyrTopologicalOperator second(&factory_, &data, nullptr, nullptr);
    context_->SetOperator(&second);
    context_->AddInput(oldSlab, slab);
    context_->AddInput(oldGrid, edited);
    context_->ComputeMultiPAD(0, 0);
    context_->SetOldResult(old, &firstJournal, 1);
    second.SetSubdContextForFastRunExt(context_.get());
    const std::string stop = StopOf([&] { result = second.Union(slab, edited, nullptr); });
    second.SetSubdContextForFastRunExt(nullptr);
    if (!stop.empty()) return stop;
    return result ? "" : "the fast run gave no body";
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  std::unique_ptr<GridContext, ReleaseContext> context_{new GridContext()};
};

TEST_P(KyrFastRunGridTest, SecondRun_SameBodyAsFromScratch) {
  const GridRow row = GetParam();
  KyrBody* fast = nullptr;
  ASSERT_EQ(FastRun(row, fast), "");
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0) << "the session closed";
  EXPECT_TRUE(NoOwedMemberMet());

  // The run from scratch on the edited grid.
  const std::vector<KyrTestBoxGrid::Box> boxes = EditedBoxes(row);
  KyrBody* slab = NewBody(factory_);
  AddBoxes(factory_, slab, {{{0, 0, 0}, {4.0 * row.n, 4.0 * row.n, 1}}});
  KyrBody* grid = NewBody(factory_);
  AddBoxes(factory_, grid, boxes);
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator scratchOperator(&factory_, &data, nullptr, nullptr);
  KyrBody* scratch = scratchOperator.Union(slab, grid, nullptr);
  ASSERT_NE(scratch, nullptr);

  const KyrTouchingTable::Reading fastReading = KyrTouchingTable::ReadBody(Impl(fast));
  const KyrTouchingTable::Reading scratchReading = KyrTouchingTable::ReadBody(Impl(scratch));
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fastReading.lumps, 1);
  EXPECT_NEAR(fastReading.volume, ExactVolume(row.n, boxes), 1e-9);
  EXPECT_NEAR(scratchReading.volume, ExactVolume(row.n, boxes), 1e-9);
  // Each box above the slab adds its five faces, its eight upper edges and four on the slab's
  // top, and eight vertices; the slab keeps its six faces, twelve edges and eight vertices.
  const int boxCount = static_cast<int>(boxes.size());
  EXPECT_EQ(fastReading.faces, 6 + 5 * boxCount);
  EXPECT_EQ(fastReading.edges, 12 + 12 * boxCount);
  EXPECT_EQ(fastReading.vertices, 8 + 8 * boxCount);
  EXPECT_EQ(fastReading.faces, scratchReading.faces);
  EXPECT_EQ(fastReading.edges, scratchReading.edges);
  EXPECT_EQ(fastReading.vertices, scratchReading.vertices);
  // The second run's factory holds the first run's cells and result besides, so the two bodies
  // are made in another order and their stream bytes differ: the topology comparison, without
  // order, says whether they are the same.
  KyrCompareTopoContext* compare = KyrCompareTopoContext::Create(&factory_, configuration_);
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->Compare(fast, scratch), Outcome_Same);
  compare->Release();

  EXPECT_EQ(context_->GetStatus(), KyrFastRunPossible)
      << context_->GetInfoOnFastRunImpossible().CastToCharPtr();
  EXPECT_TRUE(context_->FastJournalContainsSomething());
  EXPECT_EQ(ReuseOf(*context_), ExpectedReuse(row));
}

// Whether an edge of the fast run's body with ends `a` and `b` is one of the edited or added
// box (both ends in its footprint); a removed box leaves none.
bool OnTheEditedBox(const GridRow& row, const KyrMathPoint& a, const KyrMathPoint& b) {
  if (row.edit == Edit::kRemoved) return false;
  const KyrTestBoxGrid::Box box = row.edit == Edit::kMoved ? GridBox(1, 1, kSide / 4) : kAddedBox;
  auto inside = [&](const KyrMathPoint& p) {
    return p.GetX() >= box.lo[0] && p.GetX() <= box.hi[0] && p.GetY() >= box.lo[1] &&
           p.GetY() <= box.hi[1];
  };
  return inside(a) && inside(b);
}

// The simplification of the second run, asked over every face of the fast run's body, takes
// only the edges of the edited or added box: a frozen edge of the first run's inputs whose faces
// and whose ends' faces are all frozen (the top edges of every untouched box) stands where the
// first run's simplification left it, and the edges the old run made (the untouched boxes' edges
// on the slab's top, the slab's own edges that the old journal names) are left out as made by
// it.
TEST_P(KyrFastRunGridTest, SecondRun_SimplifiesOnlyWhereTheEditReached) {
  const GridRow row = GetParam();
  KyrBody* fast = nullptr;
  ASSERT_EQ(FastRun(row, fast), "");
  ASSERT_NE(fast, nullptr);
  KyrCellHashTable faces;
  KyrListPtrKyrCell all;
  Impl(fast)->GetAllCells(all, 2);
  for (int i = 1; i <= all.Size(); ++i) faces.Insert(all[i]);
  KyrListPtrOf<KyrVqShell> shells;
  for (int i = 1; i <= Impl(fast)->GetNbDomains(); ++i) {
    short location = 0;
    KyrVqDomain* lump = Impl(fast)->GetDomainImpl(i, &location);
    for (int c = 1; lump && c <= lump->GetNbCellUses(); ++c) {
      KyrVqCell* volume = lump->GetCellImpl(c);
      const KyrVqLocatedDomains* inside = volume ? volume->GetDomains() : nullptr;
      for (int k = 0; inside && k < inside->Size(); ++k)
        if (KyrVqShell* shell = (*inside)[k] ? (*inside)[k]->CastToShell() : nullptr)
          shells.Append(shell);
    }
  }
  ASSERT_EQ(shells.Size(), 1);

  std::unique_ptr<KyrCellHashTable> selected(KyrSubdBodyBuilder::SelectEdgesToSimplify(
      configuration_, shells, &faces, nullptr, context_.get()));
  EXPECT_TRUE(NoOwedMemberMet());
  if (!selected) selected = std::make_unique<KyrCellHashTable>(1);  // none selected
  KyrListPtrKyrCell edges;
  Impl(fast)->GetAllCells(edges, 1);
  int reached = 0;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    ASSERT_NE(edge, nullptr);
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    ASSERT_TRUE(start && end);
    const KyrMathPoint a = start->GetPoint()->GetMathPoint();
    const KyrMathPoint b = end->GetPoint()->GetMathPoint();
    const bool expected = OnTheEditedBox(row, a, b);
    reached += expected ? 1 : 0;
    EXPECT_EQ(selected->Locate(edges[i]) != nullptr, expected)
        << "edge (" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ() << ") - (" << b.GetX()
        << ", " << b.GetY() << ", " << b.GetZ() << ")";
  }
  EXPECT_EQ(reached, row.edit == Edit::kRemoved ? 0 : 12);
  EXPECT_EQ(selected->Size(), reached);
}

std::vector<GridRow> Rows() {
  std::vector<GridRow> rows;
  for (int n : {4, 8})
    for (Edit edit : {Edit::kMoved, Edit::kRemoved, Edit::kAdded}) rows.push_back({n, edit});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Grid, KyrFastRunGridTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
