// The cuttings of a shell after a topology intersection: what cuts its faces, the engine edges
// of a model edge that border it, and the face-level homogenisation and compatible treatment of
// those cuttings.

#include <vector>

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The engine face of the face at `position` of `faces`, null when the face has none.
KyrSubdFaceSurface* EngineFaceAt(const KyrVqOrientedFaces& faces, int position) {
  KyrVqFace* face = faces[position];
  return face ? face->GetSubdFace() : nullptr;
}

// Calls `visit` for each bounding edge of each loop of `face`, in edge-domain order. A loop
// whose definition is compact is expanded first; its first edge must be live.
template <typename Visit>
void WalkLoopEdges(KyrVqFace* face, Visit&& visit) {
  const KyrVqLocatedDomains* domains = face->GetDomains();
  for (int k = 0; domains && k < domains->Size(); ++k) {
    KyrVqDomain* domain = (*domains)[k];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingEdge* edge = first;
    do {
      visit(edge);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
  }
}

// The model edge of a bounding edge, which must exist.
KyrVqEdge* ModelEdgeOf(KyrSubdBoundingEdge* edge) {
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  return model;
}

}  // namespace

// The report-done value of the model edges serves as the visit mark of the second pass; the
// edges found TRUE are cleared first and every value is put back before the answer, also when a
// null content or a broken chain ends the walk.
void KyrVqShell::GetCuttings(KyrSubdArrayOccurenceP& cuttings) {
  std::vector<KyrVqEdge*> doneOnEntry;
  std::vector<KyrVqEdge*> treated;
  auto restore = [&]() {
    for (KyrVqEdge* edge : treated) edge->SetReportDone(KyrSubdBooleanFalse);
    for (KyrVqEdge* edge : doneOnEntry) edge->SetReportDone(KyrSubdBooleanTrue);
  };
  try {
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdFaceSurface* engineFace = EngineFaceAt(faces_, i);
      if (!engineFace) continue;
      const KyrSubdArrayOccurenceP* lower = engineFace->GetLowerDimContents();
      for (int k = 0; lower && k < lower->GetCount(); ++k) cuttings.Add((*lower)[k]);
    }
    for (int i = 0; i < GetNbFaces(); ++i) {
      if (!EngineFaceAt(faces_, i)) continue;
      WalkLoopEdges(faces_[i], [&](KyrSubdBoundingEdge* edge) {
        KyrVqEdge* model = ModelEdgeOf(edge);
        if (model->GetReportDone() == KyrSubdBooleanTrue) {
          model->SetReportDone(KyrSubdBooleanFalse);
          doneOnEntry.push_back(model);
        }
      });
    }
    for (int i = 0; i < GetNbFaces(); ++i) {
      if (!EngineFaceAt(faces_, i)) continue;
      WalkLoopEdges(faces_[i], [&](KyrSubdBoundingEdge* edge) {
        KyrVqEdge* model = ModelEdgeOf(edge);
        if (model->GetReportDone() != KyrSubdBooleanFalse) return;
        if (model->NeedReport() != KyrSubdBooleanTrue) return;
        const KyrSubdArrayOccurenceP* iso = edge->GetIsoDimContents();
        if (!iso || iso->GetCount() == 0) return;
        treated.push_back(model);
        model->SetReportDone(KyrSubdBooleanTrue);
        for (int k = 0; k < iso->GetCount(); ++k) {
          KyrSubdOccurence* content = (*iso)[k];
          if (!content) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdOccurence* reached = content->RetrieveConfusedOccurence();
          if (reached && reached->IsIE() != KyrSubdBooleanTrue)
            reached = reached->RetrieveConfusedOccurence();
          if (reached && reached->IsIE() == KyrSubdBooleanTrue) cuttings.Add(reached);
        }
      });
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

int KyrVqShell::GetCuttingFaces(KyrSubdArrayOccurenceP& cuttings) {
  int count = 0;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdFaceSurface* engineFace = EngineFaceAt(faces_, i);
    if (engineFace) count += engineFace->GetCuttingFaces(cuttings);
  }
  return count;
}

// An engine edge lies on the face of one shell side only; an edge seen from two shells at
// once is a broken engine state.
int KyrVqShell::GetNbSubdInThis(KyrVqEdge* edge) {
  if (!edge) return 0;
  int count = 0;
  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* engineEdge = engineEdges[i];
    if (!engineEdge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    engineEdge->RetrieveShells(left, right);
    if (left && right) KyrSubdBlockThrowInternalError(0x2000d);
    if (left == this || right == this) ++count;
  }
  return count;
}

// The face-level homogenisation reads the current shell (and occurrence list) from the
// parameters of the session it runs in; the step's own session carries them.
void KyrVqShell::HomogenizeCuttings(KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_CurrentShell = this;
    if (occurrences) parameters->_CurrentOccurences = occurrences;
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdFaceSurface* engineFace = EngineFaceAt(faces_, i);
      if (engineFace) engineFace->HomogenizeCuttings();
    }
  });
}

void KyrVqShell::CompatibleCuttings(KyrListPtrListPOfKyrEdge* lists) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* saved = parameters->_CurrentShell;
  try {
    parameters->_CurrentShell = this;
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdFaceSurface* engineFace = EngineFaceAt(faces_, i);
      if (engineFace) engineFace->CompatibleCuttings(lists);
    }
  } catch (KyrError& error) {
    parameters->_CurrentShell = saved;
    KyrOrxOutput::GetOut() << error.GetText() << KyrOrxEndl;
    throw;
  } catch (...) {
    parameters->_CurrentShell = saved;
    throw;
  }
  parameters->_CurrentShell = saved;
}
