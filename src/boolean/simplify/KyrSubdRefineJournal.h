#pragma once

// The refinement of a boolean's journal after the simplification of its result: a result cell
// named as the child of several input cells keeps only the parents that do not live on in a
// neighbouring cell, so that the cell can be selected through the journal.

#include "KyrListTypes.h"

class CellHashTableAssocList;
class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrNewHashTable2Entries;
class KyrOrxJournalItem;
class KyrOrxJournalList;

/// Rewrites the items of `journal` (modifications, subdivisions, absorptions) whose child has
/// several parents: the parents that live on beside the child (in a cell adjacent to its image
/// through `simplification`, the simplification's own journal) are dropped from it. The
/// parents left without any child go into `lost`. `edges` (may be null) holds the edges the
/// simplification could touch; `vertices` (may be null) restricts the adjacency of edges.
/// `body` is the result. Missing tables are the engine's internal error.
void RefineJournalForSelectability(KyrOrxJournalList* journal, KyrBody* body,
                                   KyrCellHashTable& lost, KyrOrxJournalList* simplification,
                                   KyrCellHashTable* edges, KyrCellHashTable* vertices);

/// Records in `pairs` every pair (u, w) of pre-simplification origins whose images are adjacent
/// cells after the simplification, at least one of u and w among `several` (the cells of
/// several parents). `forward` and `backward` are the simplification's association lists.
void BuildAdjacencyPairs(const KyrCellHashTable& several, const CellHashTableAssocList& forward,
                         const CellHashTableAssocList& backward, KyrNewHashTable2Entries& pairs,
                         KyrCellHashTable* edges, KyrCellHashTable* vertices);

/// Inserts into `out` the cells adjacent to `cell` on another support: for a face, the faces
/// beyond its bounding edges (only the edges of `edges` when given); for an edge, the edges at
/// its end vertices (only the vertices of `vertices` when given) that are used once. Nothing for
/// another cell or a cell without support.
void CollectAdjacentCells(KyrCell* cell, KyrCellHashTable& out, KyrCellHashTable* edges,
                          KyrCellHashTable* vertices);

/// One pass of the pruning of parents: for each cell of `several`, the parents that live on
/// beside it (`adjacent` pairs) score lower and only the best are kept; the links to drop go
/// into `dropped` (child, parent) and settled cells leave `several`. Answers whether a link was
/// dropped.
bool PruneParents(KyrCellHashTable& several, const CellHashTableAssocList& forward,
                  const CellHashTableAssocList& backward, const KyrNewHashTable2Entries& adjacent,
                  KyrNewHashTable2Entries& dropped);

/// Replaces each item of `items` that holds a dropped (child, parent) pair by one unspecified
/// modification per parent toward its remaining children, written into `journal`, and makes the
/// item inactive; a parent left without child goes into `lost`.
void ApplyDroppedLinks(const KyrNewHashTable2Entries& dropped, KyrOrxJournalList* journal,
                       const KyrListPtrOf<KyrOrxJournalItem>& items, KyrCellHashTable& lost);
