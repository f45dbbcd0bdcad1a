// The repair of the side positions of an intersection edge that several shells cut along one
// model edge.

#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// The shells that the container face of `edge` bounds, each passed to `visit` until it answers
// true; a face without container, or one that is no bounding face, lists none. An entry without
// shell is an inconsistency of the engine.
template <class Visit>
void ForEachShellOfContainer(KyrSubdEdge* edge, KyrSubdFace*& face, Visit&& visit) {
  face = edge->RetrieveContainerFace(nullptr);
  KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
  if (!bounding) return;
  const KyrSubdBoundingFace::UpwardTopology& shells = bounding->GetUpwardTopology();
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells.GetShell(i);
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (visit(shell)) return;
  }
}

// Whether the container face of `edge` lists `shell`.
bool ContainerLists(KyrSubdEdge* edge, KyrVqShell* shell, KyrSubdFace*& face) {
  bool found = false;
  ForEachShellOfContainer(edge, face, [&](KyrVqShell* each) { return found = each == shell; });
  return found;
}

}  // namespace

void KyrTopologicalOperator::CleanMultipleIntersections(KyrEdge* edge, KyrShell* first,
                                                        KyrShell* second, unsigned char mode,
                                                        unsigned char flag) {
  if (!edge || !first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVqShell* shell1 = KyrOrxTopologyImpl::GetImplementVqShell(first);
  KyrVqShell* shell2 = KyrOrxTopologyImpl::GetImplementVqShell(second);
  if (!vqEdge || !shell1 || !shell2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    if (parameters) parameters->SetConfiguration(GetSoftwareConfiguration());
    KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
    if (!occurrences.Data()) KyrSubdBlockThrowInternalError(0x2000d);

    // 1. The intersection edge on the first shell, whether another shell crosses it, and the
    // confused edges on the first shell.
    KyrSubdIntersectionEdge* repaired = nullptr;
    bool crossed = false;
    KyrSubdEdge* confused[2] = {nullptr, nullptr};
    KyrSubdFace* confusedFace[2] = {nullptr, nullptr};
    bool ambiguous = false;
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* each = occurrences[i];
      if (!KyrSubdOccurence::IsLive(each)) continue;
      KyrSubdFace* face = nullptr;
      if (KyrSubdIntersectionEdge* ie = each->CastToIntersectionEdge()) {
        if (!ContainerLists(ie, shell1, face)) continue;
        repaired = ie;
        ForEachShellOfContainer(ie, face, [&](KyrVqShell* shell) {
          if (shell != shell1 && (mode == 1 || shell != shell2)) crossed = true;
          return crossed;
        });
      } else if (each->CastToConfusedEdge()) {
        if (!ContainerLists(each, shell1, face)) continue;
        if (!confused[0]) {
          confused[0] = each;
          confusedFace[0] = face;
        } else if (!confused[1]) {
          confused[1] = each;
          confusedFace[1] = face;
        } else {
          ambiguous = true;
        }
      }
    }
    if (!KyrSubdOccurence::IsLive(repaired) || !KyrSubdOccurence::IsLive(confused[0]) ||
        flag != 1 || !crossed)
      return;

    // 2. The partners on the second shell: edge curves (mode 1) or confused edges (mode 0).
    KyrSubdEdge* partner[2] = {nullptr, nullptr};
    KyrSubdFace* partnerFace[2] = {nullptr, nullptr};
    for (int i = 0; i < occurrences.GetCount() && !ambiguous; ++i) {
      KyrSubdEdge* each = occurrences[i];
      if (!KyrSubdOccurence::IsLive(each)) continue;
      const bool candidate = mode == 1   ? each->CastToEdgeCurve() != nullptr
                             : mode == 0 ? each->CastToConfusedEdge() != nullptr
                                         : false;
      KyrSubdFace* face = nullptr;
      if (!candidate || !ContainerLists(each, shell2, face)) continue;
      if (!partner[0]) {
        partner[0] = each;
        partnerFace[0] = face;
      } else if (!partner[1]) {
        partner[1] = each;
        partnerFace[1] = face;
      } else {
        ambiguous = true;
      }
    }

    // 3. Positions: unknown when the case is ambiguous, else recomputed for every pair.
    if (ambiguous) {
      repaired->SetPositions(4, 4, 4, 4);
      return;
    }
    for (int c = 0; c < 2; ++c) {
      if (!confused[c]) continue;
      for (int p = 0; p < 2; ++p) {
        if (!partner[p]) continue;
        repaired->CheckReportSelection(confusedFace[c], partner[p], partnerFace[p], -1, -1);
      }
    }
  });
}
