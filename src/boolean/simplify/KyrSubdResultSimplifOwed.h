#pragma once

// What the simplification of the built result calls of the skin groups, the face
// equality manager, the fast-run context, the journal refinement, the model edges and
// vertices and the imprint tracking, which other parts of the library provide. Each function
// names the member it stands for and, until that member exists, raises the not-yet-built error
// with its name.

#include "KyrListTypes.h"

class KyrBody;
class KyrBooleanFaceEqualityManager;
class KyrCellHashTable;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrOrxAttrId;
class KyrOrxJournalList;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSubdArrayCurveP;
class KyrSubdContextForFastRunExt;
class KyrSubdSkinGroup;
class KyrVqEdge;
class KyrVqVertex;
class KyrCell;

namespace KyrSubdResultSimplifOwed {

/// KyrBooleanFaceEqualityManager's set of shared cells: whether it holds `cell`.
bool IsSharedCell(KyrBooleanFaceEqualityManager* manager, KyrCell* cell);
/// KyrBooleanFaceEqualityManager's shared edges, appended to `edges` (model edges).
void AppendSharedEdges(KyrBooleanFaceEqualityManager* manager, KyrCellHashTable& edges);
/// KyrSubdContextForFastRunExt::IsGeneratedByOldRun.
bool IsGeneratedByOldRun(KyrSubdContextForFastRunExt* context, KyrVqEdge* edge);
/// Whether `context` reuses the previous run's result: its fast run is possible.
bool IsReusingOldRun(KyrSubdContextForFastRunExt* context);
/// Whether the analysis of the inputs of `context` found `cell` in the previous run's inputs
/// (persistent).
bool IsPersistentInput(KyrSubdContextForFastRunExt* context, KyrCell* cell);
/// KyrBodyInputElementAttribute::GetInputElementAttribute and
/// KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal.
bool IsEdgeBoundingDifferentGroups(KyrBody* body, KyrCell* edge, KyrOrxJournalList* journal);

}  // namespace KyrSubdResultSimplifOwed
