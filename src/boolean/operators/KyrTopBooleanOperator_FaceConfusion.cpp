// The face confusion body: the faces of a second body along which the wires of a first body
// run take the place of those wire edges, in a new body that keeps the first body's other
// domains; and the test whether any such face exists.

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBuildFaceConfusion.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVq_NOrx.h"

namespace {

// The model face that the image of `face` in `result` carries, appended to `cells` with the
// orientation of `face` on the face it stands for; the creation of the new face from that face
// goes to `journal` when there is one. False after a null report when a piece is missing.
bool AddImageOf(KyrSubdConfusedFace* face, KyrBody* result, KyrVqBody* searched,
                KyrOrxJournalList* journal, KyrListPtrKyrCell& cells, KyrRawCollint& orientations) {
  KyrSubdFace* image = face->CreateImageInBody(result);
  KyrVqFace* model = image ? image->GetVqFace() : nullptr;
  auto* newCell = model ? dynamic_cast<KyrCell*>(model->GetInterface()) : nullptr;
  if (!newCell) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  cells.Append(newCell);
  if (!searched->HasUpwardLinksInContextOfBody(searched))
    searched->EnsureInverseCache(searched, "BuildFaceConfusion", 0);
  const KyrSubdBoolean orientation = face->GetOriVsReferenceFace();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  orientations.Append(static_cast<int>(orientation));
  if (!journal) return true;
  KyrSubdFace* reference = face->RetrieveReferenceFace();
  KyrVqCell* old = reference ? reference->RetrieveClass() : nullptr;
  if (!old || old->GetDimension() != 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* oldCell = dynamic_cast<KyrCell*>(old->GetInterface());
  if (!oldCell) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrIOrxObject parents;
  parents.Append(oldCell);
  journal->ReportCreation(parents, newCell, nullptr);
  return true;
}

// Copies into `result` each domain of `source` that is not a wire or is one of `wires`, with
// its cells (shared) in its order and orientations.
void CopyKeptDomains(KyrVqBody* source, KyrBody* result, const KyrListPtrKyrDomain& wires) {
  KyrVqBody* target = KyrOrxTopologyImpl::GetImplementVqBody(result);
  for (int i = 1; i <= source->GetNbDomains(); ++i) {
    KyrVqDomain* domain = source->GetDomainImpl(i);
    if (!domain) continue;
    auto* domainItf = dynamic_cast<KyrDomain*>(domain->GetInterface());
    if (domain->GetDimension() == 1 && wires.Locate(domainItf) == 0) continue;
    KyrDomain* copy = target->CreateDomain(domain->GetDimension(), 3, 3);
    target->AddDomain(copy, 3);
    KyrVqDomain* vqCopy = KyrOrxTopologyImpl::GetImplementVqDomain(copy);
    if (!vqCopy) KyrSubdBlockThrowInternalError();
    for (int j = 1; j <= domain->GetNbCellUses(); ++j) {
      short orientation = 2;
      KyrCell* cell = domain->GetCell(j, &orientation);
      vqCopy->AddCell(cell, orientation);
    }
  }
}

}  // namespace

// The search, the new faces, their shells and the kept domains run under one error guard: a
// platform error is written to the trace output and thrown again; a missing piece ends the call
// with a null answer after a null report.
KyrBody* KyrTopBooleanOperator::BuildFaceConfusion(KyrBody* first, KyrBody* second) {
  KyrVqBody* searched = second ? KyrOrxTopologyImpl::GetImplementVqBody(second) : nullptr;
  KyrVqBody* wires = first ? KyrOrxTopologyImpl::GetImplementVqBody(first) : nullptr;
  if (!first || !second || !searched || !wires) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("BuildFaceConfusionInput"))
    dump->Save(first, second, "", 1);
  KyrOrxJournalList* journal = GetJournal();

  KyrBody* result = nullptr;
  try {
    KyrSubdArrayFaceP faces;
    KyrSubdArrayVqEdgeP freeEdges;
    KyrSubdBuildFaceConfusion::RetrieveConfusedFaces(first, second, faces, freeEdges);
    if (faces.GetCount() == 0) {
      result = first;
    } else {
      KyrGeoFactory* factory = GetFactory();
      KyrBody* made = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
      if (!made) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      KyrListPtrKyrCell cells;
      KyrRawCollint orientations;
      for (int i = 0; i < faces.GetCount(); ++i) {
        auto* face = dynamic_cast<KyrSubdConfusedFace*>(faces[i]);
        if (!face) KyrSubdBlockThrowInternalError();
        if (!AddImageOf(face, made, searched, journal, cells, orientations)) return nullptr;
      }

      KyrListPtrKyrDomain keptWires;
      for (int i = 0; i < freeEdges.GetCount(); ++i) {
        KyrVqEdge* edge = freeEdges[i];
        if (!edge) KyrSubdBlockThrowInternalError();
        auto* edgeCell = dynamic_cast<KyrCell*>(edge->GetInterface());
        if (!edgeCell) {
          KyrOrxnull(__FILE__, __LINE__);
          return nullptr;
        }
        KyrDomain* bounded[2] = {nullptr, nullptr};
        if (KyrTopTools::GetBoundedDomains(edgeCell, first, bounded, nullptr, 2) != 1 ||
            !bounded[0])
          KyrSubdBlockThrowInternalError();
        keptWires.Append(bounded[0]);
      }
      keptWires.RemoveDuplicates();

      // The tool empties the journal it runs with: it runs with a journal of its own, whose
      // items then follow the creations of the new faces in the operator's journal.
      KyrTopData* data = new KyrTopData();
      GetTopData(*data);
      auto* local = new KyrOrxJournalList(data->GetSoftwareConfiguration());
      data->SetJournal(local);
      KyrListPtrKyrDomain domains;
      KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(made, cells, orientations, &domains, *data);
      delete data;
      try {
        if (!tool) KyrSubdBlockThrowInternalError();
        tool->Run();
      } catch (...) {
        if (tool) tool->Release();
        delete local;
        throw;
      }
      tool->Release();
      if (journal && local->GetNumberOfChildren() > 0)
        journal->InsertJournal(local);
      else
        delete local;

      if (journal) {
        KyrListPtrKyrCell edges;
        KyrOrxTopologyImpl::GetImplementVqBody(made)->GetAllCells(edges, 1);
        for (int i = 1; i <= edges.Size(); ++i) {
          KyrVqCell* edge = edges[i] ? KyrOrxTopologyImpl::GetImplementVqCell(edges[i]) : nullptr;
          if (!edge) {
            KyrOrxnull(__FILE__, __LINE__);
            return nullptr;
          }
          if (edge->GetNbBoundedCells(made, 1) <= 1) continue;
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(edges[i]);
          journal->ReportDeletion(deleted, nullptr);
        }
      }

      CopyKeptDomains(wires, made, keptWires);
      if (GetFreezeResultBody() != 0)
        KyrOrxTopologyImpl::GetImplementVqBody(made)->CompletedFreeze(this);
      result = made;
    }
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    throw;
  }

  if (result) {
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("BuildFaceConfusionOutput"))
      dump->Save(result, nullptr, "", 1);
  }
  return result;
}

int KyrTopBooleanOperator::IsInterBodyRelimitingAConfusionOn(KyrBody* first, KyrBody* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("IsBodyRelimitingAConfusion"))
    dump->Save(first, second, "", 1);
  KyrSubdArrayFaceP faces;
  KyrSubdArrayVqEdgeP freeEdges;
  KyrSubdBuildFaceConfusion::RetrieveConfusedFaces(first, second, faces, freeEdges);
  return faces.GetCount() > 0 ? 1 : 0;
}
