// Smooth face propagation: from a face, across the edges of its shell that are smooth between
// their two faces, recursively.

#include <memory>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrTopSharpness.h"

namespace {
/// Whether `edge` is smooth between `first` and `second`: its global sharpness between them,
/// within the angular tolerance of the propagation (0.0087266463 radians), is smooth (2).
bool IsSmoothBetween(KyrVqCell* cell, KyrFace* first, KyrFace* second) {
  auto* edge = dynamic_cast<KyrVqEdge*>(cell);
  if (!edge) {
    KyrOrxnull();
    return false;
  }
  KyrTopSharpness sharpness;
  edge->EvalGlobalSharpness(first, second, sharpness, nullptr, nullptr, nullptr);
  return sharpness.sharpness == KyrTopSharpness::kSmooth;
}

/// Appends to `result` the faces of `shell` reached from `face` across smooth edges that bound
/// exactly two faces of the shell, each once, recursing from each new face.
void FacePropagateStep(KyrFace* face, KyrListPtrKyrFace& result, KyrShell* shell, KyrBody* body) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(face);
  std::unique_ptr<KyrBoundaryIterator> boundary(impl ? impl->CreateBoundaryIterator() : nullptr);
  if (!boundary) {
    KyrOrxnull();
    return;
  }
  short side = 0;
  KyrDomain* domain = nullptr;
  int newDomain = 0;
  while (KyrCell* cell = boundary->Next(&side, &domain, &newDomain)) {
    KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    if (!edge || edge->GetDimension() != 1) continue;
    KyrFace* around[2] = {nullptr, nullptr};
    const int count =
        KyrTopTools::GetBnddFacesOnShell(static_cast<KyrEdge*>(cell), shell, body, around, 2);
    if (count != 2) continue;
    KyrFace* other = around[0] == face ? around[1] : around[0];
    if (!other || other == face || !IsSmoothBetween(edge, face, other)) continue;
    if (result.Locate(other) > 0) continue;
    result.Append(other);
    FacePropagateStep(other, result, shell, body);
  }
}
}  // namespace

KyrListPtrKyrFace KyrVqBody::KyrFacePropagate(KyrListPtrKyrFace* faces) {
  KyrListPtrKyrFace result;
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!faces || IsBeingRemoved() || !body) {
    KyrOrxnull();
    return result;
  }
  for (int i = 1; i <= faces->Size(); ++i) {
    KyrFace* face = (*faces)[i];
    if (!face) continue;
    if (KyrShell* shell = KyrTopTools::GetShell(body, face))
      FacePropagateStep(face, result, shell, body);
  }
  for (int i = 1; i <= faces->Size(); ++i) result.RemoveValue((*faces)[i]);
  if (KyrTopoDebug::IsActive() && !KyrTopoDebug::IsTemporaryInactive()) {
    KyrListPtrKyrCell start;
    KyrListPtrKyrCell reached;
    for (KyrFace* face : *faces) start.Append(face);
    for (KyrFace* face : result) reached.Append(face);
    KyrTopoDebug::_Debug->DebugFacePropagate(body, start, reached);
  }
  return result;
}
