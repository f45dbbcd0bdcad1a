// Whether an intersection element found between two occurrences that share model cells is only
// the expected touch along those cells. The element and its counterpart on the other occurrence
// form a pair; each member is compared with the occurrences of the common cells, then the
// members' verdicts are combined (any member when tangent configurations are accepted, all of
// them otherwise), and a last geometric validation may still accept the element.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {
// The counterpart of an intersection element on the other occurrence: the twin of a vertex,
// the paired intersection edge of an edge, none otherwise.
KyrSubdOccurence* Counterpart(KyrSubdOccurence* element) {
  // The vertex test comes first, and an element that answers neither question falls through to the
  // null at the end. The caller must then work with a pair of one member.
  if (element->IsIV() == KyrSubdBooleanTrue) return static_cast<KyrSubdVertex*>(element)->GetTwin();
  if (element->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* edge = element->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    return edge->GetInter();
  }
  return nullptr;
}

// Stops at the first occurrence that passes. An empty array answers false, so a cell without
// occurrences never matches.
template <class Array, class Test>
bool AnyOf(Array& occurrences, Test test) {
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (test(occurrences[i])) return true;
  return false;
}

// Whether one of the occurrences of `cell` is `container` or lies in it.
bool OccurrenceOfCellHolds(KyrVqCell* cell, KyrSubdOccurence* container) {
  // An occurrence matches as the container itself or through its direct container; the climb is
  // one step and goes no further. A null entry in the list of a vertex or an edge is an internal
  // error.
  auto matches = [container](KyrSubdOccurence* occurrence) {
    if (!occurrence) KyrSubdBlockThrowInternalError();
    return occurrence == container || occurrence->GetContainer() == container;
  };
  switch (cell->GetDimension()) {
    case 0: {
      KyrVqVertex* vertex = cell->CastToVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      return AnyOf(vertex->GetSubdVertices(), matches);
    }
    case 1: {
      KyrVqEdge* edge = cell->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError();
      return AnyOf(edge->GetOccurences(), matches);
    }
    case 2: {
      KyrVqFace* face = cell->CastToFace();
      // A face has one occurrence rather than a list, and here its absence is a plain "no", not an
      // error as in the two cases above. The volume case follows the same rule.
      return face && face->GetSubdFace() && matches(face->GetSubdFace());
    }
    case 3: {
      KyrVqVolume* volume = cell->CastToVolume();
      return volume && volume->GetSubdVolume() && matches(volume->GetSubdVolume());
    }
    default:
      return false;
  }
}

// Whether the common cell `cell` lies on `container` (holds an intersection occurrence whose
// container is of that class). Only vertices and edges can.
bool CellLiesOn(KyrVqCell* cell, KyrVqCell* container) {
  // Each cast doubles as the test of the kind of cell: a null answer passes on to the next kind,
  // and a cell that is neither vertex nor edge ends in false.
  if (KyrVqVertex* vertex = cell->CastToVertex())
    return vertex->HasContainer(container) == KyrSubdBooleanTrue;
  if (KyrVqEdge* edge = cell->CastToEdge())
    return edge->HasContainer(container) == KyrSubdBooleanTrue;
  return false;
}
}  // namespace

