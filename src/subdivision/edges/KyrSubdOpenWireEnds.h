#pragma once

class KyrSubdBoundingEdge;
class KyrVqVertex;
class KyrVqWire;

/// The two free ends of an open wire as the engine holds it: its first and last bounding edges
/// in domain order and the model vertices where the wire starts and ends.
struct KyrSubdOpenWireEnds {
  KyrSubdBoundingEdge* first = nullptr;
  KyrSubdBoundingEdge* last = nullptr;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
};

/// Fills `ends` for `wire` (not null) and answers true; answers false for a closed wire. A compact
/// wire is expanded first. A wire whose extreme edges or their limits are missing or dead, or
/// whose two ends are one model vertex, raises the engine's internal error.
bool KyrSubdRetrieveOpenWireEnds(KyrVqWire* wire, KyrSubdOpenWireEnds& ends);
