// Flattening of the loop edges that lie on a squeezed zone of a face: each is laid onto the
// intersection edge it is confused with, together with its adjacent edge across the shell, and
// the faces that carry loose intersection vertices are counted as flattened beforehand.

#include <cmath>

#include "KyrCurve.h"
#include "KyrOrxVersionLevels.h"
#include "KyrCrvParam.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoEdgeDomain = 0x2000c;
constexpr unsigned kOutOfSet = 0x20006;
constexpr int kNeverReached = 32000;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The parameters of the open session of kind TRUE; 0x2000d outside one.
KyrSubdParameters* BooleanSessionParameters() {
  if (KyrSubdSession::IsOutsideAnySubdSession() ||
      KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(kAbort);
  return parameters;
}

// An unlinked intersection vertex counts one more flattening on the face that carries it.
void CountOnItsFace(KyrSubdIntersectionVertex* vertex) {
  if (!vertex || vertex->IsUnlinked() != KyrSubdBooleanTrue) return;
  KyrSubdBoundingFace* face = vertex->RetrieveFace();
  if (face && face->IsFace() == KyrSubdBooleanTrue) static_cast<KyrSubdFace*>(face)->UpdateFlattened(1);
}

// The threshold of the multi-confused hand-over, its per-name override read once.
int MultiConfusedHandOverLevel() {
  static KyrReadOnce<int> levelOnce;
  return levelOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_MultiConfusedCLEInDIsconnection");
    return forced == -2 ? KyrOrxVersionLevel_Boolean_MultiConfusedCLEInDIsconnection : forced;
  });
}

KyrSubdEdge* AdjacentAcross(KyrSubdEdge* edge, KyrVqShell* shell) {
  if (!shell) return nullptr;
  KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
  return IsLive(adjacent) ? adjacent : nullptr;
}

// Whether one of the neighbours of `edge` in its loop, or their adjacent edges across the shell,
// lies on `onI` or on `onE`.
void LookAtNeighbours(KyrSubdBoundingEdge* edge, KyrVqShell* shell, KyrCurve* sI, KyrCurve* sE,
                      bool& onI, bool& onE) {
  KyrSubdEdge* around[4] = {edge->GetPreviousInEdgeDomain(), edge->GetNextInEdgeDomain(),
                            nullptr, nullptr};
  for (int i = 0; i < 2; ++i)
    if (IsLive(around[i])) around[2 + i] = AdjacentAcross(around[i], shell);
  for (KyrSubdEdge* neighbour : around) {
    if (!IsLive(neighbour)) continue;
    if (neighbour->GetSupportCurve() == sI) onI = true;
    if (neighbour->GetSupportCurve() == sE) onE = true;
  }
}

