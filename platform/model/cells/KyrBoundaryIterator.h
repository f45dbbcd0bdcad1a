#pragma once

class KyrCell;
class KyrDomain;
class KyrPCurve;
class KyrTopology;

/// Iterator over the cells that bound a cell, domain by domain. Made by the cell, owned and
/// deleted by the caller.
class KyrBoundaryIterator {
 public:
  virtual ~KyrBoundaryIterator() = default;
  /// A new iterator in the same state, owned by the caller.
  virtual KyrBoundaryIterator* Clone() const = 0;
  /// The iterated cell (public), null when not set.
  virtual KyrCell* GetCell() const = 0;
  /// Sets the iterated cell and resets. Throws the model error 0x20002 for a cell of a dimension
  /// the iterator does not walk.
  virtual void SetCell(KyrTopology* cell) = 0;
  /// Starts the walk again.
  virtual void Reset() = 0;
  /// Next, with the geometry of an edge of a face's loop: `pcurve` (may be null) receives the
  /// edge's p-curve there (null for a vertex, at the end, or when the iterator gives no
  /// geometry), `pcurveOrientation` its orientation, `start` and `end` the parameters of the
  /// edge's ends on it, each when asked and known (left as they were otherwise). The base gives
  /// no geometry: Next, with a null p-curve.
  virtual KyrCell* NextWithPCurve(short* side, KyrDomain** domain, int* newDomain,
                                  KyrPCurve** pcurve, short* /*pcurveOrientation*/,
                                  double* /*start*/, double* /*end*/) {
    if (pcurve) *pcurve = nullptr;
    return Next(side, domain, newDomain);
  }
  /// The next bounding cell, null at the end. `side` (may be null) receives its orientation in
  /// its domain (1, -1, 0 in a full domain, 2 at the end or without domain), `domain` (may be
  /// null) the public domain that holds it, `newDomain` (may be null) 1 on the first cell of
  /// each domain and 0 otherwise.
  virtual KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) = 0;
};
