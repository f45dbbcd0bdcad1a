#pragma once

#include "KyrListTypes.h"

class KyrEdge;
class KyrVertex;

/// The bridge through which other libraries ask the navigator of a live body's declarative
/// representation about edge packets (the smooth chains of edges between the same cell
/// manifolds), without seeing the navigator class. The library implements it; each query
/// answers 0 on success or 0x80004005.
class KyrDRepNavigatorBridge {
 public:
  KyrDRepNavigatorBridge() = default;
  KyrDRepNavigatorBridge(const KyrDRepNavigatorBridge&) = delete;
  KyrDRepNavigatorBridge& operator=(const KyrDRepNavigatorBridge&) = delete;
  virtual ~KyrDRepNavigatorBridge() = default;

  /// The edge that stands for the packet of `edge`.
  virtual long GetRepresentative(KyrEdge* edge, KyrEdge*& representative) = 0;
  /// The edge that stands for the packet that `cells` is exactly.
  virtual long GetRepresentative(const KyrListPtrKyrCell& cells, KyrEdge*& representative) = 0;
  /// The two ends of the packet of `edge`.
  virtual long GetPacketExtremities(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end) = 0;
  /// The edges of the packet of `edge`.
  virtual long GetPacket(KyrEdge* edge, KyrListPtrKyrCell& packet) = 0;
};
