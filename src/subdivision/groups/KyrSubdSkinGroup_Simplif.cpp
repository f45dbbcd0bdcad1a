// Simplification of a skin group's result shell: the edges that the cutting made along the scars
// of the group's skins, on faces that stay whole, are merged away again. The group gathers the
// scar edges that may change, simplifies the curves of merged edges and runs the simplification
// operator restricted to its shell.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdLentJournal.h"
#include "KyrSubdParameters.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinGroup.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrSubdSkinGroup_SimplifOwed.h"
#include "KyrTopCellTrackerByOrxAttrId.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The level at which the combined step also merges remote edges sharing one geometry and
// reports its edges into a full journal: these behaviours came with the frozen-edge change of
// the same step, and no level of their own is exported.
const int kRemoteEdgesAndFullJournalLevel = KyrOrxVersionLevel_Boolean_SimplifyFrozen;

// The public interface of a model cell; the internal error when it has none.
KyrCell* PublicCell(KyrVqCell* cell) {
  auto* itf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

// The public domain of the group's shell, which restricts the simplification operator to it.
KyrDomain* PublicDomain(KyrVqShell* shell) {
  auto* itf = dynamic_cast<KyrDomain*>(shell->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

// The model edge of a scar entry with both its end vertices; the internal error otherwise.
KyrVqEdge* ModelEdgeOf(KyrSubdEdgeCurve* entry, KyrVqVertex*& start, KyrVqVertex*& end) {
  auto* edge = static_cast<KyrVqEdge*>(entry->GetClass());
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  start = end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}

// The Vq edges of the cells of `table`, in the table's order.
void EdgesOfTable(const KyrCellHashTable& table, KyrSubdArrayVqEdgeP& edges) {
  for (int i = 0; i < table.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(table.Get(i));
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    edges.Add(edge);
  }
}

}  // namespace

void KyrSubdSkinGroup::BuildSimplificationTables() {
  if (interSkins_.Size() < 1) return;
  if (simplificationEdges_ || freeScarEdges_) KyrSubdBlockThrowInternalError(0x2000d);
  simplificationEdges_ = new KyrCellHashTable(2 * static_cast<int>(scarEdgeCount_));
  freeScarEdges_ = new KyrCellHashTable(2 * static_cast<int>(scarEdgeCount_));
  auto record = [&](KyrSubdEdgeCurve* entry) {
    if (!entry) KYR_THROW(KyrSubdInternalError(0x2000d));
    KyrVqVertex *start = nullptr, *end = nullptr;
    KyrVqEdge* edge = ModelEdgeOf(entry, start, end);
    if (!edge->IsFrozen() && !start->IsFrozen() && !end->IsFrozen())
      freeScarEdges_->Insert(PublicCell(edge));
    if (entry->IsToSimplify() == KyrSubdBooleanTrue) simplificationEdges_->Insert(PublicCell(edge));
  };
  for (KyrSubdInterSkin* interSkin : interSkins_) {
    KyrSubdIntersectionSkin* skin = interSkin ? interSkin->GetSkin() : nullptr;
    if (!skin) continue;
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int i = 0; i < scar.GetCount(); ++i) record(scar[i]);
    if (KyrSubdArrayEdgeCurveP* curves = skin->GetAddEdgToSimplify())
      for (int i = 0; i < curves->GetCount(); ++i) record((*curves)[i]);
  }
}

void KyrSubdSkinGroup::SimplifyMergedCurves() {
  if (!shell_ || !freeScarEdges_ || freeScarEdges_->Size() == 0) return;
  KyrSubdArrayVqEdgeP edges(freeScarEdges_->Size());
  EdgesOfTable(*freeScarEdges_, edges);
  KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(shell_, edges, simplificationEdges_, 0);
}

void KyrSubdSkinGroup::RunSimplifyOperator(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrOrxJournalList* journal, KyrBody* body, int key,
                                           const KyrOrxAttrId* id) {
  if (!shell_) return;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  std::exception_ptr kept;
  {
    KyrSubdLentJournal lent(configuration, journal);
    KyrTopData data(configuration, lent.Get());
    KyrSimplifyOperator simplification(factory, &data);
    simplification.SetBody(body, PublicDomain(shell_));
    if (id) {
      simplification.SetSpecialMode(8);
      KyrSimplifyOperator::SetAttributeKeyToTransfert(1, key, id);
    }
    std::unique_ptr<KyrCellHashTable> withShared;
    try {
      if (simplificationEdges_ && simplificationEdges_->Size() > 0) {
        KyrCellHashTable* cells = simplificationEdges_;
        if (KyrBooleanFaceEqualityManager* manager =
                parameters ? parameters->_FaceEqualityManager : nullptr) {
          withShared = std::make_unique<KyrCellHashTable>(2 * simplificationEdges_->Size());
          for (int i = 0; i < simplificationEdges_->Size(); ++i)
            withShared->Insert(simplificationEdges_->Get(i));
          KyrSubdArrayVqEdgeP shared(2);
          manager->CollectSharedEdgesOfShell(shell_, &shared, nullptr);
          for (int i = 0; i < shared.GetCount(); ++i) withShared->Insert(PublicCell(shared[i]));
          cells = withShared.get();
        }
        simplification.SimplifyByCells(cells);
        simplification.Run();
      }
    } catch (KyrError& error) {
      // The operator and its data go first; the error then leaves with this file as source.
      // A not-yet-built error keeps its own position so that the member it names stays found.
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
      kept = std::current_exception();
    } catch (...) {
      if (id) KyrSimplifyOperator::SetAttributeKeyToTransfert(0, 0, nullptr);
      throw;
    }
    // The transfer is process-wide: it is reset on every road, not only after a run.
    if (id) KyrSimplifyOperator::SetAttributeKeyToTransfert(0, 0, nullptr);
  }
  if (kept) std::rethrow_exception(kept);
}

void KyrSubdSkinGroup::SimplifyShell(KyrCellHashTable* faces, KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration,
                                     KyrOrxJournalList* journal, KyrBody* body,
                                     unsigned char runOperator, short skipMergedCurves,
                                     KyrTopCellTrackerByOrxAttrId* tracker) {
  if (!factory || !configuration || !body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  if (!shell_) return;
  const int level = configuration->GetOrxLevel("Orx_Versionning_Boolean_StabilizationsForSimplify");
  KyrBooleanFaceEqualityManager* manager = parameters->_FaceEqualityManager;
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  auto managed = [&](KyrVqCell* cell) {
    return manager && KyrSubdResultSimplifOwed::IsSharedCell(manager, PublicCell(cell));
  };

  // 1. The edges of the shell's faces of `faces` that may change, each model edge once.
  KyrSubdArrayVqEdgeP collected(2);
  KyrCellHashTable visited;
  for (int f = 1; f <= shell_->GetNbCellUses(); ++f) {
    KyrVqCell* cell = shell_->GetCellImpl(f);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    if (!face || !face->GetSubdFace()) continue;
    if (!faces || !faces->Locate(PublicCell(face))) continue;
    KyrSubdFaceSurface* engine = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLocatedDomains* domains = engine->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      // The walk expands a pending definition first; a dead bounding edge is the internal error.
      KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, [&](KyrSubdBoundingEdge* bounding) {
        KyrVqEdge* edge = bounding->GetVqEdge();
        if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqVertex *start = nullptr, *end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
        if (visited.Insert(PublicCell(edge))) {
          const bool free = !edge->IsFrozen() && !start->IsFrozen() && !end->IsFrozen();
          if (free || managed(edge) || managed(start) || managed(end) ||
              (level >= KyrOrxVersionLevel_Boolean_SimplifyFrozen &&
               (!context || !KyrSubdResultSimplifOwed::IsGeneratedByOldRun(context, edge))))
            collected.Add(edge);
        }
      });
    }
  }
  // 2. The manager's edges on the shell.
  if (manager) manager->CollectSharedEdgesOfShell(shell_, &collected, nullptr);

  // 3. The table of the collected cells and its edges in table order.
  KyrCellHashTable table(collected.GetCount() + collected.GetCount() / 2);
  for (int i = 0; i < collected.GetCount(); ++i) {
    if (!collected[i]) KYR_THROW(KyrSubdInternalError(0x2000d));
    table.Insert(PublicCell(collected[i]));
  }
  KyrSubdArrayVqEdgeP edges(table.Size() > 0 ? table.Size() : 1);
  EdgesOfTable(table, edges);

  // 4. The curves of merged edges.
  if (skipMergedCurves == 0)
    KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(shell_, edges, &table, 0);

  // 5. The simplification operator on the shell; its errors go to the caller.
  if (!runOperator) return;
  KyrSubdLentJournal lent(configuration, journal);
  KyrTopData data(configuration, lent.Get());
  KyrSimplifyOperator simplification(factory, &data);
  if (level >= kRemoteEdgesAndFullJournalLevel) {
    simplification.HandleRemoteEdgesWithSameGeometry(1);
    if (parameters->_AllCellsExpected == 1 || parameters->_EdgeReportingMode == 1)
      simplification.SetEdgeReporting(lent.Get());
  }
  simplification.SetBody(body, PublicDomain(shell_));
  const int size = table.Size() + table.Size() / 2;
  KyrCellHashTable first(size), second(size);
  KyrCellHashTable* cells = &table;
  if (tracker && !KyrSubdSkinGroupSimplifOwed::IsForceImprintSimplification()) {
    tracker->RetrieveCellsDescendantFromCellWithOrxAttrId(&table, &first, &second);
    cells = &second;
  }
  simplification.SimplifyByCells(cells);
  simplification.Run();
}
