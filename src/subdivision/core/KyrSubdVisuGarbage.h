#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrOrxObject;

/// The holder's array of modeler objects: ten inline slots before it grows on the heap.
class KyrSubdArrayVisuObjectP
    : public KyrSubdInlineArray<KyrOrxObject*, 10, 100, KyrSubdArrayVisuObjectP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVisuObjectP);
};

/// A holder of debug-visualisation objects: it keeps modeler objects (one reference each) until
/// it is flushed, which takes them out of the engine-wide geometry factory.
class KyrSubdVisuGarbage {
 public:
  /// An empty holder.
  KyrSubdVisuGarbage();
  KyrSubdVisuGarbage(const KyrSubdVisuGarbage&) = delete;
  KyrSubdVisuGarbage& operator=(const KyrSubdVisuGarbage&) = delete;
  /// Releases the objects still held (without touching the factory).
  ~KyrSubdVisuGarbage();

  /// Keeps `object`, taking a reference on it; a null object is reported to the null report
  /// and not kept. With a visualisation output set (KyrVisuSink), the object is drawn there too
  /// and the picture written again.
  void Append(KyrOrxObject* object);
  /// Empties the holder: each object, in order, is removed from the engine-wide factory (when
  /// it is in it, removal mode 0) and released; the platform's implicit debug events are on
  /// while this runs and come back to their former state afterwards. Raises the engine internal
  /// error 0x2000d when objects are held and no engine-wide factory is set, and on a null entry
  /// (found before anything is removed).
  void Flush();
  /// Number of objects held.
  int GetCount() const { return objects_.GetCount(); }
  /// The object at `index` (0 to count-1; another index raises the array error 0x20009).
  KyrOrxObject* Get(int index) const { return objects_[index]; }

 private:
  KyrSubdArrayVisuObjectP objects_;
};
