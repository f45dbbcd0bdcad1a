/*
 * Clones the objects into a factory owned locally, and replaces the caller's factory pointer only
 * as the last step. The list is emptied before cloning and refilled with the images, so a saved
 * copy serves both as the clone source and as the value the handlers restore.
 */
#include "KyrCopyToCleanFactory.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"

namespace {

KyrBody* AsBody(KyrIOrxObject* object) {
  // A null object gives null, so a missing image can be passed in unchecked.
  if (!object || !object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)) return nullptr;
  return dynamic_cast<KyrBody*>(object);
}

}  // namespace

int CleanFactoryFirstTag(int value) { return value < 1 ? 101 : value; }

void CopyToCleanFactory(KyrSoftwareConfiguration* configuration, KyrGeoFactory*& factory,
                        KyrListPtrKyrIOrxObject& objects) {
  static KyrReadOnce<int> kFirstTagOnce;
  const int kFirstTag = kFirstTagOnce.Get([&] {
    return CleanFactoryFirstTag(
        KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("CleanFacto_FirstTag") : 0);
  });
  if (!factory) return;
  auto fresh = std::make_unique<KyrGeoFactory>(factory->GetTolerance());
  const KyrListPtrKyrIOrxObject kept = objects;
  try {
    objects.RemoveAll();
    // Counting starts at 1: a first tag of 101 makes and removes 100 points, a first tag of 1
    // none.
    for (int i = 1; i < kFirstTag; ++i) {
      KyrCartesianPoint* placeholder = fresh->CreateCartesianPoint(KyrMathPoint(0, 0, 0));
      if (placeholder) fresh->Remove(placeholder);
    }
    KyrCloneManager manager(fresh.get(), KyrCloneManager::kCloneType, configuration);
    for (KyrIOrxObject* object : kept) {
      if (object) {
        manager.Add(object);
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
    }
    // Every object has to be added before this run, and images are read only after it.
    manager.Run();
    // A body's copy carries its name: the names live beside the objects, not in what is cloned.
    for (KyrIOrxObject* object : kept) {
      KyrIOrxObject* image = object ? manager.ReadImage(object) : nullptr;
      KyrBody* body = AsBody(object);
      KyrBody* bodyImage = AsBody(image);
      if (body && bodyImage) {
        KyrUnicodeString name;
        KyrBodyGetName(body, name);
        KyrBodyPutName(bodyImage, name);
      }
      // A null image is appended too, which keeps each copy at its original's position.
      objects.Append(image);
    }
    if (objects.Size() != kept.Size()) KyrOrxnull(__FILE__, __LINE__);
    // Ownership leaves the unique_ptr here; an earlier throw still deletes the fresh factory.
    factory = fresh.release();
  } catch (const KyrError&) {
    // Restored first, because the next call may throw.
    objects = kept;
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  } catch (...) {
    objects = kept;
    throw;
  }
}
