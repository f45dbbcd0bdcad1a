#pragma once

// The support procedures of the healers: the gap removal that keeps the edge curves, the
// simplification of edge curves and the check of objects left touched in a factory.

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

namespace KyrSubdBooleanOperators {

/// The body whose gaps between cells are closed, its edge curves kept: `body` itself when every
/// gap of its edges and vertices is within the resolution of `factory` (nothing to close, nothing
/// reported in `journal`); null for a null body or factory. Closing a wider gap is not written
/// yet. The body is activated (ActivateBody) to measure its gaps.
KyrBody* RemoveGapsKeepingCurves(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrBody* body, KyrOrxJournalList* journal);

/// Simplifies the curves of `edges` (cells of `body`, which must not be frozen), reporting the
/// changes in `journal`: the merged-curve simplification (MergedCurvesSimplify, option 0) under
/// the running session's configuration, or a default one made for the call. Cells that are no
/// edge are skipped; no edge, nothing done. The three options are passed as 0 and not read. A
/// null body is a null report.
void SimplifyEdgeCurves(KyrBody* body, KyrOrxJournalList* journal, const KyrListPtrKyrCell& edges,
                        int option1, int option2, int option3);

/// The check of the objects of `factory` left marked touched after an operation: 0 when none is
/// (or without factory), 2 when some are, after the line "Residual touched on <class> <tag>
/// ! ! ..." for each on `output` (when given); "   CheckResidualTouchedInFactory : OK" or
/// " : KO" goes to the status stream (KyrSubdBooleanOperators_Checks.cpp).
int CheckResidualTouchedInFactory(KyrGeoFactory* factory, KyrOrxOutput* output);
/// Whether every invalid intersection the body checker finds in `result` comes from an invalid
/// intersection of the inputs (through `journal` and a cell tracker): TRUE (1), else 0. The
/// findings go to `output` when given. A null configuration, result or journal is a null
/// report.
unsigned char CheckSelfIntersectionsNotInInputs(KyrSoftwareConfiguration* configuration,
                                                KyrBody* result, KyrOrxJournalList* journal,
                                                const KyrListPtrKyrBody& inputs,
                                                KyrOrxOutput* output);
/// Writes the ancestors `ancestors` of `cell` in `input` on one line of `output`.
void DumpAncestors(KyrOrxOutput& output, KyrCell* cell, const KyrListPtrKyrCell& ancestors,
                   KyrBody* input);

}  // namespace KyrSubdBooleanOperators