// The periodic test: on a closed surface, E and I may run a period apart in the parameters.
KyrSubdBoolean PeriodicMode(KyrSubdEdge* edge, KyrSubdEdge* inter) {
  KyrPCurve* pE = edge->ReturnPCurve();
  KyrPCurve* pI = inter->ReturnPCurve();
  if (!pE || !pI || pE == pI) return KyrSubdBooleanFalse;
  KyrSurface* surface = pE->GetSurface();
  if (!surface || surface != pI->GetSurface()) return KyrSubdBooleanFalse;
  if (!surface->IsClosedU() && !surface->IsClosedV()) return KyrSubdBooleanFalse;
  // The start vertex of E placed on both p-curves.
  KyrSubdBoundingVertex* start = edge->GetStart();
  if (!IsLive(start)) KyrSubdBlockThrowInternalError(kAbort);
  KyrPointOnEdgeCurve* point = start->GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError(kAbort);
  double uv[2][2];
  KyrPCurve* curves[2] = {pE, pI};
  for (int i = 0; i < 2; ++i) {
    KyrCrvParam param;
    if (!point->GetParam(curves[i], param)) KyrSubdBlockThrowInternalError(kAbort);
    curves[i]->EvalParam(param).GetParams(uv[i][0], uv[i][1]);
  }
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double ua, va, ub, vb;
  limits.GetLow().GetParams(ua, va);
  limits.GetHigh().GetParams(ub, vb);
  const bool apartInU = std::fabs(uv[1][0] - uv[0][0]) > 0.5 * std::fabs(ub - ua);
  const bool apartInV = std::fabs(uv[1][1] - uv[0][1]) > 0.5 * std::fabs(vb - va);
  return apartInU || apartInV ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Lays `edge` onto `inter` with the mode: 1 without taking its support links, -1 with them.
void LayOnto(KyrSubdEdge* edge, KyrSubdIntersectionEdge* inter, KyrSubdBoolean mode) {
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  if (!bounding) KyrSubdBlockThrowInternalError(kAbort);
  bounding->Flatten(inter, mode);
}

// The removal of the loose parts of the confused edge: an intersection edge's own clean-up of
// the limits and linked edge that nothing holds any more.
void CleanLoose(KyrSubdEdge* confused) {
  if (confused->IsIE() == KyrSubdBooleanTrue)
    static_cast<KyrSubdIntersectionEdge*>(confused)->DestroyIsolatedCLEAndIE();
}

void DetachLinks(KyrSubdIntersectionEdge* edge) { edge->UnlinkLinkedEdges(); }

// The vertex of `across` that stands for the model vertex of `twin`, start first; none.
KyrSubdBoundingVertex* MatchOn(KyrSubdEdge* across, KyrSubdBoundingVertex* twin) {
  KyrVqCell* cell = twin->GetClass();
  KyrSubdBoundingVertex* start = across->GetStart();
  if (start && start->GetClass() == cell) return start;
  KyrSubdBoundingVertex* end = across->GetEnd();
  if (end && end->GetClass() == cell) return end;
  return nullptr;
}

// Removes the confused edge `confused` of `edge`; the twins left and right of its two vertices,
// and their matches across the edge's only shell, then drop a twin record that only joined two
// neighbouring edges of one loop. They are gathered before the removal, which may collect some
// of them: a collected one is left alone.
void CleanTwinsAround(KyrSubdEdge* edge, KyrSubdEdge* confused) {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  edge->RetrieveShells(first, second);
  KyrVqShell* shell = (first != nullptr) != (second != nullptr) ? (first ? first : second) : nullptr;
  KyrSubdBoundingVertex* twins[4] = {nullptr, nullptr, nullptr, nullptr};
  KyrSubdBoundingVertex* matches[4] = {nullptr, nullptr, nullptr, nullptr};
  KyrSubdBoundingVertex* ends[2] = {confused->GetStart(), confused->GetEnd()};
  for (int e = 0; e < 2; ++e) {
    KyrSubdBoundingVertex* end = ends[e];
    if (!end || !end->GetTwinData()) continue;
    twins[2 * e] = end->GetTwinLeft();
    twins[2 * e + 1] = end->GetTwinRight();
  }
  for (int i = 0; i < 4; ++i) {
    KyrSubdBoundingVertex* twin = twins[i];
    KyrSubdEdge* own = twin ? twin->GetEdge() : nullptr;
    if (!shell || !own || own->IsEC() != KyrSubdBooleanTrue) continue;
    if (KyrSubdEdge* across = AdjacentAcross(own, shell)) matches[i] = MatchOn(across, twin);
  }
  confused->IsolateAndDelete();
  for (KyrSubdBoundingVertex* vertex : twins)
    if (IsLive(vertex)) vertex->CleanTwinWithinDomain();
  for (KyrSubdBoundingVertex* vertex : matches)
    if (IsLive(vertex)) vertex->CleanTwinWithinDomain();
}

}  // namespace

