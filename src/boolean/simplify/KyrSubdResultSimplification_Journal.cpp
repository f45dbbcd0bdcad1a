// The procedures of the result simplification: the faces made by the operation, the twin data
// of their vertices, the edges whose curves may be simplified, the run of the simplification
// operator and the journal that it leaves.

#include <exception>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxPointerMap.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdRefineJournal.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

bool IsParentKind(int type) {
  return type == KyrOrxJournal::Modification || type == KyrOrxJournal::Subdivision ||
         type == KyrOrxJournal::Absorption || type == KyrOrxJournal::Deletion;
}
bool IsChildKind(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption;
}

// The object as a face of this model that still lies in a container, else null.
KyrCell* AsFaceInContainer(KyrIOrxObject* object) {
  KyrCell* cell = KyrTopJournalToolsCells::AsCell(object);
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl || !impl->CastToFace() || !impl->GetContainer()) return nullptr;
  return cell;
}

// The object as a face of this model, else null.
KyrCell* AsFace(KyrIOrxObject* object) {
  KyrCell* cell = KyrTopJournalToolsCells::AsCell(object);
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl && impl->CastToFace() ? cell : nullptr;
}

// The live engine face of the model face of `face`, which must be a face surface.
KyrSubdFaceSurface* EngineFaceOf(KyrVqFace* face) {
  KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
  return engine;
}

// Calls `treat` on the model edge of every bounding edge of every loop of `engine`, in loop
// order; a dead bounding edge or one without model edge is the internal error.
template <class Treat>
void ForEachBoundingModelEdge(KyrSubdFaceSurface* engine, Treat&& treat) {
  KyrVqLocatedDomains* domains = engine->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();  // expands a reduced definition
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!KyrSubdOccurence::IsLive(edge) || !edge->GetVqEdge())
        KyrSubdBlockThrowInternalError(0x2000d);
      treat(edge->GetVqEdge());
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

// The public interface of a model cell; the internal error when it has none.
KyrCell* PublicOf(KyrVqCell* cell) {
  auto* itf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

// Calls `treat` on every active item of `journal`, flattened first and walked from its start.
template <class Treat>
void ForEachActiveItem(KyrOrxJournalList* journal, Treat&& treat) {
  journal->Tass();
  for (KyrOrxJournal* element = journal->Next(); element; element = journal->Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (item && item->IsActive()) treat(item);
  }
}

// Puts into `cells` every edge and vertex of the faces of `shells` that are not frozen: the
// faces this run made or changed (a frozen face is left as it was: the engine copies it before
// changing it).
void CollectCellsOfChangedFaces(const KyrListPtrOf<KyrVqShell>& shells, KyrCellHashTable& cells) {
  for (int s = 1; s <= shells.Size(); ++s) {
    KyrVqShell* shell = shells[s];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
      KyrVqCell* cell = shell->GetCellImpl(f);
      KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
      if (!face || face->IsFrozen()) continue;
      for (short dimension : {short(0), short(1)}) {
        KyrListPtrKyrCell bounding;
        face->GetAllCells(bounding, dimension);
        for (int k = 1; k <= bounding.Size(); ++k) cells.Insert(bounding[k]);
      }
    }
  }
}

}  // namespace

