// Confused faces squeezed between the cuttings of a face: a confused face whose confusion
// limits are all held by one single container has collapsed onto that container, and goes
// with its partner.

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// The level from which the single container of a squeezed confused face is reported: the
// override of "InterTopo_ReportSqueezedCFs", else its exported constant.
int ReportThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("InterTopo_ReportSqueezedCFs");
    return forced != -2 ? forced : KyrOrxVersionLevel_InterTopo_ReportSqueezedCFs;
  });
}

// The containers of the confusion limit edges on the confused loops of `face`, once each.
void CollectContainers(KyrSubdConfusedFace* face, KyrAdaptiveHashTable& containers) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  const int n = domains ? domains->Size() : 0;
  for (int i = 0; i < n; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->IsConfusedLoop() != KyrSubdBooleanTrue) continue;
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (KyrSubdOccurence::IsLive(edge) && edge->IsCLE() == KyrSubdBooleanTrue) {
        // The container of a limit edge is the intersection edge it stands for (the one that
        // KyrSubdEdgeSetContainer gives it); the occurrence's generic container query knows
        // nothing of it and answers null for every limit edge.
        KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
        KyrSubdOccurence* container = limit ? limit->GetLimit() : nullptr;
        if (KyrSubdOccurence::IsLive(container) && container->GetClass())
          containers.Insert(container);
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

void KyrSubdFace::ReportSqueezedConfusedFaces(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) return;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_InterTopo_ReportSqueezedCFs") : 0;
  KyrSubdArrayOccurenceP* created = parameters ? parameters->_CurrentOccurences : nullptr;

  KyrSubdArrayFaceP met(4), squeezed(4);
  for (int k = 0; k < edges->GetCount(); ++k) {
    KyrSubdIntersectionEdge* edge = (*edges)[k];
    if (!edge) KyrSubdBlockThrowInternalError();
    edge->CollectConfusedFaces(&met);
  }
  for (int k = 0; k < met.GetCount(); ++k) {
    KyrSubdFace* face = met[k];
    if (!face) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedFace* confused = face->CastToConfusedFace();
    if (!confused) continue;
    KyrAdaptiveHashTable containers(0);
    if (KyrSubdOccurence::IsLive(confused)) CollectContainers(confused, containers);
    if (containers.Size() != 1) continue;
    squeezed.Add(confused);
    if (level >= ReportThreshold() && created)
      created->Add(static_cast<KyrSubdOccurence*>(containers.Get(0)));
  }
  for (int k = 0; k < squeezed.GetCount(); ++k) {
    KyrSubdFace* face = squeezed[k];
    if (!face) KyrSubdBlockThrowInternalError();
    KyrSubdFace* partner = face->GetConfusedFace();
    DestroyAndCollect(face);
    if (partner) DestroyAndCollect(partner);
  }
  edges->CleanGarbage();
}
