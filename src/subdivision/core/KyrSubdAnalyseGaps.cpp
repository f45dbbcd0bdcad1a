// Gap statistics of a shell: edge and vertex reports of the gap operator.

#include "KyrSubdAnalyseGaps.h"

#include <array>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVertexGapData.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The count lines, the bounds and the class lists are all indexed by this one class number, so a
// change here means changing every table below.
constexpr int kClassCount = 8;

// Entry c labels class c, in the order of LowerBounds; moving an entry would mislabel a count
// without raising anything.
constexpr std::array<const char*, kClassCount> kEdgeCountLines = {
    "Nb Edge between [ 0      ;  R/100 [ = ", "Nb Edge between [ R/100  ;  R/10  [ = ",
    "Nb Edge between [ R/10   ;  R/2   [ = ", "Nb Edge between [ R/2    ;  R     [ = ",
    "Nb Edge between [ R      ;  2*R   [ = ", "Nb Edge between [ 2*R    ;  10*R  [ = ",
    "Nb Edge between [ 10*R   ;  100*R [ = ", "Nb Edge between [ 100*R  ;  +oo   [ = "};

constexpr std::array<const char*, kClassCount> kVertexCountLines = {
    "Nb Vertex between [ 0      ;  R/100 [ = ", "Nb Vertex between [ R/100  ;  R/10  [ = ",
    "Nb Vertex between [ R/10   ;  R/2   [ = ", "Nb Vertex between [ R/2    ;  R     [ = ",
    "Nb Vertex between [ R      ;  2*R   [ = ", "Nb Vertex between [ 2*R    ;  10*R  [ = ",
    "Nb Vertex between [ 10*R   ;  100*R [ = ", "Nb Vertex between [ 100*R  ;  +oo   [ = "};

// Headers of the detail sections of classes 5 to 8 (indices 4 to 7).
constexpr std::array<const char*, 4> kDetailHeaders = {
    "[ R      ;  2*R   [ = ", "[ 2*R    ;  10*R  [ = ", "[ 10*R   ;  100*R [ = ",
    "[ 100*R  ;  +oo   [ = "};

// The lower bounds of the eight classes, from R: 0, R/100, R/10, R/2, R, 2R, 10R, 100R.
std::array<double, kClassCount> LowerBounds(double r) {
  // Entry c is the lower bound of class c and entry c + 1 its excluded upper bound; the last class
  // has no upper entry. The values must ascend, because ClassOf stops at the first bound above the
  // gap.
  return {0.0, r / 100.0, r / 10.0, r * 0.5, r, r * 2.0, r * 10.0, r * 100.0};
}

// The class index (0 to 7) of `gap`, -1 for a gap that is not a number. The tests run from
// the lowest class, each upper bound excluded.
int ClassOf(double gap, const std::array<double, kClassCount>& lower) {
  // With R = 1 a gap of 0.5 is not below 0.01, 0.1 or 0.5 but is below 1, so it returns 3, the
  // class [R/2, R[. A negative gap lands in class 0.
  for (int c = 0; c + 1 < kClassCount; ++c)
    if (gap < lower[c + 1]) return c;
  // A gap that is not a number fails this comparison as it failed the ones above, which is how it
  // reaches -1.
  return gap >= lower[kClassCount - 1] ? kClassCount - 1 : -1;
}

// Keeps the order of the array inside each class, so the detail sections list cells in record
// order. The lists hold the caller's pointers and own nothing.
template <class Record, class Array>
void Classify(Array& records, const std::array<double, kClassCount>& lower,
              std::array<std::vector<Record*>, kClassCount>& classes, double& largest) {
  for (int i = 0; i < records.GetCount(); ++i) {
    Record* record = records[i];
    // Both reports classify before they write, so a null record raises with no line of the report
    // printed.
    if (!record) KyrSubdBlockThrowInternalError();
    const double gap = record->GetGap();
    // The callers start `largest` at 0; a gap that is not a number compares false and leaves it
    // unchanged.
    if (gap > largest) largest = gap;
    const int c = ClassOf(gap, lower);
    if (c >= 0) classes[c].push_back(record);
  }
}

// Writes a line for every class, empty ones included, unlike the detail sections, which skip them.
template <class Record>
void WriteCounts(KyrOrxOutput& out, const std::array<const char*, kClassCount>& lines,
                 const std::array<std::vector<Record*>, kClassCount>& classes) {
  for (int c = 0; c < kClassCount; ++c)
    out << lines[c] << static_cast<int>(classes[c].size()) << "\n";
}

void WriteLargest(KyrOrxOutput& out, KyrVqShell* shell, const char* what, double largest) {
  if (shell)
    out << "Shell[" << static_cast<unsigned>(shell->GetPersistentTag()) << "] => " << what;
  else
    out << what;
  out << largest << "\n";
}

}  // namespace

