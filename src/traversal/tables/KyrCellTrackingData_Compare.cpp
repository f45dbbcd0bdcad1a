// The comparison of recorded and replayed cell-tracking data and its statistics report.

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrCellTrackingData_ReportDirectory.h"
#include "KyrEnvironment.h"
#include "KyrListPtrOf.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxReplayCellMapping.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrVqCell.h"

namespace {

KyrReadOnce<bool> gReportStats;
KyrReadOnce<bool> gWarningAsError;
KyrReadOnce<int> gValidationMode;

bool ReportStats() {
  return gReportStats.Get([] {
    return KyrOrxDebugAvailable() &&
           KyrMathDebug::_stringGetEnv("KyrOrxCellTrackerReportCTDMappingStats") != nullptr;
  });
}

bool WarningAsError() {
  return gWarningAsError.Get([] {
    return KyrOrxDebugAvailable() &&
           KyrMathDebug::_stringGetEnv("KyrOrxCellTrackerCTDMappingWarningAsError") != nullptr;
  });
}

int ValidationMode() {
  return gValidationMode.Get([] {
    return KyrOrxDebugAvailable()
               ? KyrMathDebug::_integerGetEnv("KyrOrxCellTrackerCTDMappingValidation")
               : 0;
  });
}

// The cell behind an interface, so that two interfaces on one cell are one cell.
const void* KeyOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  // Without an implementation the interface pointer is the key, and a null cell has a null key.
  return impl ? static_cast<const void*>(impl) : static_cast<const void*>(cell);
}

// The tag that names a cell in the records: its persistent tag, else its tag in its factory
// (0 without implementation).
int RecordTagOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl) return 0;
  return impl->GetPersistentTag() != 0 ? impl->GetPersistentTag() : impl->GetTag();
}

// Whether `cells` holds `cell`: the same cell, or a cell known by the same tag. The source cells
// of a reference record lie in the input bodies read with the reference, which are not the
// objects the replayed run tracks: they are known by the tag they were recorded with, as the
// records themselves are.
bool Holds(const std::vector<KyrCell*>& cells, const KyrCell* cell) {
  const void* key = KeyOf(cell);
  const int tag = RecordTagOf(cell);
  return std::any_of(cells.begin(), cells.end(), [key, tag](const KyrCell* other) {
    // Tag 0 means that a cell has no implementation, so it must not match: two unrelated cells
    // without one would otherwise pass as the same cell.
    return KeyOf(other) == key || (tag != 0 && RecordTagOf(other) == tag);
  });
}

short DimensionOf(const KyrCell* cell) {
  const KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // The answer -1 for a null cell, or one without a topology implementation, fails every test for
  // vertices, edges and faces made below.
  return vq ? vq->GetDimension() : -1;
}

const std::vector<KyrCell*>& CellsOf(const CellTrackingDataInOut& record) {
  // The empty list is static because the function returns a reference, which must stay valid after
  // the call.
  static const std::vector<KyrCell*> kNone;
  return record.cells ? *record.cells : kNone;
}

// Whether the translated sources `cells` are a redundant set: two edges sharing exactly one
// vertex, two faces sharing exactly one edge, or more cells whose every vertex and edge is
// common to the faces among the others. The cells that passed are put in `listed`.
bool IsRedundantSourceSet(const std::vector<KyrCell*>& cells, std::vector<KyrCell*>& listed) {
  listed.clear();
  if (cells.size() < 2) return false;
  if (cells.size() == 2) {
    const short dimension = DimensionOf(cells[0]);
    // Only two edges or two faces can qualify. The cells they share are then looked for one
    // dimension lower: vertices for edges, edges for faces.
    if (dimension != DimensionOf(cells[1]) || (dimension != 1 && dimension != 2)) return false;
    KyrListPtrKyrCell pair, common;
    pair.Append(cells[0]);
    pair.Append(cells[1]);
    if (KyrCellTrackingData::GetCommonCells(pair, static_cast<short>(dimension - 1), common) != 0)
      return false;
    for (KyrCell* cell : common) listed.push_back(cell);
    // Edges (v1, v2) and (v2, v3) leave v2 alone in the list and pass. Two edges that share both
    // ends, or none, do not, although the list may then hold two cells.
    return listed.size() == 1;
  }
  for (KyrCell* cell : cells) {
    const short dimension = DimensionOf(cell);
    // Faces serve only as evidence for the vertices and edges. A set made of faces alone therefore
    // passes with nothing listed, which is why the caller also tests the size of the list.
    if (dimension != 0 && dimension != 1) continue;
    KyrListPtrKyrCell faces;
    for (KyrCell* other : cells)
      if (other != cell && DimensionOf(other) == 2) faces.Append(other);
    // An edge needs at least two faces around it and a vertex at least three. In {F1, F2, E}, E
    // passes when it is among the edges common to F1 and F2, and the list becomes {E}.
    if (faces.Size() < (dimension == 1 ? 2 : 3)) return false;
    KyrListPtrKyrCell common;
    if (KyrCellTrackingData::GetCommonCells(faces, dimension, common) != 0) return false;
    bool found = false;
    for (KyrCell* candidate : common)
      if (KeyOf(candidate) == KeyOf(cell)) found = true;
    if (!found) return false;
    listed.push_back(cell);
  }
  return true;
}

