/*
 * Wraps a single KyrDRepNavigator behind the bridge interface. The constructor creates it, the
 * four queries pass their arguments straight to it and return its code unchanged, and the
 * destructor deletes it. Callers get a bridge from KyrCreateDRepNavigatorBridge.
 */
#include "KyrDRepNavigatorBridgeImpl.h"

#include <new>

#include "KyrBaseUnknown.h"
#include "KyrDRepNavigator.h"

KyrDRepNavigatorBridgeImpl::KyrDRepNavigatorBridgeImpl(const KyrTopData& data,
                                                       KyrLiveBody* liveBody)
    : navigator_(new KyrDRepNavigator(data, liveBody)) {}

KyrDRepNavigatorBridgeImpl::~KyrDRepNavigatorBridgeImpl() {
  delete navigator_;
  navigator_ = nullptr;
}

long KyrDRepNavigatorBridgeImpl::GetRepresentative(KyrEdge* edge, KyrEdge*& representative) {
  // Without a navigator the query answers KYR_E_FAIL and leaves `representative` as the caller set
  // it; the other queries treat their outputs the same way.
  return navigator_ ? navigator_->GetRepresentative(edge, representative) : KYR_E_FAIL;
}

long KyrDRepNavigatorBridgeImpl::GetRepresentative(const KyrListPtrKyrCell& cells,
                                                   KyrEdge*& representative) {
  return navigator_ ? navigator_->GetRepresentative(cells, representative) : KYR_E_FAIL;
}

long KyrDRepNavigatorBridgeImpl::GetPacketExtremities(KyrEdge* edge, KyrVertex*& start,
                                                      KyrVertex*& end) {
  return navigator_ ? navigator_->GetPacketExtremities(edge, start, end) : KYR_E_FAIL;
}

long KyrDRepNavigatorBridgeImpl::GetPacket(KyrEdge* edge, KyrListPtrKyrCell& packet) {
  return navigator_ ? navigator_->GetPacket(edge, packet) : KYR_E_FAIL;
}

KyrDRepNavigatorBridge* KyrCreateDRepNavigatorBridge(const KyrTopData& data,
                                                     KyrLiveBody* liveBody) {
  // With nothrow, a failed allocation of the bridge gives null and its constructor does not run.
  return new (std::nothrow) KyrDRepNavigatorBridgeImpl(data, liveBody);
}
