// Filling a persistent body with persistent cells: from its own body (the cells its domains own
// or hold, the extremities of wires and the borders of open shells), and from a journal.

#include <memory>
#include <vector>

#include "BoundingOfDomain.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentImplCell.h"
#include "KyrTFOHashTable.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"

namespace {

// The shortcut of copy-input mode: the persistent cells lying in the domains this persistent
// body and `target` share copy their views and leave `pending`; `sameDomains` tells (when
// `hasSameDomains`) whether no other domain is left.
void CopySharedDomainViews(KyrPersistentBody& self, const KyrAutoBaseThreadContext& context,
                           KyrPersistentBody* target, KyrTFOHashTable<KyrPersistentCell>& pending,
                           bool& hasSameDomains, unsigned char& sameDomains) {
  // Both bodies are needed because shared domains are found by comparing their domain lists, so a
  // missing one on either side raises an error instead of being treated as an empty body.
  KyrBody* sourceBody = self.GetBody(context);
  KyrBody* targetBody = target->GetBody(context);
  if (!sourceBody || !targetBody)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const int level = self.GetPersistentCellFactoryRef().GetOrxLevel("KyrPersistentBody");
  KyrListPtrKyrDomain shared, sources, targets;
  for (short d = 0; d <= 2; ++d) {
    KyrListPtrKyrDomain ofSource, ofTarget;
    sourceBody->GetAllDomains(d, 3, ofSource);
    targetBody->GetAllDomains(d, 3, ofTarget);
    // A domain counts as shared when the very same domain object is found in the target's list of
    // that dimension. With source domains A, B and target domains B, C, only B goes into shared,
    // while sources holds two entries and targets two.
    for (KyrDomain* domain : ofSource)
      if (ofTarget.Locate(domain)) shared.Append(domain);
    sources.Append(ofSource);
    targets.Append(ofTarget);
  }
  // With nothing in common there is no view to copy. The answer is known, and it is 0, while
  // pending stays untouched, so the caller sends each of its cells through the journal.
  if (shared.Size() == 0) {
    hasSameDomains = true;
    sameDomains = 0;
    return;
  }
  auto copyView = [&](KyrPersistentCell* p) {
    if (!p) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    p->CopyRepresentation(context, &self, target);
  };
  // From this level on, when each source domain is also in the target, whole views can be copied
  // without sorting cells by domain. A source with two domains and a target holding these two plus
  // a third gives 2 == 2 and comes here. hasSameDomains keeps the value the caller gave it, and
  // the emptied pending leaves the caller's journal loop nothing to do.
  if (shared.Size() == sources.Size() && level >= KyrOrxVersionLevel_GMTessform_Cobalt_10) {
    for (int i = 0; i < pending.Size(); ++i) copyView(pending.Get(i));
    pending.RemoveAll();
    return;
  }
  // Holds a table only when this function obtains one that it has to delete. sharedCells is the
  // pointer that is read, and it may instead point to a table obtained from one of the bodies,
  // which is not deleted here.
  std::unique_ptr<KyrCellHashTable> owned;
  KyrCellHashTable* sharedCells = nullptr;
  // Several shared domains need the union of their cells. Each domain returns a table of its own,
  // which is released at the end of its turn once its cells have been inserted.
  if (shared.Size() > 1) {
    owned = std::make_unique<KyrCellHashTable>();
    for (KyrDomain* domain : shared) {
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (!vq) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      std::unique_ptr<KyrCellHashTable> of(vq->GetAllCells(-1));
      for (int i = 0; of && i < of->Size(); ++i) owned->Insert(of->Get(i));
    }
    sharedCells = owned.get();
  } else if (sources.Size() == 1) {
    // Exactly one domain is shared at this point. If the source has a single domain, it must be
    // that one, so the body's existing table of cells can serve and no new one is built; the next
    // branch applies the same reasoning to the target.
    sharedCells = self.ReadOnlyAllCells(context);
  } else if (targets.Size() == 1) {
    sharedCells = target->ReadOnlyAllCells(context);
  } else {
    // Both bodies have further domains, so the cells have to come from the shared domain itself.
    // These lists are indexed from 1, which makes shared[1] the sole entry.
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(shared[1]);
    if (!vq) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    owned.reset(vq->GetAllCells(-1));
    sharedCells = owned.get();
  }
  // Collects the persistent cells that this body has on the shared cells. They are the candidates
  // for a plain copy until the cells of the other domains have been checked below.
  KyrTFOHashTable<KyrPersistentCell> holders(101);
  if (sharedCells)
    KyrPersistentCell::GetPersistentCellHashTableFromKyrCellsInPersistentBody(
        self.GetPersistentCellFactory(), *sharedCells, &self, holders);
  // The table may be released here because holders is already filled and sharedCells, which may
  // point into it, is not read again.
  owned.reset();
  // Domains of either body that are not shared. A shared domain comes in from both lists, so
  // duplicates go first and the shared ones are then taken out: A, B and B, C give A, B, C and
  // finally A, C.
  KyrListPtrKyrDomain others = sources;
  others.Append(targets);
  others.RemoveDuplicates();
  for (KyrDomain* domain : shared) others.RemoveValue(domain);
  KyrListPtrKyrCell otherCells;
  for (KyrDomain* domain : others) {
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCell of;
    vq->GetAllCells(of, -1);
    otherCells.Append(of);
  }
  // The answer is taken from the cells of the remaining domains, not from the number of domains:
  // it is 1 when they bring no cell at all and 0 as soon as there is one.
  hasSameDomains = true;
  sameDomains = otherCells.Size() == 0 ? 1 : 0;
  // A persistent cell that also has a cell in an unshared domain may have changed there, so
  // copying its view would not be enough. It leaves holders and, if it is pending, is handled
  // through the journal.
  for (KyrCell* cell : otherCells) {
    KyrListPtrKyrPersistentCell own;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(self.GetPersistentCellFactory(), cell, own);
    for (KyrPersistentCell* p : own) holders.Remove(p);
  }
  // The loop walks holders and removes from pending, two separate tables, so the removal does not
  // disturb the index. A cell copied here must leave pending, or the caller would set its view a
  // second time through the journal.
  for (int i = 0; i < holders.Size(); ++i) {
    KyrPersistentCell* p = holders.Get(i);
    copyView(p);
    pending.Remove(p);
  }
}

}  // namespace

