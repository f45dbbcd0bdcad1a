#pragma once

#include "KyrListTypes.h"
#include "KyrVqClassMacros.h"
#include "KyrVqTopology.h"

class KyrDomain;
class KyrGeometry;
class KyrTopology;
class KyrVqDomain;

/// A top object: a body or a cell (anything that is not a domain). Top objects own domains with
/// their locations (in the located domains that each concrete class keeps, reached through
/// GetDomains), answer the incidence queries between top objects, and keep the modeler
/// attributes put on them.
///
/// Errors (KyrTopObjInternalError): 0x20002 for adding or removing a domain on a top object of
/// dimension 0 or 1; 0x2000d for a location that AddDomainImpl refuses; 0x20001 when the object
/// has no located domains; 0x2000f from GetDomain for an index out of range.
class KyrVqTopObject : public KyrVqTopology {
  KYR_VQ_DECLARE_META();

 public:
  /// Frees the attributes, then destroys the topology part.
  ~KyrVqTopObject() override;

  // Domains (KyrVqTopObject.cpp).
  /// Adds the domain of this model behind `domain` with `location` (AddDomainImpl). A null
  /// domain, or one that is not of this model, is a null report.
  void AddDomainWithLocation(KyrDomain* domain, short location);
  /// Removes the domain of this model behind `domain` (RemoveDomainImpl); `removeFromFactory` 1
  /// also removes it from its factory when nothing else uses it. A missing domain is a null
  /// report.
  virtual void RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory);
  /// Adds `domain` under its own location (cells; the body has its own). A null domain is a null
  /// report. Throws 0x20002 for a top object of dimension below 2, 0x2000d when `location` is
  /// neither 10 nor the domain's own location or when that location is 3 or 4, 0x20001 without
  /// located domains.
  virtual void AddDomainImpl(KyrVqDomain* domain, short location);
  /// Removes `domain`. Throws 0x20002 for a top object of dimension below 2 and 0x20001 without
  /// located domains.
  virtual void RemoveDomainImpl(KyrVqDomain* domain, unsigned char removeFromFactory);
  /// Number of domains held, 0 without located domains.
  int GetNbDomains() const;
  /// The public interface of the domain at `index` (from 1) and, when `location` is given, its
  /// location. Throws 0x2000f without located domains, for an index out of range or an empty
  /// slot.
  KyrDomain* GetDomain(int index, short* location = nullptr) const;

  // Incidence between top objects (KyrVqTopObject_Incidence.cpp). The output arrays may each be
  // null; at most `size` entries are written, and the answer is the number found, which may be
  // larger.
  /// The top objects in the boundary of this one, with their orientations in it, the domains
  /// through which they are reached and the geometries of those uses.
  virtual int GetBoundaryTopObjects(KyrTopology** objects, short* orientations, int size,
                                    KyrDomain** domains, KyrGeometry** geometries);
  /// The top objects of `body` whose boundary holds this one, with this object's orientation in
  /// each, its domain there and the geometry of the use. The body's inverse links are computed
  /// first when needed. 0 for a body, and after a null report for a null body or one that is
  /// not of this model.
  virtual int GetBoundedTopObjects(KyrBody* body, KyrTopology** objects, short* orientations,
                                   int size, KyrDomain** domains, KyrGeometry** geometries);
  /// How many times this object lies in the boundary of `other`, with the orientation, the
  /// domain of `other` and the geometry of each occurrence; 0 when it does not (without a scan
  /// when the kinds cannot meet), and after a null report for an `other` that is not a top
  /// object of this model.
  virtual int IsBoundaryOfTopObject(KyrTopology* other, short* orientations, int size,
                                    KyrDomain** domains, KyrGeometry** geometries,
                                    unsigned char option);
  /// Whether the object's geometry reaches the infinite limits of its factory. Each kind of top
  /// object (the body, the cells) answers it.
  virtual unsigned char HasInfiniteGeometry() = 0;

  // Attributes (KyrVqTopObject.cpp).
  /// The list of the object's modeler attributes; with `create` set an empty list is made when
  /// there is none. Null without list otherwise.
  KyrListPtrKyrOrxAttribute* RetrieveFirstAttribute(unsigned char create);
  /// Releases every attribute of the list from the last to the first (a null entry is a null
  /// report) and destroys the list. Nothing without list.
  void FreeAllAttributes();

 protected:
  /// A top object of `dimension` (high dimension 0) in `container`, in `body`'s context when given.
  KyrVqTopObject(KyrOrxContainer* container, short dimension, KyrVqBody* body);

  /// Whether the bounding box of the object reaches the infinite limits of its factory: false
  /// without factory or for an empty box; true for an object flagged infinite, for a box leaving
  /// the cube of the infinite length, or for a box whose farthest corner lies at least the
  /// factory's limit from the origin. A platform error raised meanwhile is flushed and answers
  /// false, except the model's "operation not provided" error (0x20001), which passes.
  unsigned char HasBoundingBoxInfiniteGeometry();

 private:
  KyrListPtrKyrOrxAttribute* attributes_ = nullptr;
};
