// The edge curve on the scar of an intersection skin: entering and leaving the scar, the
// to-simplify mark spread over the class, and the other uses of its class across the running
// shell.

#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kBrokenLink = 0x2000c;

KyrSubdEdgeSwitch gAllowMultiFaceBoundarySkins("Boolean_AllowMultiFaceBoundarySkins");

// Runs `treat` on every engine edge of the class of `edge` (required, else 0x2000c); a null
// entry raises 0x2000d.
template <class Treat>
void ForEachUseOfClass(KyrSubdEdge* edge, Treat treat) {
  KyrVqEdge* cls = edge->GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError(kBrokenLink);
  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    treat(occurrence);
  }
}

// Every edge curve of `cls` drops its adjacent links, so that they are made again on demand.
void KyrSubdClassRemoveAdjacentLinks(KyrVqEdge* cls) {
  if (!cls) return;
  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    if (curve && curve->GetAdjacentLinks()) KyrSubdEdgeRemoveAdjacentLinks(curve);
  }
}

}  // namespace

void KyrSubdEdgeCurve::AddInScar(KyrSubdIntersectionSkin* skin, KyrSubdBoolean toSimplify) {
  if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
  BecomeTwin(KyrSubdBooleanTrue);
  SetToSimplify(toSimplify);
  skin->GetScar().Add(this);
  PutInScarIS(skin);
}

int KyrSubdEdgeCurve::RemoveFromScar(KyrSubdIntersectionSkin* skin, KyrSubdBoolean& toSimplify) {
  if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
  if (!twinData_) return 0;
  toSimplify = twinData_->IsToSimplify();
  KyrSubdIntersectionSkin* shared = twinData_->GetShared();
  if (IsLive(shared) && shared != skin) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  const int at = scar.Find(this);
  if (at < 0) return 0;
  scar.RemoveByIndex(at);
  TakeOffScarIS(skin);
  twinData_->SetShared(nullptr);
  return 1;
}

// A skin that does not hold the edge curve is tolerated only where a face boundary may belong
// to several skins.
void KyrSubdEdgeCurve::CleanScar(KyrSubdIntersectionSkin* skin) {
  if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
  if (twinData_) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
    const bool allowed = parameters->_SoftwareConfiguration->GetOrxLevel("") >=
                         gAllowMultiFaceBoundarySkins.Threshold();
    const KyrSubdBoolean toSimplify = twinData_->IsToSimplify();
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    const int at = scar.Find(this);
    if (at < 0) {
      if (!allowed) KyrSubdBlockThrowInternalError();
    } else {
      scar.RemoveByIndex(at);
      TakeOffScarIS(skin);
    }
    KyrSubdIntersectionSkin* shared = twinData_->GetShared();
    if (shared != skin && !(shared == nullptr && allowed)) KyrSubdBlockThrowInternalError();
    twinData_->SetShared(nullptr);
    if (toSimplify == KyrSubdBooleanFalse)
      PropagateIsToSimplify(KyrSubdBooleanFalse);
    else if (toSimplify == KyrSubdBooleanTrue && at < 0)
      KyrSubdBlockThrowInternalError();
  }
  KyrSubdClassRemoveAdjacentLinks(GetVqEdge());
}

void KyrSubdEdgeCurve::PropagateIsToSimplify(KyrSubdBoolean value) {
  ForEachUseOfClass(this, [value](KyrSubdEdge* occurrence) {
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    if (!curve) return;
    if (!IsLive(curve)) KyrSubdBlockThrowInternalError();
    if (curve->twinData_) curve->SetToSimplify(value);
  });
}

KyrSubdBoolean KyrSubdEdgeCurve::IsManifold(KyrSubdEdgeCurve*& first, KyrSubdEdgeCurve*& second) {
  KyrVqEdge* cls = GetVqEdge();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!cls || !shell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  int found = 0;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (occurrence == this) continue;
    KyrSubdEdgeCurve* curve = occurrence ? occurrence->CastToEdgeCurve() : nullptr;
    if (!IsLive(curve) || !curve->twinData_ || curve->BelongsToShell(shell) == KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    if (++found == 1) {
      first = curve;
    } else if (found == 2) {
      second = curve;
    } else {
      first = second = nullptr;
      return KyrSubdBooleanFalse;
    }
  }
  return KyrSubdBooleanTrue;
}

void KyrSubdEdgeCurve::CleanBoundaryTwinOutOfScar() {
  if (twinData_) return;
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()})
    if (vertex) vertex->CleanTwin(KyrSubdBooleanFalse);
}

void KyrSubdEdgeCurve::RetrieveFutureAdjacent(KyrSubdEdge* first, KyrSubdEdge* second,
                                              KyrSubdArrayEdgeCurveP* output) {
  if (!output) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) return;
  ForEachUseOfClass(this, [&](KyrSubdEdge* occurrence) {
    if (occurrence == first || occurrence == second) return;
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    occurrence->RetrieveShells(left, right);
    if (left != shell && right != shell) return;
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    if (!curve) KyrSubdBlockThrowInternalError();
    output->Add(curve);
  });
}

