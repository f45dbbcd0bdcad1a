#pragma once

#include <vector>

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTopRecObj.h"

class KyrFace;
class KyrFaceAnalyzer;
class KyrSurface;
class KyrSurLimits;
class KyrTopRecDrf;

/// The recognition object of a face (kind 3): its surface kind and the parameters of that kind,
/// its edges grouped by loop (loop 1, the first the boundary iteration yields, is the outer
/// loop), its neighbours across a loop, and its feature tests, each computed once.
///
/// Surface kinds: 0 not recognised yet, 1 planar, 2 cylindrical, 3 tabulated cylinder, 4
/// conical, 5 spherical, 6 toric, 7 drafted, 8 other. The geometric queries read the stored
/// kind: the caller tests the kind first.
///
/// Errors: "TopOpIntInvalidInput" (51) for a kind that does not fit the query, a loop number
/// out of range, a face completed twice; "TopOpIntBadTopology" (15) for a face without its
/// cell, an edge met twice along the boundary (a seam), a failed analyzer or orientation query.
class KyrTopRecFac : public KyrTopRecObj {
 public:
  /// The object of `face` in `container` (a null face is a null report).
  KyrTopRecFac(KyrFace* face, KyrTopRecContainer* container);
  ~KyrTopRecFac() override;
  KYR_DECLARE_POOL();

  KyrTopRecFac* GetAsRecFac() override { return this; }

  // Topology, after Complete.
  /// Builds the edge list and the loop numbers.
  void Complete();
  bool IsComplete() const { return complete_; }
  int GetNbLoops() const;
  /// The edges of loop `loop` (0 every edge), in boundary order, into `edges` (emptied first).
  void GetEdges(KyrListPtrOf<KyrTopRecEdg>& edges, int loop) const;
  /// The faces across the edges of loop `loop`, once each, with the edge reached through each.
  void GetNeighbourFaces(KyrListPtrOf<KyrTopRecFac>& faces, int loop,
                         KyrListPtrOf<KyrTopRecEdg>* edges = nullptr) const;
  /// The loop number of `edge` (0 and a null report when the face does not hold it).
  int GetLoopIndexOfEdge(KyrTopRecEdg* edge) const;
  /// Sets the touches-free-border flag when an edge is a free border.
  void CheckFreeBorder();
  bool TouchesFreeBorder() const { return touchesFreeBorder_; }
  /// At least one shared edge with `other` and none smooth (outer loops only with the flag);
  /// the shared edges into `edges`.
  bool SharesOnlySharpEdges(KyrTopRecFac* other, bool outerLoop,
                            KyrListPtrOf<KyrTopRecEdg>* edges = nullptr) const;
  /// At least one shared edge with `other` and all smooth.
  bool SharesOnlySmoothEdges(KyrTopRecFac* other, bool outerLoop) const;

  // Surface kind.
  int GetSurfaceKind();
  bool IsPlanar() { return GetSurfaceKind() == 1; }
  bool IsCylindrical() { return GetSurfaceKind() == 2; }
  bool IsTabulatedCylinder() { return GetSurfaceKind() == 3; }
  bool IsConical() { return GetSurfaceKind() == 4; }
  bool IsSpherical() { return GetSurfaceKind() == 5; }
  bool IsToric() { return GetSurfaceKind() == 6; }
  bool IsDraft() { return GetSurfaceKind() == 7; }

  // Geometry.
  /// The unit normal of the plane (kind 1), not turned by the face's orientation.
  void GetPlaneNormal(KyrMathVector& normal);
  /// The axis (kinds 2, 4) or generating direction (kind 3), unit.
  void GetDirection(KyrMathVector& direction);
  /// A point of the axis (kinds 2, 4).
  void GetAxisPoint(KyrMathPoint& point);
  /// Cylinder (2) or sphere (5) radius.
  double GetRadius();
  void GetConeAngle(double& angle);
  double GetMinorRadius();
  void GetDraftAngle(double& angle);
  void GetDraftDirection(KyrMathVector& direction);
  double GetArea();
  KyrSurface* GetSurface(short* orientation = nullptr) const;
  const KyrSurLimits* GetSurLimits() const;
  /// A point inside the face, kept.
  void GetInnerPoint(KyrMathPoint& point);
  /// The inner point moved by 0.01 along the face's normal turned outwards of the shell.
  void GetOffsetPoint(KyrMathPoint& point);
  bool IsNormalTowardsAxis();
  bool IsNormalAwayFromAxis() { return !IsNormalTowardsAxis(); }

  // Feature tests.
  bool IsFillet(double* radius = nullptr);
  bool IsChamfer(int& type, double& first, double& second);
  bool GetFilletStatus(int& status, double& radius);
  bool AreCoaxial(KyrTopRecFac* other);
  bool AreConfused(KyrTopRecFac* other);

  KyrFace* GetFace() const { return face_; }
  unsigned GetFaceTag() const { return faceTag_; }
  /// Prints the face object when the dump level is not 0.
  void Dump();
  /// The one-line print "\n Face[" tag "]" when the dump flag is set.
  void DumpTag() const;

 private:
  KyrFaceAnalyzer* Analyzer();
  void RecognizeSurface();

  unsigned faceTag_ = 0;
  KyrFace* face_ = nullptr;
  int surfaceKind_ = 0;
  KyrSurface* surface_ = nullptr;
  short surfaceOrientation_ = 1;
  KyrMathVector* direction_ = nullptr;
  KyrMathPoint* axisPoint_ = nullptr;
  double radius_ = -99.0;
  double filletRadius_ = -99.0;
  double coneAngle_ = 1000.0;
  double minorRadius_ = -99.0;
  KyrMathPoint* innerPoint_ = nullptr;
  KyrMathPoint* offsetPoint_ = nullptr;
  int towardsAxis_ = -1;
  int filletVerdict_ = -1;
  double area_ = -99.0;
  int filletStatus_ = -1;
  double filletStatusRadius_ = -1.0;
  KyrListPtrOf<KyrTopRecEdg> edges_;
  std::vector<int> loopNumbers_;
  int nbLoops_ = -1;
  bool complete_ = false;
  bool loopsNumbered_ = false;
  bool touchesFreeBorder_ = false;
  KyrFaceAnalyzer* analyzer_ = nullptr;
  KyrTopRecDrf* draft_ = nullptr;
  mutable int dumpFlag_ = 0;
};
