#pragma once

#include <vector>

#include "KyrGeometry.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrOrxLinkedObjectsIterator;
class KyrOrxQueryManager;

/// The base of the surfaces (type 0x6000002): a map from a rectangle of (u, v) parameters to
/// space, with its derivatives.
///
/// Limits: GetLimits answers the maximal limits of the surface. An unbounded surface (a plane) is
/// limited where it reaches the infinite length of its tolerances (KyrTolerance::
/// GetInfiniteLength) in parameter units.
///
/// Patches: the surface's limits are cut into a grid of patches, numbered from 1 in u and in v,
/// each with its limits and its 3D box (searches walk the patches that meet a box).
///
/// Lock and activation (KyrSurface_State.cpp): the lock is a counter that the holders of a
/// surface raise while they rely on it staying as it is (Lock, Unlock); the activation marks the
/// surface that the face/face intersection is working on (one at a time for a caller: it
/// activates the next and deactivates the previous). Neither changes the geometry.
class KyrSurface : public KyrGeometry {
 public:
  /// Meta object of this class ("KyrSurface"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The point of the surface at `param`.
  virtual KyrMathPoint EvalPoint(const KyrSurParam& param) const = 0;
  /// Gives the first derivatives at `param`: `du` = dP/du, `dv` = dP/dv.
  virtual void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                                    KyrMathVector& dv) const = 0;
  /// Gives the second derivatives at `param`: `duu` = d2P/du2, `duv` = d2P/dudv, `dvv` = d2P/dv2.
  virtual void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu,
                                     KyrMathVector& duv, KyrMathVector& dvv) const = 0;
  /// Gives in `normal` the unit normal du x dv at `param` and answers true; answers false with the
  /// null vector when du x dv is null there (a degenerate point).
  bool EvalNormal(const KyrSurParam& param, KyrMathVector& normal) const;
  /// Passes the query of `manager`, come from `from`, on to what the surface depends on within
  /// `limits` (the useful-limits query of the model's loops; KyrSurface_PropagateQuery.cpp). The
  /// surfaces of this platform depend on no other geometry: nothing is passed on. A null manager
  /// is a null report.
  void PropagateQuery(KyrIOrxObject* from, KyrOrxQueryManager* manager,
                      const KyrSurLimits& limits);
  /// Point inversion: gives in `param` the parameter of the point of the surface closest to
  /// `point` and answers true; answers false and leaves `param` unchanged when the surface cannot
  /// tell it.
  virtual bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const = 0;
  /// Gives the maximal limits of the surface (see the class comment).
  virtual void GetLimits(KyrSurLimits& limits) const = 0;

  /// Whether the surface closes on itself along u (its points at the low and the high u limits
  /// are the same).
  virtual bool IsClosedU() const = 0;
  /// Whether the surface closes on itself along v.
  virtual bool IsClosedV() const = 0;
  /// The simplest surface of the same geometry (a canonical surface answers itself).
  virtual KyrSurface* GetCanonicalSurface() = 0;
  /// The surface this one is built on (a basic surface answers itself).
  virtual KyrSurface* GetUnderlyingSurface() = 0;
  /// The scale of the parameters: the length covered in space by one unit of parameter (1 for a
  /// surface parametrised by length).
  virtual double GetParamTransformationScale() const = 0;

  /// Gives the number of patches along u in `countU` and along v in `countV`.
  virtual void GetNumberOfPatches(int& countU, int& countV) const = 0;
  /// Gives in `limits` the limits of the patch (`indexU`, `indexV`) (1-based) and answers true;
  /// false, `limits` unchanged, for an index outside the grid.
  virtual bool GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const = 0;
  /// Gives in `box` the 3D box of the patch (`indexU`, `indexV`) and answers true; false, `box`
  /// unchanged, for an index outside the grid.
  virtual bool GetPatchBox(int indexU, int indexV, KyrMathBox& box) const = 0;
  /// Gives the indices of the patch that holds `param` (the nearest patch for a parameter
  /// outside the limits).
  virtual void GetPatchOfParam(const KyrSurParam& param, int& indexU, int& indexV) const = 0;

  // KyrSurface_State.cpp
  /// Raises the lock counter by one.
  void Lock();
  /// Lowers the lock counter by one; a null report and no change when it is 0 already.
  void Unlock();
  /// The lock counter (0 when unlocked).
  int GetLockCount() const { return lockCount_; }
  /// Marks the surface as the one the face/face intersection works on.
  void ActivateForFaceFaceIntersection();
  /// Clears that mark (nothing when it is not set).
  void DeactivateForFaceFaceIntersection();
  /// Whether the surface is marked by ActivateForFaceFaceIntersection.
  bool IsActivatedForFaceFaceIntersection() const { return activated_; }

  // KyrSurface_Links.cpp
  /// A new iterator over the objects this surface is linked to (GetLinkedObjects); the caller
  /// deletes it. Never null.
  KyrOrxLinkedObjectsIterator* GetLinkedObjectsIterator() const;

 protected:
  /// Makes a surface in `container`.
  explicit KyrSurface(KyrOrxContainer* container) : KyrGeometry(container) {}
  /// Appends the objects this surface is made from. The surfaces of this platform are made from
  /// no other object: the base appends none; a surface built over others appends them.
  virtual void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const;

 private:
  int lockCount_ = 0;
  bool activated_ = false;
};
