// The skin's step of the propagation of positions against a disconnector shell: every face hands
// its adjacent faces to the disconnector, the skin's propagated position receives the answer,
// and contradictions are forgiven, analysed or reported.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"
#include "KyrVq_NOrx.h"
#include "KyrVqShell.h"

namespace {

constexpr const char* kRuleIn = "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";
constexpr const char* kRuleOut = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>";

int RedemptionThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdBooleanThresholdLevel("Boolean_BadPositionnedSkinRedemption"); });
}

// The general level of the session's configuration; -1 without parameters or configuration.
int GeneralLevel() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("") : -1;
}

}  // namespace

int KyrSubdIntersectionSkin::CheckPositionCompatibility(KyrVqShell* disconnector, int diagnose,
                                                        int analysis, int firstIndex,
                                                        unsigned char option) {
  if (!disconnector) KyrSubdBlockThrowInternalError();
  bool incompatible = false;
  bool severalFaceBoundary = false;
  int confirmed = 0;
  int status = 1;
  KyrListPtrKyrBody saved;

  // 1. Each face from the first index on hands its adjacent faces to the disconnector.
  for (int i = firstIndex; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    if (face->AddAdjacentFacesVs3DDisconnector(this, disconnector, option) == KyrSubdBooleanTrue)
      incompatible = true;
  }
  // 2. The propagated position, normalised.
  if (_PropagPosiVs3DDisco == KyrSubdPositionUnset) {
    _PropagPosiVs3DDisco = KyrSubdPositionUnknown;
    _Position = KyrSubdPositionUnknown;
  } else if (_PropagPosiVs3DDisco == KyrSubdPositionBoundary && _SharedFaces.GetCount() != 1) {
    severalFaceBoundary = true;
  }
  // 3. A badly positioned skin whose scar lies against other volumes is forgiven.
  if (incompatible && GeneralLevel() >= RedemptionThreshold() && HasRepeatedScarClass() == 0 &&
      IsScarAgainstOtherVolume() == KyrSubdBooleanTrue) {
    _PropagPosiVs3DDisco = KyrSubdPositionUnknown;
    _Position = KyrSubdPositionUnknown;
    incompatible = false;
  }
  // 4. The scar's signature confirms or repairs a contradiction.
  if (incompatible || analysis == 1) {
    AnalyseScarSignature(KyrSubdSession::GetParameters(), disconnector, analysis, status,
                         confirmed);
  }
  // 5. The report.
  if (diagnose == 1 && (confirmed || severalFaceBoundary)) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << kRuleIn << "\n";
    KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("BadIntersectionSkin");
    if (debug) {
      KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::CheckPositionCompatibility (debug save)");
    } else {
      out << "ErrorOnIncompatiblePositions ! Use:" << "\n";
      out << "set KyrVq_NOrx=1,home=E:\\tmp,all,keep=BadIntersectionSkin" << "\n\n\n";
    }
    if (confirmed) {
      if (KyrTopOpInError* error = DiagnoseBadSignature(&saved)) {
        KyrTopOpInError thrown(*error);
        delete error;
        throw thrown;
      }
    } else {
      out << "IS[" << _Id << "] is positionned BOUNDARY with more than one face" << "\n";
      out << kRuleOut << "\n";
      KyrSubdBlockThrowInternalError();
    }
  }
  return status;
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsScarAgainstOtherVolume() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::IsScarAgainstOtherVolume");
}

int KyrSubdIntersectionSkin::HasRepeatedScarClass() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::HasRepeatedScarClass");
}
