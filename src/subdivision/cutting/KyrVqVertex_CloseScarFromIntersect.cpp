// The closing of a scar at one model vertex after the intersection of two shells: the
// intersection vertices the model vertex carries on each shell choose the side to work on, and
// each missing intersection found around them is compared with the tracks that could continue
// it; the first comparison that closes ends the call.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrError.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqCloseScarFromIntersect.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

[[noreturn]] void Abort(int) { KyrSubdBlockThrowInternalError(0x2000d); }

// Deletes the records of `records` and empties it.
template <class Array>
void DeleteAll(Array& records) {
  for (int i = 0; i < records.GetCount(); ++i) delete records[i];
  records.Reset();
}

KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->ComputeMathPoint(point)) throw *error;
  return point;
}

// The side of a closing: the shell worked on and the intersection vertices it carries.
struct Side {
  KyrVqShell* shell;
  KyrSubdArrayIntersectionVertexP* vertices;
};

}  // namespace

void KyrSubdRemoveIVsOnNonManifoldEdges(KyrSubdArrayIntersectionVertexP& vertices) {
  int i = 0;
  while (i < vertices.GetCount()) {
    KyrSubdIntersectionVertex* vertex = vertices[i];
    KyrSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
    KyrSubdEdgeCurve* curve =
        KyrSubdOccurence::IsLive(container) ? container->CastToEdgeCurve() : nullptr;
    KyrVqEdge* model = curve ? curve->GetVqEdge() : nullptr;
    int curves = 0;
    if (model) {
      KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
      for (int j = 0; j < uses.GetCount(); ++j) {
        if (!uses[j]) KyrSubdBlockThrowInternalError(0x2000d);
        if (uses[j]->CastToEdgeCurve()) ++curves;
      }
    }
    if (curves >= 3)
      vertices.RemoveByIndex(i);
    else
      ++i;
  }
}

