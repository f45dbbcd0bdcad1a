// The reports of the unsmart-geometry check: the statistics file, the summary line of each
// step and its detail file.

#include <cstdio>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData_ReportDirectory.h"
#include "KyrGeometry.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxUnsmartGeometryChecker.h"
#include "KyrReadOnce.h"
#include "KyrTopOperator.h"
#include "KyrVqCell.h"
#include "KyrVqName.h"

namespace {
// The step counter and the summary path of the process (a test that starts over, as a new
// process would, forgets them with the values read once).
struct ProcessState {
  // Generation of the read-once values this state belongs to; `State` compares it with the current
  // one to decide whether the counter and path are still valid.
  unsigned generation = 0;
  unsigned step = 0;
  std::string summaryPath;
};
ProcessState& State() {
  static ProcessState state;
  // A changed generation throws away both the step counter and the cached path. The new generation
  // must be stored straight after the reset: otherwise the comparison could fail again on later
  // calls, and the step would keep restarting from 0.
  if (state.generation != KyrReadOnceHooks::Generation()) {
    state = ProcessState{};
    state.generation = KyrReadOnceHooks::Generation();
  }
  return state;
}

std::string NameOf(const KyrOrxObject* object) {
  KyrOrxOutput out;
  KyrVqName(out, object, 7);
  return out.GetText();
}

// A null interface pointer becomes a null `KyrOrxObject` pointer, so the call goes to the overload
// above and does not recurse.
std::string NameOf(const KyrIOrxObject* object) {
  return NameOf(object ? object->GetImpl() : nullptr);
}

// Null at either stage, no cell or no implementation cell, gives a null support, which
// `AppendCells` still passes to `NameOf` so that both lists keep the same number of entries.
KyrGeometry* SupportOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetGeometry() : nullptr;
}

// The names of the cells of `set`, then the names of their supports, each list a value.
void AppendCells(std::string& row, const KyrOrxSetOfCells& set) {
  // Both lists are built in one pass so that the nth support belongs to the nth cell. Cells A and
  // B on supports S and T give "A - B - , S - T - , ". An empty set still adds its two separators,
  // which keeps later columns aligned.
  std::string cells, supports;
  for (int i = 1; i <= set.Size(); ++i) {
    cells += NameOf(set.Get(i)) + " - ";
    supports += NameOf(SupportOf(set.Get(i))) + " - ";
  }
  row += cells + ", " + supports + ", ";
}

const char* OperatorIdOf(const KyrTopOperator* op) {
  const char* id = op ? op->GetOperatorId() : nullptr;
  return id ? id : "NullOperatorId";
}

// The platform's size of an object and the size of its stream record; this platform gives the
// memory size of the object for both.
int SizeOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  return impl ? impl->GetStaticMemoryBytes() : 0;
}

struct Statistics {
  long rows[3] = {0, 0, 0};    // all, dimension 1, dimension 2
  long excess[3] = {0, 0, 0};  // objects in excess
  long size[3] = {0, 0, 0};    // their size
  long stream[3] = {0, 0, 0};  // their stream size
  // One cell of the group counts as the legitimate one and the others as excess: three output
  // cells add 1 row and 2 objects in excess. The size is that of the first cell times the excess,
  // so the other cells are not measured. `dimension` must be 1 or 2, since it indexes the arrays
  // beside the total in slot 0.
  void Count(int dimension, const KyrOrxSetOfCells& outputs) {
    const long k = outputs.Size();
    const long extra = k > 0 ? k - 1 : 0;
    const long bytes = outputs.Size() > 0 ? SizeOf(outputs.Get(1)) * extra : 0;
    for (int d : {0, dimension}) {
      rows[d] += 1;
      excess[d] += extra;
      size[d] += bytes;
      stream[d] += bytes;
    }
  }
};

// A single cell of dimension 2 makes the whole group dimension 2; everything else, an empty set
// included, is reported as 1. The result is therefore always a valid index for
// `Statistics::Count`.
int DimensionOfAnomaly(const KyrOrxSetOfCells& outputs) {
  for (int i = 1; i <= outputs.Size(); ++i) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(outputs.Get(i));
    if (vq && vq->GetDimension() == 2) return 2;
  }
  return 1;
}

// A file that cannot be opened is skipped silently, so a failed report never disturbs the operator
// run.
void WriteFile(const std::string& path, const char* mode, const std::string& text) {
  if (FILE* file = std::fopen(path.c_str(), mode)) {
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
}
}  // namespace

void KyrOrxUnsmartGeometryChecker::WriteStatistics() {
  const std::string path = KyrCellTrackingDataReports::PathOf("DumpStatisticsUnsmartGeometry.txt");
  if (path.empty()) return;
  WriteFile(path, "a", std::string("OK, ") + (GetNbAnomalies() != 0 ? "OK" : "KO") + "\n");
}

