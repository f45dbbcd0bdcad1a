// Cell tracker: the consistency check of its answers against the output bodies, and its dumps.
#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackerSwitches.h"
#include "KyrOrxnull.h"
#include "KyrVqA_Debug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {
// Whether (flag, number) handed out for `cell` agrees with the journal's record of it: a cell
// with a record v has flag 1 and number v - 1, a cell without one has flag 0.
bool AgreesWithRecord(KyrOrxHashTableWithAssoc& records, KyrCell* cell, int flag, int32_t number) {
  // A cell without a record passes on flag 0 alone; the number handed out with it is not looked
  // at.
  if (!records.Locate(cell)) return flag == 0;
  // The associated value is an integer kept in a pointer-sized slot, so it is cast back and not
  // dereferenced. A record of 5 agrees with flag 1 and number 4.
  const auto recorded = reinterpret_cast<intptr_t>(records.LocateAssoc(cell));
  return flag == 1 && number == static_cast<int32_t>(recorded - 1);
}

// Gives -1 for a null cell or one without implementation. That is below every real dimension, so
// CheckOutput expects such a source to image its cell back.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

std::string NameOf(KyrCell* cell) {
  return KyrVqA_Debug::NameOf(cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr);
}

unsigned TagOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl(1) : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

// Appends to `cells`, and leaves the list as it is for a null body or one without implementation.
void AllCellsOf(KyrBody* body, KyrListPtrKyrCell& cells) {
  if (KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
    vq->GetAllCells(cells, -1);
}

const std::string kRule(114, '-');
}  // namespace

// Returns 1 at once when the check is switched off. Otherwise the cells of each output body are
// tracked back to their sources, and the sources forward to their images. A mismatch clears one of
// three marks and the walk goes on; a failing query or an unexpected null ends the check with 0.
unsigned char KyrOrxCellTrackerImp::CheckOutput(const KyrListPtrKyrBody& inputBodies,
                                                KyrOrxOutput& out, int) {
  if (!KyrOrxTrackerSwitches::CheckOutput()) return 1;
  out << "\n\n";
  // Must run before outputCellsItemInfo_ is read: the flags and numbers are compared with that
  // table, and without it the check cannot pass.
  InitHashTableOfReferencedCellsInJournal();
  if (!outputCellsItemInfo_) {
    out << "----- Pb Cell Tracker CheckOutput : No Hash Tab Assoc Cells/Infos  -----" << "\n";
    return 0;
  }
  KyrOrxHashTableWithAssoc& records = *outputCellsItemInfo_;
  bool correspondence = true, sourceInfo = true, imageInfo = true;
  for (KyrBody* input : inputBodies) {
    // The loop walks a local copy, so the queries below do not run while the tracker's own member
    // is being iterated.
    const KyrListPtrKyrBody outputs = outputBodies_;
    for (KyrBody* output : outputs) {
      Cells cells;
      AllCellsOf(output, cells);
      for (KyrCell* cell : cells) {
        Cells sources;
        KyrRawCollint flags;
        KyrRawCollKyrLONG32 numbers;
        if (GetSource(cell, input, output, sources, &flags, &numbers) != 0) {
          KyrOrxnull(__FILE__, __LINE__);
          return 0;
        }
        if (sourceInfo) {
          if (flags.Size() != numbers.Size()) {
            sourceInfo = false;
          } else if (numbers.Size() > 0) {
            KyrRawCollKyrLONG32 distinct;
            // The sources of one cell must share one number: {4, 4} leaves one distinct entry,
            // which is then compared with the record, while {4, 5} leaves two and clears
            // sourceInfo. Positions count from 1.
            for (int i = 1; i <= numbers.Size(); ++i)
              if (!distinct.Locate(numbers[i])) distinct.Append(numbers[i]);
            if (sources.Size() != numbers.Size() || distinct.Size() != 1 ||
                !AgreesWithRecord(records, cell, flags[1], distinct[1]))
              sourceInfo = false;
          }
        }
        for (KyrCell* source : sources) {
          if (!source) {
            // A null source is accepted when the query handed out information numbers; without
            // them it is an error.
            if (numbers.Size() > 0) continue;
            KyrOrxnull(__FILE__, __LINE__);
            return 0;
          }
          Cells images;
          KyrRawCollint imageFlags;
          KyrRawCollKyrLONG32 imageNumbers;
          if (GetImage(source, input, output, images, &imageFlags, &imageNumbers) != 0) {
            KyrOrxnull(__FILE__, __LINE__);
            return 0;
          }
          // A source without images says nothing against the cell, so it is passed over and not
          // counted as a mismatch.
          if (images.Size() == 0) continue;
          if (imageInfo) {
            // Empty information collections pass; filled ones need one entry per image, because
            // the loop below reads flags, numbers and images by the same position.
            if (imageFlags.Size() != imageNumbers.Size() ||
                (imageFlags.Size() > 0 && images.Size() != imageFlags.Size())) {
              imageInfo = false;
            } else {
              for (int i = 1; i <= imageFlags.Size() && imageInfo; ++i) {
                if (!images[i]) {
                  KyrOrxnull(__FILE__, __LINE__);
                  return 0;
                }
                if (!AgreesWithRecord(records, images[i], imageFlags[i], imageNumbers[i]))
                  imageInfo = false;
              }
            }
          }
          // A cell that the operator made between cells of a higher dimension (a cut edge
          // between two faces) has those cells as its sources, and their images are cells of
          // their own dimension: only a source of the cell's dimension must image it back.
          if (!images.Locate(cell) && strictCorrespRequired_ &&
              DimensionOf(source) <= DimensionOf(cell))
            correspondence = false;
        }
      }
    }
  }
  return correspondence && sourceInfo && imageInfo ? 1 : 0;
}

