#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrIOrxObject;
class KyrSoftwareConfiguration;

/// Small queries that the journal tools ask of the objects of a journal and of the
/// configuration. Private to the journal tools.
namespace KyrTopJournalToolsCells {
/// Whether the object still belongs to a factory (its implementation has a container).
bool InFactory(const KyrIOrxObject* object);
/// The persistent tag of the object as an unsigned number; 0xFFFFFFFF (printed "Null") for null.
unsigned TagOf(const KyrIOrxObject* object);
/// Adds `body` to `noCopy` for kind 32 or to `copy` for kind 33 (0); 1 for a null body, 2 for
/// another kind. The input declaration of the journal checkers.
int AddInputBodyByMode(KyrBody* body, int kind, KyrListPtrKyrBody& copy, KyrListPtrKyrBody& noCopy);
/// The object as a cell interface, null when it is null or no cell.
KyrCell* AsCell(KyrIOrxObject* object);
/// The dimension of a cell of this model (0 to 3), -1 for null or a cell implemented elsewhere.
int DimensionOf(KyrCell* cell);
/// Whether `cell` is a vertex or an edge of this model.
bool IsVertexOrEdge(KyrCell* cell);
/// Whether `object` is a face of this model.
bool IsFace(KyrIOrxObject* object);
/// Number of cells that `cell` bounds in `body` (KyrVqCell::GetNbBoundedCells with `mode`); 0
/// for a cell implemented elsewhere.
unsigned NbBoundedCells(KyrCell* cell, KyrBody* body, unsigned char mode);
/// Whether the upward links of a model cell were computed for a body other than `body`, or for
/// none (a cell implemented elsewhere answers false: it is examined).
bool LinksComputedElsewhere(KyrCell* cell, KyrBody* body);
/// Computes the upward links of a body of this model for itself when they are not.
void EnsureOwnUpwardLinks(KyrBody* body);
/// The level that `configuration` gives for an empty name (its general level); 0 for null.
int GeneralLevel(const KyrSoftwareConfiguration* configuration);
/// The thresholds of the journal tools' settings, each read once per process: the forced level
/// when there is one, else the exported constant of that name, else the level of this build.
int FixKeepItemsThreshold();
int NoInsideCellsThreshold();
int CellsToFollowFixForFullJournalThreshold();
}  // namespace KyrTopJournalToolsCells
