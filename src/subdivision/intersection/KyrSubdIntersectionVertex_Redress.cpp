// The walk that gathers the faces around an intersection vertex through every occurrence linked
// to it, and the redressing of a crossing pair from the orientations of its carrier edges.

#include "KyrOrxHashTable.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

// The product of two orientations, 2 when either is unknown.
int Product(int a, int b) { return a == 2 || b == 2 ? 2 : a * b; }
}  // namespace

void KyrSubdIntersectionVertex::_GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                                      KyrOrxHashTable& visited,
                                                      unsigned char flag) {
  visited.Insert(this);
  KyrSubdOccurence* linked[4] = {startBounding_, endBounding_, interLink_, container_};
  for (KyrSubdOccurence* occurrence : linked) {
    if (!occurrence || occurrence == static_cast<KyrSubdOccurence*>(KyrSubdSession::GetUnsetCLV()))
      continue;
    if (visited.Locate(occurrence)) continue;
    occurrence->_GetAllContainerFaces(mode, faces, visited, flag);
  }
  if (flag != 0) return;
  if (report_ && !visited.Locate(report_)) report_->_GetAllContainerFaces(mode, faces, visited, 0);
}

void KyrSubdIntersectionVertex::Redress() {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  if (GetTopoStatus() != partner->GetTopoStatus()) KyrSubdBlockThrowInternalError();
  if (GetTopoStatus() != -1) return;
  KyrSubdEdge* mine = GetCarrier();
  KyrSubdEdge* its = partner->GetCarrier();
  int o1 = mine ? mine->RetrieveOriVsMaterial() : 0;
  int o2 = its ? its->RetrieveOriVsMaterial() : 0;
  if (o1 == 0 || o2 == 0) {
    SetPositions(4, 4, 4, 4);
    partner->SetPositions(4, 4, 4, 4);
    SetTopoStatus(1);
    partner->SetTopoStatus(1);
    return;
  }
  KyrSubdParameters* parameters = ParametersInSession();
  KyrSubdFace* common = nullptr;
  bool unknown = false;
  // While wires lying on a shell are intersected, the two carriers lie on the shell's faces: the
  // face they share orients them, and without one their sides are unknown.
  if (parameters && parameters->_WireOnShell == KyrSubdBooleanTrue) {
    if (!mine || !its) KyrSubdBlockThrowInternalError();
    common = mine->RetrieveCommonSupportFace(parameters->_CurrentShell, its);
    if (common) {
      if (mine->HasParametricSupport()) o1 = Product(o1, mine->GetOriVsClass());
      if (its->HasParametricSupport()) o2 = Product(o2, its->GetOriVsClass());
    } else {
      unknown = true;
    }
  }
  const KyrSubdBoolean mineOnVertex = GetIsoDimContainer();
  const KyrSubdBoolean itsOnVertex = partner->GetIsoDimContainer();
  if (mineOnVertex == KyrSubdBooleanFalse && itsOnVertex == KyrSubdBooleanFalse) {
    ComputePositionsFromCrossingPair();
  } else if (mineOnVertex == KyrSubdBooleanTrue || itsOnVertex == KyrSubdBooleanTrue) {
    ComputePositionsFromCrossing(GetEndSide(), partner->GetEndSide());
  } else {
    ApplyCornerOrientations(o1, o2);
    KyrSubdBlockThrowInternalError();
  }
  ApplyCornerOrientations(o1, o2);
  if (unknown) {
    SetPositions(4, 4, 4, 4);
    partner->SetPositions(4, 4, 4, 4);
  }
  ReorderConfusionLimits(o1, o2);
  partner->ReorderConfusionLimits(o2, o1);
  SetTopoStatus(1);
  partner->SetTopoStatus(1);
  if (common && common->RetrieveOriVsMaterial() == -1) {
    ReversePositions(o1);
    partner->ReversePositions(o2);
  }
}
