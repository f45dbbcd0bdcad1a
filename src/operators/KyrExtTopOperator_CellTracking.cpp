// The cell-tracking data of a run and the imprint parts of the replay dumps.

#include <cstdlib>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrExtTopMultiResult.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOperator.h"
#include "KyrVqName.h"
#include "KyrVqTools.h"

namespace {
constexpr const char* kStarLine = "***************************************************";

// Records, for each input body and each output body, the images of every cell of the input body
// and the sources of every cell of the output body (limited to the cells of the tables when
// they are given).
void Track(KyrOrxCellTrackerImp& tracker, KyrCellTrackingData& data,
           const KyrListPtrKyrBody& inputs, const KyrListPtrKyrBody& outputs,
           KyrOrxHashTable* inputCells, KyrOrxHashTable* outputCells) {
  // Every pair of a non-null input and a non-null output is visited, so two inputs and three
  // outputs give six passes, each recording both directions.
  for (KyrBody* input : inputs) {
    if (!input) continue;
    for (KyrBody* output : outputs) {
      if (!output) continue;
      KyrListPtrKyrCell cells;
      input->GetAllCells(cells, -1);
      for (KyrCell* cell : cells) {
        // A null table means no filter, and the two tables act apart: one limits the image
        // records, the other the source records.
        if (inputCells && !inputCells->Locate(cell)) continue;
        KyrListPtrKyrCell images;
        tracker.GetImage(cell, input, output, images, nullptr, nullptr);
        // A cell without images is still handed over with an empty list. The body that owns the
        // cell comes first, so the source call below swaps the two bodies and passes 0 instead of
        // 1.
        data.AddTrackingData(cell, input, output, images, 1);
      }
      KyrListPtrKyrCell results;
      output->GetAllCells(results, -1);
      for (KyrCell* cell : results) {
        if (outputCells && !outputCells->Locate(cell)) continue;
        KyrListPtrKyrCell sources;
        tracker.GetSource(cell, input, output, sources, nullptr, nullptr);
        data.AddTrackingData(cell, output, input, sources, 0);
      }
    }
  }
}

}  // namespace

// The tracking of a run over `outputs`; shared by the single and the multi-result extensions.
void KyrExtTopOperator::GenerateCellTrackingDataFor(const KyrListPtrKyrBody& outputs) {
  KyrTopOperator* op = GetTopOperator();
  KyrCellTrackingData*& owned = cellTrackingData_;
  // A missing operator also leaves the tracker null, so the one test below covers both cases and
  // op can be used without a test afterwards.
  std::unique_ptr<KyrOrxCellTrackerImp> tracker(op ? op->CreateCellTracker() : nullptr);
  if (!tracker) {
    KyrOrxnull();
    return;
  }
  if (owned) {
    // Data of an earlier run is an impossible state; it is replaced, not leaked.
    KyrOrxnull();
    delete owned;
  }
  owned = new KyrCellTrackingData();
  if (KyrCellTrackingData::IsMultiCellTrackingDataRequested() ||
      IsEnableMultiDimensionTrack()) {
    tracker->SetMultiDimensionTrack(1);
    owned->SetMultiDimensionTrack(1);
  }
  std::unique_ptr<KyrOrxHashTable> inputCells;
  std::unique_ptr<KyrOrxHashTable> outputCells;
  if (KyrCellTrackingData::IsPertinentCellRecordRequested()) {
    inputCells = std::make_unique<KyrOrxHashTable>(33);
    outputCells = std::make_unique<KyrOrxHashTable>(33);
    // The tables are filled from the journal, then extended by the bordered-cell step, and must be
    // complete before Track filters on them; a cell added later would get no record.
    tracker->GetReferencedCellsInJournal(inputCells.get(), outputCells.get());
    KyrVqTools::AddBorderedCellsInHashTable(inputCells.get());
    KyrVqTools::AddBorderedCellsInHashTable(outputCells.get());
  }
  KyrListPtrKyrBody inputs;
  op->GetInputBodies(inputs);
  Track(*tracker, *owned, inputs, outputs, inputCells.get(), outputCells.get());
}

void KyrExtTopOperator::GenerateCellTrackingData() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) {
    KyrOrxnull();
    return;
  }
  KyrListPtrKyrBody outputs;
  // Without a result the list stays empty, yet the tracking data is still made when there is a
  // tracker: the shared method creates the object and Track finds no pair to record.
  if (KyrBody* result = op->GetResult()) {
    outputs.Append(result);
  } else {
    KyrOrxnull();
  }
  GenerateCellTrackingDataFor(outputs);
}

void KyrExtTopMultiResult::GenerateCellTrackingData() {
  if (!multiMode_) {
    KyrExtTopOperator::GenerateCellTrackingData();
    return;
  }
  KyrTopOperator* op = GetTopOperator();
  if (!op) {
    KyrOrxnull();
    return;
  }
  KyrListPtrKyrBody outputs;
  // The loop counter is the member itself, so each GetResult() call runs with the index of one
  // result in it. The loop ends with current_ equal to count_, for example 3 for three results, so
  // the saved index must be put back.
  const int saved = current_;
  for (current_ = 0; current_ < count_; ++current_) {
    if (KyrBody* body = GetResult())
      outputs.Append(body);
    else
      KyrOrxnull();
  }
  current_ = saved;
  GenerateCellTrackingDataFor(outputs);
}

void KyrExtTopOperator::DumpOutputExt_Imprint(KyrOrxOutput& out) {
  if (!KyrTopImprintCellServices::IsImprint_OrxReplay()) return;
  out << "\n";
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  // The two arrays are freed by this method with std::free at the end; the bodies and journals
  // they point to are left alone. They start as null, which std::free accepts.
  GetAllResults(bodies, journals, count);
  for (int i = 0; i < count; ++i) {
    KyrBody* body = bodies ? bodies[i] : nullptr;
    KyrOrxJournalList* journal = journals ? journals[i] : nullptr;
    if (!body || !journal) continue;
    KyrOrxObject* impl = body->GetBoundImplementation();
    // A body without a bound implementation is printed as B_0.
    const int tag = impl ? impl->GetPersistentTag() : 0;
    out << kStarLine << "\n";
    out << "Imprint journal of B_" << tag << "\n";
    KyrTopImprintCellServices::DumpImprintJournal(journal, out, 2);
    out << "Imprinted cells of B_" << tag << "\n";
    KyrTopImprintCellServices::DumpImprintCells(body, out, 10, 0);
    out << kStarLine << "\n"
        << "\n";
  }
  std::free(bodies);
  std::free(journals);
}

void KyrExtTopOperator::DumpTopOutputExt(KyrTopOperator* checker, KyrOrxOutput& out) {
  DumpTopOutputExt_Imprint(checker, out);
}

void KyrExtTopOperator::DumpTopOutputExt_Imprint(KyrTopOperator* checker, KyrOrxOutput& out) {
  // Unlike the result dump, this one takes a single journal and body from the checker, so its
  // headings carry no tag.
  if (!KyrTopImprintCellServices::IsImprint_OrxReplay() || !checker) return;
  out << "\n"
      << "Imprint journal: "
      << "\n";
  KyrTopImprintCellServices::DumpImprintJournal(checker->GetJournal(), out, 0);
  out << "\n"
      << "Imprinted cells: "
      << "\n";
  KyrTopImprintCellServices::DumpImprintCells(checker->GetOutputBody(), out, 10, 0);
  out << "\n";
}
