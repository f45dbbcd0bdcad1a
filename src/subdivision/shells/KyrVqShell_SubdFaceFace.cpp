// The face/face intersection between two shells and the relimitation of its results: the three
// generations that the shell's topology intersection chooses among by the configuration's level.

#include <exception>

#include "KyrError.h"
#include "KyrLockSurface.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrVqShell.h"

namespace {

// The support surfaces of one face pair locked for `owner` while the pair is worked on; the
// locks are released by Release or, whatever happens, when the holder goes.
class KyrPairSurfaceLocks {
 public:
  explicit KyrPairSurfaceLocks(const void* owner) : owner_(owner) {}
  ~KyrPairSurfaceLocks() { Release(); }
  KyrPairSurfaceLocks(const KyrPairSurfaceLocks&) = delete;
  KyrPairSurfaceLocks& operator=(const KyrPairSurfaceLocks&) = delete;

  void Lock(KyrSurface* first, KyrSurface* second) {
    Release();
    if (first) {
      KyrLockSurface(first, owner_);
      first_ = first;
    }
    if (second) {
      KyrLockSurface(second, owner_);
      second_ = second;
    }
  }
  void Release() {
    if (first_) KyrUnlockSurface(first_, owner_);
    if (second_) KyrUnlockSurface(second_, owner_);
    first_ = second_ = nullptr;
  }

 private:
  const void* owner_;
  KyrSurface* first_ = nullptr;
  KyrSurface* second_ = nullptr;
};

}  // namespace

void KyrVqShell::SerializedInterAndRelimit(KyrVqShell* other, KyrVqOrientedFaces* faces,
                                           KyrVqOrientedFaces* otherFaces, KyrMathTreeDim* tree,
                                           void*, void*, int*,
                                           KyrSubdArrayOccurenceP* occurrences) {
  if (!other || !faces || !otherFaces || !tree || !occurrences)
    KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqShell::SerializedInterAndRelimit");
}

void KyrVqShell::RelimitGeometricIntersection(KyrVqShell* other,
                                              KyrSubdArrayArrayOccurencePP* groups,
                                              KyrSubdArrayOccurenceP* occurrences) {
  if (!other || !groups || !occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqShell::RelimitGeometricIntersection");
}

// Each face/face object is computed and relimited with the supports of its two faces locked. A
// failure runs the intersection checks of the failing object and of every object after it (so
// that the results already made on their faces are diagnosed), then passes on unchanged: the
// objects raise the face/face operation error themselves.
void KyrVqShell::RelimitGeometricIntersection2(KyrVqShell* other,
                                               KyrSubdArrayInterFaceFaceP* objects,
                                               KyrSubdArrayOccurenceP* occurrences,
                                               KyrSubdSmartManager* manager) {
  if (!other || !objects || !occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSubdInterTopoRestriction* restriction =
      parameters ? parameters->_InterTopoRestriction : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces")
          : 0;

  KyrPairSurfaceLocks locks(this);
  int started = -1;
  try {
    for (int i = 0; i < objects->GetCount(); ++i) {
      KyrSubdInterFaceFace* object = (*objects)[i];
      if (!object) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* face1 = object->GetFace1();
      KyrSubdFace* face2 = object->GetFace2();
      if (!KyrSubdOccurence::IsLive(face1) || !KyrSubdOccurence::IsLive(face2))
        KyrSubdBlockThrowInternalError(0x2000d);
      locks.Lock(face1->GetSupportSurface(), face2->GetSupportSurface());
      started = i;
      object->Compute();
      object->Relimit(occurrences, manager);
      locks.Release();
    }
    if (occurrences->GetCount() > 0) {
      SetTouched(true);
      other->SetTouched(true);
    }
  } catch (const KyrError&) {
    std::exception_ptr held = std::current_exception();
    occurrences->CleanGarbage();
    if (parameters && (!restriction || restriction->_AttributeKey == 0) &&
        (!restriction || level < KyrOrxVersionLevel_Boolean_GeneralizedFiltering))
      parameters->ResetInterTopoShells();
    locks.Release();
    // The error that stopped the run is the one that passes: a check that fails in turn (a
    // null object among the later ones included) does not replace it.
    try {
      for (int i = started < 0 ? 0 : started; i < objects->GetCount(); ++i) {
        KyrSubdInterFaceFace* object = (*objects)[i];
        if (!object) KyrSubdBlockThrowInternalError(0x2000d);
        object->CheckIntersectionErrors();
      }
    } catch (...) {
    }
    std::rethrow_exception(held);
  } catch (...) {
    occurrences->CleanGarbage();
    throw;
  }
  occurrences->CleanGarbage();
}
