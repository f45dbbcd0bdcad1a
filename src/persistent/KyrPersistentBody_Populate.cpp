// Filling a persistent body with persistent cells: from its own body (the cells its domains own
// or hold, the extremities of wires and the borders of open shells), and from a journal.

#include "BoundingOfDomain.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

void KyrPersistentBody::GetDomainsOfLowDimensions(KyrBody* body, KyrListPtrKyrDomain& domains) {
  domains.RemoveAll();
  for (short d = 0; d <= 2; ++d) {
    KyrListPtrKyrDomain ofDimension;
    body->GetAllDomains(d, 3, ofDimension);
    domains.Append(ofDimension);
  }
}

void KyrPersistentBody::CreateCellsFromKyrBody(const KyrAutoBaseThreadContext& context, bool faces,
                                               bool edges, bool vertices) {
  int dimensions[3];
  int count = 0;
  if (faces) dimensions[count++] = 2;
  if (edges) dimensions[count++] = 1;
  if (vertices) dimensions[count++] = 0;
  for (int k = 0; k < count; ++k) {
    const int d = dimensions[k];
    KyrBody* body = GetBody(context);
    if (!body) return;
    KyrListPtrKyrDomain domains;
    GetDomainsOfLowDimensions(body, domains);
    for (KyrDomain* domain : domains) {
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (!vq) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (vq->GetLowDimension() == d) {
        for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
          short orientation = 0;
          KyrCell* cell = vq->GetCell(i, &orientation);
          KyrListPtrKyrPersistentCell those;
          KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell,
                                                              those);
          if (!HasRepresentationInTheBodyWithSameType(cell, those))
            AddKyrCell(context, cell, orientation, nullptr, false, &those);
        }
      } else {
        KyrListPtrKyrCell cells;
        vq->GetAllCells(cells, static_cast<short>(d));
        for (KyrCell* cell : cells) AddKyrCell(context, cell, 0, nullptr, false, nullptr);
      }
    }
  }
}

void KyrPersistentBody::CreateNDimCellsFromKyrBody(const KyrAutoBaseThreadContext& context,
                                                   int dimension) {
  KyrBody* body = GetBody(context);
  if (!body) return;
  KyrListPtrKyrDomain domains;
  GetDomainsOfLowDimensions(body, domains);
  for (KyrDomain* domain : domains) {
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    CreateNDimCellsFromKyrDomain(context, dimension, domain, false, false, nullptr);
  }
}

void KyrPersistentBody::CreateNDimCellsFromKyrDomain(const KyrAutoBaseThreadContext& context,
                                                     int dimension, KyrDomain* domain,
                                                     bool useExistingOrientationAndType, bool flag,
                                                     const KyrCellHashTable* filter) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (vq->GetLowDimension() != dimension) {
    KyrListPtrKyrCell cells;
    vq->GetAllCells(cells, static_cast<short>(dimension));
    for (KyrCell* cell : cells) {
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      int orientation = 0;
      int* type = nullptr;
      if (useExistingOrientationAndType) {
        orientation = FindExistingPersistentCellsOrientation(cell, nullptr);
        type = FindExistingPersistentCellsType(cell, nullptr);
      }
      AddKyrCell(context, cell, orientation, type, flag, nullptr);
      delete type;
    }
    return;
  }
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
    short used = 0;
    KyrCell* cell = vq->GetCell(i, &used);
    if (filter && !filter->Locate(cell)) continue;
    KyrListPtrKyrPersistentCell collection;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell,
                                                        collection);
    if (HasRepresentationInTheBodyWithSameType(cell, collection)) continue;
    int orientation = used;
    int* type = nullptr;
    if (useExistingOrientationAndType && collection.Size()) {
      orientation = FindExistingPersistentCellsOrientation(cell, &collection);
      if (orientation == 0) orientation = used;
      type = FindExistingPersistentCellsType(cell, &collection);
    }
    AddKyrCell(context, cell, orientation, type, flag, &collection);
    delete type;
  }
}

void KyrPersistentBody::AddWireExtremities(const KyrAutoBaseThreadContext& context, KyrDomain* wire,
                                           int level) {
  KyrVqWire* vq = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  if (!vq) return;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  vq->GetExtremities(&start, &end, nullptr, nullptr);
  if (!start || !end) return;
  for (KyrVertex* vertex : {start, end}) {
    if (level >= KyrOrxVersionLevel_GMTessform_Aster_02 &&
        !(expectedCellsForReporting_ && expectedCellsForReporting_->Locate(vertex)))
      continue;
    if (!AddKyrCell(context, vertex, 0, nullptr, false, nullptr)) KyrOrxnull(__FILE__, __LINE__);
  }
}