// Replaces the content of domains with the body's domains of dimension 0, then 1, then 2. The body
// is used without a test, so callers check it for null beforehand.
void KyrPersistentBody::GetDomainsOfLowDimensions(KyrBody* body, KyrListPtrKyrDomain& domains) {
  domains.RemoveAll();
  for (short d = 0; d <= 2; ++d) {
    KyrListPtrKyrDomain ofDimension;
    body->GetAllDomains(d, 3, ofDimension);
    domains.Append(ofDimension);
  }
}

// Makes one pass over the domains for each requested dimension, from faces down to vertices.
// Asking for faces and vertices but not edges gives dimensions {2, 0} and count 2, hence two
// passes.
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
      // A domain whose low dimension is d uses the cells directly, and each use carries an
      // orientation worth keeping. Otherwise the cells of dimension d are only reached through
      // other cells, as the edges of a shell's faces are, and they are added with orientation 0.
      if (vq->GetLowDimension() == d) {
        for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
          short orientation = 0;
          KyrCell* cell = vq->GetCell(i, &orientation);
          KyrListPtrKyrPersistentCell those;
          KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell,
                                                              those);
          // A cell that already has a representation of the same type in this body is skipped, so
          // repeated uses or a second call do not add it again. The list just looked up is passed
          // along with the cell.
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

// Populates a single dimension from the domains of dimension 0 to 2 without reusing known
// orientations or types and without a filter. A null domain is reported and skipped, so the others
// are still processed.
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
  // The domain does not own cells of this dimension, so they are gathered through its other cells.
  // No use orientation exists here, which leaves 0 unless an existing persistent cell supplies
  // one. The filter is read only in the loop over owned cells further down.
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
      // The type found for a cell is a heap copy owned by this function, and it is freed once
      // AddKyrCell has returned. When no type was found the pointer is null and the delete does
      // nothing.
      delete type;
    }
    return;
  }
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
    short used = 0;
    KyrCell* cell = vq->GetCell(i, &used);
    // A null filter lets each cell through, whereas a filter that is present, even an empty one,
    // admits only the cells it contains.
    if (filter && !filter->Locate(cell)) continue;
    KyrListPtrKyrPersistentCell collection;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell,
                                                        collection);
    if (HasRepresentationInTheBodyWithSameType(cell, collection)) continue;
    int orientation = used;
    int* type = nullptr;
    // Known values can be reused only if the cell already has persistent cells. An orientation of
    // 0 means that none was found, so the one read from the domain use takes its place: found 0
    // with used -1 gives -1.
    if (useExistingOrientationAndType && collection.Size()) {
      orientation = FindExistingPersistentCellsOrientation(cell, &collection);
      if (orientation == 0) orientation = used;
      type = FindExistingPersistentCellsType(cell, &collection);
    }
    AddKyrCell(context, cell, orientation, type, flag, &collection);
    delete type;
  }
}