KyrSubdBoolean KyrVqVertex::CloseScarFromIntersect(KyrVqShell* first, KyrVqShell* second,
                                                   KyrVqVertex*& end,
                                                   KyrSubdIntersectionEdge*& edge,
                                                   KyrSubdArrayIntersectionVertexP* vertices,
                                                   KyrSubdArrayVqVertexP* models, int& reached) {
  // 1. Set-up.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) Abort(__LINE__);
  const double resolution = GetFactoryResolution();
  const int level =
      configuration->GetOrxLevel("Orx_Versionning_IntersectShell_CloseCar_MissingOnBothShells");
  if (!first || !second || !models) Abort(__LINE__);
  end = nullptr;
  reached = KyrSubdBooleanFalse;
  KyrVqShell* remembered = parameters->_CurrentShell;

  // 2. The intersection vertices on a vertex or an edge of each shell.
  KyrSubdArrayIntersectionVertexP onFirst(4);
  KyrSubdArrayIntersectionVertexP onSecond(4);
  KyrSubdArrayMemVertexP& occurrences = GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv)) continue;
    const int dimension = iv->GetContainerDimension();
    if (dimension != 0 && dimension != 1) continue;
    KyrSubdEdge* carrier = iv->GetCarrier();
    if (!KyrSubdOccurence::IsLive(carrier)) Abort(__LINE__);
    const KyrSubdBoolean onFirstShell = carrier->BelongsToShell(first);
    if (onFirstShell == KyrSubdBooleanTrue)
      onFirst.Add(iv);
    else if (onFirstShell == KyrSubdBooleanFalse &&
             carrier->BelongsToShell(second) == KyrSubdBooleanTrue)
      onSecond.Add(iv);
  }
  // 3. Vertices on non-manifold edges are no closing places.
  if (level >= KyrOrxVersionLevel_InterTopoMulti_CompleteScar) {
    KyrSubdRemoveIVsOnNonManifoldEdges(onFirst);
    KyrSubdRemoveIVsOnNonManifoldEdges(onSecond);
  }
  // 4. The sides.
  std::vector<Side> sides;
  const int c1 = onFirst.GetCount();
  const int c2 = onSecond.GetCount();
  if (c1 > 0 && c2 == 0) {
    sides.push_back({first, &onFirst});
  } else if (c1 == 0 && c2 > 0) {
    sides.push_back({second, &onSecond});
  } else if (c1 > 0 && c2 > 0) {
    if (level >= KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells2) {
      sides.push_back({first, &onFirst});
      sides.push_back({second, &onSecond});
    } else if (level >= KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells) {
      if (c1 < c2)
        sides.push_back({second, &onSecond});
      else if (c1 > c2 || level >= KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge_Propagate)
        sides.push_back({first, &onFirst});
    }
  }

  // 5. The passes.
  const int passes = level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion ? 2 : 1;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (int pass = 0; pass < passes && result != KyrSubdBooleanTrue; ++pass) {
    for (const Side& side : sides) {
      if (!side.shell) KyrSubdBlockThrowInternalError(0x2000d);
      if (!side.vertices) Abort(__LINE__);
      KyrVqShell* shell = side.shell;
      parameters->_CurrentShell = shell;
      KyrVqShell* other = shell == first ? second : shell == second ? first : nullptr;
      if (!other) Abort(__LINE__);
      KyrSubdArrayIntersectionVertexP created(4);
      KyrSubdBoundingVertex* opposite = nullptr;
      if (pass == 1 && side.vertices->GetCount() > 0)
        KYR_NOT_YET_BUILT("KyrVqVertex::CloseScarFromIntersect (the crossing search)");
      KyrSubdArrayVqShellP sideShells(1);
      sideShells.Add(shell);

      // 6. The closing at each intersection vertex of the side, until one closes.
      for (int v = 0; v < side.vertices->GetCount() && result != KyrSubdBooleanTrue; ++v) {
        KyrSubdIntersectionVertex* iv = (*side.vertices)[v];
        if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdEdge* container = nullptr;
        KyrSubdEdge* secondContainer = nullptr;
        iv->RetrieveContainer(&container, &secondContainer);
        if (!KyrSubdOccurence::IsLive(container)) Abort(__LINE__);
        container->SortVerticesContents();
        if (secondContainer) secondContainer->SortVerticesContents();

        KyrSubdArrayMissingToTrackDataP tracks(4);
        KyrSubdArrayMissingToTrackDataP vertexTracks(4);
        KyrSubdArrayMissingDataP own(4);
        struct Cleanup {
          KyrSubdArrayMissingToTrackDataP& a;
          KyrSubdArrayMissingToTrackDataP& b;
          KyrSubdArrayMissingDataP& c;
          ~Cleanup() {
            DeleteAll(c);
            DeleteAll(a);
            DeleteAll(b);
          }
        } cleanup{tracks, vertexTracks, own};

        KyrSubdIntersectionVertex::CloseScarFromIntersect(iv, 1, &tracks, &vertexTracks);
        if (vertices) {
          for (int r = 0; r < vertexTracks.GetCount(); ++r) {
            KyrSubdMissingTrack* record = vertexTracks[r];
            if (!record) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdOccurence* cell = record->GetCell();
            KyrVqCell* model = cell ? cell->GetClass() : nullptr;
            if (KyrVqVertex* candidate = model ? model->CastToVertex() : nullptr)
              candidate->GetIVOccurrences(vertices);
          }
        }
        if (tracks.GetCount() == 0 && vertexTracks.GetCount() == 0) continue;
        tracks.Sort(&KyrSubdMissingTrack::CompareDistances);
        vertexTracks.Sort(&KyrSubdMissingTrack::CompareDistances);
        const int n = tracks.GetCount();
        for (int r = 0; r < vertexTracks.GetCount(); ++r) tracks.Add(vertexTracks[r]);
        vertexTracks.RemoveAllFrom(0);

        if (iv->GetVqVertex() != this) Abort(__LINE__);
        RetrieveCuttingFaces(&sideShells, &own);

        if (level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion) {
          if (opposite) {
            KyrVqVertex* oppositeClass = opposite->GetVqVertex();
            const double gap = oppositeClass ? oppositeClass->ComputeGap() : 0.0;
            const double t = 1.05 * std::max(gap, 2.0 * resolution);
            const KyrMathPoint at = PointOf(opposite);
            for (int r = tracks.GetCount() - 1; r >= 0; --r) {
              KyrSubdOccurence* cell = tracks[r] ? tracks[r]->GetCell() : nullptr;
              KyrSubdVertex* vertex = cell ? dynamic_cast<KyrSubdVertex*>(cell) : nullptr;
              if (!vertex) continue;
              if (PointOf(vertex).SquareDistanceTo(at) < t * t) {
                delete tracks[r];
                tracks.RemoveByIndex(r);
              }
            }
          }
          for (int r = tracks.GetCount() - 1; r >= 0; --r) {
            KyrSubdMissingTrack* record = tracks[r];
            KyrSubdOccurence* a = record ? record->GetCell() : nullptr;
            KyrSubdOccurence* b = record ? record->otherCell : nullptr;
            KyrVqCell* ca = a ? a->GetClass() : nullptr;
            KyrVqCell* cb = b ? b->GetClass() : nullptr;
            if (!ca || !cb) Abort(__LINE__);
            if (ca == cb) {
              delete record;
              tracks.RemoveByIndex(r);
            }
          }
        }

        // 6.7 Each record in turn.
        const int secondFrom = n;
        for (int r = 0; r < tracks.GetCount(); ++r) {
          KyrSubdMissingTrack* record = tracks[r];
          if (!record) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdOccurence* candidate = record->GetCell();
          KyrSubdOccurence* missing = record->otherCell;
          if (!candidate || !missing || !KyrSubdOccurence::IsLive(missing) || record->word == 0)
            Abort(__LINE__);
          KyrVqCell* candidateCell = candidate->GetClass();
          KyrVqVertex* m = candidateCell ? candidateCell->CastToVertex() : nullptr;
          if (!m) Abort(__LINE__);
          const bool fromSecond = r >= secondFrom;
          KyrSubdIntersectionVertex* t = missing->CastToIntersectionVertex();
          KyrSubdIntersectionVertex* f = candidate->CastToIntersectionVertex();
          if (!t || !f) Abort(__LINE__);
          if (t->CompareIncidentCuttings(f) != KyrSubdBooleanFalse) continue;

          // 6.7.1 A track record on a model vertex without cutting: the partner found by
          // projecting F's vertex onto the faces of the other shell that pass here.
          if (record->GetCellOwned() == 1) {
            KyrSubdArrayVqEdgeP cuttings(2);
            m->RetrieveIncidentCuttingEdges(&cuttings);
            if (cuttings.GetCount() == 0 && f->GetContainerDimension() == 0) {
              KyrSubdOccurence* z = f->GetContainer();
              auto* zVertex = z ? dynamic_cast<KyrSubdVertex*>(z) : nullptr;
              for (int c = 0; c < own.GetCount(); ++c) {
                KyrSubdCuttingData* data = own[c];
                if (!data) KyrSubdBlockThrowInternalError(0x2000d);
                KyrSubdFace* face = data->GetFace();
                if (!KyrSubdOccurence::IsLive(face)) Abort(__LINE__);
                KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
                if (!bounding ||
                    (bounding->GetLeftShell() != other && bounding->GetRightShell() != other))
                  continue;
                KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
                KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
                KyrSubdBoundingBoxXYZ* xyz = uv ? uv->ComputeBoxXYZ() : nullptr;
                if (!xyz || !zVertex) Abort(__LINE__);
                if (!xyz->GetBox().IsContaining(PointOf(zVertex), resolution)) continue;
                KyrSubdArrayOccurenceP projected(2);
                face->ProjectXYZ(z, box, KyrSubdBooleanFalse, KyrSubdBooleanFalse, projected);
                if (projected.GetCount() > 1) Abort(__LINE__);
                if (projected.GetCount() == 0) continue;
                auto* found = dynamic_cast<KyrSubdVertex*>(projected[0]);
                if (!found || !KyrSubdOccurence::IsLive(found)) Abort(__LINE__);
                KyrVqCell* qCell = found->GetClass();
                KyrVqVertex* q = qCell ? qCell->CastToVertex() : nullptr;
                if (q) {
                  if (vertices) q->GetIVOccurrences(vertices);
                  if (q != m) m->Merge(q, nullptr);
                }
                f->LinkTwin(found);
                break;
              }
            }
          }
          // 6.7.2-5 The comparison.
          KyrSubdArrayMissingDataP theirs(4);
          m->RetrieveCuttingFaces(&sideShells, &theirs);
          KyrSubdEdge* made = nullptr;
          int valid = 1;
          KyrSubdBoolean compared = KyrSubdBooleanFalse;
          try {
            compared = t->CompareMissing(f, reinterpret_cast<KyrVqCell*>(record->word), &own,
                                         &theirs, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                                         record->distance, made, valid, KyrSubdBooleanFalse);
          } catch (...) {
            DeleteAll(theirs);
            throw;
          }
          if (level >= KyrOrxVersionLevel_CloseScarFromIntersect_UpdateTrackClass) {
            KyrVqCell* again = candidate->GetClass();
            if (KyrVqVertex* now = again ? again->CastToVertex() : nullptr) m = now;
          }
          DeleteAll(theirs);
          if (valid != 1) Abort(__LINE__);

          if (compared == KyrSubdBooleanTrue) {
            // 6.7.6 Closed.
            KyrSubdIntersectionEdge* closing = made ? made->CastToIntersectionEdge() : nullptr;
            if (made && !closing) Abort(__LINE__);
            edge = closing;
            if (!closing) {
              reached = KyrSubdBooleanTrue;
            } else {
              KyrSubdIntersectionEdge* partner = closing->GetInter();
              KyrVqEdge* model = closing->GetVqEdge();
              if (!KyrSubdOccurence::IsLive(partner) || !model) Abort(__LINE__);
              model->VqSetJunctionStatus(0);
              partner->SetIsCouplingMergedCrv(KyrSubdBooleanFalse);
              if (!KyrSubdOccurence::IsLive(closing)) Abort(__LINE__);
            }
            end = m;
            const int at = models->Find(m);
            if (at >= 0) models->RemoveByIndex(at);
            if (record->GetCellOwned() == 1) record->SetCell(nullptr);
            if (record->otherCellOwned == 1) record->otherCell = nullptr;
            result = KyrSubdBooleanTrue;
            break;
          }
          // 6.7.7 Not closed.
          if (!fromSecond) {
            if (models->Find(m) < 0) models->Add(m);
          } else if (n == 0 && t->GetContainerDimension() != 0) {
            break;
          }
        }
      }
      // 7. End of side: no new intersection vertex was made without the crossing search.
      if (result == KyrSubdBooleanTrue) break;
    }
  }
  // 8. Exit.
  parameters->_CurrentShell = remembered;
  return result;
}
