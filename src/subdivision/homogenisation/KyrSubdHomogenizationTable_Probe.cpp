// The probe of an edge's cutting vertices against its homogenisation table: the cuttings that
// the table already accounts for leave the array, so that only the vertices that still cut the
// edge are handed on to the coupling.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdParameters* Parameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

int Operation() {
  KyrSubdParameters* parameters = Parameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : KyrSubdOperationUnset;
}

int JoinLevel() {
  KyrSubdParameters* parameters = Parameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Projection_JoinCE");
}

void Collect(KyrSubdIntersectionVertex* vertex) {
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

bool IsPointSolution(KyrSubdIntersectionVertex* vertex) {
  return vertex->IsPointSolution() == KyrSubdBooleanTrue;
}

// Whether `vertex` may be missing in a confusion of the table: any vertex that is no point
// solution, and in the wire projections a point solution whose model vertex is cut by edges.
bool IsMissingCandidate(KyrSubdIntersectionVertex* vertex, bool projecting) {
  if (!IsPointSolution(vertex)) return true;
  if (!projecting) return false;
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP cutting;
  model->RetrieveIncidentCuttingEdges(&cutting);
  return cutting.GetCount() > 0;
}

}  // namespace

void KyrSubdHomogenizationTable::ProbeCuttings(KyrSubdArrayIntersectionVertexP* cuttings) {
  if (!cuttings) return;
  const int kind = Operation();
  const int level = JoinLevel();
  const bool projecting = kind >= KyrSubdOperationPosage && kind <= KyrSubdOperationSmartProjection;
  const bool healing = kind == KyrSubdOperationHealing;

  int i = 0;
  while (i < cuttings->GetCount()) {
    KyrSubdIntersectionVertex* x = (*cuttings)[i];
    if (!KyrSubdOccurence::IsLive(x)) KyrSubdBlockThrowInternalError();

    if (IsMissingCandidate(x, projecting)) {
      if (KyrSubdIntersectionVertex::InsertMissing(x, this, -1, -1, KyrSubdBooleanTrue) !=
          KyrSubdBooleanTrue) {
        ++i;
        continue;
      }
      KyrSubdIntersectionVertex* replaced = nullptr;
      x->InsertInHomogenizationTable(this, replaced);
      if (projecting) {
        KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs(x);
      } else {
        KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(x);
      }
      cuttings->RemoveByIndex(i);
      if (replaced && replaced != x) {
        const int at = cuttings->Find(replaced);
        if (at >= 0) {
          cuttings->RemoveByIndex(at);
          if (at < i) --i;
        }
        Collect(replaced);
      }
      continue;
    }

    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanFalse;
    InsertLimit(x, -1, found, confusion, status);
    const bool stays = (!found && !confusion) || (healing && (!found || confusion));
    if (stays) {
      ++i;
      continue;
    }
    cuttings->RemoveByIndex(i);
    // A vertex collected with X leaves the array too, so that the walk never meets it dead.
    const auto dropFromArray = [&](KyrSubdIntersectionVertex* gone) {
      const int at = cuttings->Find(gone);
      if (at < 0) return;
      cuttings->RemoveByIndex(at);
      if (at < i) --i;
    };
    if (level >= KyrOrxVersionLevel_IntersectWS_EndingJournal) {
      KyrSubdVertex* link = x->GetInterLink();
      KyrSubdIntersectionVertex* partner = link ? link->CastToIntersectionVertex() : nullptr;
      if (partner && partner != x && IsPointSolution(partner)) {
        KyrSubdIntersectionVertex* report = partner->GetReport();
        if (!report || IsPointSolution(report)) {
          // The report is read before the partner leaves its ring.
          dropFromArray(partner);
          Collect(partner);
          if (report && report != partner && report != x && KyrSubdOccurence::IsLive(report)) {
            dropFromArray(report);
            Collect(report);
          }
        }
      }
    }
    Collect(x);
  }
}