// Adds persistent cells for the two end vertices of a wire and does nothing unless both are
// returned. From the Aster_02 level on, a vertex must also be among the expected cells, so the
// table has to be computed before this call; with a null table no vertex is added at that level.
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

// A closed shell has no border, so only open ones get past the first test. presentEdges belongs to
// the caller, who passes the same list for successive shells to avoid gathering the body's edge
// cells each time. An empty list is taken as not yet filled.
void KyrPersistentBody::AddShellBorders(const KyrAutoBaseThreadContext& context, KyrDomain* shell,
                                        int level, bool flag,
                                        KyrListPtrKyrPersistentCell& presentEdges) {
  KyrVqShell* vq = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vq || vq->IsClosed()) return;
  KyrListPtrKyrCell borders;
  {
    BoundingOfDomain bounding(shell);
    // If the computation of the borders fails and the error is not rethrown, the partial result is
    // dropped. The shell then adds no border cells, and the remaining domains can still be
    // populated.
    try {
      bounding.Run();
      bounding.GetCells(borders);
    } catch (KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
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
    // A border is skipped when one of its persistent cells is already among the body's edge cells.
    // Having a persistent cell that belongs only to another body does not count as present.
    bool present = false;
    for (KyrPersistentCell* p : own)
      if (presentEdges.Locate(p)) present = true;
    if (present) continue;
    int orientation = FindExistingPersistentCellsOrientation(border, nullptr);
    // An existing persistent cell decides the orientation of the border. Where none is known the
    // search gives 0, and 1 is used instead.
    if (orientation == 0) orientation = 1;
    int* type = FindExistingPersistentCellsType(border, nullptr);
    AddKyrCell(context, border, orientation, type, flag, nullptr);
    delete type;
  }
}

// Adds the cells that each domain owns, then the extremities of wires and the borders of open
// shells. The expected cells are computed first because both border steps consult that table.
// Known orientations and types are reused so that cells seen elsewhere stay consistent.
void KyrPersistentBody::CreateDomainDimAndBorderCellsFromBodyDomains(
    const KyrAutoBaseThreadContext& context) {
  KyrBody* body = GetBody(context);
  if (!body) return;
  ComputeExpectedCellsForReporting(context);
  if (!expectedCellsForReporting_)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const int level = GetPersistentCellFactoryRef().GetOrxLevel("KyrPersistentBody");
  // Domains of dimension 0 are visited only from this level on; below it the loop runs over 1 and
  // 2.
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

// The domain population restricted to the cells the journal reports as outputs: each cell a
// domain owns gets its persistent cell, and a vertex or edge with one persistent cell gains as
// parents the persistent cells of the cells of higher dimension it comes from in the journal.
void KyrPersistentBody::CreateDomainDimAndBorderCellsFromBodyDomainsAndJournal(
    const KyrAutoBaseThreadContext& context, KyrOrxJournalList* journal, KyrTopJournalSpy& spy) {
  KyrBody* body = GetBody(context);
  if (!body) return;
  ComputeExpectedCellsForReporting(context);
  if (!expectedCellsForReporting_)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!journal) return;
  std::unique_ptr<KyrCellHashTable> filter(ComputeCellForPersistentCellFilterHTable(journal));
  // A null filter and an empty one mean opposite things: null lets all cells through, while an
  // empty one admits none, so there is nothing left to populate.
  if (filter && filter->Size() == 0) return;
  const int level = GetPersistentCellFactoryRef().GetOrxLevel("KyrPersistentBody");
  // The looked-up dimension is changed for each parent search below. Working on a copy leaves the
  // caller's spy with its own setting.
  KyrTopJournalSpy local(spy);
  KyrPersistentCellFactory* factory = GetPersistentCellFactory();
  KyrListPtrKyrPersistentCell presentEdges;
  for (int d = 0; d <= 2; ++d) {
    KyrListPtrKyrDomain domains;
    body->GetAllDomains(static_cast<short>(d), 3, domains);
    for (KyrDomain* domain : domains) {
      if (!domain) continue;
      CreateNDimCellsFromKyrDomain(context, d, domain, true, true, filter.get());
      if (d <= 1) {
        KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
        for (int i = 1; vq && i <= vq->GetNbCellUses(); ++i) {
          short used = 0;
          KyrCell* cell = vq->GetCell(i, &used);
          KyrListPtrKyrPersistentCell own;
          KyrPersistentCell::GetPersistentCellListFromKyrCell(factory, cell, own);
          // Parents are attached only when the cell has exactly one persistent cell, since with
          // several it would be unclear which one should receive them.
          if (own.Size() != 1 || !own[1] || !own[1]->GetImplCell()) continue;
          // Searches each dimension above the cell's own: a vertex looks at 1 and then 2, an edge
          // only at 2. The journal yields parent cells, which are turned into persistent cells
          // before they are linked.
          for (int e = KyrPersistentCellTools::DimensionOf(cell) + 1; e <= 2; ++e) {
            local.SetLookedUpDimension(e);
            KyrListPtrKyrCell parents;
            local.SpyCellParents(cell, journal, parents);
            KyrListPtrKyrPersistentCell parentCells;
            KyrPersistentCell::GetPersistentCells(factory, parents, parentCells, 0);
            for (KyrPersistentCell* parent : parentCells)
              own[1]->GetImplCell()->AddParentPersistentCell(parent);
          }
        }
      }
      if (d == 1) AddWireExtremities(context, domain, level);
      if (d == 2) AddShellBorders(context, domain, level, false, presentEdges);
    }
  }
}

