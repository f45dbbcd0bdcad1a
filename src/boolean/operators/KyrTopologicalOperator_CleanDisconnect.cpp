// The removal of the working data that a disconnection leaves on one edge, vertex or shell of
// the creation body (twin data, composite shells) and of the scars of the intersection skins on
// an edge.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrTopToolboxSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_Traced.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrTopologicalOperatorTrace::Traced;

namespace {

// Runs `work` with the parameters of a new session (kind FALSE) under `configuration`, lending
// a garbage collector when they hold none; closed on every path, an error ending it goes on.
template <class Work>
void InCleanSession(KyrSoftwareConfiguration* configuration, Work&& work) {
  KyrTopRunInToolboxSession(KyrSubdBooleanFalse, configuration, std::forward<Work>(work));
}

// The occurrence at `index` of a model cell's occurrence array: present and not collected.
template <class Array>
auto LiveEntry(Array& occurrences, int index) {
  auto* occurrence = occurrences[index];
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
  return occurrence;
}

// A cell without upward-link context has the creation body's upward links made (when missing).
void EnsureCreationLinksFor(KyrVqTopology* cell, KyrBody* creation) {
  if (cell->GetUpwardLinksBody()) return;
  KyrVqBody* vqCreation = creation ? KyrOrxTopologyImpl::GetImplementVqBody(creation) : nullptr;
  if (vqCreation && vqCreation->GetUpwardLinksBody() != vqCreation)
    vqCreation->EnsureInverseCache(vqCreation, "CleanDisconnectInfo", 0);
}

}  // namespace

void KyrTopologicalOperator::CleanDisconnectInfo(KyrEdge* edge, int loops, int vertices) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    InCleanSession(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
      KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
      EnsureCreationLinksFor(vqEdge, GetCreationBody());
      KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        KyrSubdEdgeCurve* curve = LiveEntry(occurrences, i)->CastToEdgeCurve();
        if (!curve) continue;
        KyrVqLoop* loop = loops ? curve->ReturnLoop() : nullptr;
        if (loop) {
          loop->CleanTwin(KyrSubdBooleanFalse);
        } else {
          curve->CleanTwin(KyrSubdBooleanFalse);
          curve->CleanBoundaryTwin(KyrSubdBooleanFalse);
        }
      }
      if (vertices) {
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        vqEdge->GetVerticesImpl(&start, &end);
        for (KyrVqVertex* vertex : {start, end})
          if (vertex) CleanDisconnectInfo(static_cast<KyrVertex*>(vertex->GetInterface()));
      }
    });
  });
}

void KyrTopologicalOperator::CleanDisconnectInfo(KyrVertex* vertex) {
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    EnsureCreationLinksFor(vqVertex, GetCreationBody());
    KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      LiveEntry(occurrences, i)->CleanTwin(KyrSubdBooleanFalse);
  });
}

void KyrTopologicalOperator::CleanDisconnectInfo(KyrShell* shell, int side, unsigned char keep) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  InCleanSession(GetSoftwareConfiguration(), [&](KyrSubdParameters* parameters) {
    parameters->_NoSimplification = GetNoSimplif() ? 1 : -1;
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqBody* creation = GetCreationBodyOfLastCentury("CleanDisconnectInfo/Shell");
    vqShell->EnsureInverseCache(creation, "CleanDisconnectInfo", 0);
    parameters->_ContainerBody = creation;
    parameters->_Journal = GetJournal();
    KyrSubdCompositeShell* composite = vqShell->GetComposite();
    if (!composite) return;
    if (side != 0 && side != 1) KyrSubdBlockThrowInternalError(0x2000d);
    // The keep flag asks that the scars be released against the shell itself.
    composite->DissolveOnSide(side == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, nullptr,
                              nullptr, nullptr, keep ? 1 : -1);
    delete composite;
  });
}

void KyrTopologicalOperator::CleanScar(KyrEdge* edge) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdgeCurve* curve = LiveEntry(occurrences, i)->CastToEdgeCurve();
      if (!curve || curve->GetScarCount() == 0) continue;
      KyrSubdIntersectionSkin* skin = curve->RetrieveShared();
      if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
      skin->ReleaseScars(0, nullptr, nullptr);
    }
  });
}
