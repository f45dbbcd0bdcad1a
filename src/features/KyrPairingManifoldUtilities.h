#pragma once

class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrFace;
class KyrLiveBody;
class KyrPairingManifoldAttribute;

/// Finding the pairing groups of a live body (the groups of its pairing layer, which record
/// cell manifolds lying opposite each other) and their attributes.
class KyrPairingManifoldUtilities {
 public:
  /// The manifold attribute of `group` as a pairing attribute; null for a null group, a group
  /// without attribute, or an attribute of another kind.
  static KyrPairingManifoldAttribute* GetPairingManifoldAttribute(KyrCellManifoldGroup* group);
  /// The first group of the pairing layer of `liveBody` (newest first) whose cell manifolds
  /// hold `manifold`; null when either is null or no such group holds it.
  static KyrCellManifoldGroup* GetPairingManifoldGroup(KyrLiveBody* liveBody,
                                                       KyrCellManifold* manifold);
  /// The same for the cell manifold of `face` in `liveBody`; null when either is null or the
  /// face has no cell manifold there.
  static KyrCellManifoldGroup* GetPairingManifoldGroup(KyrLiveBody* liveBody, KyrFace* face);
};
