// The journal procedures of the split of a shell by wires: the table of created edges, the
// folding of a step journal into the per-wire edge arrays (older levels), and the handing of the
// work journal to the caller.

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

// Report type codes as the journal items give them through GetType and take them through Report.
// Creations and subdivisions steer the folding of a step, modifications and subdivisions of faces
// are copied to the caller, and absorptions count only from a given level on. The values must
// agree with those the journal classes use.
constexpr int kCreation = 21;
constexpr int kModification = 23;
constexpr int kSubdivision = 24;
constexpr int kAbsorption = 25;

// A null object gives false, so loops can pass list entries here without testing them first.
bool IsEdge(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode);
}

// Journals hold public objects while the edge arrays hold implementation edges; this goes from the
// first to the second. A null object or one without an edge implementation ends in the internal
// error, so callers use the result untested.
KyrVqEdge* ImplOf(KyrIOrxObject* object) {
  KyrVqEdge* edge = object ? KyrOrxTopologyImpl::GetImplementVqEdge(object) : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// The way back from ImplOf, with the same promise that the result is not null.
KyrEdge* PublicOf(KyrVqEdge* edge) {
  auto* cell = edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

}  // namespace

// Maps the edges of active creation items to the item that reports them, in two passes: one to
// size the table, one to fill it. The caller owns the table. A null journal gives an empty table,
// not a null one.
KyrOrxHashTableWithAssoc* KyrTopSplitShellByWiresOrx::BuildCreatedEdgesTable(
    KyrOrxJournalList* journal) {
  int count = 0;
  if (journal) {
    journal->Tass();
    for (KyrOrxJournal* node = journal->Next(); node; node = journal->Next(node)) {
      KyrOrxJournalItem* item = node->CastToReportItem();
      // The last objects of all active items count here, not only created edges, so the sum is an
      // upper bound. A creation with 3 last objects and a modification with 2 give 5, hence a size
      // of 10, while at most 3 entries are inserted.
      if (item && item->IsActive()) count += item->GetLastObjs().Size();
    }
  }
  auto* table = new KyrOrxHashTableWithAssoc(2 * count);
  if (!journal) return table;
  try {
    journal->Tass();
    for (KyrOrxJournal* node = journal->Next(); node; node = journal->Next(node)) {
      KyrOrxJournalItem* item = node->CastToReportItem();
      if (!item || !item->IsActive() || item->GetType() != kCreation) continue;
      const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
      for (int i = 1; i <= lasts.Size(); ++i) {
        KyrIOrxObject* object = lasts[i];
        if (!IsEdge(object)) continue;
        // An edge must have a single creating item, because the table keeps one item per edge; a
        // second report of the same edge is an internal error.
        if (table->Locate(object)) KyrSubdBlockThrowInternalError();
        table->Insert(object, item);
      }
    }
  } catch (...) {
    // Until the return nobody else holds the table, so it is freed here before the error goes on.
    delete table;
    throw;
  }
  return table;
}

// Walks the journal tree depth first: an item is handled at once, a list is entered child by
// child. A null node is accepted and does nothing.
void KyrTopSplitShellByWiresOrx::DeactivateItemsWithInfo(KyrOrxJournal* node) {
  if (!node) return;
  if (KyrOrxJournalItem* item = node->CastToReportItem()) {
    // The item stays in the journal and only loses its active mode; items without associated
    // information keep theirs.
    if (item->IsActive() && item->GetAssociatedInfo()) item->SetActiveMode(0);
    return;
  }
  if (KyrOrxJournalList* list = node->CastToReportList())
    for (KyrOrxJournal* child = list->Next(); child; child = list->Next(child))
      DeactivateItemsWithInfo(child);
}

// Fills the journal of the result body from the work journal. The caller's journal must be empty
// on entry, and the surfacic body and the splitting bodies must still be set, since they are
// declared as inputs to the correction.
void KyrTopSplitShellByWiresOrx::FillResultJournal(KyrBody* result, KyrOrxJournalList* journal) {
  if (!result || !_WorkJournal || !journal || journal->Next() || !_SurfacicBody ||
      !_SplittingBodies)
    KyrSubdBlockThrowInternalError();
  // A duplicate goes in, so the corrections and deactivations below leave _WorkJournal as it was
  // and it can be handed out again.
  journal->InsertJournal(_WorkJournal->Duplicate());
  KyrTopJournalTools tools(journal, result, nullptr);
  tools.AddInputCopyBody(static_cast<KyrBody*>(_SurfacicBody->GetInterface()));
  for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
    KyrVqBody* body = (*_SplittingBodies)[i];
    if (!body) KyrSubdBlockThrowInternalError();
    tools.AddInputCopyBody(static_cast<KyrBody*>(body->GetInterface()));
  }
  tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
  // Comes after CorrectOutputs so that the walk sees the journal in its corrected state.
  DeactivateItemsWithInfo(journal);
}

