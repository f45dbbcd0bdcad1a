#pragma once

// The intersection traces of the boolean's steps, as wires: the cuttings a step added become a
// named trace body made of copies of their model cells, and the trace bodies of a run are saved
// into a model dump at its end, then removed. Nothing runs without the dumper of the debug switch
// the caller asked for.

#include "KyrListTypes.h"

class KyrSubdArrayOccurenceP;
class KyrVq_NOrx;

/// Builds into `objects` the trace body of the entries of `occurrences` from `start` on, named
/// `name`, made of the clone images of their model cells when `clone` is 1; nothing without
/// `dumper` or `occurrences` (owed with them).
void SubdTracesBuildWireTrace(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects,
                              KyrSubdArrayOccurenceP* occurrences, const char* name, int start,
                              int clone);
/// Saves the trace bodies of `objects` with `dumper` and removes them from the engine's factory;
/// nothing without `dumper` (owed with it).
void SubdTracesStreamWireTraces(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects);
