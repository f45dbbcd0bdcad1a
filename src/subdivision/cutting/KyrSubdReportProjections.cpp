// The journal of the edges a projection or a lay-down made on a shell: one creation item per
// result edge, citing the input cells it comes from.

#include "KyrSubdReportProjections.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdProjectionData.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

void AddOnce(KyrListPtrKyrIOrxObject& list, KyrIOrxObject* object) {
  if (!object) return;
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i] == object) return;
  list.Append(object);
}

// The model edge of an occurrence that is an engine edge, or null.
KyrVqEdge* ModelEdgeOf(KyrSubdOccurence* occurrence) {
  KyrSubdEdge* edge = occurrence ? occurrence->CastToEdge() : nullptr;
  KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
  return cell ? cell->CastToEdge() : nullptr;
}

KyrVqFace* ModelFaceOf(KyrSubdEdge* edge) {
  KyrSubdFace* face = edge ? edge->RetrieveContainerFace(nullptr) : nullptr;
  return KyrSubdOccurence::IsLive(face) ? face->GetVqFace() : nullptr;
}

// The model faces of the engine edges of `model`, when it has at least two.
void AddFacesAround(KyrListPtrKyrIOrxObject& antecedents, KyrVqEdge* model) {
  KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  if (edges.GetCount() < 2) return;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqFace* face = ModelFaceOf(edge)) AddOnce(antecedents, face->GetInterface());
  }
}

}  // namespace

void KyrSubdReportProjectedEdges(KyrSubdArrayOccurenceP* edges, KyrBody* shellBody,
                                 KyrOrxJournalList* journal, int mode) {
  if (!edges || !journal) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject antecedents;
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdOccurence* entry = (*edges)[i];
    if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(entry)) continue;
    KyrSubdIntersectionEdge* e = entry->CastToIntersectionEdge();
    if (!e) continue;

    // The edges whose projection made e.
    if (KyrSubdArrayProjectionDataP* sources = e->GetProjectionSources()) {
      for (int s = 0; s < sources->GetCount(); ++s) {
        KyrSubdProjectionData* datum = (*sources)[s];
        if (!datum) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdOccurence* source = datum->GetConfusedEdge();
        if (!KyrSubdOccurence::IsLive(source)) continue;
        // The edge a projection was made from is the source's container: the source itself
        // may be a piece the lay-down cut and gave a model edge of its own, without journal.
        KyrVqEdge* model = ModelEdgeOf(source->GetContainer());
        if (!model) model = ModelEdgeOf(source);
        if (model) AddOnce(antecedents, model->GetInterface());
      }
    }

    // The cell e lies on.
    KyrSubdEdge* lying = e->GetConfusedEdge();
    if (KyrSubdOccurence::IsLive(lying)) {
      KyrSubdOccurence* container = lying->HasContainer();
      if (KyrSubdOccurence::IsLive(container)) {
        KyrSubdEdge* onEdge = container->CastToEdge();
        KyrVqEdge* model = ModelEdgeOf(onEdge);
        if (onEdge) {
          if (model && shellBody) {
            auto* topology = static_cast<KyrTopology*>(model->GetInterface());
            if (!KyrTopJournalUtilities::IsABordingTopology(topology, shellBody)) {
              AddFacesAround(antecedents, model);
            } else {
              AddOnce(antecedents, model->GetInterface());
              if (mode == 1)
                if (KyrVqFace* face = ModelFaceOf(onEdge))
                  AddOnce(antecedents, face->GetInterface());
            }
          }
        } else if (container->IsFace() == KyrSubdBooleanTrue) {
          KyrVqCell* face = container->GetClass();
          if (face) AddOnce(antecedents, face->GetInterface());
        } else {
          KyrVqCell* own = lying->GetClass();
          KyrVqEdge* ownEdge = own ? own->CastToEdge() : nullptr;
          if (ownEdge) AddFacesAround(antecedents, ownEdge);
        }
      }
    } else {
      KyrSubdOccurence* container = e->GetContainer();
      KyrVqCell* cell = container ? container->GetClass() : nullptr;
      if (cell) AddOnce(antecedents, cell->GetInterface());
    }

    KyrVqCell* created = e->GetClass();
    if (created) journal->ReportCreation(antecedents, created->GetInterface());
    antecedents.RemoveAll();
  }
}

void KyrSubdReportWireProjections(KyrOrxJournalList* journal, KyrSubdArrayVqWireP* wires,
                                  KyrSubdArrayArrayEdgePP* perWire, KyrSubdArrayVqVertexP* starts,
                                  KyrSubdArrayVqVertexP* ends) {
  KyrSubdSmartProjectJournal(journal, wires, perWire, starts, ends, nullptr, nullptr);
}
