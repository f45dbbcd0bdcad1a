// Replacement of subdivision items by items that tell the pieces apart.

#include <climits>
#include <memory>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalToolsReports.h"
#include "KyrTopology.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;

// The switch "KyrTopJournalTools_NoPersistentTagNumbering" (read once; set when defined) turns
// the numbering by persistent tag off: pieces are then numbered along their chain at every level.
bool NoPersistentTagNumbering() {
  static KyrReadOnce<bool> noTagOnce;
  return noTagOnce.Get(
      [] { return KyrGetEnv("KyrTopJournalTools_NoPersistentTagNumbering") != nullptr; });
}

// The number a piece's information carries when pieces are numbered by tag: the persistent tag,
// folded below the largest 32-bit number.
int TagNumber(KyrCell* piece) {
  const KyrOrxObject* impl = piece ? piece->GetBoundImplementation() : nullptr;
  const auto tag =
      static_cast<long long>(static_cast<unsigned>(impl ? impl->GetPersistentTag() : 0));
  return tag > INT_MAX ? static_cast<int>(INT_MAX - tag) : static_cast<int>(tag);
}
}  // namespace

// Every piece of a subdivided edge or face gets a modification of its own, numbered along the
// chain of adjacent pieces (or by its tag, when asked at the newer levels); the pieces that
// touch no other are reported together in one modification without number.
void KyrTopJournalTools::ReplaceSubdivideByModifyPlusInfo(int dimension, unsigned char flag) {
  if (!journal_ || (dimension != 1 && dimension != 2)) return;
  const int general = KyrTopJournalToolsCells::GeneralLevel(RetrieveConfiguration());
  const bool byTag = flag && general >= KyrOrxVersionLevel_MultiTrim_Journal_UseSmarterInfo &&
                     !NoPersistentTagNumbering();
  Init_UpwardLinksForAllBodies(0);
  journal_->Tass();
  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  KyrListPtrKyrOrxJournal items;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
        type != KyrOrxJournal::Absorption)
      continue;
    KyrIOrxObject* first = item->GetFirstObjs().Size() > 0 ? item->GetFirstObjs()[1] : nullptr;
    if (!first) {
      KyrOrxnull();
      continue;
    }
    KyrCell* cell = AsCell(first);
    if (cell && DimensionOf(cell) == dimension) items.Append(item);
  }
  if (items.Size() == 0) return;
  CellHashTableAssocList* forwardMade = nullptr;
  CellHashTableAssocList::FillFromJournalItems(items, &forwardMade, nullptr, false, false, true,
                                               false);
  std::unique_ptr<CellHashTableAssocList> forward(forwardMade);
  for (int i = 0; forward && i < forward->Size(); ++i) {
    KyrCell* parent = forward->GetItem(i);
    KyrListPtrKyrCell pieces;
    forward->GetAllAssocCells(parent, pieces, dimension);
    KyrListPtrKyrTopology topologies;
    for (KyrCell* piece : pieces) {
      if (!piece) {
        KyrOrxnull();
        continue;
      }
      topologies.Append(piece);
    }
    std::unique_ptr<CellHashTableAssocList> links(
        CellHashTableAssocList::CreateFromTopology(topologies, true, true, true, true, false));
    KyrAdaptiveHashTable met;
    KyrListPtrKyrCell connected;
    KyrListPtrKyrIOrxObject isolated;
    for (KyrCell* piece : pieces) {
      if (!piece || met.Locate(piece)) continue;
      KyrAdaptiveHashTable adjacent;
      links->GetAdjacentCellsOfSameDimension(piece, adjacent);
      if (adjacent.Size() == 0) {
        met.Insert(piece);
        isolated.Append(piece);
        continue;
      }
      met.Insert(piece);
      connected.Append(piece);
      for (int k = 0; k < adjacent.Size(); ++k) {
        auto* neighbour = static_cast<KyrCell*>(adjacent.Get(k));
        if (met.Locate(neighbour)) continue;
        met.Insert(neighbour);
        connected.Append(neighbour);
      }
    }
    KyrListPtrKyrIOrxObject from;
    from.Append(parent);
    for (int k = 1; k <= connected.Size(); ++k) {
      KyrListPtrKyrIOrxObject into;
      into.Append(connected[k]);
      auto* info = new KyrOrxJournalInfo(byTag ? TagNumber(connected[k]) : k);
      made.Report(KyrOrxJournal::Modification, from, into, info);
      info->Release();
    }
    if (isolated.Size() > 0) made.Report(KyrOrxJournal::Modification, from, isolated, nullptr);
  }
  for (KyrOrxJournal* item : items) item->SetActiveMode(0);
  if (made.IsMade()) {
    made.InsertInto(*journal_);
    journal_->Tass();
  }
}

void KyrTopJournalTools::SplitSubdivideInModifyPlusInfo() {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::SplitSubdivideInModifyPlusInfo");
}

void KyrTopJournalTools::ReplaceSubdivideByCreateWithCuttings(KyrOrxHashTableWithAssoc*) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ReplaceSubdivideByCreateWithCuttings");
}
