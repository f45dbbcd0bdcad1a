#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrRawColldouble;
class KyrSoftwareConfiguration;
class KyrTopData;

/// Turns an approximate two-distance chamfer back into the two distances given when it was
/// made. The chamfer faces connected to the asked face are removed from a copy of the output
/// body by the remove-face operation of the topological-operators library; the supports of the
/// chamfer piece that holds the face, followed to that body, meet along the restored edge, from
/// which a second function of the same library gives the input values. Both functions are found
/// by name at run time ("KyrRunRemoveFace", "KyrGetOriginalInputSpecsForApproximateChamfer" of
/// "KyrTopologicalOperators"); a missing function is a failure of the step. A group of connected
/// faces is removed once per convertor.
class KyrChamferApproxParamConvertor {
 public:
  KYR_DECLARE_POOL();

  /// The remove-face function: factory, topological data, body, faces to remove, out body.
  using RunRemoveFace = bool (*)(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrListPtrKyrFace&,
                                 KyrBody*&);
  /// The input-values function: factory, topological data, result body, faces removed, original
  /// body, restored edge, restored support face, approximate values, out values.
  using GetOriginalInputSpecs = bool (*)(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrListPtrKyrFace&,
                                         KyrBody*, KyrEdge*, KyrFace*, const KyrRawColldouble&,
                                         KyrRawColldouble&);

  /// Copies the arguments and splits the faces of every bone's cell manifolds into groups of
  /// faces connected through shared edges.
  KyrChamferApproxParamConvertor(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                                 KyrBody* body, const KyrListPtrListPOfKyrCellManifold& bones,
                                 const KyrListPtrKyrDRepSeed& primitives);
  KyrChamferApproxParamConvertor(const KyrChamferApproxParamConvertor&) = delete;
  KyrChamferApproxParamConvertor& operator=(const KyrChamferApproxParamConvertor&) = delete;
  /// Deletes the face groups and journals and removes the result bodies from the factory.
  ~KyrChamferApproxParamConvertor();

  /// The face to convert and its approximate values; the converted values return to -1.0.
  void SetData(KyrFace* face, double first, double second);
  /// Computes the converted values of the face. 0, or 0x80004005.
  long Run();
  /// The converted values when both are above -1.0 (0); 0x80004005, nothing written, otherwise.
  long GetConvertedValues(double& first, double& second) const;

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrFace* face_ = nullptr;
  KyrListPtrKyrDRepSeed primitives_;
  KyrListPtrListPOfKyrCellManifold bones_;
  KyrListPtrListPOfKyrFace faceGroups_;
  KyrListPtrListPOfKyrFace computedGroups_;
  KyrListPtrKyrOrxJournalList journals_;
  KyrListPtrKyrBody resultBodies_;
  double approximate_[2] = {-1.0, -1.0};
  double converted_[2] = {-1.0, -1.0};
};
