#include "KyrDRepBehavior.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"

void KyrDRepBehavior::Dump(KyrOrxOutput&) const { KYR_NOT_YET_BUILT("KyrDRepBehavior::Dump"); }

const char* KyrDRepBehavior::GetOriginModelerName(int) {
  KYR_NOT_YET_BUILT("KyrDRepBehavior::GetOriginModelerName");
}

const char* KyrDRepBehavior::GetApplicationName(int) {
  KYR_NOT_YET_BUILT("KyrDRepBehavior::GetApplicationName");
}

void KyrDRepBehavior::Stream(const KyrPGMDRepBehavior* behaviour, KyrOrxStream& stream) {
  stream.WriteBoolean(behaviour != nullptr, "");
  if (behaviour) KYR_NOT_YET_BUILT("KyrDRepBehavior::Stream (the behaviour's record)");
}

void KyrDRepBehavior::UnStream(KyrOrxStream& stream, KyrPGMDRepBehavior*& behaviour,
                               KyrSoftwareConfiguration*, KyrOrxNoxScaleManager*) {
  behaviour = nullptr;
  bool follows = false;
  stream.ReadBoolean(follows, "");
  if (follows) KYR_NOT_YET_BUILT("KyrDRepBehavior::UnStream (the behaviour's record)");
}
