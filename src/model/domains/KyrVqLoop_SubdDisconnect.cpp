// The disconnection of a loop at the cuttings of its edges, in three variants that differ in
// whose disconnection cuts each touched edge (its own, its model edge's with its leaders, or its
// own together with its adjacent edge across the current shell), and the loop's share of the
// propagation against the 3D disconnector.
//
// Each walk takes the next edge before it treats the current one and reads the first edge
// again after it: an edge cut into pieces leaves the chain (its pieces take its place) and is
// collected, so nothing is ever read from it afterwards.

#include <vector>

#include "KyrError.h"
#include "KyrLocation.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {
using KyrVqEdgeDomainSubdWalks::DisconnectBoundaryWithLeaders;
using KyrVqEdgeDomainSubdWalks::DisconnectInteriorWithLeaders;
using KyrVqEdgeDomainSubdWalks::WalkReplacing;

constexpr unsigned kInvalidValue = 0x20006;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// Whether `edge` is touched: its touched state 1 or -1; any other state raises 0x20006.
bool Touched(KyrSubdEdge* edge) {
  const KyrSubdBoolean touched = edge->IsTouched();
  if (touched == KyrSubdBooleanTrue) return true;
  if (touched != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(kInvalidValue);
  return false;
}

/// The level of "CutModelisableAndCuttingEdges" in the session's configuration, 0 without one.
int CuttingLevel(const KyrSubdParameters* parameters) {
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel("CutModelisableAndCuttingEdges") : 0;
}

KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

/// Isolates `occurrence` and hands it to the garbage collector.
void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

/// Drops the linked intersection vertices of `edge` without corner confusion limit that stand
/// for its own end vertices: they would cut it where it already ends.
void DropCuttingsAtEnds(KyrSubdEdge* edge) {
  const KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return;
  // The contents change while vertices leave: the walk reads a copy.
  std::vector<KyrSubdOccurence*> copy(contents->Data(), contents->Data() + contents->GetCount());
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  KyrVqCell* first = start ? start->GetClass() : nullptr;
  KyrVqCell* last = end ? end->GetClass() : nullptr;
  for (KyrSubdOccurence* content : copy) {
    KyrVqCell* vertex = content ? content->GetClass() : nullptr;
    if (!vertex || (vertex != first && vertex != last)) continue;
    KyrSubdIntersectionVertex* inter = content->CastToIntersectionVertex();
    if (!inter) continue;
    KyrSubdConfusionLimitVertex* second = nullptr;
    KyrSubdConfusionLimitVertex* third = nullptr;
    if (inter->GetConfusionLimitPair(second, third) || inter->IsUnlinked() != KyrSubdBooleanFalse)
      continue;
    IsolateAndCollect(inter);
  }
}

/// The edge adjacent to `edge` across `shell`, as a bounding edge (null when none); an adjacent
/// engine edge that is no bounding edge raises 0x2000d.
KyrSubdBoundingEdge* AdjacentAcross(KyrSubdBoundingEdge* edge, KyrVqShell* shell) {
  KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
  if (!adjacent) return nullptr;
  KyrSubdBoundingEdge* bounding = adjacent->CastToBoundingEdge();
  if (!bounding) KyrSubdBlockThrowInternalError();
  return bounding;
}

}  // namespace

void KyrVqLoop::Disconnect() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  const int level = CuttingLevel(RequiredParameters());
  const bool full = GetLocation() == KyrLocationFull;

  WalkReplacing(this, [](KyrSubdBoundingEdge* edge) {
    if (Touched(edge)) edge->DisconnectBoundary(KyrSubdBooleanFalse);
    return true;
  });
  KyrSubdArrayOccurenceP pieces(4);
  WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
    if (Touched(edge)) {
      if (level >= KyrOrxVersionLevel_Boolean_MoveToBoundary) DropCuttingsAtEnds(edge);
      if (edge->DisconnectInterior(pieces) == KyrSubdStatusReplaced) IsolateAndCollect(edge);
      pieces.RemoveAllFrom(0);
    } else {
      if (KyrVqEdge* model = edge->GetVqEdge()) model->SetReportDone(-1);
      edge->DetectDegeneratedEdge();
    }
    return !full;
  });
}

