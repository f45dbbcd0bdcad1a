#pragma once

class KyrSubdArrayEdgeGapDataP;
class KyrSubdArrayVertexGapDataP;
class KyrVqShell;

/// Gap statistics of one shell, written to the standard trace output (KyrOrxOutput::GetOut).
///
/// The gaps are sorted into eight classes measured in the engine factory's resolution R
/// ([0, R/100[, [R/100, R/10[, [R/10, R/2[, [R/2, R[, [R, 2R[, [2R, 10R[, [10R, 100R[ and
/// [100R, +oo[; a bound belongs to the class above it, a gap that is not a number to none).
/// The report gives the size of each class, lists the cells of the four upper classes with
/// their persistent tags and a consistency check, and ends with the largest gap (0 when every
/// gap is negative). A null record, or a null edge among the edges of a vertex of the last
/// class, raises the engine internal error 0x2000d; what was written stays written.

/// Edge report of `records` (the records of `shell`, which may be null): an edge whose stored
/// gap is out of date shows "{InvalidStoredGap =...}" when the gap stored on its curve does not
/// fall in the class of the computed gap.
void KyrSubdAnalyseEdgeGaps(KyrSubdArrayEdgeGapDataP& records, KyrVqShell* shell);

/// Vertex report of `records` (the records of `shell`, which may be null): each listed vertex
/// has its snapping data updated, and shows its snapping distance when it exceeds R, or the
/// edges farther than 100R in the last class.
void KyrSubdAnalyseVertexGaps(KyrSubdArrayVertexGapDataP& records, KyrVqShell* shell);