void KyrPersistentBody::AddShellBorders(const KyrAutoBaseThreadContext& context, KyrDomain* shell,
                                        int level, bool flag,
                                        KyrListPtrKyrPersistentCell& presentEdges) {
  KyrVqShell* vq = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vq || vq->IsClosed()) return;
  KyrListPtrKyrCell borders;
  {
    BoundingOfDomain bounding(shell);
    try {
      bounding.Run();
      bounding.GetCells(borders);
    } catch (KyrError&) {
      borders.RemoveAll();
    }
  }
  if (presentEdges.Size() == 0) GetAllCells(presentEdges, 1, nullptr);
  for (KyrCell* border : borders) {
    if (level >= KyrOrxVersionLevel_GMTessform_Ember_FD04 &&
        !(expectedCellsForReporting_ && expectedCellsForReporting_->Locate(border)))
      continue;
    KyrListPtrKyrPersistentCell own;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), border, own);
    bool present = false;
    for (KyrPersistentCell* p : own)
      if (presentEdges.Locate(p)) present = true;
    if (present) continue;
    int orientation = FindExistingPersistentCellsOrientation(border, nullptr);
    if (orientation == 0) orientation = 1;
    int* type = FindExistingPersistentCellsType(border, nullptr);
    AddKyrCell(context, border, orientation, type, flag, nullptr);
    delete type;
  }
}

void KyrPersistentBody::CreateDomainDimAndBorderCellsFromBodyDomains(
    const KyrAutoBaseThreadContext& context) {
  KyrBody* body = GetBody(context);
  if (!body) return;
  ComputeExpectedCellsForReporting(context);
  if (!expectedCellsForReporting_)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const int level = GetPersistentCellFactoryRef().GetOrxLevel("KyrPersistentBody");
  const int first = level >= KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim ? 0 : 1;
  KyrListPtrKyrPersistentCell presentEdges;
  for (int d = first; d <= 2; ++d) {
    KyrListPtrKyrDomain domains;
    body->GetAllDomains(static_cast<short>(d), 3, domains);
    for (KyrDomain* domain : domains) {
      if (!domain) continue;
      CreateNDimCellsFromKyrDomain(context, d, domain, true, true, nullptr);
      if (d == 1) AddWireExtremities(context, domain, level);
      if (d == 2)
        AddShellBorders(context, domain, level, level >= KyrOrxVersionLevel_GMTessform_Aster_02,
                        presentEdges);
    }
  }
}

void KyrPersistentBody::CreateDomainDimAndBorderCellsFromBodyDomainsAndJournal(
    const KyrAutoBaseThreadContext&, KyrOrxJournalList*, KyrTopJournalSpy&) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::CreateDomainDimAndBorderCellsFromBodyDomainsAndJournal");
}

KyrCellHashTable* KyrPersistentBody::ComputeCellForPersistentCellFilterHTable(KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::ComputeCellForPersistentCellFilterHTable");
}

void KyrPersistentBody::CreateCellsListRepresentationFromJournal(
    const KyrAutoBaseThreadContext&, KyrListPtrKyrPersistentCell&, KyrPersistentBody*,
    KyrOrxJournalList*, KyrTopJournalSpy&, bool, const int*, bool, int) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::CreateCellsListRepresentationFromJournal");
}

void KyrPersistentBody::CreateCellsRepresentationFromJournal(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrOrxJournalList* journal,
    KyrTopJournalSpy& spy, bool checkInside, bool useNumbers, int copyInputMode) {
  KyrListPtrKyrPersistentCell cells = persistentCells_;
  CreateCellsListRepresentationFromJournal(context, cells, target, journal, spy, checkInside,
                                           nullptr, useNumbers, copyInputMode);
}

void KyrPersistentBody::CreateCopyTypeCellsRepresentationFromJournal(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrOrxJournalList* journal,
    KyrTopJournalSpy& spy, bool checkInside, int type, int copyInputMode) {
  KyrListPtrKyrPersistentCell cells = persistentCells_;
  CreateCellsListRepresentationFromJournal(context, cells, target, journal, spy, checkInside, &type,
                                           false, copyInputMode);
}

void KyrPersistentBody::CopyCellsListRepresentation(const KyrAutoBaseThreadContext&,
                                                    KyrListPtrKyrPersistentCell&,
                                                    KyrPersistentBody*) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::CopyCellsListRepresentation (spy on the configuration)");
}

void KyrPersistentBody::UpdateViewWithJournal(const KyrAutoBaseThreadContext&, KyrOrxJournalList*,
                                              KyrTopJournalSpy&) {
  KYR_NOT_YET_BUILT("KyrPersistentBody::UpdateViewWithJournal");
}