// The output cells of the journal's creation, modification, subdivision and absorption items,
// or null (no filtering) for journals whose outputs do not say which cells to populate.
KyrCellHashTable* KyrPersistentBody::ComputeCellForPersistentCellFilterHTable(
    KyrOrxJournalList* journal) {
  // Null means that no filter applies, and callers must keep it apart from an empty table. A
  // journal that is missing or has no items gives no basis for a selection.
  if (!journal || KyrtfoJournalUtil::ComputeNbJournalItem(journal) == 0) return nullptr;
  journal->Tass();
  auto table = std::make_unique<KyrCellHashTable>();
  int creations = 0, modifications = 0, subdivisions = 0, absorptions = 0, deletions = 0;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    if (type == KyrOrxJournal::Creation) ++creations;
    else if (type == KyrOrxJournal::Modification) ++modifications;
    else if (type == KyrOrxJournal::Subdivision) ++subdivisions;
    else if (type == KyrOrxJournal::Absorption) ++absorptions;
    else if (type == KyrOrxJournal::Deletion) ++deletions;
    else continue;
    // Deletions are counted because they weigh in the decision below, but they add no cell to the
    // table. For the other kinds, outputs that are not cells fail the cast and are left out.
    if (type == KyrOrxJournal::Deletion) continue;
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (KyrCell* cell = dynamic_cast<KyrCell*>(object)) table->Insert(cell);
  }
  // Without modifications, a journal of pure deletions or one with creations and no deletion gives
  // no filter. For example, 3 creations alone return null, whereas 3 creations with 1 deletion
  // keep the table. A journal that both subdivides and absorbs gives none either, whatever the
  // other counts.
  if (modifications == 0) {
    if (creations == 0 && subdivisions == 0 && absorptions == 0 && deletions > 0) return nullptr;
    if (creations > 0 && deletions == 0) return nullptr;
  }
  if (subdivisions > 0 && absorptions > 0) return nullptr;
  // Ownership of the table passes to the caller, who has to delete it; the early null returns free
  // it through the smart pointer.
  return table.release();
}