void KyrVqLoop::DetectFlattenedFaces() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kAbort);
  if (IsFrozen()) return;
  KyrSubdParameters* parameters = BooleanSessionParameters();
  KyrVqShell* shell = parameters->_CurrentShell;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!shell || !configuration) KyrSubdBlockThrowInternalError(kAbort);
  const int level = configuration->GetOrxLevel("Orx_Versionning_Boolean_NarrowPartOfFace");

  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    const KyrSubdBoolean touched = edge->IsTouched();
    if (touched != KyrSubdBooleanTrue && touched != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(kOutOfSet);
    if (touched == KyrSubdBooleanTrue) {
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError(kAbort);
      if (adjacent || level >= kNeverReached) {
        KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
        for (int i = 0; contents && i < contents->GetCount(); ++i) {
          KyrSubdOccurence* content = (*contents)[i];
          if (!content) KyrSubdBlockThrowInternalError(kAbort);
          if (content->IsIV() != KyrSubdBooleanTrue) continue;
          KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
          CountOnItsFace(vertex);
          CountOnItsFace(vertex->GetReport());
        }
      }
    }
    // The counts may have compacted the definition meanwhile.
    ExpandDefinition();
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

void KyrVqLoop::Flatten(const KyrSoftwareConfiguration* configuration, KyrSubdFace* face) {
  KyrSubdParameters* parameters = BooleanSessionParameters();
  KyrVqShell* shell = parameters->_CurrentShell;
  const int operation = static_cast<int>(parameters->_OperationType);
  const int stabilisation =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_StabilizationsForSimplify")
                    : 0;
  const int reportLevel =
      parameters->_SoftwareConfiguration
          ? parameters->_SoftwareConfiguration->GetOrxLevel(
                "Orx_Versionning_ReportVqEdgeStabilization")
          : 0;

  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    if (next == first) next = nullptr;
    KyrSubdEdge* confused = edge->GetConfusedEdge();

    if (!confused) {
      // A confusion-limit edge flattened with another one: both links go.
      if (KyrSubdEdge* partner = edge->GetFlattened()) {
        KyrSubdConfusionLimitEdge* self = edge->CastToCLE();
        KyrSubdConfusionLimitEdge* other = partner->CastToCLE();
        if (!self || !other || other->GetFlattened() != edge || !IsLive(other))
          KyrSubdBlockThrowInternalError(kAbort);
        self->SetFlattened(nullptr);
        other->SetFlattened(nullptr);
      }
      edge = next;
      continue;
    }
    if (edge->IsCLE() == KyrSubdBooleanTrue && confused->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdIntersectionEdge* limit = confused->CastToIntersectionEdge();
      if (limit && limit->HasConfusionLimit() == KyrSubdBooleanTrue) limit->IsolateAndDelete();
      edge = next;
      continue;
    }

    // The intersection edge the confused edge stands for: itself, or the one a confusion
    // limit edge links (its partner in the other operand is not it).
    KyrSubdIntersectionEdge* inter = confused->RetrieveIE();
    KyrSubdEdge* adjacent = AdjacentAcross(edge, shell);
    KyrSubdBoolean mode = KyrSubdBooleanFalse;
    if (stabilisation >= KyrOrxVersionLevel_Boolean_StabilizationsForSimplify &&
        edge->IsEC() == KyrSubdBooleanTrue && IsLive(inter)) {
      KyrCurve* sI = inter->GetSupportCurve();
      KyrCurve* sE = edge->GetSupportCurve();
      bool periodic = true;
      if (operation >= 0 && operation <= 3 && sI && sE && sI != sE) {
        bool onI = false, onE = false;
        LookAtNeighbours(edge, shell, sI, sE, onI, onE);
        if (!(onI && onE) && adjacent)
          if (KyrSubdBoundingEdge* across = adjacent->CastToBoundingEdge())
            LookAtNeighbours(across, shell, sI, sE, onI, onE);
        if (onE || !onI) {
          mode = KyrSubdBooleanTrue;
          periodic = false;
        }
      }
      if (periodic && stabilisation >= KyrOrxVersionLevel_Split_ShellWire_IR207135 &&
          PeriodicMode(edge, inter) == KyrSubdBooleanTrue)
        mode = KyrSubdBooleanTrue;
    }

    LayOnto(edge, inter, mode);
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(kAbort);
    if (adjacent) {
      if (!adjacent->RetrieveEdgeDomain()) KyrSubdBlockThrowInternalError(kNoEdgeDomain);
      LayOnto(adjacent, inter, KyrSubdBooleanTrue);
      if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError(kAbort);
      if (edge->ShallNotBeSimplified(adjacent) == KyrSubdBooleanTrue) {
        edge->SetToSimplify(KyrSubdBooleanFalse);
        adjacent->SetToSimplify(KyrSubdBooleanFalse);
      }
    } else {
      edge->SetToSimplify(KyrSubdBooleanFalse);
    }
    if (confused->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kAbort);
    CleanLoose(confused);

    bool remove = true;
    if (confused == inter && (reportLevel < KyrOrxVersionLevel_Boolean_RI061511 ||
                              reportLevel >= MultiConfusedHandOverLevel())) {
      if (!IsLive(inter)) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdArrayFaceP faces(4);
      inter->CollectConfusedFaces(&faces);
      KyrSubdBoundingFace* own = faces.GetCount() > 0 ? RetrieveFace() : nullptr;
      if (faces.GetCount() > 0 && !IsLive(own)) KyrSubdBlockThrowInternalError(kAbort);
      for (int i = 0; i < faces.GetCount() && remove; ++i) {
        KyrSubdFace* other = faces[i];
        if (!other) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdOccurence* container = other->GetContainer();
        if (other->GetFlattened() == 0 || container == own || container == face) continue;
        if (!IsLive(inter)) KyrSubdBlockThrowInternalError(kAbort);
        if (reportLevel < KyrOrxVersionLevel_Boolean_RI061511) {
          remove = false;
          DetachLinks(inter);
        } else if (adjacent && !adjacent->GetConfusedEdge() && inter->GetConfusedEdge() == edge &&
                   inter->GetMultiConfused() == KyrSubdBooleanTrue) {
          // The intersection edge stays, confused with the adjacent edge instead of this one.
          remove = false;
          DetachLinks(inter);
          inter->SetConfusedEdge(adjacent);
          adjacent->SetConfusedEdge(inter);
          edge->SetConfusedEdge(nullptr);
        }
      }
    }
    if (remove) {
      if (reportLevel >= KyrOrxVersionLevel_VqLoop_Flatten_CleanTwin) {
        CleanTwinsAround(edge, confused);
      } else {
        confused->IsolateAndDelete();
      }
    }
    edge = next;
  }
}
