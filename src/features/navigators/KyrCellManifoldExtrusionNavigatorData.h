#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrDRepNavigator;
class KyrExtrusionManifoldAttribute;
class KyrLiveBody;
class KyrMathVector;

/// What every extrusion-like navigator (extrusion, hole, notch, pad-pocket, slot) knows of its
/// feature: the live body, the group and the group's extrusion attribute (null when the group's
/// attribute is not of the extrusion family), and the extrusion questions it answers. None of the
/// three is owned.
///
/// Every query answers 0, or 0x80004005 when a field it needs is missing; a list output is
/// emptied before it is filled and left as it was on failure (GetAllCellManifolds empties it
/// first).
class KyrCellManifoldExtrusionNavigatorData {
 public:
  KYR_DECLARE_POOL();

  /// The data of `group` of `liveBody`; a missing live body or group throws the
  /// invalid-internal-data error.
  KyrCellManifoldExtrusionNavigatorData(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The data of `group` of the live body of `navigator` (the same errors).
  KyrCellManifoldExtrusionNavigatorData(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The data of the other data's network group and live body.
  explicit KyrCellManifoldExtrusionNavigatorData(KyrCellManifoldExtrusionNavigatorData& other);
  KyrCellManifoldExtrusionNavigatorData& operator=(const KyrCellManifoldExtrusionNavigatorData&) =
      delete;
  /// Clears the three fields.
  virtual ~KyrCellManifoldExtrusionNavigatorData();

  virtual long GetNetworkGroup(KyrCellManifoldGroup*& group);
  /// The attribute's direction.
  virtual long GetExtrusionDirection(KyrMathVector& direction);
  // The live body's cell manifolds on the attribute's faces of each role, duplicates removed.
  virtual long GetExtrusionFaces(KyrListPtrKyrCellManifold& manifolds);
  virtual long GetExtrusionSupports(KyrListPtrKyrCellManifold& manifolds);
  virtual long GetExtrusionEnds(KyrListPtrKyrCellManifold& manifolds);
  virtual long GetExtrusionExits(KyrListPtrKyrCellManifold& manifolds);
  /// The attribute's transition manifolds, duplicates removed.
  virtual long GetTransitionFaces(KyrListPtrKyrCellManifold& manifolds);
  /// The attribute's support and end decorations as they are.
  virtual long GetExtrusionSupportDeco(KyrListPtrKyrCellManifold& manifolds);
  virtual long GetExtrusionEndDeco(KyrListPtrKyrCellManifold& manifolds);
  /// The group's cell manifolds with those of its sub-groups.
  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds);
  /// Whether GetAllCellManifolds succeeds and holds `manifold`.
  virtual bool BelongsToExtrusion(KyrCellManifold* manifold);
  virtual KyrLiveBody* GetLiveBody();

  KyrExtrusionManifoldAttribute* GetExtrusionManifoldAttribute() const { return attribute_; }

 private:
  long ManifoldsOfFaces(const KyrListPtrKyrFace& faces, KyrListPtrKyrCellManifold& manifolds);

  KyrLiveBody* liveBody_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrExtrusionManifoldAttribute* attribute_ = nullptr;
};

/// New data of `group` of `liveBody` (see the constructor); the caller deletes it.
KyrCellManifoldExtrusionNavigatorData* KyrCreateCellManifoldExtrusionNavigatorData(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