void KyrOrxUnsmartGeometryChecker::BuildReports(unsigned step, std::string& summary,
                                                std::string& detail,
                                                std::string& dimensionTag) const {
  // The summary is built with `+=` on every step after the first, so text left by the caller would
  // otherwise end up in the line.
  summary.clear();
  detail.clear();
  // The first body in `bodyOrder_` decides which anomalies get a row; the other bodies only fill
  // columns in those rows. With no body order the index falls back to 0, and the bounds check
  // turns a missing list into null, which skips the loop.
  const size_t first = bodyOrder_.empty() ? 0 : static_cast<size_t>(bodyOrder_[0]);
  const KyrOrxUnsmartList* anomalies = first < byOutputs_.size() ? byOutputs_[first] : nullptr;
  const char* nox = KyrOrxIsUnderNox::GetNoxName();
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  const char* framework = KyrOrxIsUnderNox::GetFwName();
  const std::string operatorId = OperatorIdOf(operator_);

  detail =
      " Step, Nox Name, Scenario, Fwk, OperatorName, OutputBody, Dim. Anomalie, List Output "
      "Cells, List Support of Output Cells";
  // Three headings per body, matching the name, cells and supports that each row appends in the
  // same `bodyOrder_` sequence.
  for (size_t j = 0; j < bodyOrder_.size(); ++j)
    detail += ", InputBodies, Lists Input Cells, Supports ";
  detail += "\n";

  Statistics stats;
  bool anyDim2 = false;
  int row = 0;
  // Starts a row and counts it in the statistics, so it must be called exactly once per row. It
  // captures `row` by reference: only row 0 carries the run's names, and later rows put four
  // dashes in those columns.
  auto startRow = [&](const KyrOrxSetOfCells& outputs) {
    std::string text = std::to_string(row) + ", ";
    if (row == 0) {
      text += std::string(nox ? nox : " - ") + ", " + (scenario ? scenario : " - ") + ", " +
              (framework ? framework : " - ") + ", " + operatorId + ", ";
    } else {
      text += " - ,  - ,  - ,  - , ";
    }
    const int dimension = DimensionOfAnomaly(outputs);
    if (dimension == 2) anyDim2 = true;
    stats.Count(dimension, outputs);
    text += NameOf(result_) + ", " + std::to_string(dimension) + ", ";
    AppendCells(text, outputs);
    return text;
  };
  for (int p = 0; anomalies && p < anomalies->Size(); ++p, ++row) {
    const KyrOrxSetOfCells& outputs = anomalies->Get(p)->Get(1);
    std::string text = startRow(outputs);
    for (int j : bodyOrder_) {
      // `bodyOrder_` holds 0-based indices while `inputBodies_` counts from 1, hence the `j + 1`
      // here and plain `j` for the vectors.
      text += NameOf(inputBodies_[j + 1]) + ", ";
      // The output cells are the link between bodies: each body has its own item for the same
      // result cells, with its own input cells. A body without such an item gets two empty
      // columns.
      const KyrOrxUnsmartItem* item = byOutputs_[static_cast<size_t>(j)]->LocateByOutput(outputs);
      AppendCells(text, item ? item->Get(0) : KyrOrxSetOfCells());
    }
    detail += text + "\n";
  }
  const KyrOrxUnsmartList* cross =
      hasCrossBodies_ && first < crossBodies_.size() ? crossBodies_[first] : nullptr;
  // `row` is not reset, so cross-body rows continue the numbering; they print the run's names only
  // if the first loop wrote nothing.
  for (int p = 0; cross && p < cross->Size(); ++p, ++row) {
    const KyrOrxSetOfCells& outputs = cross->Get(p)->Get(1);
    std::string text = startRow(outputs);
    for (int j : bodyOrder_) {
      text += NameOf(inputBodies_[j + 1]) + ", ";
      const KyrOrxUnsmartList* list = crossBodies_[static_cast<size_t>(j)];
      const KyrOrxUnsmartItem* item = list ? list->LocateByOutput(outputs) : nullptr;
      // The replacement text contains two separators, like the output of `AppendCells`, so the
      // next body's columns stay in place.
      if (!item || item->Size(0) == 0) {
        text += " No Source Cells ,  --------------- , ";
      } else {
        AppendCells(text, item->Get(0));
      }
    }
    detail += text + "\n";
  }
  detail += "\n";
  dimensionTag = anyDim2 ? "Dim2" : "Dim1";

  if (step == 1) {
    summary =
        " Step, Scenario Name, OperatorName, NbAnomalies, NbAnomalies_Dim1, NbAnomalies_Dim2, "
        "NbObjects_InExcess, NbObjects_Dim1_InExcess, NbObjects_Dim2_InExcess, "
        "SizeObjects_InExcess, SizeObjects_Dim1_InExcess, SizeObjects_Dim2_InExcess, "
        "StreamSizeObjects_InExcess, StreamSizeObjects_Dim1_InExcess, "
        "StreamSizeObjects_Dim2_InExcess\n";
  }
  summary += std::to_string(step) + ", ";
  if (!nox) summary += " - , ";
  if (scenario) summary += std::string(scenario).substr(0, 255) + ", ";
  summary += operatorId + ", ";
  // Twelve values in the order of the headings: for each statistic the total, then dimension 1,
  // then dimension 2.
  for (const long* values : {stats.rows, stats.excess, stats.size, stats.stream})
    for (int d = 0; d < 3; ++d) summary += std::to_string(values[d]) + ", ";
  summary += "\n";
}

void KyrOrxUnsmartGeometryChecker::WriteReports() {
  if (GetNbAnomalies() == 0 || inputBodies_.Size() == 0) return;
  ProcessState& state = State();
  if (state.summaryPath.empty()) {
    const std::string directory = KyrCellTrackingDataReports::Directory();
    if (directory.empty()) return;
    state.summaryPath = directory + "/.OrxUnsmartGeometry.CSV";
  }
  // The step is taken only once there is something to report and a directory to hold it, so runs
  // that return early leave no gaps in the numbering.
  const unsigned step = ++state.step;
  std::string summary, detail, dimensionTag;
  BuildReports(step, summary, detail, dimensionTag);
  // Step 1 truncates the summary file, in line with the heading that `BuildReports` emits for that
  // step only; later steps append their line.
  WriteFile(state.summaryPath, step == 1 ? "wb" : "a", summary);
  const std::string detailPath = state.summaryPath + "_" + std::to_string(step) + "_" +
                                 OperatorIdOf(operator_) + ".CSV" + "_" + dimensionTag + ".CSV";
  WriteFile(detailPath, "wb", detail);
}
