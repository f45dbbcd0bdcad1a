#pragma once

// Helpers shared by the lower-dimension booleans and their steps
// (KyrTopologicalOperator_Compatible.cpp, KyrTopologicalOperator_CompatibleSteps.cpp).

class KyrVqTopology;
class KyrSubdOccurence;

/// Whether the debug switch "DUMPBOOL" is on: 1 or 0. The switch is read once per process, on
/// first need and only when the platform's debugging is available; every later call answers the
/// cached value.
int KyrBooleanDumpRequested();

/// Forgets the cached value of "DUMPBOOL", so that the next KyrBooleanDumpRequested reads the
/// switch again (for tests that set it).
void KyrBooleanDumpRequestedReset();

/// The engine occurrence that stands for the model cell `cell`: the engine face of a face, the
/// engine volume of a volume, the first engine edge of an edge and the first engine vertex of a
/// vertex (null when there is none, or for a null cell). `topology` receives the cell itself,
/// or, when that first engine edge is an edge curve (for a vertex: when the edge that the engine
/// vertex bounds is one), the edge domain that the edge curve lies in. A domain raises the
/// engine internal error 0x2000d.
KyrSubdOccurence* KyrBooleanGetOccurenceOfCell(KyrVqTopology* cell, KyrVqTopology*& topology);