// Each member of the pair gets a verdict by one of two routes, chosen by what its
// GetIsoDimContainer answers: through occurrences of the common cells, or through the class of its
// container. The combined result is refused or accepted at the end, where one more validation can
// only turn a refusal into an acceptance.
KyrSubdBoolean KyrSubdOccurence::IntersectionIsValid(KyrSubdCheckParameters* parameters,
                                                     KyrSubdOccurence* first,
                                                     KyrSubdOccurence* second,
                                                     KyrSubdArrayVqCellP* commonCells) {
  if (!parameters || !IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  if (!session) KyrSubdBlockThrowInternalError();
  const int level = session->_SoftwareConfiguration
                        ? session->_SoftwareConfiguration->GetOrxLevel(
                              "Orx_Versionning_GeometricValidationAutocheck")
                        : 0;
  const bool acceptVertexInFace = parameters->GetAcceptVerticesInFace() == KyrSubdBooleanTrue;
  const bool acceptTangent = parameters->GetAcceptTangentConfigurations() == KyrSubdBooleanTrue;
  const int cellCount = commonCells ? commonCells->GetCount() : 0;

  // If only the counterpart answers true to GetIsoDimContainer, it is moved to the front. The
  // order matters twice: the loop may stop after the first member, and the final validation is run
  // on members[0].
  KyrSubdOccurence* members[2] = {this, Counterpart(this)};
  if (GetIsoDimContainer() == KyrSubdBooleanFalse && members[1] &&
      members[1]->GetIsoDimContainer() == KyrSubdBooleanTrue) {
    members[0] = members[1];
    members[1] = this;
  }
  const bool anyRule = acceptTangent;
  // Verdicts start as refusals, so a member without a container, an empty list of common cells or
  // a negative dimension leaves the member refused.
  KyrSubdBoolean verdicts[2] = {KyrSubdBooleanFalse, KyrSubdBooleanFalse};
  const int lowest = first->GetDimension() < second->GetDimension() ? first->GetDimension()
                                                                    : second->GetDimension();

  int existing = 0;
  for (int m = 0; m < 2 && members[m]; ++m) {
    KyrSubdOccurence* member = members[m];
    ++existing;
    const KyrSubdBoolean onIso = member->GetIsoDimContainer();
    if (onIso == KyrSubdBooleanFalse) {
      const int dimension = member->GetDimension();
      if (dimension >= 0) {
        // With two faces (lowest 2), a vertex member has delta 2 and is compared with common cells
        // of any dimension, so a common edge that carries it counts. An edge member has delta 1
        // and is compared with common edges only.
        const int delta = lowest - dimension;
        // Here the vertex is accepted without looking at the common cells, so it passes even when
        // there are none.
        if (acceptVertexInFace && dimension == 0 && member->GetContainerDimension() == 2) {
          verdicts[m] = KyrSubdBooleanTrue;
        } else {
          KyrSubdOccurence* container = member->RetrieveContainer();
          for (int c = 0; container && c < cellCount && verdicts[m] != KyrSubdBooleanTrue; ++c) {
            KyrVqCell* cell = (*commonCells)[c];
            if (!cell) KyrSubdBlockThrowInternalError();
            if (delta < 2 && cell->GetDimension() != dimension) continue;
            if (OccurrenceOfCellHolds(cell, container)) verdicts[m] = KyrSubdBooleanTrue;
          }
        }
      }
    } else if (onIso == KyrSubdBooleanTrue) {
      KyrSubdOccurence* container = member->RetrieveContainer();
      KyrVqCell* containerCell = container ? container->GetClass() : nullptr;
      if (containerCell) {
        for (int c = 0; c < cellCount && verdicts[m] != KyrSubdBooleanTrue; ++c) {
          KyrVqCell* cell = (*commonCells)[c];
          if (!cell) KyrSubdBlockThrowInternalError();
          // On this route classes are compared, not occurrences: the common cell is the class of
          // the container itself or lies on it.
          if (cell == containerCell || CellLiesOn(cell, containerCell))
            verdicts[m] = KyrSubdBooleanTrue;
        }
        if (verdicts[m] == KyrSubdBooleanFalse &&
            (level >= KyrOrxVersionLevel_BooleanHealer_AcceptTangencyInsideGap || acceptTangent)) {
          // An answer of 1 is enough by itself, while 2 counts only when tangent configurations
          // are accepted. This is tried only after the common cells have failed to accept the
          // member.
          const int connecting = KyrSubdIsValidatedByConnectingCells(member, commonCells);
          if (connecting == 1 || (connecting == 2 && acceptTangent))
            verdicts[m] = KyrSubdBooleanTrue;
        }
      }
    }
    // Stops as soon as the rule is settled: one acceptance decides "any", one refusal decides
    // "all". A member not reached is not counted in existing, so its initial refusal cannot affect
    // the totals below.
    if (anyRule && verdicts[m] == KyrSubdBooleanTrue) break;
    if (!anyRule && verdicts[m] == KyrSubdBooleanFalse) break;
  }

  int trueCount = 0;
  int falseCount = 0;
  for (int m = 0; m < existing; ++m) {
    if (verdicts[m] == KyrSubdBooleanTrue)
      ++trueCount;
    else if (verdicts[m] == KyrSubdBooleanFalse)
      ++falseCount;
    else
      KyrSubdBlockThrowInternalError();
  }
  KyrSubdBoolean result;
  if (anyRule)
    result = trueCount > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  else
    result = falseCount > 0 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;

  // Reached only under the "any" rule with no member accepted. The validation runs on members[0]
  // alone, so the swap above chooses which of the two is examined.
  if (acceptTangent && result == KyrSubdBooleanFalse &&
      level >= KyrOrxVersionLevel_GeometricValidationAutocheck &&
      verdicts[0] == KyrSubdBooleanFalse)
    result = members[0]->GeometricValidationForAutocheck(commonCells);
  return result;
}
