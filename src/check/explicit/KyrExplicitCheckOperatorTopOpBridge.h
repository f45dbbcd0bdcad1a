#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrLump;
class KyrSoftwareConfiguration;

/// The bridge to the measures of the topological-operators library (lengths of wire bodies,
/// areas of faces, volumes of lumps, continuity of curve chains, assembly of wire bodies), which
/// this library does not link against: that library supplies the implementation at run time
/// (KyrTopOperItf::GetExplicitCheckOperatorTopOpBridge of its full operators). The static
/// operations route each request to it and answer 0, or 0x80004005 without touching their
/// outputs when the library or its bridge is not there. The instance is asked for once per
/// process, under a lock (calls from several threads ask once between them), and never deleted
/// here.
class KyrExplicitCheckOperatorTopOpBridge {
 public:
  virtual ~KyrExplicitCheckOperatorTopOpBridge() = default;

  static int ComputeBodyLength(KyrSoftwareConfiguration* configuration, KyrBody* body,
                               double& length);
  static int ComputeFaceArea(KyrSoftwareConfiguration* configuration, KyrFace* face, double& area);
  static int ComputeLumpVolume(KyrSoftwareConfiguration* configuration, KyrLump* lump,
                               double& volume);
  static int ComputeCurveGContinuity(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                     KyrListPtrKyrCurve& curves, KyrRawCollint& orientations,
                                     KyrListPtrKyrCrvLimits& limits, double g0, double g1Max,
                                     double g1Min, double g2Max, double g2Min, double g2Infinite,
                                     bool flag, KyrRawColldouble& g0Values,
                                     KyrRawColldouble& g1Values, KyrRawColldouble& g2Values);
  static int AssembleListOfWireBodies(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                      KyrListPtrKyrBody& bodies, KyrBody*& assembled);
  /// Asks for the instance when it was not asked for yet.
  static void Init();
  /// Test hook: forgets the instance so that the next call asks again (not while another thread
  /// calls the bridge).
  static void Reset();

 protected:
  KyrExplicitCheckOperatorTopOpBridge() = default;

  virtual int CurveGContinuity(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               KyrListPtrKyrCurve& curves, KyrRawCollint& orientations,
                               KyrListPtrKyrCrvLimits& limits, double g0, double g1Max,
                               double g1Min, double g2Max, double g2Min, double g2Infinite,
                               bool flag, KyrRawColldouble& g0Values, KyrRawColldouble& g1Values,
                               KyrRawColldouble& g2Values) = 0;
  virtual int FaceArea(KyrSoftwareConfiguration* configuration, KyrFace* face, double& area) = 0;
  virtual int LumpVolume(KyrSoftwareConfiguration* configuration, KyrLump* lump,
                         double& volume) = 0;
  virtual int BodyLength(KyrSoftwareConfiguration* configuration, KyrBody* body,
                         double& length) = 0;
  virtual int AssembleWireBodies(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrListPtrKyrBody& bodies, KyrBody*& assembled) = 0;

 private:
  static KyrExplicitCheckOperatorTopOpBridge* Instance();
};
