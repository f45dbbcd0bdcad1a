#pragma once

// The test double of the general extrusion primitives' chain, shared by the tests of the chain
// and of the groups it makes.

#include "KyrGeneralExtrusionPrimitive.h"

class KyrLiveBody;
class KyrOrxExtrPrimFaceListAssociation;
class KyrSoftwareConfiguration;

namespace kyr_features_test {

using Extremity = KyrGeneralExtrusionPrimitive::ExtremityType;
constexpr Extremity kSupport = KyrGeneralExtrusionPrimitive::kSupportExtremity;
constexpr Extremity kExit = KyrGeneralExtrusionPrimitive::kExitExtremity;

/// A general primitive of the kind `Kind` that gives the tests the chain's own way of growing.
template <class Kind>
class Chain : public Kind {
 public:
  Chain(KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
        KyrOrxExtrPrimFaceListAssociation& association)
      : Kind(configuration, liveBody, association) {}
  /// A chain without configuration nor live body.
  explicit Chain(KyrOrxExtrPrimFaceListAssociation& association)
      : Kind(nullptr, nullptr, association) {}
  using Kind::AppendToChain;
  using Kind::InsertAtTopOfChain;
  using Kind::BuildChainLists;
};

}  // namespace kyr_features_test
