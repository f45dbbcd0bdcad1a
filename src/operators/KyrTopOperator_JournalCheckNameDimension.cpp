// The generic-naming rule of the journal check on cell dimensions: cells that one item makes
// together, or that items of one kind make from the same parents with the same information, would
// get one generic name, so they must have one dimension.

#include <cstddef>
#include <vector>

#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopOperator.h"
#include "KyrVqCell.h"

namespace {

constexpr int kCreation = 21;
constexpr int kModification = 23;
constexpr int kSubdivision = 24;
constexpr int kAbsorption = 25;
constexpr const char* kSource = "KyrTopOperator_JournalCheckNameDimension";

// Every report line ends with the journal output's line-end text (an HTML break in HTML mode).
void EndLine(KyrOrxOutput& out) { out << KyrOrxJournalManagement::_pHTML_endl << "\n"; }

// The type under which the rule groups an item: subdivisions and absorptions count as
// modifications.
int RuleType(const KyrOrxJournalItem& item) {
  const int type = item.GetType();
  return type == kSubdivision || type == kAbsorption ? kModification : type;
}

bool IsCell(KyrIOrxObject* object) { return dynamic_cast<KyrCell*>(object) != nullptr; }

// The dimension of a cell of this model, -1 when the cell has no implementation to answer it.
int DimensionOf(KyrIOrxObject* cell) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return impl ? impl->GetDimension() : -1;
}

// The dimensions of the cells among `objects`, in order; false (after a null report) when an
// object is null or a cell cannot tell its dimension, since the rule cannot be judged then.
bool CellDimensions(const KyrListPtrKyrIOrxObject& objects, std::vector<int>& dimensions) {
  for (int i = 1; i <= objects.Size(); ++i) {
    KyrIOrxObject* object = objects[i];
    if (!object) {
      KyrOrxnull(kSource, __LINE__);
      return false;
    }
    if (!IsCell(object)) continue;
    const int dimension = DimensionOf(object);
    if (dimension < 0) {
      KyrOrxnull(kSource, __LINE__);
      return false;
    }
    dimensions.push_back(dimension);
  }
  return true;
}

bool SameParents(const KyrOrxJournalItem& first, const KyrOrxJournalItem& second) {
  const KyrListPtrKyrIOrxObject& a = first.GetFirstObjs();
  const KyrListPtrKyrIOrxObject& b = second.GetFirstObjs();
  if (a.Size() != b.Size()) return false;
  for (int i = 1; i <= a.Size(); ++i) {
    if (b.Locate(a[i]) == 0) return false;
  }
  return true;
}

bool SameInformation(const KyrOrxJournalItem& first, const KyrOrxJournalItem& second) {
  const KyrOrxJournalInfo* a = first.GetAssociatedInfo();
  const KyrOrxJournalInfo* b = second.GetAssociatedInfo();
  if (!a || !b) return !a && !b;
  return a->GetNumber() == b->GetNumber();
}

}  // namespace

// Scans a compacted duplicate of the journal copy, so that the items it sets inactive to compare
// each group once leave the journal under check and its copy as they are.
bool KyrTopOperator::CheckJournalNameDimension(unsigned char internal, bool& ok) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !data->journalCopy) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  data->DropWorkingJournal();
  data->workingJournal = data->journalCopy->Duplicate();
  if (!data->workingJournal) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  data->workingJournal->Tass();
  auto dropWorkingJournal = [data] {
    delete data->workingJournal;
    data->workingJournal = nullptr;
  };
  KyrOrxJournalList* scan =
      internal ? data->workingJournal->GetInternalJournal() : data->workingJournal;
  if (!scan) {
    dropWorkingJournal();
    return true;
  }
  KyrOrxOutput* detail = data->detailOutput;

  for (KyrOrxJournal* node = scan->Next(); node; node = scan->Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    if (!item) {
      // Throws (after dropping the working journal) when the check is strict; otherwise the node
      // is passed over.
      ThrowError("Report has more than one level after tass.", nullptr);
      continue;
    }
    if (!item->IsActive()) continue;
    const int type = RuleType(*item);
    if (type != kCreation && type != kModification) continue;

    // The children of the item, which for a modification are its new objects.
    std::vector<int> firstDimensions;
    if (!CellDimensions(item->GetLastObjs(), firstDimensions)) {
      dropWorkingJournal();
      return false;
    }
    if (type == kModification) {
      bool differ = false;
      for (std::size_t i = 1; i < firstDimensions.size(); ++i) {
        if (firstDimensions[i] != firstDimensions[0]) differ = true;
      }
      if (differ) {
        ok = false;
        if (detail) {
          EndLine(*detail);
          *detail << "          ERROR : The following Report item creates cells of different"
                     " dimensions with the same parents/infos :";
          EndLine(*detail);
          EndLine(*detail);
          item->Dump(*detail);
          EndLine(*detail);
          EndLine(*detail);
        }
      }
    }

    for (KyrOrxJournal* later = scan->Next(node); later; later = scan->Next(later)) {
      KyrOrxJournalItem* other = later->CastToReportItem();
      if (!other || !other->IsActive() || RuleType(*other) != type) continue;
      if (!SameParents(*item, *other) || !SameInformation(*item, *other)) continue;
      std::vector<int> otherDimensions;
      if (!CellDimensions(other->GetLastObjs(), otherDimensions)) {
        dropWorkingJournal();
        return false;
      }
      bool differ = false;
      for (std::size_t i = 0; !differ && i < otherDimensions.size(); ++i) {
        for (std::size_t j = 0; !differ && j < firstDimensions.size(); ++j) {
          differ = otherDimensions[i] != firstDimensions[j];
        }
      }
      if (differ) {
        ok = false;
        if (detail) {
          EndLine(*detail);
          *detail << "          ERROR : The following Report items create cells of different"
                     " dimensions with the same parents/infos :";
          EndLine(*detail);
          EndLine(*detail);
          item->Dump(*detail);
          EndLine(*detail);
          other->Dump(*detail);
          EndLine(*detail);
        }
      }
      // The group of items with these parents and this information is judged by its first member.
      if (!firstDimensions.empty()) other->SetActiveMode(0);
    }
  }
  dropWorkingJournal();
  return true;
}
