#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrSoftwareConfiguration;

/// The cells that the vertex `cell` of `body` bounds, gathered into groups appended to `groups`
/// (owned by the caller): one group per shell or wire through the vertex, its cells in their
/// order around the vertex, each with the edges at the vertex and whether the order is stable.
/// While operators are recorded (KyrTopGenericServiceManager::IsRecordModeON) the question runs
/// through the service manager. A missing cell or one that is not a vertex answers 0x80004005;
/// a missing body answers 0 and nothing.
long KyrTopGN_VertexBoundedCells(KyrBody* body, KyrCell* cell,
                                 KyrListPtrKyrOrxBoundedCellGroup& groups,
                                 KyrSoftwareConfiguration* configuration);

/// The direct computation of KyrTopGN_VertexBoundedCells (also the service's run). By default
/// each shell or wire through the vertex is one record whose cells are put in order; a single
/// record answers one group with its stable-order flag; several records, none, or a record
/// that cannot be ordered fall back to one group of all the cells met, with stable order 0.
/// "ActivateVBC_NonManifoldCase" answers one group per record instead; "ActivateVBC_IsoFunction"
/// answers one group of every cell the vertex's edges bound, with stable order 1 (both read
/// once; any value means on). Answers 0, or 0x80004005 when an iterator over bounded cells is
/// missing. Errors raised by damaged edge uses go to the caller.
long KyrTopGN_ComputeVertexBoundedCells(KyrBody* body, KyrCell* vertex,
                                        KyrListPtrKyrOrxBoundedCellGroup& groups,
                                        KyrSoftwareConfiguration* configuration);
