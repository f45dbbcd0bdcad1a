#pragma once

#include "live/KyrDRepNavigatorBridge.h"

class KyrDRepNavigator;
class KyrLiveBody;
class KyrTopData;

/// The bridge of the library: it owns one representation navigator on a live body and forwards
/// the packet queries to it. A bridge whose navigator could not be made answers 0x80004005;
/// the navigator's invalid-internal-data errors pass through.
class KyrDRepNavigatorBridgeImpl : public KyrDRepNavigatorBridge {
 public:
  /// A bridge over a new navigator on `liveBody` with `data`.
  KyrDRepNavigatorBridgeImpl(const KyrTopData& data, KyrLiveBody* liveBody);
  ~KyrDRepNavigatorBridgeImpl() override;

  long GetRepresentative(KyrEdge* edge, KyrEdge*& representative) override;
  long GetRepresentative(const KyrListPtrKyrCell& cells, KyrEdge*& representative) override;
  long GetPacketExtremities(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end) override;
  long GetPacket(KyrEdge* edge, KyrListPtrKyrCell& packet) override;

 private:
  KyrDRepNavigator* navigator_;
};

/// A new bridge on `liveBody` with `data`, owned by the caller; null when it cannot be made.
KyrDRepNavigatorBridge* KyrCreateDRepNavigatorBridge(const KyrTopData& data,
                                                     KyrLiveBody* liveBody);
