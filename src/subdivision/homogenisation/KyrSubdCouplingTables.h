#pragma once

class HashTableAssocList;
class KyrSubdEdgeCurveComputation;
class KyrSubdOccurence;

/// The work tables of the coupling of n intersection vertices between two bounding edges.
/// Vertices are numbered 1 to n; row and column 0 stand for no vertex.
///
/// - degrees: n + 1 entries; degrees[0] is -1, degrees[i] the number of live links of vertex i
///   (n - 1 at the start), -1 for a vertex that was eliminated;
/// - links: (n + 1) x (n + 1); links[i][j] is j for a pending link, -1 for none, 0 for a link
///   already settled from the other end; -1 on row 0, column 0 and the diagonal at the start;
/// - data: (n + 1) x (n + 1) coupling records, all null at the start; data[i][j] and data[j][i]
///   each own a copy of the record the coupling criterion made for the pair.
///
/// The rows of `links`, and those of `data`, lie one after the other in one block, reached
/// through an array of row pointers (rows are never exchanged or freed one by one). The caller
/// owns the tables and frees them with KyrSubdDeleteCouplingTables.
void KyrSubdCreateCouplingTables(int n, int*& degrees, int**& links,
                                 KyrSubdEdgeCurveComputation***& data);

/// Frees the tables made for `n` vertices (each record still held in `data` is deleted) and sets
/// the three pointers to null. Null tables are skipped.
void KyrSubdDeleteCouplingTables(int n, int*& degrees, KyrSubdEdgeCurveComputation***& data,
                                 int**& links);

/// Adds the association (curve, occurrence) to `associations` when the occurrence's model edge
/// has an intersection curve (type 0x3410004). Nothing without model edge; a model edge without
/// curve raises the engine internal error 0x2000d.
void KyrSubdRegisterCurveOccurrence(KyrSubdOccurence* occurrence,
                                    HashTableAssocList* associations);
