/*
 * Records which domains are cut by a list of bodies and with what value, and separately carries
 * body associations down to edges and faces. Build resolves each body through its linked pair,
 * takes its single domain and merges repeated domains in one hash table owned by the record. The
 * transfer works on the caller's tables alone and touches no record. Both treat a second arrival
 * at the same key as a conflict to be marked, not as a replacement.
 */
#include "KyrCuttingsData.h"

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"

namespace {

// Answers 0 for a null object as well as for one without an implementation, so a dump can print
// any entry.
int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The body that stands for `body`: the member of its linked pair that is not `reference`; the
// body itself when it has no pair; null when its pair does not hold `reference`.
KyrBody* UsedBody(KyrBody* body, KyrOrxHashTableWithAssoc& links, KyrBody* reference) {
  // The association is cast without a check, so a table given to Build must hold body lists. These
  // lists count from 1, hence the indices 1 and 2 below.
  if (!links.Locate(body)) return body;
  const auto* pair = static_cast<const KyrListPtrKyrBody*>(links.LocateAssoc(body));
  if (!pair || pair->Size() != 2) return body;
  if ((*pair)[1] == reference) return (*pair)[2];
  if ((*pair)[2] == reference) return (*pair)[1];
  return nullptr;
}

// Enters `cell` with `object`; a cell already there keeps no association.
void Enter(KyrOrxHashTableWithAssoc& cellLinks, KyrCell* cell, void* object) {
  // Any second entry clears the association, even with the same object, and later ones leave it
  // null. An entry already in the table before the transfer counts as the first.
  if (!cell) return;
  if (cellLinks.Locate(cell))
    cellLinks.ReplaceAssoc(cell, nullptr);
  else
    cellLinks.Insert(cell, object);
}

}  // namespace

KyrCuttingsData::KyrCuttingsData() : cuttings_(new KyrHashTableWithIntAssoc()) {}

KyrCuttingsData::~KyrCuttingsData() { delete cuttings_; }

KyrCuttingsData* KyrCuttingsData::Build(const KyrListPtrKyrBody& bodies,
                                        const KyrRawCollint& values, unsigned char onBorder,
                                        int32_t multipleInterIdx, KyrOrxHashTableWithAssoc* links,
                                        KyrAdaptiveHashTable* skipped, KyrBody* reference) {
  // Every body needs the links and a value of its own: without them nothing can be built.
  if (!links) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (bodies.Size() == 0) return nullptr;
  if (values.Size() != bodies.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Created only after the argument checks, so the early returns have nothing to free. The caller
  // receives ownership, and the table may be empty if each body was passed over.
  auto* data = new KyrCuttingsData();
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrBody* body = bodies[i];
    // KeyLocate answers a position, so 0 already means found.
    if (skipped && skipped->KeyLocate(body) >= 0) continue;
    const int value = values[i];
    KyrBody* used = UsedBody(body, *links, reference);
    if (!used) continue;
    KyrDomain* domain = used->GetNbDomains() == 1 ? used->GetDomain(1) : nullptr;
    if (!domain) {  // no single domain to enter: reported, and the body gives nothing
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    int32_t previous = 0;
    const int position = data->cuttings_->LocateItem(domain, &previous);
    if (position < 0) {
      // The first value is stored as it is. If 1 is followed by -1 the domain gets 2, and if 1 is
      // followed by 1 it stays 1. A stored 0 is left alone.
      data->cuttings_->Insert(domain, value);
    } else if (previous != 0 && previous != value) {
      data->cuttings_->SetInteger(domain, 2);
    }
  }
  data->onBorder_ = onBorder;
  data->multipleInterIdx_ = multipleInterIdx;
  return data;
}

void KyrCuttingsData::Dump() const { Dump(KyrOrxOutput::GetOut()); }

void KyrCuttingsData::Dump(KyrOrxOutput& out) const {
  out << "   Cuttings: ";
  // The hash table counts from 0, unlike the body and cell lists in this code, which count from 1.
  for (int i = 0; i < cuttings_->Size(); ++i)
    out << "  [Domain_" << TagOf(static_cast<KyrDomain*>(cuttings_->Get(i))) << " ; "
        << static_cast<int>(cuttings_->GetIntegerAt(i)) << "]";
  out << "\n";
  out << "   isOnBorder: " << (onBorder_ ? "1" : "0") << "\n";
  out << "   multipleInterIdx: " << static_cast<int>(multipleInterIdx_) << "\n";
}

void KyrCuttingsData::TransfereLinksFromBodyToAllCells_Tass(const KyrOrxHashTableWithAssoc& links,
                                                            KyrOrxJournalList* journal,
                                                            KyrOrxHashTableWithAssoc& cellLinks) {
  if (links.Size() == 0) return;
  CellHashTableAssocList* images = nullptr;
  // Without a journal images stays null and each cell is entered itself.
  if (journal) CellHashTableAssocList::FillFromJournal(journal, &images, nullptr, false);
  try {
    for (int i = 0; i < links.Size(); ++i) {
      auto* body = static_cast<KyrBody*>(links.GetKey(i));
      void* object = links.GetAssoc(i);
      if (!body) continue;
      // Dimension 1 gives the edges and 2 the faces.
      for (short dimension : {1, 2}) {
        KyrListPtrKyrCell cells;
        body->GetAllCells(cells, dimension);
        for (int c = 1; c <= cells.Size(); ++c) {
          KyrCell* cell = cells[c];
          if (images && images->GetNbAssoc(cell) > 0) {
            KyrListPtrKyrCell imageCells;
            images->GetAllAssocCells(cell, imageCells);
            // The images replace the cell: once it has some, the original is not entered.
            for (int k = 1; k <= imageCells.Size(); ++k) Enter(cellLinks, imageCells[k], object);
          } else {
            Enter(cellLinks, cell, object);
          }
        }
      }
    }
  } catch (...) {
    // The image table belongs to this function, so it is freed here before the exception goes on,
    // and after the loop otherwise.
    delete images;
    throw;
  }
  delete images;
}
