// Coupling edges between two intersection vertices joined by a stretch of curve they share.

#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

namespace {

// The level every step of the coupling edges asks.
int PointJournalLevel(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_IntersectWW_PointJournal")
                       : 0;
}

// The model face of the face that `edge` bounds (both must exist).
KyrVqCell* ModelFaceOf(KyrSubdEdge* edge) {
  KyrSubdBoundingFace* face = edge ? edge->RetrieveFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = face->RetrieveClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

}  // namespace

int KyrSubdIntersectionVertex::IntersectWireWire(KyrSubdIntersectionVertex* a,
                                                 KyrSubdIntersectionVertex* b,
                                                 KyrSubdEdgeCurveComputation* record,
                                                 KyrSubdEdge* f, KyrSubdEdge* g,
                                                 KyrSubdOccurence* source) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !IsLive(source)) KyrSubdBlockThrowInternalError();
  // The source's model edge when it is an intersection edge (journalled as the output).
  const bool sourceIsIE = source->IsIE() == KyrSubdBooleanTrue;
  KyrVqCell* sourceCell = sourceIsIE ? source->GetClass() : nullptr;
  const int level = PointJournalLevel(parameters);
  const int kind = static_cast<int>(parameters->_OperationType);
  if (!record) return -1;
  const int answer = kind == KyrSubdOperationSewing ? 1 : -1;

  KyrSubdEdge* eA = record->GetHolderFor(a);
  KyrSubdEdge* eB = record->GetHolderFor(b);
  if (!IsLive(eA)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* rA = nullptr;
  KyrSubdVertex* rB = nullptr;
  if (a == b && level >= 32000) {
    record->GetResults(rA, rB);
  } else {
    rA = record->GetResultFor(a);
    rB = record->GetResultFor(b);
  }
  if (!IsLive(rA) || !IsLive(rB)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* cA = rA->GetContainer();
  KyrSubdOccurence* cB = rB->GetContainer();
  if (!IsLive(cA) || !IsLive(cB)) KyrSubdBlockThrowInternalError();
  KyrVqCell* mA = cA->GetClass();
  KyrVqCell* mB = cB->GetClass();
  if (!mA || !mB) KyrSubdBlockThrowInternalError();

  // The edge that carries both ends, when there is one.
  KyrSubdEdge* carrier = nullptr;
  const bool degenerated = level >= KyrOrxVersionLevel_Projection_DegeneratedProjected;
  if (eA == eB) {
    carrier = eA;
  } else if (kind == KyrSubdOperationPosage || kind == KyrSubdOperationSmartProjection ||
             kind == KyrSubdOperationSewing ||
             (kind == KyrSubdOperationProjection && degenerated)) {
    if (mA == mB) {
      if (degenerated) {
        if (KyrSubdBoundingVertex* vertex = cA->CastToBoundingVertex()) {
          carrier = vertex->GetEdge();
        } else if (cA->IsEC() == KyrSubdBooleanTrue) {
          carrier = cA->CastToEdge();
        }
      }
    } else {
      KyrSubdIntersectionVertex* ivA = rA->CastToIntersectionVertex();
      carrier = ivA ? ivA->FindCommonCarrier(rB) : nullptr;
      if (kind == KyrSubdOperationSewing &&
          (!IsLive(carrier) || (carrier != eA && carrier != eB)))
        KyrSubdBlockThrowInternalError();
    }
  }
  if (carrier) {
    KYR_NOT_YET_BUILT(
        "KyrSubdIntersectionVertex::IntersectWireWire (confused edge on the carrying edge)");
  }

  // No carrying edge: the two ends become one model vertex.
  KyrVqCell* classA = rA->GetClass();
  KyrVqCell* classB = rB->GetClass();
  KyrVqVertex* vertexA = classA ? classA->CastToVertex() : nullptr;
  KyrVqVertex* vertexB = classB ? classB->CastToVertex() : nullptr;
  if (!vertexA || !vertexB) KyrSubdBlockThrowInternalError();
  if (vertexA != vertexB) KyrSubdMergeVertexCells(vertexA, vertexB);
  KyrSubdArrayOccurenceP* pending = parameters->_CurrentOccurences;
  if (!pending) KyrSubdBlockThrowInternalError();
  if (sourceIsIE) pending->Add(source);
  if (kind == KyrSubdOperationPosage || kind == KyrSubdOperationSmartProjection) {
    KyrSubdIntersectionVertex* ivA = rA->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* ivB = rB->CastToIntersectionVertex();
    if (!ivA || !ivB) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* extremity = FindCommonExtremity(ivA, ivB);
    if (!IsLive(extremity) || !extremity->GetClass()) KyrSubdBlockThrowInternalError();
    if (kind == KyrSubdOperationPosage) {
      if (extremity->GetClass() != mA && extremity->GetClass() != mB) LinkOnEdge(rA, extremity);
    } else {
      MoveOntoCommonVertex(a, b, record);
    }
  }

  // The journal: the faces and edges met give the source's model edge.
  if (parameters->_Journal && parameters->_JournalMode == 1 && sourceIsIE) {
    if (!f) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(ModelFaceOf(f)->GetInterface());
    if (!eA->GetClass()) KyrSubdBlockThrowInternalError();
    inputs.Append(eA->GetClass()->GetInterface());
    if (g) inputs.Append(ModelFaceOf(g)->GetInterface());
    if (eB && eB != eA) {
      if (!eB->GetClass()) KyrSubdBlockThrowInternalError();
      inputs.Append(eB->GetClass()->GetInterface());
    }
    if (!sourceCell) KyrSubdBlockThrowInternalError();
    outputs.Append(sourceCell->GetInterface());
    parameters->_Journal->Report(21, inputs, outputs);
  }
  return answer;
}

KyrSubdIntersectionEdge* KyrSubdIntersectionVertex::BuildCouplingEdge(
    KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex* b, KyrSubdEdgeCurveComputation* record,
    KyrSubdEdge* e, KyrSubdEdge*, int) {
  if (!IsLive(b) || !IsLive(e) || !record) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::BuildCouplingEdge");
}