// The uses of the class that will face the cutting across the running shell lie on the
// intersection too: they get twin data, not yet placed against the 3D disconnector.
void KyrSubdEdgeCurve::LinkWithCutting(KyrSubdEdge* first, KyrSubdEdge* second) {
  KyrSubdArrayEdgeCurveP future;
  RetrieveFutureAdjacent(first, second, &future);
  for (int i = 0; i < future.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = future[i];
    curve->BecomeTwin(KyrSubdBooleanTrue);
    curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
  }
}

void KyrSubdEdgeCurve::RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                                           KyrSubdArrayOccurenceP& output) {
  if (IsLive(face) && wire) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* own = RetrieveFace();
  if ((face && own == face) || (!face && wire && ReturnWire() == wire)) output.Add(this);
}

// An edge curve that faces another use of its class across one of its shells is recorded
// through that pair already.
KyrSubdBoolean KyrSubdEdgeCurve::MustBeLogged() {
  KyrVqShell* shells[2] = {nullptr, nullptr};
  RetrieveShells(shells[0], shells[1]);
  for (KyrVqShell* shell : shells)
    if (shell && GetAdjacentEdge(shell, KyrSubdBooleanTrue)) return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}

// The walk reaches the other uses of the model edge, so that the faces around an edge are
// found from any one of its edge curves.
void KyrSubdEdgeCurve::_GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                             KyrOrxHashTable& visited, unsigned char) {
  visited.Insert(this);
  KyrSubdBoundingFace* face = RetrieveFace();
  if (face && !visited.Locate(face)) face->_GetAllContainerFaces(mode, faces, visited, 0);
  auto* cell = dynamic_cast<KyrVqEdge*>(GetClass());
  if (!cell) KyrSubdBlockThrowInternalError();
  if (visited.Locate(cell)) return;
  visited.Insert(cell);
  KyrSubdArrayMemEdgeP& occurrences = cell->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!visited.Locate(occurrence)) occurrence->_GetAllContainerFaces(mode, faces, visited, 0);
  }
}

void KyrSubdEdgeCurve::RetrieveAdjacentEdges(KyrSubdArrayEdgeCurveP& output) {
  KyrVqShell* shells[2] = {nullptr, nullptr};
  RetrieveShells(shells[0], shells[1]);
  for (KyrVqShell* shell : shells) {
    if (!shell) continue;
    KyrSubdEdge* adjacent = GetAdjacentEdge(shell, 0);
    KyrSubdEdgeCurve* curve = adjacent ? adjacent->CastToEdgeCurve() : nullptr;
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    if (output.Find(curve) < 0) output.Add(curve);
  }
}

KyrSubdEdgeCurve* KyrSubdEdgeCurve::RetrieveSingleAdjacentEdge() {
  KyrSubdArrayEdgeCurveP adjacent;
  RetrieveAdjacentEdges(adjacent);
  return adjacent.GetCount() == 1 ? adjacent[0] : nullptr;
}

void KyrSubdEdgeCurve::RetrieveIncidentISs(KyrSubdArrayIntersectionSkinP& skins) {
  ForEachUseOfClass(this, [&skins](KyrSubdEdge* occurrence) {
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    KyrSubdIntersectionSkin* skin = curve ? curve->RetrieveShared() : nullptr;
    if (skin && skins.Find(skin) < 0) skins.Add(skin);
  });
}

KyrSubdEdgeCurve* KyrSubdEdgeCurve::BelongsToIncidentISs(KyrSubdArrayIntersectionSkinP* skins) {
  if (!skins) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayIntersectionSkinP mine;
  RetrieveIncidentISs(mine);
  if (mine.GetCount() != skins->GetCount()) return nullptr;
  for (int i = 0; i < mine.GetCount(); ++i)
    if (skins->Find(mine[i]) < 0) return nullptr;
  return this;
}

void KyrSubdEdgeCurve::RetrieveIncident3DBars(KyrSubdArray3DBarP& bars) {
  KyrSubdArrayIntersectionSkinP skins;
  RetrieveIncidentISs(skins);
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubd3DBar* bar = skins[i]->Get3DBar();
    if (bar && bars.Find(bar) < 0) bars.Add(bar);
  }
}

// The partner spreads the state over its own confusion without coming back here: its link to
// this edge curve is cut for the time of its walk and given back whatever happens.
void KyrSubdEdgeCurve::PropagateMultiConfused(KyrSubdBoolean state) {
  SetMultiConfused(state);
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!partner) return;
  KyrSubdEdge* back = partner->GetConfusedEdge();
  partner->SetConfusedEdge(nullptr);
  try {
    partner->PropagateMultiConfused(state);
  } catch (...) {
    partner->SetConfusedEdge(back);
    throw;
  }
  partner->SetConfusedEdge(back);
}