void KyrSubdAnalyseEdgeGaps(KyrSubdArrayEdgeGapDataP& records, KyrVqShell* shell) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const double r = GetFactoryResolution();
  const std::array<double, kClassCount> lower = LowerBounds(r);
  std::array<std::vector<KyrSubdEdgeGapData*>, kClassCount> classes;
  double largest = 0.0;
  Classify<KyrSubdEdgeGapData>(records, lower, classes, largest);
  WriteCounts(out, kEdgeCountLines, classes);

  // Class 4, [R, 2R[, is the first with details, hence the shift by 4: class 6 takes header 2, "[
  // 10*R   ;  100*R [".
  for (int c = 4; c < kClassCount; ++c) {
    if (classes[c].empty()) continue;
    out << kDetailHeaders[c - 4];
    // Guards the read of lower[c + 1], which for class 7 would lie past the end of the bounds.
    const bool hasUpper = c + 1 < kClassCount;
    for (KyrSubdEdgeGapData* record : classes[c]) {
      KyrVqEdge* edge = record->GetCell() ? record->GetCell()->CastToEdge() : nullptr;
      // A record without a cell, or whose cell is not an edge, raises here, after the counts are
      // already written.
      if (!edge) KyrSubdBlockThrowInternalError();
      out << static_cast<unsigned>(edge->GetPersistentTag());
      if (c > 4) out << " ";
      // The curve is fetched only for these records, so an edge without a curve raises only when
      // its gap is reported as not within tolerance.
      if (record->IsGapWithinTolerance() == KyrSubdBooleanFalse) {
        KyrEdgeCurve* curve = edge->GetCurve();
        if (!curve) KyrSubdBlockThrowInternalError();
        const double stored = curve->GetGap();
        // With R = 1 and class 5, [2, 10[, a stored gap of 12 is printed beside the computed one,
        // while a stored gap of 5 prints nothing.
        if (stored <= lower[c] || (hasUpper && stored > lower[c + 1]))
          out << "{InvalidStoredGap =" << stored << "-ComputedGap =" << record->GetGap() << "}";
      }
      out << " ";
    }
    out << "\n";
  }
  WriteLargest(out, shell, "EDGE MAX GAP = ", largest);
}

void KyrSubdAnalyseVertexGaps(KyrSubdArrayVertexGapDataP& records, KyrVqShell* shell) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const double r = GetFactoryResolution();
  const std::array<double, kClassCount> lower = LowerBounds(r);
  std::array<std::vector<KyrSubdVertexGapData*>, kClassCount> classes;
  double largest = 0.0;
  Classify<KyrSubdVertexGapData>(records, lower, classes, largest);
  WriteCounts(out, kVertexCountLines, classes);

  // Stops before the last class, which has no upper bound for the snapping test and is written in
  // another form below.
  for (int c = 4; c < kClassCount - 1; ++c) {
    if (classes[c].empty()) continue;
    out << kDetailHeaders[c - 4];
    for (KyrSubdVertexGapData* record : classes[c]) {
      KyrVqVertex* vertex = record->GetVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      out << static_cast<unsigned>(vertex->GetPersistentTag());
      // Gathers the record's edge gaps before GetMaxEdgeGap is asked for the largest; the last
      // section keeps the same order.
      record->CollectEdgeGaps();
      const double snapping = record->GetMaxEdgeGap(nullptr, nullptr);
      // With R = 1 in class 4, [1, 2[, a snapping of 3 is marked invalid, 1.5 is shown plainly and
      // 0.8 is left out. The upper bound is tested first because a value above it also exceeds R.
      if (snapping > lower[c + 1])
        out << "{Invalid Snapping =" << snapping << "}";
      else if (snapping > r)
        out << "{Snapping =" << snapping << "}";
      out << " ";
    }
    out << "\n";
  }

  const int last = kClassCount - 1;
  if (!classes[last].empty()) {
    out << kDetailHeaders[last - 4];
    for (KyrSubdVertexGapData* record : classes[last]) {
      KyrVqVertex* vertex = record->GetVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      out << static_cast<unsigned>(vertex->GetPersistentTag());
      record->CollectEdgeGaps();
      // Declared inside the loop so that each vertex starts with empty arrays and shows no edges
      // of the one before.
      KyrSubdArrayVqEdgeP edges;
      KyrSubdArrayReal distances;
      // Called here for the arrays rather than the returned maximum; distances[i] belongs to
      // edges[i].
      record->GetMaxEdgeGap(&edges, &distances);
      // The braces depend on there being edges, not on one being far enough, so a vertex can show
      // "{}".
      if (edges.GetCount() > 0) out << "{";
      for (int i = 0; i < edges.GetCount(); ++i) {
        if (!edges[i]) KyrSubdBlockThrowInternalError();
        const double d = distances[i];
        // Only edges beyond 100R are named: with R = 0.001, one at 0.25 is written and one at 0.05
        // is skipped.
        if (d > lower[last])
          out << "E[" << static_cast<unsigned>(edges[i]->GetPersistentTag()) << "]-S{" << d
              << "}";
      }
      if (edges.GetCount() > 0) out << "}";
      out << " ";
    }
    out << "\n";
  }
  WriteLargest(out, shell, "VERTEX MAX GAP = ", largest);
}