KyrCellHashTable* KyrSubdBodyBuilder::CollectJournalFaces(KyrOrxJournalList* journal, int mode) {
  if (!journal) KyrSubdBlockThrowInternalError(0x2000d);
  if (mode == 0) {
    KyrListPtrKyrOrxJournal items;
    KyrTopJournalTools::GetAllItemsWithoutTass(*journal, items);
    KyrCellHashTable parents, children;
    for (int i = 1; i <= items.Size(); ++i) {
      KyrOrxJournalItem* item = items[i] ? items[i]->CastToReportItem() : nullptr;
      if (!item || !item->IsActive()) continue;
      const int type = item->GetType();
      if (IsParentKind(type)) {
        const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
        for (int k = 1; k <= firsts.Size(); ++k) parents.Insert(AsFaceInContainer(firsts[k]));
      }
      if (IsChildKind(type)) {
        const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
        for (int k = 1; k <= lasts.Size(); ++k) children.Insert(AsFaceInContainer(lasts[k]));
      }
    }
    auto* faces = new KyrCellHashTable(children.Size() * 3 / 2);
    for (int i = 0; i < children.Size(); ++i)
      if (!parents.Locate(children.Get(i))) faces->Insert(children.Get(i));
    return faces;
  }

  KyrCellHashTable recorded;
  ForEachActiveItem(journal, [&](KyrOrxJournalItem* item) {
    if (!IsChildKind(item->GetType())) return;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int p = 1; p <= firsts.Size(); ++p) {
      if (!AsFace(firsts[p])) continue;
      for (int c = 1; c <= lasts.Size(); ++c) recorded.Insert(AsFace(lasts[c]));
    }
  });
  auto* faces = new KyrCellHashTable(recorded.Size() * 3 / 2);
  for (int i = 0; i < recorded.Size(); ++i) faces->Insert(recorded.Get(i));
  return faces;
}

void KyrSubdBodyBuilder::CleanTwinVerticesOfFaces(KyrCellHashTable* faces) {
  if (!faces) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    // The model vertices, each once in the order first met (a model vertex has one public cell,
    // so the order is that of their cells).
    std::vector<KyrVqVertex*> vertices;
    KyrOrxPointerMap<char> met(4 * faces->Size());  // a few vertices a face
    const auto meet = [&](KyrVqVertex* vertex) {
      if (met.Insert(vertex, 1)) vertices.push_back(vertex);
    };
    for (int i = 0; i < faces->Size(); ++i) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces->Get(i));
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      ForEachBoundingModelEdge(EngineFaceOf(face), [&](KyrVqEdge* edge) {
        KyrVqVertex *start = nullptr, *end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        if (start && PublicOf(start)) meet(start);
        if (end && PublicOf(end)) meet(end);
      });
    }
    for (KyrVqVertex* vertex : vertices) {
      KyrSubdArrayMemVertexP& engines = vertex->GetSubdVertices();
      for (int k = 0; k < engines.GetCount(); ++k) {
        if (!engines[k]) KyrSubdBlockThrowInternalError(0x2000d);
        engines[k]->CleanTwin(KyrSubdBooleanFalse);
      }
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

KyrCellHashTable* KyrSubdBodyBuilder::SelectEdgesToSimplify(KyrSoftwareConfiguration* configuration,
                                                            const KyrListPtrOf<KyrVqShell>& shells,
                                                            KyrCellHashTable* faces,
                                                            KyrBooleanFaceEqualityManager* manager,
                                                            KyrSubdContextForFastRunExt* context) {
  if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("");
  // The edges selected, in the order met (a vector: a large result selects thousands).
  std::vector<KyrVqEdge*> selected;
  if (faces) {
    KyrOrxPointerMap<char> visited(4 * faces->Size());  // a few edges a face
    auto shared = [&](KyrVqCell* cell) {
      return manager && KyrSubdResultSimplifOwed::IsSharedCell(manager, PublicOf(cell));
    };
    const bool followsOldRun = level >= KyrOrxVersionLevel_Boolean_SimplifyFrozen && context &&
                               KyrSubdResultSimplifOwed::IsReusingOldRun(context);
    KyrCellHashTable nearChange;
    if (followsOldRun) CollectCellsOfChangedFaces(shells, nearChange);
    // A frozen edge that the previous run already had, between frozen ends and with no face
    // of this run's making or changing around it or its ends, is where the previous run's
    // simplification left it: examined again, it would be kept again.
    auto leftAsTheOldRunSawIt = [&](KyrVqEdge* edge, KyrVqVertex* start, KyrVqVertex* end) {
      return followsOldRun && edge->IsFrozen() && start->IsFrozen() && end->IsFrozen() &&
             !nearChange.Locate(PublicOf(edge)) && !nearChange.Locate(PublicOf(start)) &&
             !nearChange.Locate(PublicOf(end)) &&
             KyrSubdResultSimplifOwed::IsPersistentInput(context, PublicOf(edge));
    };
    for (int s = 1; s <= shells.Size(); ++s) {
      KyrVqShell* shell = shells[s];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
        KyrVqCell* cell = shell->GetCellImpl(f);
        KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
        if (!face || !faces->Locate(PublicOf(face))) continue;
        ForEachBoundingModelEdge(EngineFaceOf(face), [&](KyrVqEdge* edge) {
          if (!visited.Insert(PublicOf(edge), 1)) return;
          KyrVqVertex *start = nullptr, *end = nullptr;
          edge->GetVerticesImpl(&start, &end);
          if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
          const bool free = !edge->IsFrozen() && !start->IsFrozen() && !end->IsFrozen();
          if (free || shared(edge) || shared(start) || shared(end) ||
              (level >= KyrOrxVersionLevel_Boolean_SimplifyFrozen &&
               (!context || !KyrSubdResultSimplifOwed::IsGeneratedByOldRun(context, edge)) &&
               !leftAsTheOldRunSawIt(edge, start, end)))
            selected.push_back(edge);
        });
      }
    }
  }
  KyrCellHashTable sharedEdges;
  if (manager) KyrSubdResultSimplifOwed::AppendSharedEdges(manager, sharedEdges);
  if (selected.empty() && sharedEdges.Size() == 0) return nullptr;
  auto* edges =
      new KyrCellHashTable(2 * (static_cast<int>(selected.size()) + sharedEdges.Size()));
  for (KyrVqEdge* edge : selected) {
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    edges->Insert(PublicOf(edge));
  }
  for (int i = 0; i < sharedEdges.Size(); ++i) edges->Insert(sharedEdges.Get(i));
  return edges;
}