// Unlike FillResultJournal, this accepts a journal that already has content and quietly does
// nothing when either journal is null.
void KyrTopSplitShellByWiresOrx::AppendWorkJournalTo(KyrOrxJournalList* journal) {
  if (_WorkJournal && journal) journal->InsertJournal(_WorkJournal->Duplicate());
}

// Folds the journal of one cutting step into the edge arrays: edges that the step replaced give
// way to their images, and _WorkJournal receives the matching reports. WireEdges and
// ExtrapolationEdges may each be null. The gathering journal is used up: it is deleted at the end,
// so the caller must not touch it afterwards.
void KyrTopSplitShellByWiresOrx::IntegrateStepJournal(KyrOrxJournalList* step,
                                                      KyrOrxJournalList* gathering,
                                                      KyrSubdArrayArrayVqEdgePP* WireEdges,
                                                      KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges,
                                                      KyrVqBody* body,
                                                      KyrTopologicalOperator* cutting) {
  if (!body || !gathering || !step || !_WorkJournal || !GetSoftwareConfiguration() || !cutting)
    KyrSubdBlockThrowInternalError();
  cutting->RecalculateTouched(static_cast<KyrBody*>(body->GetInterface()));
  for (KyrOrxJournal* node = step->Next(); node; node = step->Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    if (!item) KyrSubdBlockThrowInternalError();
    // The step's own creations are switched off before the step joins the gathering journal, so
    // they no longer stand there as active reports.
    if (item->GetType() == kCreation) item->SetActiveMode(0);
  }
  step->Tass();
  gathering->InsertJournal(step);

  if (WireEdges)
    for (int i = 0; i < WireEdges->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* inner = (*WireEdges)[i];
      if (!inner) KyrSubdBlockThrowInternalError();
      // The edges are copied out because the same array is emptied and refilled while they are
      // walked. With an edge e cut into e1 and e2, and f imaged by itself, [e, f] becomes [e1, e2,
      // f], in the order of the wire.
      std::vector<KyrVqEdge*> edges(inner->Data(), inner->Data() + inner->GetCount());
      inner->Reset();
      for (KyrVqEdge* edge : edges) {
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrEdge* cell = PublicOf(edge);
        KyrListPtrKyrIOrxObject images;
        gathering->FindLasts(cell, images, 0);
        // An edge for which no image is found adds nothing and so leaves the array.
        for (int k = 1; k <= images.Size(); ++k) {
          if (!images[k]) KyrSubdBlockThrowInternalError();
          inner->Add(ImplOf(images[k]));
        }
        // One image is a plain replacement and is not reported; only a real cut into two or more
        // pieces goes to the work journal as a subdivision.
        if (images.Size() > 1) {
          KyrListPtrKyrIOrxObject firsts;
          firsts.Append(cell);
          _WorkJournal->Report(kSubdivision, firsts, images);
        }
      }
    }

  if (ExtrapolationEdges)
    for (int i = 0; i < ExtrapolationEdges->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* inner = (*ExtrapolationEdges)[i];
      // A missing array is allowed for extrapolations, whereas a missing array in WireEdges is an
      // error.
      if (!inner) continue;
      std::vector<KyrVqEdge*> edges(inner->Data(), inner->Data() + inner->GetCount());
      inner->Reset();
      for (KyrVqEdge* edge : edges) {
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrEdge* cell = PublicOf(edge);
        std::vector<KyrOrxJournalItem*> items;
        gathering->SearchReportsAbout(cell, &items);
        KyrListPtrKyrIOrxObject origins, pieces;
        // Origins are what the extrapolation edge was created from, pieces are what it was cut
        // into. Both are gathered over all the reports before anything is written, as their order
        // in the journal is not known.
        for (KyrOrxJournalItem* item : items) {
          if (!item) KyrSubdBlockThrowInternalError();
          if (item->GetType() == kCreation) origins.Append(item->GetFirstObjs());
          if (item->GetType() == kSubdivision) pieces.Append(item->GetLastObjs());
        }
        // An uncut edge stays in its array and is reported as created from its origins.
        if (pieces.Size() == 0) {
          inner->Add(edge);
          _WorkJournal->ReportCreation(origins, cell);
          continue;
        }
        // A cut edge is replaced by its pieces, and the pieces are reported as created directly
        // from the origins. With origin o and pieces p1 and p2, the work journal gets o to p1 and
        // o to p2, and the intermediate edge does not appear.
        for (int k = 1; k <= pieces.Size(); ++k) {
          if (!pieces[k]) KyrSubdBlockThrowInternalError();
          inner->Add(ImplOf(pieces[k]));
          _WorkJournal->ReportCreation(origins, pieces[k]);
        }
      }
    }
  delete gathering;
}

