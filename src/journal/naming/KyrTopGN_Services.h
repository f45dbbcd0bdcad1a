#pragma once

#include "KyrListTypes.h"
#include "KyrRawCollKyrLONG32.h"

class KyrBody;
class KyrCell;
class KyrSoftwareConfiguration;

// Generic-naming questions about the cells of one body. Each answers 0 on success and
// 0x80004005 on failure unless said otherwise; the body's own queries (KyrVqBody's helpers)
// do the work, and decide themselves whether a question runs through the service manager.

/// The cells neighbouring `cells` (with `orientations`, may be null) into `neighbours`, and the
/// run sizes of the answer into `runs`: 0, or 1 when the body flags its answer as unsure.
/// A non-empty `neighbours` on entry answers 0x80004005 and is left as it is. An error of the
/// platform's hierarchy empties both outputs and answers 0x80004005.
long KyrTopGN_CellNeighbours(KyrBody* body, const KyrListPtrKyrCell* cells,
                             const KyrRawCollKyrLONG32* orientations, KyrListPtrKyrCell& neighbours,
                             KyrRawCollKyrLONG32& runs, short mode,
                             KyrSoftwareConfiguration* configuration);
/// `cells` group after group into `grouped`, with the size of each group into `sizes`. The
/// field "NonManifold=" of the switch "Orx_GROUPCELL" (read once) overrides `nonManifold`. On a
/// body of one shell whose factory holds no imprint attribute, the faces answer their
/// neighbours through their own walk with its cache (mode 2) during the grouping; the previous
/// mode is back afterwards, also when the grouping raises.
long KyrTopGN_GroupCells(KyrBody* body, const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                         KyrListPtrKyrCell& grouped, unsigned char nonManifold,
                         KyrSoftwareConfiguration* configuration);
/// The vertices inside the common boundary of the faces `first` and `second` into `vertices`
/// (emptied first): the ends of their common edges that bound nothing but common edges, in
/// the order the common edges give them. A cell that is not a face answers 0x80004005.
long KyrTopGN_InternalVerticesOfCommonBoundary(KyrBody* body, KyrListPtrKyrCell& first,
                                               KyrListPtrKyrCell& second,
                                               KyrListPtrKyrCell& vertices);
/// Whether `cell` is a candidate for reporting in `body` into `answer` (1 or 0): a cell and a
/// body of this library answer under the imprint mode (3), through the service manager while
/// generic services are recorded; any other pair is asked the cell's own query
/// (KyrCell::IsCandidateForReporting) with the body. A null cell is reported and answers 0.
/// Always answers 0.
long KyrTopGN_IsCandidateForReporting(KyrBody* body, KyrCell* cell, unsigned char& answer,
                                      KyrSoftwareConfiguration* configuration);
/// The cells of `body` that a journal of cells must report into `cells`; always answers 0.
long KyrTopGN_GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells,
                                           KyrSoftwareConfiguration* configuration);
/// The edges bordering `faces` into `edges` (see KyrVqBody::SelectEdgesFromFaces_Kernel).
long KyrTopGN_SelectEdgesFromFaces(KyrBody* body, const KyrListPtrKyrFace* faces,
                                   KyrListPtrKyrCell& edges, unsigned char option,
                                   KyrSoftwareConfiguration* configuration);