void KyrSubdBodyBuilder::SimplifyMergedCurvesOfEdges(KyrSoftwareConfiguration*,
                                                     KyrCellHashTable* edges) {
  if (!edges || edges->Size() == 0) return;
  // An edge that is frozen or ends on a frozen vertex keeps its curve: its new curve would need
  // new points on that vertex, and the simplification then duplicates the whole result body, so
  // that every face of the result, also those the operation left as they were, became a copy.
  KyrSubdArrayVqEdgeP array(edges->Size());
  for (int i = 0; i < edges->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges->Get(i));
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (edge->IsFrozen() || (start && start->IsFrozen()) || (end && end->IsFrozen())) continue;
    array.Add(edge);
  }
  if (array.GetCount() == 0) return;
  KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(nullptr, array, edges, 0);
}

void KyrSubdBodyBuilder::SimplifyResultBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                            KyrCellHashTable* cells, KyrOrxJournalList* journal,
                                            bool reportEdges, int key, const KyrOrxAttrId* id) {
  if (!configuration || !body || !cells) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("");
  const bool selectability = level >= KyrOrxVersionLevel_Boolean_IncreaseSelectionability;
  KyrCellHashTable edges(2 * cells->Size());
  for (int i = 0; i < cells->Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells->Get(i));
    if (cell && cell->CastToEdge()) edges.Insert(cells->Get(i));
  }
  if (!journal) {
    RunSimplifyOperator(configuration, body, cells, nullptr, nullptr, key, id);
    return;
  }

  // The simplification's journal ends inside `journal` on every road, so that the merges made
  // are journalled even when a later step fails; the edge journal goes into it first when it is
  // kept.
  auto simplification = std::make_unique<KyrOrxJournalList>(configuration);
  std::unique_ptr<KyrOrxJournalList> edgeJournal;
  if (reportEdges || selectability) edgeJournal = std::make_unique<KyrOrxJournalList>(configuration);
  KyrCellHashTable lost;
  try {
    RunSimplifyOperator(configuration, body, cells, simplification.get(), edgeJournal.get(), key,
                        id);
    if (selectability) {
      if (!edgeJournal) KyrSubdBlockThrowInternalError(0x2000d);
      FollowCellsThroughJournal(&edges, edgeJournal.get());
      RefineJournalForSelectability(journal, body, lost, simplification.get(), &edges, nullptr);
    }
  } catch (...) {
    journal->InsertJournal(simplification.release());
    throw;
  }
  if (reportEdges) {
    if (!edgeJournal) KyrSubdBlockThrowInternalError(0x2000d);
    simplification->InsertJournal(edgeJournal.release());
  }
  journal->InsertJournal(simplification.release());
  if (lost.Size() > 0) ReportLostCellsDeleted(&lost, journal);
  journal->Tass();
}

