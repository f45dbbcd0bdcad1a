#pragma once

// The intersection traces of the boolean's steps, as wires: the cuttings a step added become a
// named trace body made of copies of their model cells, and the trace bodies of a run are saved
// into a model dump at its end, then removed. Nothing runs without the dumper of the debug switch
// the caller asked for.

#include "KyrListTypes.h"

class KyrSubdArrayOccurenceP;
class KyrVq_NOrx;

/// Builds into `objects` the trace body of the entries of `occurrences` from `start` on
/// (SubdTracesBuildWire); nothing without `dumper`, `occurrences` or `objects`.
void SubdTracesBuildWireTrace(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects,
                              KyrSubdArrayOccurenceP* occurrences, const char* name, int start,
                              int clone);
/// Saves and removes the trace bodies of `objects` (SubdTracesStreamWires); nothing without
/// `dumper` or `objects`.
void SubdTracesStreamWireTraces(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects);
/// Appends to `objects` a body of the engine's factory named `name` holding, per live entry of
/// `occurrences` from `start` on, the domains of a body made of its model cells (an intersection
/// edge's or vertex's cell; for a confused face, the edges its confusion-limit edges stand for),
/// or of their clone images when `clone` is 1 (each cell copied once). A missing factory,
/// array or list, a null entry, a bounding edge of a confused face that is no live
/// confusion-limit edge, or an entry of another kind is the engine's internal error 0x2000d.
void SubdTracesBuildWire(KyrListPtrKyrIOrxObject* objects, KyrSubdArrayOccurenceP* occurrences,
                         const char* name, int start, int clone);
/// Saves the objects of `objects` with `dumper` into one model dump (the switch's file), removes
/// them from their factory and empties the list. A missing dumper or list is the internal error.
void SubdTracesStreamWires(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects);
