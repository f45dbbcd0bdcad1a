#pragma once

#include "KyrCrvParam.h"
#include "KyrListTypes.h"

class HashTableAssocList;
class KyrBody;
class KyrCurve;
class KyrGeoFactory;
class KyrOrxDiagnosis;
class KyrPoint;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdVertex;
class KyrVqEdgeDomain;

/// One stretch of a bounding edge's curve that a laid-down piece covers (or, in the gap list,
/// that none covers): its curve, the parameters and points of its two ends and the vertices
/// there.
struct KyrSubdCurvePiece {
  KyrCurve* curve = nullptr;
  KyrCrvParam start;
  KyrCrvParam end;
  KyrPoint* startPoint = nullptr;
  KyrPoint* endPoint = nullptr;
  KyrSubdVertex* startVertex = nullptr;
  KyrSubdVertex* endVertex = nullptr;
};

/// The sort order of two pieces of one curve by their start parameters: -1, 0 or 1; 0 when
/// either is null or both are the same record. Pieces of different curves raise the engine's
/// internal error 0x2000d.
int KyrSubdCompareCurvePieces(const KyrSubdCurvePiece* first, const KyrSubdCurvePiece* second);

/// Whether the laid-down edges in `occurrences` end freely: a model vertex that exactly one of
/// the model edges of the array's edges reaches is a free end, unless it lies on a boundary
/// shell or is the projection of a wire's extremity. Answers 1 when a free end was found, else
/// 0; the cells of the edges with a free end are appended to `cells` when it is given. A null
/// array raises nothing (no free end); a null entry raises the internal error 0x2000d.
int KyrSubdFindFreeWireEnds(KyrSubdArrayOccurenceP* occurrences, KyrListPtrKyrCell* cells);

/// The cusps warning "TopOpInCuspsDetected_WNG_6651" (catalogue "KyrTopologicalOperators") of
/// the laid-down edge domain `domain`, located on a body of the stretches of the domain that no
/// laid-down piece covers; a new diagnosis owned by the caller. `shellBody` and `wireBody` must
/// be present.
KyrOrxDiagnosis* KyrSubdCheckCuspsOnEdgeDomain(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrVqEdgeDomain* domain, KyrBody* shellBody,
                                               KyrBody* wireBody);
