#pragma once

#include <initializer_list>

#include "KyrOrxObject.h"
#include "KyrSubdInternalError.h"

class KyrCloneManager;
class KyrEdgeCurve;
class KyrPointOnEdgeCurve;

/// The solution points of an operator that ran on copies made by `manager` (the images, in the
/// manager's target factory, of the edges' curves and box ends), copied back into the
/// engine-wide factory so that the engine objects made on them lie on the edges' own curves.
///
/// A fresh manager on the engine-wide factory, with the session's configuration, learns the
/// way back from every object of `sources` that `manager` holds an image of (image to source):
/// a solution point that is the image of a box end comes back as that end itself, and the other
/// points come back on the source curves. Each pointer of `points` is replaced by its copy,
/// which `manager` then records against the point it stands for. A copy that fails raises
/// 0x2000d.
void KyrSubdCopySolutionPoints(KyrCloneManager* manager,
                               std::initializer_list<KyrOrxObject*> sources,
                               std::initializer_list<KyrPointOnEdgeCurve**> points);
/// The same, with the merged edge curve `*merged` of a confusion copied in the same run (its
/// curves come back as the sources they are images of).
void KyrSubdCopySolutionPoints(KyrCloneManager* manager,
                               std::initializer_list<KyrOrxObject*> sources,
                               std::initializer_list<KyrPointOnEdgeCurve**> points,
                               KyrEdgeCurve** merged);

/// The image that `manager` holds of `object`; `object` itself without manager or image.
KyrOrxObject* KyrSubdImageOrSelf(KyrCloneManager* manager, KyrOrxObject* object);

/// The same, of the type of `object`: an image of another type raises 0x2000d.
template <class T>
T* KyrSubdImageOrSelf(KyrCloneManager* manager, T* object) {
  KyrOrxObject* image = KyrSubdImageOrSelf(manager, static_cast<KyrOrxObject*>(object));
  // Without an image the object comes back as it was given, of its own type.
  if (image == static_cast<KyrOrxObject*>(object)) return object;
  T* typed = dynamic_cast<T*>(image);
  if (object && !typed) KyrSubdBlockThrowInternalError();
  return typed;
}
