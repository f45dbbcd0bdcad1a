#pragma once

#include <cstdint>

#include "KyrOrxPool.h"

class KyrVqTopology;
struct KyrVqA_Link;

/// A lower cell met by the scan of an orientation propagation (an edge of the faces, a vertex of
/// the edges), with the ring of its uses by the cells.
///
/// Made from the TEMP pool ("KyrVqA_Lower", block of 50); kept and deleted by the lower table
/// (KyrVqA_LowerTable).
struct KyrVqA_Lower {
  /// A record of `lower` (null when it is not to be shown by the debugging aids) without use.
  explicit KyrVqA_Lower(KyrVqTopology* lower) : lowerCell(lower) {}
  KYR_DECLARE_POOL();

  /// The lower cell, kept for the debugging aids; null when it is not to be shown.
  KyrVqTopology* lowerCell;
  /// The first link on the lower cell; its links form a ring through nextOnLower.
  KyrVqA_Link* firstLink = nullptr;
  /// Number of links on the lower cell. More than 2 makes a non-manifold junction, which the
  /// propagation never crosses.
  uint32_t useCount = 0;
};
