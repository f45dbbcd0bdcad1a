#pragma once

// The intersection traces of the boolean's steps, as wires: the cuttings a step added become a
// named trace body made of copies of their model cells, and the trace bodies of a run are saved
// into a model dump at its end, then removed. Nothing runs without the dumper of the debug switch
// the caller asked for.

#include "KyrListTypes.h"

class KyrSubdArrayOccurenceP;
class KyrVq_NOrx;

/// Builds into `objects` the trace body of the entries of `occurrences` from `start` on, named
/// `name`: one wire per model edge and one vertex in volume per model vertex of the live
/// entries, each cell once, made of the clone images of the cells when `clone` is 1 and of the
/// cells themselves otherwise. Nothing without `dumper`, `occurrences` or the engine's factory;
/// the body is made and appended even when no entry has such a cell (an empty trace).
void SubdTracesBuildWireTrace(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects,
                              KyrSubdArrayOccurenceP* occurrences, const char* name, int start,
                              int clone);
/// Saves the trace bodies of `objects` with `dumper` into one model dump, removes them from
/// their factory and empties the list; nothing without `dumper`.
void SubdTracesStreamWireTraces(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects);