// The tallies of one comparison. The mapped, partial and intersect counters are nested: an exact
// record adds to all three, a partial one to the last two and an intersecting one to the last
// only, so mapped never exceeds partial, nor partial intersect. The flags start true and are
// cleared by the first record that contradicts them, so they stay true when there are no records.
struct Counts {
  bool sizesEqual = false;
  bool imageOk = true;
  bool sourceOk = true;
  bool redundancyInAll = true;
  int nbImageRef = 0, nbSourceRef = 0, nbImageRes = 0, nbSourceRes = 0;
  int nbImageMapped = 0, nbSourceMapped = 0;
  int nbImagePartially = 0, nbSourcePartially = 0;
  int nbImageIntersect = 0, nbSourceIntersect = 0;
  int nbSourcePartiallyWithRedundancy = 0;
};

std::string ReportPath() {
  // Chosen at the first call that finds a directory, kept for the process (a test that starts
  // over forgets it with the other values read once).
  static std::string path;
  static unsigned generation = 0;
  if (generation != KyrReadOnceHooks::Generation()) {
    path.clear();
    generation = KyrReadOnceHooks::Generation();
  }
  if (path.empty()) path = KyrCellTrackingDataReports::PathOf("Bilan_MappingCTD.CSV");
  return path;
}

void WriteReport(const Counts& c) {
  // Rows are written only when the run has a name under Nox.
  if (!KyrOrxIsUnderNox::GetNoxName()) return;
  const std::string path = ReportPath();
  if (path.empty()) return;
  std::string line;
  // Opening for reading tests whether the report exists already. The column header goes only into
  // a new one, so that later comparisons append plain rows.
  if (FILE* existing = std::fopen(path.c_str(), "r")) {
    std::fclose(existing);
  } else {
    line +=
        "Scenario_Name,IsMappingOK,IsImageMappingOK,IsSourceMappingOK,NbImageRef,NbSourceRef,"
        "NbImageRes,NbSourceRes,NbImageMapped,NbSourceMapped,NbImageCTDPartiallyMapped,"
        "NbSourceCTDPartiallyMapped,NbImageCTDIntersectMapped,NbSourceCTDIntersectMapped,"
        "IsRedondanceInAllSrcCTDPartiallMapped,NbSourceCTDPartiallyMappedWithRedondance\n";
  }
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  // The dash keeps the first column filled when there is no scenario name, so the values after it
  // stay under their headers.
  line += scenario ? std::string(scenario).substr(0, 255) : std::string("-");
  line += ",";
  auto flag = [&line](bool value) { line += value ? "1," : "0,"; };
  auto number = [&line](int value) { line += std::to_string(value) + ","; };
  flag(c.sizesEqual);
  flag(c.imageOk);
  flag(c.sourceOk);
  // The order of the values must follow the column names of the header above.
  for (int value :
       {c.nbImageRef, c.nbSourceRef, c.nbImageRes, c.nbSourceRes, c.nbImageMapped, c.nbSourceMapped,
        c.nbImagePartially, c.nbSourcePartially, c.nbImageIntersect, c.nbSourceIntersect})
    number(value);
  flag(c.redundancyInAll);
  number(c.nbSourcePartiallyWithRedundancy);
  line += "\n";
  if (FILE* file = std::fopen(path.c_str(), "a")) {
    std::fputs(line.c_str(), file);
    std::fclose(file);
  }
}

