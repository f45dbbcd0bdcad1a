#pragma once

class KyrCell;
class KyrGeoFactory;
class KyrMathTransformation2D;
class KyrOrxHashTableWithAssoc;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;

/// The memory of tolerant simplification for one run of a domain simplifier: for every support
/// the region of parameters its registered faces occupy and its own tolerance (that of the last
/// face registered on it), and for every ordered pair of supports the recorded relation (an
/// acceptance flag, a deviation and an optional 2D map). A face that enlarges the known region of
/// its support forgets every relation of that support; the relations other supports hold about
/// it stay. It also carries the two tolerances of tolerant mode.
///
/// Null arguments are null reports; the operation then goes on with the stated defaults. Errors
/// of the platform raised while registering or recording pass after the temporary allocations
/// are freed.
class KyrSimplifyEquivalenceClasses {
 public:
  /// The classes on `factory` with `configuration`; the length tolerance is the factory's
  /// resolution times `scale`, the total tolerance 100 times the resolution.
  KyrSimplifyEquivalenceClasses(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                double scale);
  ~KyrSimplifyEquivalenceClasses();
  KyrSimplifyEquivalenceClasses(const KyrSimplifyEquivalenceClasses&) = delete;
  KyrSimplifyEquivalenceClasses& operator=(const KyrSimplifyEquivalenceClasses&) = delete;

  double GetLengthTolerance() const { return lengthTolerance; }
  double GetTotalTolerance() const { return totalTolerance; }

  /// Registers the support of `cell` (a face; other cells are ignored) with the face's parameter
  /// box and the largest measure of the edge curves of its boundary.
  void RegisterFace(KyrCell* cell);
  /// Registers `support` with `box` and `tolerance` (see the class comment).
  void RegisterSupport(KyrSurface* support, const KyrSurLimits& box, double tolerance);
  /// The tolerance of the support's record; 0 after a null report without one.
  double GetSupportTolerance(KyrSurface* support) const;
  /// The region of the support's record, null when it has none.
  const KyrSurLimits* GetRegion(KyrSurface* support) const;
  /// Records the relation of `x` about `y` (a copy of `transformation`, which may be null).
  void SetRelation(KyrSurface* x, KyrSurface* y, unsigned char accepted, double deviation,
                   const KyrMathTransformation2D* transformation);
  /// False when `x` holds no relation about `y`; else gives the flag and the deviation and, when
  /// `transformation` is given, the recorded map (`hasTransformation` 1) or nothing
  /// (`hasTransformation` 0, `transformation` unchanged).
  bool GetRelation(KyrSurface* x, KyrSurface* y, unsigned char& accepted, double& deviation,
                   KyrMathTransformation2D* transformation, int& hasTransformation) const;
  /// Forgets every relation of `support` (those other supports hold about it stay).
  void RemoveRelations(KyrSurface* support);

 private:
  struct SupportRecord;
  struct RelationRecord;
  struct RelationPair;
  RelationPair* PairOf(KyrSurface* support, bool create);

  KyrGeoFactory* factory = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrOrxHashTableWithAssoc* supports = nullptr;
  KyrOrxHashTableWithAssoc* relations = nullptr;
  double lengthTolerance = 0;
  double totalTolerance = 0;
};
