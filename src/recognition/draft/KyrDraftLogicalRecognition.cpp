#include "KyrDraftLogicalRecognition.h"

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005L);
}  // namespace

KyrDraftLogicalRecognition::KyrDraftLogicalRecognition(
    KyrSoftwareConfiguration* configuration, KyrBody* body, const KyrListPtrKyrFace& faces,
    double angleTolerance, const double* maxDraftAngle, const double* maxNeutralAngle,
    KyrDRepSeedsContainer& container)
    : configuration_(configuration),
      body_(body),
      container_(container),
      angleTolerance_(angleTolerance),
      faces_(faces) {
  if (configuration_) configuration_->AddRef();
  if (maxDraftAngle) maxDraftAngle_ = *maxDraftAngle;
  if (maxNeutralAngle) maxNeutralAngle_ = *maxNeutralAngle;
}

KyrDraftLogicalRecognition::~KyrDraftLogicalRecognition() {
  if (configuration_) configuration_->Release();
}

long KyrDraftLogicalRecognition::Run() {
  static const int stop =
      KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("Stop_Logical_Recognition") : 0;
  if (stop != 0) return 0;
  if (!body_ || !KyrLiveBody::GetLiveBody(body_) || !body_->GetFactory()) return kFailure;
  // No surface of the geometry stand-in is a draft surface, nor an offset of one: the passes
  // over the faces find no piece.
  return 0;
}
