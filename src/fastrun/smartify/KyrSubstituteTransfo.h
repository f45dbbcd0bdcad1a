#pragma once

#include "KyrListTypes.h"
#include "KyrSimplifyManager.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrAssociation;
class KyrMapGeoToAssoc;
class KyrOrxObject;
class KyrSubstituteManager;

/// The substitution transformations that a substitute manager runs over its associations: each
/// settles the output of every association (the object keeps itself, takes its substitute, or is
/// cloned), rebuilding on the substitutes the objects that depend on replaced ones. The manager
/// makes one of the three concrete kinds by its level.
class KyrSubstituteTransfo : public KyrTransfoSimplify {
 public:
  explicit KyrSubstituteTransfo(KyrSubstituteManager* manager);
  ~KyrSubstituteTransfo() override;

  // Run, Compute, ComputeUV, ComputeW and CheckInvarianceOfLinks are the platform
  // simplification's here and in the mapping base; the concrete kinds override them.

  /// TRUE when the lowest dependency dimension is -10 or the object's dependency dimension is
  /// at least it.
  unsigned char IsRelevant(KyrOrxObject* object);
  /// Lowers the lowest dependency dimension to the object's (never raises it; -10 stays).
  void LowerDependencyDimension(KyrOrxObject* object);
  /// Whether the links of `object` keep their substitutes (0 or 1), memorised in `association`.
  int CheckLinksInvariance(KyrOrxObject* object, KyrAssociation* association,
                           KyrMapGeoToAssoc* map);
  /// The object itself, its recorded output, or its clone (recorded among the rebuilt
  /// geometries).
  void ComputeSubstitute(KyrOrxObject* object, KyrMapGeoToAssoc* map, KyrOrxObject*& output);
  /// Cancels the substitutions whose substitute is itself substituted, or that replace a curve
  /// by another curve of the same edge curve.
  void ForbidFraternityReplacement(KyrSubstituteManager* manager, KyrMapGeoToAssoc* map);
  void MarkLinks(KyrAssociation* association, KyrMapGeoToAssoc* map, KyrSubstituteManager* manager);
  unsigned char ReachesModifiedObject(KyrOrxObject* object, KyrAdaptiveHashTable* modified,
                                      KyrAdaptiveHashTable* reached,
                                      KyrAdaptiveHashTable* notReached);
  void ResolveModifiedObjects(KyrAdaptiveHashTable* modified, KyrMapGeoToAssoc* map, int count,
                              KyrSubstituteManager* manager);
  void RunLocalClone(KyrMapGeoToAssoc* map);
  /// Duplicates the engine occurrences `occurrences` that lie on cloned vertices and edges, with
  /// the occurrences they refer to, the copies referring to each other and, through the
  /// manager's images, to the clones.
  static void DuplicateEngineOccurrences(KyrSubstituteManager* manager,
                                         KyrListPtrKyrSubdOccurence& occurrences);

  KyrSubstituteManager* GetManager() const { return manager_; }
  int GetLowestDependencyDimension() const { return lowestDependencyDimension_; }
  void SetLowestDependencyDimension(int value) { lowestDependencyDimension_ = value; }

 protected:
  KyrSubstituteManager* manager_;
  int lowestDependencyDimension_ = 10;
};

/// The base of the transformations with the mapping run.
class KyrSubstituteMappingTransfo : public KyrSubstituteTransfo {
 public:
  using KyrSubstituteTransfo::KyrSubstituteTransfo;
  ~KyrSubstituteMappingTransfo() override;

  void RunMapping(KyrMapGeoToAssoc* map);
  void MapLinksOfSubstitute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                            KyrAssociation* association, KyrSubstituteManager* manager);
  unsigned char MapLink(KyrOrxObject* parent, KyrOrxObject* parentOutput,
                        KyrAdaptiveHashTable*& linksOfOutput, KyrOrxObject* link,
                        KyrSubstituteManager* manager, KyrMapGeoToAssoc* map,
                        KyrAssociation** place);
  unsigned char PropagateModification(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                      KyrAssociation* association, KyrSubstituteManager* manager,
                                      KyrAdaptiveHashTable* visited);
  void CheckDependencies(KyrAssociation* association, KyrMapGeoToAssoc* map,
                         KyrSubstituteManager* manager);
};

/// Below Smartification_CloneWithoutMove: the mapping run, undetermined objects taking the
/// platform simplification's own image.
class KyrSubstituteCloneTransfo : public KyrSubstituteMappingTransfo {
 public:
  using KyrSubstituteMappingTransfo::KyrSubstituteMappingTransfo;
  ~KyrSubstituteCloneTransfo() override;
  void Run(KyrMapGeoToAssoc* map, int unused) override;
  /// The platform's output of an object that has an association, else the object itself.
  void Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map, KyrOrxObject*& output) override;
  void ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map, KyrSurface*& output,
                 const KyrMathTransformation2D*& uv) override;
  void ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map, KyrCurve*& output,
                const KyrMathTransformation1D*& w) override;
  /// 1 for an object that is not relevant, else CheckLinksInvariance.
  int CheckInvarianceOfLinks(KyrOrxObject* object, KyrAssociation* association,
                             KyrMapGeoToAssoc* map) override;
};

/// From Smartification_CloneWithoutMove up to Smartification_LocalClone: the mapping run,
/// undetermined objects kept or cloned by ComputeSubstitute.
class KyrSubstituteCloneWithoutMoveTransfo : public KyrSubstituteMappingTransfo {
 public:
  using KyrSubstituteMappingTransfo::KyrSubstituteMappingTransfo;
  ~KyrSubstituteCloneWithoutMoveTransfo() override;
  void Run(KyrMapGeoToAssoc* map, int unused) override;
  void Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map, KyrOrxObject*& output) override;
  /// The output that ComputeSubstitute gives; the parameter map is left as it is.
  void ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map, KyrSurface*& output,
                 const KyrMathTransformation2D*& uv) override;
  void ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map, KyrCurve*& output,
                const KyrMathTransformation1D*& w) override;
};

/// At or above Smartification_LocalClone: the local-clone run.
class KyrSubstituteLocalCloneTransfo : public KyrSubstituteTransfo {
 public:
  using KyrSubstituteTransfo::KyrSubstituteTransfo;
  ~KyrSubstituteLocalCloneTransfo() override;
  void Run(KyrMapGeoToAssoc* map, int unused) override;
  void Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map, KyrOrxObject*& output) override;
  /// The output that ComputeSubstitute gives; the parameter map is left as it is.
  void ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map, KyrSurface*& output,
                 const KyrMathTransformation2D*& uv) override;
  void ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map, KyrCurve*& output,
                const KyrMathTransformation1D*& w) override;
};