// The verdict of modes 1 and 2: every record of the kind mapped; true when neither side has one.
bool AllMapped(bool sizesEqual, int intersect, int result, int reference) {
  if (sizesEqual) return true;
  // The larger side is the divisor, so records present on one side only count against the verdict.
  // Each reference record adds at most one to intersect, so the integer quotient is 1 only when
  // all are covered: with unequal totals, 3 of 4 gives 0 and false, 4 of 4 gives 1 and true.
  const int divisor = std::max(result, reference);
  return divisor == 0 || intersect / divisor == 1;
}

}  // namespace

/// Access of the comparison to the records of the data.
struct KyrCellTrackingDataCompare {
  static KyrHashTabCellTrackingDataInOut& Records(KyrCellTrackingData& data) {
    return data.records_;
  }
};

bool KyrCellTrackingData::CompareWithResult(KyrOrxReplayCellMapping* mapping,
                                            KyrCellTrackingData* reference,
                                            KyrCellTrackingData* result) {
  if (!mapping || !reference || !result) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrBody* referenceBody = nullptr;
  KyrBody* resultBody = nullptr;
  mapping->GetBodies(referenceBody, resultBody);
  if (!referenceBody || !resultBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto& refRecords = KyrCellTrackingDataCompare::Records(*reference);
  auto& resRecords = KyrCellTrackingDataCompare::Records(*result);
  Counts c;
  c.sizesEqual = refRecords.Size() == resRecords.Size();
  // This return comes before the loops, so the result keeps its records and no report row is
  // written.
  if (reference->IsMultiDimensionTrack() != result->IsMultiDimensionTrack()) return false;

  // The records of a table whose tracked cell is `cell`.
  auto recordsOn = [](const KyrHashTabCellTrackingDataInOut& records, const KyrCell* cell) {
    std::vector<const CellTrackingDataInOut*> on;
    records.CollectByTrackedCell(cell, on);
    return on;
  };
  auto holdsDimension = [](const CellTrackingDataInOut* record, short dimension) {
    for (const KyrCell* cell : CellsOf(*record))
      if (DimensionOf(cell) == dimension) return true;
    return false;
  };

  // Result records that some reference record has found. They are only noted here and removed at
  // the end, because later reference records still search the same table and the second pass
  // compares addresses.
  std::unordered_set<const CellTrackingDataInOut*> matched;
  int tolerated = 0;
  for (const auto& r : refRecords) {
    CellTrackingDataInOut q;
    std::vector<KyrCell*> qCells;
    // For images only the target side is translated: the tracked cell and its body belong to the
    // input and stay as recorded, while the listed cells move to the replayed result body.
    if (r->kind == 1) {
      ++c.nbImageRef;
      q.trackedCell = r->trackedCell;
      q.fromBody = r->fromBody;
      q.toBody = resultBody;
      for (KyrCell* cell : CellsOf(*r)) {
        KyrListPtrKyrCell images;
        mapping->GetResultCells(cell, 0, images);
        // Several cells can map to the same image, so repeats are dropped and the sizes compared
        // below count distinct cells. If A maps to {X} and B to {X, Y}, the translated list is {X,
        // Y}.
        for (KyrCell* image : images)
          if (image && !Holds(qCells, image)) qCells.push_back(image);
      }
    } else {
      ++c.nbSourceRef;
      KyrListPtrKyrCell images;
      mapping->GetResultCells(r->trackedCell, 0, images);
      // When the tracked cell has several images the last one is taken, at index Size() since the
      // list counts from 1. Without an image the whole comparison fails at once and the result
      // keeps its records.
      q.trackedCell = images.Size() > 0 ? images[images.Size()] : nullptr;
      if (!q.trackedCell) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      q.fromBody = resultBody;
      q.toBody = r->toBody;
      // Source cells lie in the input body, outside the mapping, so they are taken over unchanged
      // and Holds recognises them by tag.
      qCells = CellsOf(*r);
    }
    q.kind = r->kind;

    // The list is copied, not moved, because qCells is still compared below.
    q.cells = qCells;
    const CellTrackingDataInOut* found = resRecords.Locate(q);
    bool exact = false, partial = false, intersect = false;
    if (found) {
      const CellTrackingDataInOut& s = *found;
      const std::vector<KyrCell*>& sCells = CellsOf(s);
      matched.insert(found);
      // Result records that are found are counted here, the others in the second pass.
      ++(s.kind == 1 ? c.nbImageRes : c.nbSourceRes);
      if (qCells.size() == sCells.size()) {
        exact = std::all_of(qCells.begin(), qCells.end(),
                            [&sCells](const KyrCell* cell) { return Holds(sCells, cell); });
      } else if (sCells.size() < qCells.size() && !sCells.empty()) {
        partial = std::all_of(sCells.begin(), sCells.end(),
                              [&qCells](const KyrCell* cell) { return Holds(qCells, cell); });
      }
      if (!exact && !partial && !qCells.empty() && !sCells.empty()) {
        // Every examined cell of the translated record must be among the result's cells.
        const size_t examined = std::min(qCells.size(), sCells.size());
        // With the translated list {A} and the result {A, B}, one cell is examined and found, so
        // the record intersects without being exact or partial.
        intersect = std::all_of(qCells.begin(), qCells.begin() + static_cast<long>(examined),
                                [&sCells](const KyrCell* cell) { return Holds(sCells, cell); });
      }
      // Source lists of different sizes may still agree when the translated sources are redundant.
      // If edges E1 and E2 share only vertex V and the result lists V, the record counts as
      // partial. Any other size difference clears redundancyInAll.
      if (q.kind == 0 && qCells.size() != sCells.size()) {
        std::vector<KyrCell*> listed;
        if (IsRedundantSourceSet(qCells, listed) && listed.size() == 1 && !sCells.empty() &&
            Holds(sCells, listed[0])) {
          ++c.nbSourcePartiallyWithRedundancy;
          partial = true;
        } else {
          c.redundancyInAll = false;
        }
      }
    } else if (q.kind == 0 && !WarningAsError()) {
      const short dimension = DimensionOf(q.trackedCell);
      const bool higher =
          (dimension == 0 || dimension == 1) && !qCells.empty() &&
          std::all_of(qCells.begin(), qCells.end(),
                      [dimension](const KyrCell* cell) { return DimensionOf(cell) > dimension; });
      if (higher) {
        std::vector<const CellTrackingDataInOut*> others;
        for (const CellTrackingDataInOut* other : recordsOn(refRecords, r->trackedCell))
          if (other != r.get()) others.push_back(other);
        const auto onResult = recordsOn(resRecords, q.trackedCell);
        // The cell must have exactly one other reference record and exactly one result record,
        // both listing a cell of its own dimension. Such a record still clears sourceOk below, so
        // the tolerance reaches the counters and the verdict of mode 1, not the default verdict.
        if (others.size() == 1 && onResult.size() == 1 && holdsDimension(others[0], dimension) &&
            holdsDimension(onResult[0], dimension))
          ++tolerated;
      }
    }

    const bool image = q.kind == 1;
    if (exact) {
      ++(image ? c.nbImageMapped : c.nbSourceMapped);
      ++(image ? c.nbImagePartially : c.nbSourcePartially);
      ++(image ? c.nbImageIntersect : c.nbSourceIntersect);
      continue;
    }
    (image ? c.imageOk : c.sourceOk) = false;
    if (partial) {
      ++(image ? c.nbImagePartially : c.nbSourcePartially);
      ++(image ? c.nbImageIntersect : c.nbSourceIntersect);
    } else if (intersect) {
      ++(image ? c.nbImageIntersect : c.nbSourceIntersect);
    }
  }
  c.nbSourceMapped += tolerated;
  c.nbSourcePartially += tolerated;
  c.nbSourceIntersect += tolerated;

  // The second pass covers the other direction: a result record that no reference record found
  // clears the flag of its kind, so extra records also fail the default verdict.
  for (const auto& record : resRecords) {
    if (matched.count(record.get())) continue;
    const bool image = record->kind == 1;
    ++(image ? c.nbImageRes : c.nbSourceRes);
    (image ? c.imageOk : c.sourceOk) = false;
  }
  // This must follow the second pass. Removed records are freed, so the pointers in matched may
  // not be used afterwards.
  resRecords.RemoveIf(
      [&matched](const CellTrackingDataInOut& record) { return matched.count(&record) != 0; });

  // The row is written before the verdict is chosen, so it holds the same figures in each
  // validation mode.
  if (ReportStats()) WriteReport(c);

  switch (ValidationMode()) {
    case 1:
      return AllMapped(c.sizesEqual, c.nbSourceIntersect, c.nbSourceRes, c.nbSourceRef);
    case 2:
      return AllMapped(c.sizesEqual, c.nbImageIntersect, c.nbImageRes, c.nbImageRef);
    // Any value other than 1 or 2 gets the strict verdict.
    default:
      return c.sizesEqual && c.imageOk && c.sourceOk;
  }
}