void KyrVqLoop::DisconnectClass() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (!IsLive(GetFirstEdge())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP leaders(4);
  KyrSubdArrayOccurenceP pieces(4);
  // A confusion limit edge has no model edge of its own: its class is its limit's.
  auto modelOf = [](KyrSubdBoundingEdge* edge) {
    KyrVqCell* cell = edge->RetrieveClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    return model;
  };

  WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
    if (!Touched(edge)) return true;
    DisconnectBoundaryWithLeaders(modelOf(edge), edge, leaders);
    return true;
  });
  WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
    if (!Touched(edge)) {
      edge->DetectDegeneratedEdge();
      return true;
    }
    DisconnectInteriorWithLeaders(modelOf(edge), edge, leaders, pieces);
    return true;
  });
}

void KyrVqLoop::AdjacentDisconnect() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (IsFrozen()) return;
  KyrSubdBoundingEdge* current = nullptr;  // the edge being cut, for the clean-up on error
  try {
    if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdParameters* parameters = RequiredParameters();
    KyrVqShell* shell = parameters->_CurrentShell;
    if (!shell) KyrSubdBlockThrowInternalError();
    const int level = CuttingLevel(parameters);
    const bool full = GetLocation() == KyrLocationFull;

    if (level >= KyrOrxVersionLevel_Boolean_DisconnectMoveOn) {
      KyrGeoFactory* factory = GetFactory();
      KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
      static const int degeneratedLevel =
          KyrSubdBooleanThresholdLevel("Posage_DegeneratedCEAfterMoveOn");
      WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
        if (!Touched(edge)) return true;
        KyrSubdBoundingEdge* adjacent = AdjacentAcross(edge, shell);
        if (!adjacent) return true;
        auto differ = [&] {
          return adjacent->GetLowerDimContentsCount() != edge->GetLowerDimContentsCount();
        };
        auto moveBoth = [&] {
          adjacent->MoveOn();
          edge->MoveOn();
        };
        if (differ()) moveBoth();
        if (level >= KyrOrxVersionLevel_Boolean_SuppressNoTrackIV)
          edge->SuppressNoTrackIV(adjacent);
        if (level >= KyrOrxVersionLevel_Boolean_DisconnectMoveOn2 && factory && configuration &&
            differ()) {
          moveBoth();
          const int adjacentMoved = adjacent->GetLowerDimContentsCount();
          const int edgeMoved = edge->GetLowerDimContentsCount();
          if (adjacentMoved != edgeMoved) {
            adjacent->MoveOn_WithGeometricTest(factory, configuration);
            edge->MoveOn_WithGeometricTest(factory, configuration);
            if (level >= degeneratedLevel) {
              if (adjacent->GetLowerDimContentsCount() != adjacentMoved)
                adjacent->DetectAndRemoveDegeneratedCE();
              if (edge->GetLowerDimContentsCount() != edgeMoved)
                edge->DetectAndRemoveDegeneratedCE();
            }
          }
        }
        return true;
      });
    }

    WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
      if (!Touched(edge)) return true;
      if (AdjacentAcross(edge, shell))
        edge->AdjacentDisconnectBoundary();
      else
        edge->DisconnectBoundary(KyrSubdBooleanFalse);
      return true;
    });

    KyrSubdArrayOccurenceP pieces(4);
    WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
      current = edge;
      KyrSubdBoundingEdge* adjacent = AdjacentAcross(edge, shell);
      if (Touched(edge)) {
        if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
        const KyrSubdStatus status =
            adjacent ? edge->AdjacentDisconnectInterior(pieces) : edge->DisconnectInterior(pieces);
        for (int i = 0; i < pieces.GetCount(); ++i)
          if (!IsLive(static_cast<const KyrSubdArrayOccurenceP&>(pieces)[i]))
            KyrSubdBlockThrowInternalError();
        if (status == KyrSubdStatusReplaced) {
          current = nullptr;
          if (!adjacent && level >= KyrOrxVersionLevel_Boolean_EdgeDeleteinJournalToo) {
            // The edge's pieces are journalled; its own deletion is not.
            KyrOrxJournalList* journal = parameters->_Journal;
            parameters->_Journal = nullptr;
            try {
              IsolateAndCollect(edge);
            } catch (...) {
              parameters->_Journal = journal;
              throw;
            }
            parameters->_Journal = journal;
          } else {
            IsolateAndCollect(edge);
          }
        }
        pieces.RemoveAllFrom(0);
      } else {
        if (KyrVqEdge* model = edge->GetVqEdge()) {
          model->SetReportDone(-1);
          if (!model->IsFrozen()) model->UpdateRefToVertices(edge);
        }
        edge->DetectDegeneratedEdge();
        if (adjacent) adjacent->DetectDegeneratedEdge();
      }
      current = nullptr;
      return !full;
    });
  } catch (KyrError&) {
    // An edge that already left the loop while it was being cut is not held by anything.
    if (current && IsLive(current) && !current->RetrieveEdgeDomain()) IsolateAndCollect(current);
    throw;
  }
}

