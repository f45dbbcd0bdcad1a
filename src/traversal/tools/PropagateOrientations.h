#pragma once

class KyrVqA_Debug;
class KyrVqA_LowerTable;
struct KyrVqA_Cell;

/// Gives orientations to the cells reached from the cell at `start` across the lower cells they
/// share, so that two neighbours use their common lower cell in opposite directions (two faces
/// across an edge, two edges across a vertex). `cells` holds `n` records of cells of
/// `dimension` with their links; `lowers` the records of their lower cells.
///
/// A start cell still undecided (2) takes 1. A lower cell used more than twice is never crossed.
/// Cells whose state is 2 or more are left alone. A neighbour already oriented the other way is
/// a conflict: it adds one to `errors` (once from each side, as each cell is processed), the two
/// links stay unmatched, and the conflict is dumped (DumpOrientationConflict, with `debug`) when
/// the debug switch "KyrTopToolsCreateDomainsError" is set or the display of `debug` is on; a
/// conflict shown on the display throws KyrTopObjInternalError 0x20007.
///
/// `order` (n entries) receives the indices of the reached cells at its start, in the order of
/// propagation. For cells of dimension 1 they form a chain: the cells reached going backwards
/// come first, in chain order, then the start cell and those reached going forwards; when the
/// two parts close up on each other (a closed chain) the forward part comes first. For higher
/// dimensions the order of discovery, forwards part first, is kept.
///
/// Answers the number of cells reached; -1 after a null report when a link's lower record is
/// missing, a ring of links is broken or an argument is unusable. An orientation other than 1 or
/// -1 given to a cell, or an exhausted queue, throws the invalid upward modelling error
/// (0x20009); an allocation failure throws the platform's out-of-memory error.
int PropagateOrientations(int start, short dimension, int n, KyrVqA_Cell* cells,
                          KyrVqA_LowerTable& lowers, KyrVqA_Debug* debug, int* order, int& errors);
