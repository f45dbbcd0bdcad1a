// The minimal partition of cells into connected groups that can each be oriented consistently.

#include <memory>
#include <new>
#include <vector>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqA_Scanner.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqTopology.h"
#include "PropagateOrientations.h"

namespace {

// The working tables of one dimension; whatever ends the dimension's work frees them.
struct DimensionTables {
  std::vector<KyrVqA_Cell> records;
  KyrVqA_LowerTable lowers;
  std::vector<KyrVqA_Link*> links;

  DimensionTables() = default;
  DimensionTables(const DimensionTables&) = delete;
  DimensionTables& operator=(const DimensionTables&) = delete;
  ~DimensionTables() {
    for (KyrVqA_Link* link : links) delete link;
  }
};

// One cell of the input, by position (from 1), with its wanted orientation (2 when free).
struct Entry {
  int position;
  KyrVqCell* cell;
  short orientation;
};

}  // namespace

// Cells with a wanted orientation start the groups, so that a free cell takes its orientation
// from a fixed neighbour rather than the other way round.
void KyrVqConnectedCells::MinimalPartitionForOrientableSolutions(
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, KyrBody* body,
    KyrListPtrKyrConnectedCellsIterator& groups, int& conflicts) {
  std::vector<Entry> byDimension[4];
  try {
    for (int fixedPass = 1; fixedPass >= 0; --fixedPass) {
      for (int i = 1; i <= cells.Size(); ++i) {
        KyrVqCell* impl = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
        const short dimension = impl ? impl->GetDimension() : static_cast<short>(-1);
        if (dimension < 0 || dimension > 3) {
          if (fixedPass) KyrOrxnull();
          continue;
        }
        const int wanted = i <= orientations.Size() ? orientations[i] : 2;
        const bool fixed = wanted == 1 || wanted == -1;
        if (fixed != (fixedPass == 1)) continue;
        byDimension[dimension].push_back({i, impl, static_cast<short>(fixed ? wanted : 2)});
      }
    }
  } catch (const std::bad_alloc&) {
    KYR_THROW(KyrOrxNoMoreMemory());
  }

  auto appendSet = [&](const KyrListPtrKyrCell& members, const KyrRawCollKyrLONG32& signs) {
    KyrVqConnectedCells* set = Create();
    if (!set) KYR_THROW(KyrOrxNoMoreMemory());
    try {
      set->QuickDefineConnectedCells(members, body, signs);
    } catch (...) {
      delete set;
      throw;
    }
    groups.Append(set);
  };

  for (short dimension = 3; dimension >= 1; --dimension) {
    const std::vector<Entry>& entries = byDimension[dimension];
    const int n = static_cast<int>(entries.size());
    if (n == 0) continue;
    DimensionTables tables;
    std::vector<int> order;
    try {
      tables.records.resize(n);
      order.resize(n);
    } catch (const std::bad_alloc&) {
      KYR_THROW(KyrOrxNoMoreMemory());
    }
    std::unique_ptr<KyrVqA_Scanner> scanner(
        new KyrVqA_Scanner(tables.records, tables.lowers, tables.links));
    if (!scanner) KYR_THROW(KyrOrxNoMoreMemory());
    for (int k = 0; k < n; ++k) {
      tables.records[k].cell = entries[k].cell;
      tables.records[k].orientation = entries[k].orientation;
    }
    for (int k = 0; k < n; ++k) {
      scanner->SetCurrentCell(k);
      entries[k].cell->Down(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths,
                            scanner.get(), 0, static_cast<short>(dimension - 1), 0, nullptr);
    }
    for (int k = 0; k < n; ++k) {
      if (tables.records[k].state != 0) continue;
      const int reached = PropagateOrientations(k, dimension, n, tables.records.data(),
                                                tables.lowers, nullptr, order.data(), conflicts);
      // The scan made every link and lower record the propagation looks for: a missing one
      // means broken tables, and leaving the cells out would lose them silently.
      if (reached <= 0) KyrVqTopology::InvalidUpwardModelisation();
      KyrListPtrKyrCell members;
      KyrRawCollKyrLONG32 signs;
      for (int j = 0; j < reached; ++j) {
        KyrVqA_Cell& record = tables.records[order[j]];
        members.Append(cells[entries[order[j]].position]);
        signs.Append(record.orientation);
        record.state = 2;
      }
      appendSet(members, signs);
    }
  }

  for (const Entry& vertex : byDimension[0]) {
    KyrListPtrKyrCell one;
    one.Append(cells[vertex.position]);
    KyrRawCollKyrLONG32 plus;
    plus.Append(1);
    appendSet(one, plus);
  }
}
