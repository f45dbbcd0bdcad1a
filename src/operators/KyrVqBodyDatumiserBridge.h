#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrError;
class KyrGeoFactory;
class KyrMathTransformation;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// The answer of the check before the preliminary clipping of the body datumiser; 1 when no
/// datumiser implementation is there to check.
enum KyrBodyDatumiserCheckStatus : int { KyrBodyDatumiserCheckStatus_NoImplementation = 1 };

/// The entry of the body datumiser steps, whose implementation comes from the full operators
/// library (KyrTopOperItf::GetVqBodyDatumiserBridge): the implementation is a subclass giving the
/// seven operations their bodies. The static entries call it, and answer neutrally (after a null
/// report) when there is none.
class KyrVqBodyDatumiserBridge {
 public:
  virtual ~KyrVqBodyDatumiserBridge();

  // The seven operations of the implementation, in order.
  /// 1: the check before the preliminary clipping.
  virtual KyrBodyDatumiserCheckStatus CheckClipping(KyrGeoFactory* factory, KyrBody* body,
                                                    const KyrMathTransformation* transformation) = 0;
  /// 2: step B of the preliminary clipping.
  virtual KyrBody* ClipStepB(KyrGeoFactory* factory, KyrBody* body,
                             const KyrMathTransformation* transformation,
                             KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                             KyrListPtrKyrIOrxObject* objects) = 0;
  /// 3: step C.
  virtual KyrBody* ClipStepC(KyrGeoFactory* factory, KyrBody* body,
                             const KyrMathTransformation* transformation,
                             KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                             KyrListPtrKyrIOrxObject* objects) = 0;
  /// 4: step A.
  virtual KyrBody* ClipStepA(KyrGeoFactory* factory, KyrBody* body,
                             KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                             KyrListPtrKyrIOrxObject* objects) = 0;
  /// 5: step D.
  virtual KyrBody* ClipStepD(KyrGeoFactory* factory, KyrBody* body,
                             KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                             KyrListPtrKyrIOrxObject* objects, int option) = 0;
  /// 6: the secondary healing.
  virtual KyrBody* SecondaryHealing(KyrBody* body, KyrBody* other,
                                    KyrSoftwareConfiguration* configuration,
                                    KyrOrxJournalList* journal,
                                    KyrListPtrKyrIOrxObject* objects) = 0;
  /// 7: the data checker.
  virtual KyrError* DataChecker(KyrGeoFactory* factory, KyrBody* body, KyrBody* other,
                                KyrSoftwareConfiguration* configuration,
                                KyrListPtrKyrIOrxObject* objects) = 0;

  /// The implementation: asked of the full operators' bridge on the first call and kept (even
  /// null).
  static KyrVqBodyDatumiserBridge* GetBodyDatumiserBridgeImpl();

  static KyrBodyDatumiserCheckStatus CheckBeforePreliminaryClipping(
      KyrGeoFactory* factory, KyrBody* body, const KyrMathTransformation* transformation);
  /// Steps A, B, C and D in turn, each on the body of the step before; `status` receives 0x800
  /// (A changed the body), 0x100 (B changed it), 0x1000 (C changed it) and 0x400 (D changed
  /// it). The intermediate bodies that are not kept (neither null nor the input body) are
  /// removed from their factory. Null without implementation.
  static KyrBody* MakePreliminaryClipping(KyrGeoFactory* factory, KyrBody* body,
                                          const KyrMathTransformation* transformation,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrOrxJournalList* journal,
                                          KyrListPtrKyrIOrxObject* objects, int& status,
                                          int option);
  static KyrBody* MakeSecondaryHealing(KyrBody* body, KyrBody* other,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrOrxJournalList* journal,
                                       KyrListPtrKyrIOrxObject* objects);
  static KyrError* RunDataChecker(KyrGeoFactory* factory, KyrBody* body, KyrBody* other,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrListPtrKyrIOrxObject* objects);

 protected:
  KyrVqBodyDatumiserBridge() = default;
};

/// Test hook: forgets the implementation asked for, so that the next entry asks again.
namespace KyrVqBodyDatumiserBridgeHooks {
void Reset();
}