// For each output body this writes its journal, then for each input body the images of the input's
// cells and the sources of the output's cells. It prints what the queries answer and compares
// nothing.
void KyrOrxCellTrackerImp::Dump(const KyrListPtrKyrBody& inputBodies, KyrOrxOutput& out) {
  out << "\n\n"
      << " ======================= Begin Dump CellTracker ====================== " << "\n"
      << " ===================================================================== " << "\n"
      << "\n\n";
  out << (multiDimensionTrack_ ? "----- Multi. Dim. Cell Tracking -----"
                               : "----- Mono. Dim. Cell Tracking -----")
      << "\n";
  const KyrListPtrKyrBody outputs = outputBodies_;
  for (int o = 1; o <= outputs.Size(); ++o) {
    KyrBody* output = outputs[o];
    out << " Dump of Journal  " << "\n" << " ---------------  " << "\n";
    // Bodies count from 1 and journals from 0, so output body 1 goes with journal 0; outputBodies_
    // and outputJournals_ must keep the same order.
    KyrOrxJournal* journal = outputJournals_[static_cast<std::size_t>(o - 1)];
    KyrOrxJournalList* list = journal ? journal->CastToReportList() : nullptr;
    if (!output || !list)
      KyrOrxnull(__FILE__, __LINE__);
    else
      list->Dump(out);
    // A missing journal list still lets the queries below run; a missing body does not, since each
    // query needs it.
    if (!output) continue;
    for (KyrBody* input : inputBodies) {
      out << " " << kRule << "\n"
          << " GetImage: (From Input Body " << TagOf(input) << " to Output Body " << TagOf(output)
          << " )" << "\n"
          << " " << kRule << "\n";
      Cells cells;
      AllCellsOf(input, cells);
      for (KyrCell* cell : cells) {
        out << "\tSource Cell = " << NameOf(cell) << "\t==>\t";
        Cells images;
        // A failed query leaves the rest of the line empty, which tells it apart from a cell that
        // was tracked and has no image.
        if (GetImage(cell, input, output, images) != 0) {
          out << "\n";
        } else if (images.Size() == 0) {
          out << " No Image correspond. " << "\n\n";
        } else {
          for (KyrCell* image : images) out << NameOf(image) << " , ";
          out << "\n\n";
        }
      }
      out << " " << kRule << "\n"
          << "GetSource: ( From Output Body " << TagOf(output) << " to Input Body "
          << TagOf(input) << " )" << "\n"
          << kRule << "\n";
      Cells outputCells;
      AllCellsOf(output, outputCells);
      for (KyrCell* cell : outputCells) {
        out << "\tImage Cell = " << NameOf(cell) << "\t==>\t";
        Cells sources;
        if (GetSource(cell, input, output, sources) != 0) {
          out << "\n";
        } else if (sources.Size() == 0) {
          out << " No Source correspond. " << "\n\n";
        } else {
          for (KyrCell* source : sources) out << NameOf(source) << " , ";
          out << "\n\n";
        }
      }
    }
  }
  out << "\n\n"
      << " ==================== End Check CellTracker ========================== " << "\n"
      << " ===================================================================== " << "\n";
}

void KyrOrxCellTrackerImp::DumpJournalOfCellTracker(KyrOrxOutput& out) {
  for (KyrOrxJournal* journal : outputJournals_) {
    out << "------------------" << "\n";
    if (journal) journal->Dump(out);
    out << "------------------" << "\n";
  }
}

// Dumps the list itself, then its leading items that are lists too. The walk ends at the first
// item of another type: with list, list, other, list, two items are dumped and the last one is not
// reached.
void KyrOrxCellTrackerImp::DumpListOfJournalList(KyrOrxJournalList* list, KyrOrxOutput& out) {
  if (!list) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  list->Dump(out);
  for (KyrOrxJournal* item = list->Next(); item && item->GetType() == KyrOrxJournal::List;
       item = list->Next(item))
    item->Dump(out);
}
