#pragma once

#include "KyrGUID.h"
#include "KyrJointManifold.h"
#include "KyrListPtrOf.h"

class KyrGMSpecInfra;
class KyrLiveBody;
class KyrMetaClass;
class KyrSoftwareConfiguration;

/// The interface identifier of KyrJointFillet, declared and exported by this library:
/// {852E4561-AD32-42A1-8C59-0457C9DC1B01}.
extern const KyrIID IID_KyrJointFillet;

/// The manifold interface KyrJointFillet: the faces where fillet bones meet, with bone contexts
/// (positive sides; one value per group of bones) and support contexts (sides 0 or less). The
/// joint operations, then the choice of the bones that change with one bone, and the contexts.
/// The library makes it known to the object model under its identifier when it is loaded.
///
/// The eight bone lists of ClassifyBones, in order: same convexity, other convexity, same side,
/// other side, same radius, other radius, same parameters, other parameters.
class KyrJointFillet : public KyrJointManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  /// Sorts the other bones of the joint relative to `bone` into the eight lists and writes the
  /// joint type (0 to 5); S_OK for a type above 0, S_FALSE for 0, E_FAIL when the joint has no
  /// bone context, the live body no body, or `bone` none of the bone contexts.
  virtual long ClassifyBones(KyrLiveBody* liveBody, KyrBoneFillet* bone, int* jointType,
                             KyrListPtrKyrBoneFillet& sameConvexity,
                             KyrListPtrKyrBoneFillet& otherConvexity,
                             KyrListPtrKyrBoneFillet& sameSide, KyrListPtrKyrBoneFillet& otherSide,
                             KyrListPtrKyrBoneFillet& sameRadius,
                             KyrListPtrKyrBoneFillet& otherRadius,
                             KyrListPtrKyrBoneFillet& sameParameters,
                             KyrListPtrKyrBoneFillet& otherParameters, int specKey,
                             KyrGMSpecInfra* specInfra) = 0;
  virtual long GetBonesToModifyByConvexity(
      KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrBoneFillet& bones,
      KyrListPtrKyrBoneFillet& secondaryBones, bool* singleCommonVertex, int specKey,
      KyrGMSpecInfra* specInfra, KyrSoftwareConfiguration* configuration, bool convexityOnly) = 0;
  /// Runs the rule of `mode`: 1 convexity split, 2 outside `faces`, 3 by sides, 4 by convexity;
  /// any other mode selects nothing.
  virtual long GetBonesToModify(KyrLiveBody* liveBody, KyrBoneFillet* bone, void* unused,
                                KyrJointFillet* joint, KyrListPtrKyrBoneFillet& bones,
                                KyrListPtrKyrBoneFillet& secondaryBones, bool* singleCommonVertex,
                                int specKey, KyrGMSpecInfra* specInfra,
                                KyrSoftwareConfiguration* configuration, KyrListPtrKyrFace faces,
                                bool* compareLowerSides, int mode) = 0;
  virtual long GetBonesToModifyOutsideFaces(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                            void* unused, KyrJointFillet* joint,
                                            KyrListPtrKyrBoneFillet& bones, bool* compareLowerSides,
                                            int specKey, KyrGMSpecInfra* specInfra,
                                            KyrListPtrKyrFace faces,
                                            KyrSoftwareConfiguration* configuration) = 0;
  /// Appends to `bones` (not emptied first).
  virtual long GetBonesToModifyBySides(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                       KyrJointFillet* joint, int boneContextCount,
                                       KyrGMSpecInfra* specInfra, int specKey,
                                       KyrListPtrKyrBoneFillet candidates,
                                       KyrListPtrKyrBoneFillet& bones,
                                       KyrSoftwareConfiguration* configuration,
                                       bool* compareLowerSides) = 0;
  virtual long GetBonesToModifyByRadius(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                        bool& radiusCheck, KyrListPtrKyrBoneFillet& bones,
                                        int specKey, KyrGMSpecInfra* specInfra,
                                        KyrSoftwareConfiguration* configuration) = 0;
  /// 1 when every bone fillet owning a bone context is constant, 0 when one is not, E_FAIL
  /// without bone context.
  virtual int AreAllBonesConstant() = 0;
  /// One new list (the caller's) per side value of the bone contexts, in order of first
  /// appearance, and the side values when `sides` is given; E_FAIL without bone context.
  virtual long GetBoneContextGroups(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups,
                                    KyrRawCollint* sides) = 0;
  /// Appends the contexts of positive side, and their sides when `sides` is given.
  virtual void GetBoneContexts(KyrListPtrKyrCellManifold& contexts, KyrRawCollint* sides) = 0;
  /// Appends the contexts of side 0 or less.
  virtual void GetSupportContexts(KyrListPtrKyrCellManifold& contexts) = 0;
};
