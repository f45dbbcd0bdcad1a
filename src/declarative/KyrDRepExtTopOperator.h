#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathStream;
class KyrOrxOutput;
class KyrPlane;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopOperator;

/// The extension of the operators that work on the declarative representation: whether the
/// operator may read the live bodies of its inputs, and the planes of symmetry it is given.
/// Operators of a configuration below the live-body protection level keep unrestricted access.
///
/// Input record: Short "iVersion" 1, Boolean the access right, Boolean whether a plane follows,
/// ULong the first plane's tag (only the first plane is written).
///
/// Errors: a null plane, reading planes without factory, and a plane tag that names no plane
/// raise the invalid-internal-data error.
class KyrDRepExtTopOperator : public KyrExtTopOperator {
 public:
  ~KyrDRepExtTopOperator() override;
  KYR_DECLARE_POOL();

  /// Access to live bodies refused.
  void InitDRepOperator() { liveBodyAllowed_ = false; }
  /// The list holds one plane afterwards: `plane` replaces the first one.
  void AppendPlaneOfSymmetry(KyrPlane* plane);
  /// The planes become a copy of `planes` (several may be held this way).
  void SetListOfPlaneOfSymmetry(const KyrListPtrKyrPlane& planes) { planes_ = planes; }
  const KyrListPtrKyrPlane& GetPlanesOfSymmetry() const { return planes_; }
  void SetLiveBodyAllowed(bool allowed) { liveBodyAllowed_ = allowed; }
  bool GetLiveBodyAllowed() const { return liveBodyAllowed_; }
  /// The live body of `body` when access is allowed, else null.
  KyrLiveBody* GetLiveBodyOrx(KyrBody* body) const;
  /// The base's, then access allowed below the level Tessform_LiveBodyProtection.
  void SetTopData(const KyrTopData& data) override;
  /// Declares every plane as an input object of kind 32.
  void RequireDefinitionOfDRepInputData();
  void WriteDRepInputData(KyrMathStream& stream) const;
  static void ReadDRepInputData(KyrDRepExtTopOperator* extension, KyrMathStream& stream,
                                KyrGeoFactory* factory);
  /// "KyrDRepExtTopOperator. Access to LiveBody allowed=" 1 or 0, the planes' tags, then the
  /// base's dump.
  void Dump(KyrOrxOutput& out) override;
  KyrDRepExtTopOperator* CastToKyrDRepExtTopOperator() override { return this; }

  /// The representation extension of `op` (required from it when missing), or null.
  static KyrDRepExtTopOperator* RetrieveDRepTopExtensible(KyrTopOperator* op);
  /// `to` receives the representation behaviour of `from`'s representation extension.
  static void TransferDRepBehaviour(KyrTopOperator* from, KyrTopOperator* to);
  /// `to`'s access right becomes `from`'s, when both have representation extensions.
  static void TransferLiveBodyAccessRights(KyrTopOperator* from, KyrTopOperator* to);

  /// An extension made before its operator (the arguments are not used).
  KyrDRepExtTopOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);

 private:
  bool liveBodyAllowed_ = false;
  KyrListPtrKyrPlane planes_;
};