// Translates the work journal into the caller's terms in three parts: reports about faces are
// copied, edges in boundingEdges are traced to parents found in boundaries, and loop edges left
// without a single-parent successor are reported as deleted. Nothing happens if either journal is
// null.
void KyrTopSplitShellByWiresOrx::FillCallerJournal(KyrOrxJournalList* work, KyrOrxJournalList* caller,
                                                   KyrSubdArrayArrayArrayVqEdgePPP& boundingEdges,
                                                   KyrSubdArrayArrayBndingEdgePP& boundaries,
                                                   int level) {
  if (!work || !caller) return;
  const bool withAbsorptions = level >= KyrOrxVersionLevel_SSBW_DiscoCreatesEdge;
  work->Tass();

  // The modifications and subdivisions of faces pass as they are.
  std::vector<KyrOrxJournalItem*> items;
  work->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (!item) KyrSubdBlockThrowInternalError();
    const int type = item->GetType();
    if (type != kModification && type != kSubdivision) continue;
    bool aboutFaces = false;
    // One face on either side of the report is enough, and null entries are passed over.
    for (const KyrListPtrKyrIOrxObject* objects : {&item->GetFirstObjs(), &item->GetLastObjs()})
      for (int i = 1; i <= objects->Size() && !aboutFaces; ++i)
        aboutFaces = (*objects)[i] && (*objects)[i]->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode);
    if (aboutFaces) caller->Report(type, item->GetFirstObjs(), item->GetLastObjs());
  }

  // The edges along the wires and the free boundary, traced back to the splitting wires.
  KyrSubdArrayVqEdgeP singleParentLoopEdges(0), multiParentLoopEdges(0);
  for (int r = 0; r < boundingEdges.GetCount(); ++r) {
    KyrSubdArrayArrayVqEdgePP* row = boundingEdges[r];
    if (!row) KyrSubdBlockThrowInternalError();
    for (int j = 0; j < row->GetCount(); ++j) {
      // An absent entry means that the shell has no edges in that column; an absent row is an
      // error.
      KyrSubdArrayVqEdgeP* entry = (*row)[j];
      if (!entry) continue;
      for (int k = 0; k < entry->GetCount(); ++k) {
        KyrVqEdge* edge = (*entry)[k];
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrEdge* cell = PublicOf(edge);
        std::vector<KyrOrxJournalItem*> reports;
        work->SearchReportsAbout(cell, &reports);
        bool toReport = true;
        KyrListPtrKyrIOrxObject lasts;
        for (KyrOrxJournalItem* item : reports) {
          if (!item) KyrSubdBlockThrowInternalError();
          const int type = item->GetType();
          const bool taken = type == kCreation || type == kModification || type == kSubdivision ||
                             (withAbsorptions && type == kAbsorption);
          if (!taken) continue;
          const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
          // An edge that is the sole first object of a report counts as a parent itself, so from
          // that report on nothing more is reported for it.
          if (firsts.Size() == 1 && firsts[1] == cell) toReport = false;
          if (!toReport) continue;
          KyrListPtrKyrIOrxObject parents;
          for (int f = 1; f <= firsts.Size(); ++f) {
            KyrIOrxObject* first = firsts[f];
            if (!first) KyrSubdBlockThrowInternalError();
            if (!IsEdge(first)) {
              // First objects that are not edges are kept as parents without a check; edges must
              // be found in the boundary chains.
              parents.Append(first);
              continue;
            }
            KyrVqEdge* parent = ImplOf(first);
            for (int b = 0; b < boundaries.GetCount(); ++b) {
              KyrSubdArrayBoundingEdgeP* chain = boundaries[b];
              if (!chain) KyrSubdBlockThrowInternalError();
              for (int e = 0; e < chain->GetCount(); ++e) {
                KyrSubdBoundingEdge* bounding = (*chain)[e];
                if (!bounding) KyrSubdBlockThrowInternalError();
                if (bounding->GetVqEdge() != parent) continue;
                parents.Append(first);
                // Sorted by the number of first objects in the report, not by the parents kept.
                // The two sets decide the deletions at the end.
                if (bounding->ReturnLoop())
                  (firsts.Size() == 1 ? singleParentLoopEdges : multiParentLoopEdges)
                      .FindOrAdd(parent);
              }
            }
          }
          // None of the first objects belongs to the input boundary, so the caller could not make
          // sense of the report.
          if (parents.Size() == 0) continue;
          if (!lasts.Locate(cell)) lasts.Append(cell);
          // The type follows the count of first objects too. With first objects {e, g} and g
          // outside the boundaries, the parents are just {e}, yet the report is a creation,
          // because the edge did not come from e alone.
          caller->Report(firsts.Size() == 1 ? kModification : kCreation, parents, lasts);
        }
      }
    }
  }

  // Border edges made from several parents and from no single one are gone.
  for (int i = 0; i < multiParentLoopEdges.GetCount(); ++i) {
    KyrVqEdge* edge = multiParentLoopEdges[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    // A parent with at least one single-parent successor lives on through that modification. If e
    // appears only in reports with two or more first objects, it is in the second set alone and is
    // reported as deleted.
    if (singleParentLoopEdges.Find(edge) >= 0) continue;
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(PublicOf(edge));
    caller->ReportDeletion(deleted);
  }
  caller->Tass();
}
