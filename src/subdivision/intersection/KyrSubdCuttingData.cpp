/*
 * Both constructors end in the four-argument one, so no pointer field is left unset.
 */
#include "KyrSubdCuttingData.h"

#include "KyrSurParam.h"

KyrSubdCuttingData::KyrSubdCuttingData(KyrVqShell* shell, KyrSubdFace* face,
                                       KyrSurParam* parameter)
    : KyrSubdCuttingData(shell, face, nullptr, parameter) {}

KyrSubdCuttingData::KyrSubdCuttingData(KyrVqShell* shell, KyrSubdFace* face,
                                       KyrSubdOccurence* occurrence, KyrSurParam* parameter)
    : shell_(shell), face_(face), occurrence_(occurrence), parameter_(parameter) {}

KyrSubdCuttingData::~KyrSubdCuttingData() {
  // Needs the complete KyrSurParam type included above; a null parameter is harmless here, and the
  // other three objects are not deleted.
  delete parameter_;
  shell_ = nullptr;
  face_ = nullptr;
  occurrence_ = nullptr;
  parameter_ = nullptr;
}
