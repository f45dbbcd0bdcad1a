// Closing a scar at a dangling end of a face's decomposition graph: the missing intersections
// recorded at the end's vertex for the current shell propose candidates that the scar may be
// continued to.

#include <memory>

#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrVqCell.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrReadOnce.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr const char* kSameBodyName = "IR723002_DontCloseScar_UsingEdgeOfSameBody";

// The bar's end vertex at `connector`: its start there when the bar starts at it, its end when
// it ends there.
KyrSubdVertex* BarEndAt(KyrSubdBar* bar, KyrSubdConnector* connector) {
  const bool atStart = bar->_StartConnector == connector;
  if (!atStart && bar->_EndConnector != connector) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = bar->GetEdge(atStart ? 0 : bar->GetEdgeCount() - 1);
  if (!edge) KyrSubdBlockThrowInternalError(kAbort);
  const int orientation = bar->GetEdgeOrientation(edge);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  const bool first = (orientation == 1) == atStart;
  KyrSubdVertex* vertex = first ? edge->GetStart() : edge->GetEnd();
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex;
}

KyrVqVertex* ModelVertexOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

}  // namespace

int KyrSubdFace::CloseScarAtConnector(KyrSubdConnector* connector, KyrSubdBar* bar,
                                      KyrSubdEdge*& closing, KyrSubdBar*& split,
                                      KyrVqVertex*& reached) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqShell* const currentShell = parameters->_CurrentShell;
  if (!currentShell) return -1;
  if (IsCF() == KyrSubdBooleanTrue && !_Class) return -1;
  if (!connector || !bar || !_Class) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vertex = connector->_Vertex;
  if (!vertex) KyrSubdBlockThrowInternalError();
  closing = nullptr;
  split = nullptr;
  reached = nullptr;

  static KyrReadOnce<int> sameBodyThreshold;
  const int skipThreshold =
      sameBodyThreshold.Get([] { return KyrSubdGraphReadThreshold(kSameBodyName); });
  const bool skipAll = KyrSubdGraphNamedLevel(kSameBodyName) >= skipThreshold;

  KyrSubdArrayMissingToTrackDataP tracks(4);
  KyrSubdArrayMissingToTrackDataP vertexTracks(4);
  std::unique_ptr<KyrSubdCuttingData> end;
  // The candidates of one missing intersection are released before the next one's are taken;
  // the vertex list's records were appended to the first list.
  auto release = [&] {
    for (int i = 0; i < tracks.GetCount(); ++i) delete tracks[i];
    tracks.RemoveAllFrom(0);
    vertexTracks.RemoveAllFrom(0);
    end.reset();
  };
  int answer = -1;
  try {
    KyrSubdArrayIntersectionVertexP missings;
    KyrSubdArrayVqShellP shells;
    vertex->RetrieveMissings(currentShell, &missings, &shells);
    if (missings.GetCount() != shells.GetCount()) KyrSubdBlockThrowInternalError();
    for (int i = 0; answer != 1 && i < missings.GetCount(); ++i) {
      KyrSubdIntersectionVertex* missing = missings[i];
      if (!missing) KyrSubdBlockThrowInternalError(kAbort);
      parameters->_CurrentShell = shells[i];
      KyrSubdEdge* first = nullptr;
      KyrSubdEdge* second = nullptr;
      missing->RetrieveContainer(&first, &second);
      if (!first || !IsLive(first)) KyrSubdBlockThrowInternalError();
      first->SortVerticesContents();
      if (second) second->SortVerticesContents();
      if (skipAll) continue;

      // The candidates along the container and around it, each list nearest first.
      KyrSubdIntersectionVertex::CloseScarFromIntersect(missing, 1, &tracks, &vertexTracks);
      tracks.Sort(&KyrSubdMissingTrack::CompareDistances);
      vertexTracks.Sort(&KyrSubdMissingTrack::CompareDistances);
      for (int j = 0; j < vertexTracks.GetCount(); ++j) tracks.Add(vertexTracks[j]);
      vertexTracks.RemoveAllFrom(0);
      auto position = std::make_unique<KyrSurParam>();
      BarEndAt(bar, connector)->ComputeSurParam(*position);
      end = std::make_unique<KyrSubdCuttingData>(parameters->_CurrentShell, this,
                                                 position.release());

      for (int j = 0; j < tracks.GetCount(); ++j) {
        KyrSubdMissingTrack* track = tracks[j];
        if (!track) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdOccurence* missingEnd = track->otherCell;
        KyrSubdOccurence* candidate = track->GetCell();
        if (!IsLive(missingEnd) || !IsLive(candidate) || track->word == 0)
          KyrSubdBlockThrowInternalError();
        KyrVqVertex* reachable = ModelVertexOf(candidate);
        if (!ModelVertexOf(missingEnd) || !reachable) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionVertex* missingVertex = missingEnd->CastToIntersectionVertex();
        KyrSubdIntersectionVertex* candidateVertex = candidate->CastToIntersectionVertex();
        if (!missingVertex || !candidateVertex) KyrSubdBlockThrowInternalError();
        // 5.1 The candidate's vertex says whether it can close the scar on this face, with
        // the engine vertex to connect to and the bar it splits.
        KyrSubdVertex* target = nullptr;
        KyrSubdBoolean valid = reachable->IsValidForClosingScar(this, target, split);
        KyrVqCell* frozenContainer = nullptr;
        if (valid == KyrSubdBooleanFalse) {
          // 5.2 A candidate lying on a vertex, on no intersection edge yet: its container is
          // projected onto the face, and a single occurrence found there becomes its twin.
          KyrSubdArrayIntersectionEdgeP incident(2);
          reachable->RetrieveIncidentIE(&incident);
          if (incident.GetCount() == 0 &&
              candidateVertex->IsStateCodeZero() == KyrSubdBooleanTrue) {
            KyrSubdOccurence* container = candidateVertex->GetContainer();
            if (!IsLive(container)) KyrSubdBlockThrowInternalError();
            KyrSubdArrayOccurenceP projected(2);
            ProjectXYZ(container, CalculateBoxOnSupport(), KyrSubdBooleanFalse,
                       KyrSubdBooleanFalse, projected);
            if (projected.GetCount() > 1) KyrSubdBlockThrowInternalError();
            if (projected.GetCount() == 1) {
              auto* onFace = dynamic_cast<KyrSubdVertex*>(projected[0]);
              KyrVqVertex* absorbed = ModelVertexOf(onFace);
              if (!onFace || !absorbed) KyrSubdBlockThrowInternalError();
              if (absorbed != reachable)
                reachable->Merge(absorbed, parameters->_SoftwareConfiguration);
              candidateVertex->LinkTwin(onFace);
              KyrVqCell* containerCell = container->GetClass();
              if (!containerCell) KyrSubdBlockThrowInternalError();
              if (containerCell->IsFrozen()) frozenContainer = containerCell;
              target = onFace;
              valid = KyrSubdBooleanTrue;
            }
          }
        } else if (valid != KyrSubdBooleanTrue) {
          KyrSubdBlockThrowInternalError();
        }
        if (valid != KyrSubdBooleanTrue) continue;
        // 5.3 The missing intersection is compared with the candidate when their incident
        // cuttings differ; the comparison closes the scar.
        if (!IsLive(target)) KyrSubdBlockThrowInternalError();
        const KyrSubdBoolean sameCuttings = missingVertex->CompareIncidentCuttings(candidate);
        if (sameCuttings != KyrSubdBooleanFalse) continue;
        auto targetPosition = std::make_unique<KyrSurParam>();
        target->ComputeSurParam(*targetPosition);
        KyrSubdArrayMissingDataP own(1), others(1);
        own.Add(end.get());
        auto targetRecord = std::make_unique<KyrSubdCuttingData>(parameters->_CurrentShell, this,
                                                                 targetPosition.release());
        others.Add(targetRecord.get());
        const bool readAgain = ModelVertexOf(candidate) == reachable;
        int outcome = 1;
        KyrSubdEdge* made = nullptr;
        const KyrSubdBoolean compared = missingVertex->CompareMissing(
            candidateVertex, reinterpret_cast<KyrVqCell*>(track->word), &own, &others,
            KyrSubdBooleanFalse, KyrSubdBooleanTrue, track->distance, made, outcome,
            KyrSubdBooleanFalse);
        if (readAgain) reachable = ModelVertexOf(candidate);
        if (compared != KyrSubdBooleanTrue) continue;
        // 5.4 Closed: a frozen container met on the way is duplicated locally.
        if (frozenContainer) {
          KyrVqVertex* duplicated = frozenContainer->CastToVertex();
          if (!duplicated) KyrSubdBlockThrowInternalError();
          duplicated->LocalDuplication(static_cast<KyrSubdFace*>(nullptr), KyrSubdBooleanFalse,
                                       nullptr);
        }
        // The edge made to close the scar is the closing edge of the connector.
        if (made) {
          KyrSubdIntersectionEdge* inter = made->GetInter();
          if (!IsLive(inter)) KyrSubdBlockThrowInternalError();
          closing = inter;
        }
        reached = reachable;
        if (track->GetCellOwned() == 1) track->SetCell(nullptr);
        if (track->otherCellOwned == 1) track->otherCell = nullptr;
        answer = 1;
        break;
      }
      release();
    }
  } catch (...) {
    parameters->_CurrentShell = currentShell;
    release();
    throw;
  }
  parameters->_CurrentShell = currentShell;
  release();
  return answer;
}
