/*
 * Keeps the draft verdict of one face, with the tag, level, configuration and factory copied from
 * it at construction. IsDraft starts the recognition only while the verdict is still -1, and
 * GetDraftData is refused unless the verdict is 1.
 */
#include "KyrTopRecDrf.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrTopRecFac.h"
#include "KyrVqSwitch.h"

KYR_DEFINE_POOL(KyrTopRecDrf, kyrorxPoolTEMP, 4)

KyrTopRecDrf::KyrTopRecDrf(KyrTopRecFac* face) : face_(face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  faceTag_ = face->GetFaceTag();
  level_ = face->GetLevel();
  configuration_ = face->GetConfiguration();
  factory_ = face->GetGeoFactory();
  const char* text = KyrVqSwitch::DebugText("KyrRecog_Dbg_Draft");
  // Only the exact text "1" turns the trace on; "10" does not.
  trace_ = text && text[0] == '1' && text[1] == '\0';
}

// The direction belongs to this object.
KyrTopRecDrf::~KyrTopRecDrf() { delete direction_; }

bool KyrTopRecDrf::IsDraft() {
  if (verdict_ == -1) Recognize();
  return verdict_ == 1;
}

void KyrTopRecDrf::GetDraftData(double& angle, KyrMathVector& direction) {
  if (verdict_ != 1) KyrTopRecObj::ThrowInvalidInput();
  if (!direction_) KYR_NOT_YET_BUILT("KyrTopRecDrf::GetDraftData");
  angle = angle_;
  direction = *direction_;
}

void KyrTopRecDrf::Recognize() {
  // Leaves -1 before the work starts, so that IsDraft does not start it a second time.
  verdict_ = 0;
  CreateSurfaceRecognizer();
  KYR_NOT_YET_BUILT("KyrTopRecDrf::Recognize (draft detection of the surface recognizer)");
}

void KyrTopRecDrf::CreateSurfaceRecognizer() {
  KYR_NOT_YET_BUILT("KyrTopRecDrf::CreateSurfaceRecognizer");
}
