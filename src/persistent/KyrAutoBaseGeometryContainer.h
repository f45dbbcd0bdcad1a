#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrGeoFactory;
class KyrGeometry;
struct KyrAutoBaseColor;

/// Geometry made only to be shown while debugging: it is coloured with one colour and removed
/// from its factory when the container is deleted. No reference is taken on the objects.
///
/// A copy shares the objects; since each container removes what it holds when it is destroyed,
/// only one of two copies may still hold them then (MergeInto hands them over).
class KyrAutoBaseGeometryContainer : public KyrTopRibTraceObject {
 public:
  /// An empty container of geometry of `factory` (not owned).
  explicit KyrAutoBaseGeometryContainer(KyrGeoFactory& factory) : factory_(&factory) {}
  KyrAutoBaseGeometryContainer(const KyrAutoBaseGeometryContainer& other) = default;
  KyrAutoBaseGeometryContainer& operator=(const KyrAutoBaseGeometryContainer&) = delete;
  /// Delete.
  ~KyrAutoBaseGeometryContainer() override;

  /// Appends `object` (no reference, no duplicate check).
  void Append(KyrGeometry* object) { objects_.Append(object); }
  /// Removes every object from the factory, from the first to the last, leaving null entries.
  void Delete();
  /// Appends the objects to `other`, in order, and empties this container.
  void MergeInto(KyrAutoBaseGeometryContainer& other);
  /// Puts the red, green and blue of `color` on every object (a null object is a null report).
  void Show(const KyrAutoBaseColor& color);
  /// Hides every object: this platform has no display, only the null objects are reported.
  void NoShow();
  /// The objects held (tests).
  const KyrListPtrKyrGeometry& GetObjects() const { return objects_; }

  KYR_DECLARE_POOL();

 private:
  KyrListPtrKyrGeometry objects_;
  KyrGeoFactory* factory_;
};