void KyrSubdBodyBuilder::RunSimplifyOperator(KyrSoftwareConfiguration* configuration,
                                             KyrBody* body, KyrCellHashTable* cells,
                                             KyrOrxJournalList* journal,
                                             KyrOrxJournalList* edgeJournal, int key,
                                             const KyrOrxAttrId* id) {
  KyrVqBody* bodyImpl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrGeoFactory* factory = bodyImpl ? bodyImpl->GetFactory() : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrOrxJournalList* sessionJournal = parameters ? parameters->_Journal : nullptr;
  if (parameters) parameters->_Journal = nullptr;

  std::exception_ptr kept;
  {
    KyrTopData data(configuration, journal);
    KyrSimplifyOperator simplification(factory, &data);
    simplification.HandleRemoteEdgesWithSameGeometry(1);
    if (edgeJournal) simplification.SetEdgeReporting(edgeJournal);
    simplification.SetBody(body, nullptr);
    if (id) {
      simplification.SetSpecialMode(8);
      KyrSimplifyOperator::SetAttributeKeyToTransfert(1, key, id);
    }
    simplification.SimplifyByCells(cells);
    try {
      simplification.Run();
    } catch (KyrError& error) {
      error.SetSource(__FILE__, __LINE__);
      kept = std::current_exception();
    } catch (...) {
      if (id) KyrSimplifyOperator::SetAttributeKeyToTransfert(0, 0, nullptr);
      if (parameters) parameters->_Journal = sessionJournal;
      throw;
    }
    if (id) KyrSimplifyOperator::SetAttributeKeyToTransfert(0, 0, nullptr);
    if (parameters) parameters->_Journal = sessionJournal;
  }
  if (kept) std::rethrow_exception(kept);
}

void KyrSubdBodyBuilder::FollowCellsThroughJournal(KyrCellHashTable* cells,
                                                   KyrOrxJournalList* journal) {
  if (!cells || !journal) KyrSubdBlockThrowInternalError(0x2000d);
  journal->Tass();
  for (KyrOrxJournal* element = journal->Next(); element; element = journal->Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    if (IsParentKind(type)) {
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      for (int k = 1; k <= firsts.Size(); ++k)
        if (KyrCell* cell = KyrTopJournalToolsCells::AsCell(firsts[k])) cells->Remove(cell);
    }
    if (IsChildKind(type)) {
      const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
      for (int k = 1; k <= lasts.Size(); ++k)
        if (KyrCell* cell = KyrTopJournalToolsCells::AsCell(lasts[k])) cells->Insert(cell);
    }
  }
}

void KyrSubdBodyBuilder::ReportLostCellsDeleted(KyrCellHashTable* cells,
                                                KyrOrxJournalList* journal) {
  if (!cells || cells->Size() == 0) return;
  if (!journal) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCellHashTable parents;
  journal->Tass();
  for (KyrOrxJournal* element = journal->Next(); element; element = journal->Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
        type != KyrOrxJournal::Absorption)
      continue;
    // Items of these kinds always name their parents; one without is a broken journal.
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    if (firsts.Size() == 0) KyrSubdBlockThrowInternalError(0x2000d);
    for (int k = 1; k <= firsts.Size(); ++k)
      parents.Insert(KyrTopJournalToolsCells::AsCell(firsts[k]));
  }
  KyrListPtrKyrIOrxObject deleted;
  for (int i = 0; i < cells->Size(); ++i)
    if (!parents.Locate(cells->Get(i))) deleted.Append(cells->Get(i));
  if (deleted.Size() > 0) journal->ReportDeletion(deleted);
}