namespace {

/// Records `position` in the face's record (its skin): the current position always; the first
/// remembered one (the skin's position) for a side or a class, the second (its action) for a
/// selection.
void RecordPosition(KyrSubdIntersectionSkin* record, KyrSubdPosition position) {
  record->SetPropagPosiVs3DDisco(position);
  const int value = static_cast<int>(position);
  if (value == -1 || (value >= 1 && value <= 7))
    record->SetPosition(position);
  else if (value >= 8 && value <= 10)
    record->SetAction(position);
}

/// The closing step of an edge in the propagation: an edge curve enters the scar of its skin
/// (KyrSubdEdgeCurve::BuildScar; nothing for an edge curve that bounds no scar); other edges
/// have nothing to close.
void CloseStep(KyrSubdBoundingEdge* edge) {
  if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) curve->BuildScar();
}

}  // namespace

KyrSubdBoolean KyrVqLoop::AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin,
                                                           KyrVqShell* shell, uint8_t flag) {
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!IsLive(skin) || !IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionSkin* record = face->GetShared();
  if (!IsLive(record)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;

  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("Fix IS propagation") : 0;
  static const int twinningLevel = KyrSubdBooleanThresholdLevel("Fix_EdgeTwinning_In_ISCreation");
  static const int discoLevel = KyrSubdBooleanThresholdLevel("Compatible_VolDisco_via_DiscoEngine");
  const bool twinOnTheSpot = level >= twinningLevel && level >= discoLevel;

  KyrSubdPosition current = record->GetPropagPosiVs3DDisco();
  ExpandDefinition();
  KyrVqEdgeDomainSubdWalks::ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    int propagated = KyrSubdBooleanFalse;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition position = model->IsBoundingFullShell() != KyrSubdBooleanFalse
                                         ? KyrSubdPositionUnset
                                         : edge->RetrievePositionVs3DDisconnector();
    switch (position) {
      case KyrSubdPositionOut:
      case KyrSubdPositionIn:
        // A side: it contradicts a side already given to the face, or gives it its side.
        if (current == KyrSubdPositionOut || current == KyrSubdPositionIn) {
          if (position != current) {
            answer = KyrSubdBooleanTrue;
            skin->SetIncompatiblePositions(true);
          }
        } else if (current == KyrSubdPositionUnknown || current == KyrSubdPositionBoundary ||
                   current == KyrSubdPositionUnset) {
          RecordPosition(record, position);
          current = position;
        }
        break;
      case KyrSubdPositionUnknown:
      case KyrSubdPositionUnset:
        if (current == KyrSubdPositionUnset) RecordPosition(record, position);
        propagated = edge->AddAdjacentFacesVs3DDisconnector(skin, shell, flag);
        current = record->GetPropagPosiVs3DDisco();
        break;
      case KyrSubdPositionBoundary:
        KyrSubdBlockThrowInternalError();
      default:
        break;
    }
    // The edges that close the propagation (scars, or edges of more than two faces) become
    // twins of their own on the spot.
    if (twinOnTheSpot && propagated != 1 && propagated != 2 &&
        (model->GetIsScar() == 1 || propagated > 2)) {
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      if (curve && !curve->GetTwinData()) {
        curve->BecomeTwin(KyrSubdBooleanTrue);
        curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
      }
      CloseStep(edge);
      return;
    }
    CloseStep(edge);
    if (propagated == KyrSubdBooleanTrue) skin->SetHasFreeEdges(KyrSubdBooleanTrue);
  });
  return answer;
}
