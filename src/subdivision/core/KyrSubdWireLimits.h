#pragma once

#include "KyrSubdTypes.h"

class KyrSubdBoundingVertex;

/// One limit of a wire: the bounding vertices that open and close a run of bounding edges of
/// the wire, with the position of that run. The record owns neither vertex; records are kept in
/// KyrSubdArrayWireLimitsP by the wire steps that build and fill them.
class KyrSubdWireLimits {
 public:
  /// A record without vertices, position UNKNOWN (2).
  KyrSubdWireLimits() = default;
  KyrSubdWireLimits(KyrSubdBoundingVertex* start, KyrSubdBoundingVertex* end,
                    KyrSubdPosition position)
      : start_(start), end_(end), position_(position) {}
  virtual ~KyrSubdWireLimits() = default;
  KyrSubdWireLimits(const KyrSubdWireLimits&) = delete;
  KyrSubdWireLimits& operator=(const KyrSubdWireLimits&) = delete;

  KyrSubdBoundingVertex* GetStart() const { return start_; }
  KyrSubdBoundingVertex* GetEnd() const { return end_; }
  KyrSubdPosition GetPosition() const { return position_; }
  /// Stores `position` and gives it to both vertices as their position against the 2D
  /// disconnector (a vertex without twin data keeps nothing). Both vertices must be set, else
  /// the engine internal error 0x2000d.
  void SetPosition(KyrSubdPosition position);

 private:
  KyrSubdBoundingVertex* start_ = nullptr;
  KyrSubdBoundingVertex* end_ = nullptr;
  KyrSubdPosition position_ = KyrSubdPositionUnknown;
};
