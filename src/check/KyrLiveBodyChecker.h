#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrBoneFillet;
class KyrCellManifold;
class KyrCellManifoldPatternNavigator;
class KyrLiveBody;
class KyrPGMDRepBehavior;
class KyrSoftwareConfiguration;

using KyrListPtrKyrCellManifold = KyrListPtrOf<KyrCellManifold>;

/// The live-body checker: whether a live body (a body with its declarative representation) is
/// consistent with its body and with itself, by a fixed sequence of numbered rules whose codes
/// of failure it adds up (0: the live body passed, and it then gets its validation mark). It
/// keeps the software configuration and the representation behaviour it is given (not owned).
///
/// Codes: rules 0 and 1 give 1, rule 2 2, rule 3 4, rule 4 8, rule 5 16, rule 6 32, rules 7 to 9
/// 64, the representation options the number of their disagreements; a body that is not an
/// exact topology of this library gives 1 at once. An unforced check runs only while the
/// face-editing layer's DRep-checker level (project 5) is not 0. Each offending object gets a
/// line and each failing rule a banner on the standard trace output.
class KyrLiveBodyChecker {
 public:
  KyrLiveBodyChecker(KyrSoftwareConfiguration* configuration, const KyrPGMDRepBehavior* behavior)
      : configuration_(configuration), behavior_(behavior) {}
  /// Clears both pointers and releases nothing.
  virtual ~KyrLiveBodyChecker();

  /// The full check of `liveBody` (`force` runs it outside debugging); the total code.
  int CheckLiveBody(KyrLiveBody* liveBody, bool force);
  /// The quick check of `liveBody`; the total code.
  int QuickCheckLiveBody(KyrLiveBody* liveBody);

  /// Removes `liveBody` from its body when it is not null; the pointer becomes null.
  static void RemoveLiveBody(KyrLiveBody*& liveBody);
  /// Strips `liveBody` of its manifold groups and its cells of their black-box attributes.
  static void RemoveLiveSHMAttributes(KyrLiveBody* liveBody);

 private:
  int CheckLiveBody_Priv(KyrLiveBody* liveBody, bool quick, bool force);
  int CheckRule0(KyrLiveBody* liveBody);
  int CheckRule1(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule2(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule3(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule4(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule5(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule6(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule7(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected, KyrListPtrKyrCell& flagged,
                 KyrListPtrKyrCellManifold& excused);
  int CheckRule8(KyrLiveBody* liveBody);
  int CheckRule9(KyrLiveBody* liveBody);
  int CheckRule10(KyrLiveBody* liveBody);
  int CheckRule11(KyrLiveBody* liveBody);
  int CheckRule12(const KyrLiveBody* liveBody);
  int CheckDRepOptions(const KyrLiveBody* liveBody, const KyrPGMDRepBehavior* behavior);
  int CheckCellManifoldPattern(KyrLiveBody* liveBody, KyrCellManifoldPatternNavigator* navigator,
                               bool flag);
  int CheckLocalFilletRadii(KyrLiveBody* liveBody, KyrBoneFillet* fillet, KyrListPtrKyrFace& bones,
                            KyrListPtrKyrFace& joints, double tolerance);

  KyrSoftwareConfiguration* configuration_;
  const KyrPGMDRepBehavior* behavior_;

  // Test access to the rules one by one.
  friend struct KyrLiveBodyCheckerRuleAccess;
};

/// The validity value of live bodies: 0 never marked, 1 to 3 failed validation, others passed.
using KyrLiveBodyValidity = int;

/// Reading and setting the validity of the live body of a body.
class KyrLiveBodyValidityServices {
 public:
  static KyrLiveBodyValidity GetValidity(KyrBody* body);
  /// True unless a body of `bodies` has a live body whose validity is 1, 2 or 3.
  static bool PassedForValidation(const KyrListPtrKyrBody& bodies);
  /// True when `body` is null, has no live body, or its live body's validity is not 1 to 3.
  static bool PassedForValidation(KyrBody* body);
  static void SetNotValid(KyrBody* body, KyrLiveBodyValidity validity);
};