// Carries the views of `cells` from this persistent body into `target` through the journal; in
// copy-input mode, the persistent cells lying in domains both bodies share copy their views.
void KyrPersistentBody::CreateCellsListRepresentationFromJournal(
    const KyrAutoBaseThreadContext& context, KyrListPtrKyrPersistentCell& cells,
    KyrPersistentBody* target, KyrOrxJournalList* journal, KyrTopJournalSpy& spy,
    bool checkInside, const int* type, bool useNumbers, int copyInputMode) {
  if (!target) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrBody* sourceBody = GetBody(context);
  KyrBody* targetBody = target->GetBody(context);
  // The spy refers to both bodies only during this call. The context is set before the cells are
  // processed and cleared at the end, so the spy does not keep pointers to bodies that may not
  // outlive it.
  spy.SetCellTrackerContext(sourceBody, targetBody);
  KyrTFOHashTable<KyrPersistentCell> pending(2 * cells.Size());
  for (KyrPersistentCell* p : cells)
    if (p) pending.Insert(p);
  const int level = GetPersistentCellFactoryRef().GetOrxLevel("KyrPersistentBody");
  bool hasSameDomains = false;
  unsigned char sameDomains = 0;
  // The shortcut must run before the journal loop, since it removes from pending the cells whose
  // views it has copied. It is limited to copy-input mode 1 and to levels from Aster_02 on.
  if (copyInputMode == 1 && level >= KyrOrxVersionLevel_GMTessform_Aster_02)
    CopySharedDomainViews(*this, context, target, pending, hasSameDomains, sameDomains);

  // Filled only when the source body exists and is not volumic. Otherwise it is passed on empty.
  KyrListPtrKyrCell expected;
  if (sourceBody && !KyrtfoBodyUtil::IsVolumic(sourceBody)) {
    ComputeExpectedCellsForReporting(context);
    GetExpectedCellsForReporting(context, expected);
  }
  bool setBounding = true;
  // Below this level setBounding stays true. From it on, it becomes false when the target body
  // exists and is volumic, so a missing target body still leaves it true.
  if (level >= KyrOrxVersionLevel_GMTessform_Cobalt_04)
    setBounding = !(targetBody && KyrtfoBodyUtil::IsVolumic(targetBody));
  for (int i = 0; i < pending.Size(); ++i) {
    KyrPersistentCell* p = pending.Get(i);
    if (!p) {
      Trace("#t : NULL PersistentCell inside CreateCellsListRepresentationFromJournal");
      continue;
    }
    // The same-domains answer is passed by pointer so that null can say the question was not
    // settled, which differs from the settled answer 0.
    p->SetRepresentationInContainerFromContainerAndJournal(
        context, target, this, journal, spy, checkInside, type, useNumbers, copyInputMode,
        &expected, hasSameDomains ? &sameDomains : nullptr, setBounding);
  }
  spy.SetCellTrackerContext(nullptr, nullptr);
}

void KyrPersistentBody::CreateCellsRepresentationFromJournal(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrOrxJournalList* journal,
    KyrTopJournalSpy& spy, bool checkInside, bool useNumbers, int copyInputMode) {
  // The work is done on a copy of the list, so the member list itself is not exposed to changes
  // while the views are being set.
  KyrListPtrKyrPersistentCell cells = persistentCells_;
  CreateCellsListRepresentationFromJournal(context, cells, target, journal, spy, checkInside,
                                           nullptr, useNumbers, copyInputMode);
}

void KyrPersistentBody::CreateCopyTypeCellsRepresentationFromJournal(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrOrxJournalList* journal,
    KyrTopJournalSpy& spy, bool checkInside, int type, int copyInputMode) {
  // The address of the type parameter is passed on, which makes this the variant restricted by a
  // type; the pointer is valid only for the length of the call.
  KyrListPtrKyrPersistentCell cells = persistentCells_;
  CreateCellsListRepresentationFromJournal(context, cells, target, journal, spy, checkInside, &type,
                                           false, copyInputMode);
}

// Reuses the journal path with a null journal and copy-input mode 1, so that views in shared
// domains can be copied directly at levels that allow it. The spy is local because there is no
// caller's spy to use.
void KyrPersistentBody::CopyCellsListRepresentation(const KyrAutoBaseThreadContext& context,
                                                    KyrListPtrKyrPersistentCell& cells,
                                                    KyrPersistentBody* target) {
  KyrTopJournalSpy spy(GetPersistentCellFactoryRef().GetSoftwareConfiguration());
  CreateCellsListRepresentationFromJournal(context, cells, target, nullptr, spy, false, nullptr,
                                           false, 1);
}

// Rebuilds every persistent cell's view here through `journal` (this body's own operator).
void KyrPersistentBody::UpdateViewWithJournal(const KyrAutoBaseThreadContext& context,
                                              KyrOrxJournalList* journal, KyrTopJournalSpy& spy) {
  // A missing journal is reported but does not stop the update: the cells are still processed,
  // with a null journal.
  if (!journal) KyrOrxnull(__FILE__, __LINE__);
  const KyrListPtrKyrPersistentCell cells = persistentCells_;
  for (KyrPersistentCell* p : cells) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // This body is both source and target, so each view is read from and written to the same
    // container. The mode is -1, with no expected cells and no same-domains answer.
    p->SetRepresentationInContainerFromContainerAndJournal(context, this, this, journal, spy, 0,
                                                           nullptr, 0, -1, nullptr, nullptr, 1);
  }
}
