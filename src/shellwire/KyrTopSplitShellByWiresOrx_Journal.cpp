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
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

constexpr int kCreation = 21;
constexpr int kSubdivision = 24;

[[noreturn]] void ThrowUnsetElement(int line) {
  KyrSubdInternalError error(0x2000d);
  error.SetSource(__FILE__, line);
  throw error;
}

bool IsEdge(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode);
}

KyrVqEdge* ImplOf(KyrIOrxObject* object) {
  KyrVqEdge* edge = object ? KyrOrxTopologyImpl::GetImplementVqEdge(object) : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

KyrEdge* PublicOf(KyrVqEdge* edge) {
  auto* cell = edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

}  // namespace

KyrOrxHashTableWithAssoc* KyrTopSplitShellByWiresOrx::BuildCreatedEdgesTable(
    KyrOrxJournalList* journal) {
  int count = 0;
  if (journal) {
    journal->Tass();
    for (KyrOrxJournal* node = journal->Next(); node; node = journal->Next(node)) {
      KyrOrxJournalItem* item = node->CastToReportItem();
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
        if (table->Locate(object)) KyrSubdBlockThrowInternalError();
        table->Insert(object, item);
      }
    }
  } catch (...) {
    delete table;
    throw;
  }
  return table;
}

void KyrTopSplitShellByWiresOrx::DeactivateItemsWithInfo(KyrOrxJournal* node) {
  if (!node) return;
  if (KyrOrxJournalItem* item = node->CastToReportItem()) {
    if (item->IsActive() && item->GetAssociatedInfo()) item->SetActiveMode(0);
    return;
  }
  if (KyrOrxJournalList* list = node->CastToReportList())
    for (KyrOrxJournal* child = list->Next(); child; child = list->Next(child))
      DeactivateItemsWithInfo(child);
}

void KyrTopSplitShellByWiresOrx::FillResultJournal(KyrBody* result, KyrOrxJournalList* journal) {
  if (!result || !_WorkJournal || !journal || journal->Next() || !_SurfacicBody ||
      !_SplittingBodies)
    KyrSubdBlockThrowInternalError();
  journal->InsertJournal(_WorkJournal->Duplicate());
  KyrTopJournalTools tools(journal, result, nullptr);
  tools.AddInputCopyBody(static_cast<KyrBody*>(_SurfacicBody->GetInterface()));
  for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
    KyrVqBody* body = (*_SplittingBodies)[i];
    if (!body) KyrSubdBlockThrowInternalError();
    tools.AddInputCopyBody(static_cast<KyrBody*>(body->GetInterface()));
  }
  tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
  DeactivateItemsWithInfo(journal);
}

void KyrTopSplitShellByWiresOrx::AppendWorkJournalTo(KyrOrxJournalList* journal) {
  if (_WorkJournal && journal) journal->InsertJournal(_WorkJournal->Duplicate());
}

void KyrTopSplitShellByWiresOrx::IntegrateStepJournal(KyrOrxJournalList* step,
                                                      KyrOrxJournalList* gathering,
                                                      KyrSubdArrayArrayVqEdgePP* wireEdges,
                                                      KyrSubdArrayArrayVqEdgePP* extrapolationEdges,
                                                      KyrVqBody* body,
                                                      KyrTopologicalOperator* cutting) {
  if (!body || !gathering || !step || !_WorkJournal || !GetSoftwareConfiguration() || !cutting)
    KyrSubdBlockThrowInternalError();
  cutting->RecalculateTouched(static_cast<KyrBody*>(body->GetInterface()));
  for (KyrOrxJournal* node = step->Next(); node; node = step->Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    if (!item) KyrSubdBlockThrowInternalError();
    if (item->GetType() == kCreation) item->SetActiveMode(0);
  }
  step->Tass();
  gathering->InsertJournal(step);

  if (wireEdges)
    for (int i = 0; i < wireEdges->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* inner = (*wireEdges)[i];
      if (!inner) ThrowUnsetElement(__LINE__);
      std::vector<KyrVqEdge*> edges(inner->Data(), inner->Data() + inner->GetCount());
      inner->Reset();
      for (KyrVqEdge* edge : edges) {
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrEdge* cell = PublicOf(edge);
        KyrListPtrKyrIOrxObject images;
        gathering->FindLasts(cell, images, 0);
        for (int k = 1; k <= images.Size(); ++k) {
          if (!images[k]) KyrSubdBlockThrowInternalError();
          inner->Add(ImplOf(images[k]));
        }
        if (images.Size() > 1) {
          KyrListPtrKyrIOrxObject firsts;
          firsts.Append(cell);
          _WorkJournal->Report(kSubdivision, firsts, images);
        }
      }
    }

  if (extrapolationEdges)
    for (int i = 0; i < extrapolationEdges->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* inner = (*extrapolationEdges)[i];
      if (!inner) continue;
      std::vector<KyrVqEdge*> edges(inner->Data(), inner->Data() + inner->GetCount());
      inner->Reset();
      for (KyrVqEdge* edge : edges) {
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrEdge* cell = PublicOf(edge);
        std::vector<KyrOrxJournalItem*> items;
        gathering->SearchReportsAbout(cell, &items);
        KyrListPtrKyrIOrxObject origins, pieces;
        for (KyrOrxJournalItem* item : items) {
          if (!item) KyrSubdBlockThrowInternalError();
          if (item->GetType() == kCreation) origins.Append(item->GetFirstObjs());
          if (item->GetType() == kSubdivision) pieces.Append(item->GetLastObjs());
        }
        if (pieces.Size() == 0) {
          inner->Add(edge);
          _WorkJournal->ReportCreation(origins, cell);
          continue;
        }
        for (int k = 1; k <= pieces.Size(); ++k) {
          if (!pieces[k]) KyrSubdBlockThrowInternalError();
          inner->Add(ImplOf(pieces[k]));
          _WorkJournal->ReportCreation(origins, pieces[k]);
        }
      }
    }
  delete gathering;
}
