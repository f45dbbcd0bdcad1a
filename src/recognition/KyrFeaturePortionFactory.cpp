/*
 * Turns a set of cell manifolds into one feature piece by testing for a cylinder, a cone, a torus
 * and a plane, and stops at the first that fits. CreateFeaturePiece gathers the faces once and
 * hands both lists to the tests; the cylinder and cone tests also measure the faces along the axis
 * they found. The numbers go into an information object, which GivePiece passes to the caller's
 * piece. Nothing is kept between calls. An analyzer answer of 0 means the shape was recognised.
 */
#include "KyrFeaturePortionFactory.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFatal.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "live/KyrFeaturePortion.h"
#include "live/KyrLiveBody.h"

namespace {
// The faces of a piece, without repeats.
void CopyFaces(const KyrListPtrKyrFace& from, KyrListPtrKyrFace& to) {
  // Assignment replaces whatever the caller's list held. Repeats are removed from that copy only,
  // so the list kept in the information object stays as it was built.
  to = from;
  to.RemoveDuplicates();
}

// The caller's array must have room for three doubles, filled in x, y, z order.
void Put(const KyrMathPoint& p, double out[3]) {
  out[0] = p.GetX();
  out[1] = p.GetY();
  out[2] = p.GetZ();
}
void Put(const KyrMathVector& v, double out[3]) {
  out[0] = v.GetX();
  out[1] = v.GetY();
  out[2] = v.GetZ();
}
}  // namespace

/// The plane piece of a set of coplanar faces.
class KyrFeaturePieceInfoPlaneImpl : public KyrFeaturePieceInfoPlane {
 public:
  KYR_DECLARE_POOL();
  KyrFeaturePieceInfoPlaneImpl(const KyrListPtrKyrFace& faces, const KyrMathPoint& point,
                               const KyrMathVector& normal)
      : faces_(faces), point_(point), normal_(normal) {}
  void GetFaces(KyrListPtrKyrFace& faces) override { CopyFaces(faces_, faces); }
  void GetPlaneData(double point[3], double normal[3]) override {
    Put(point_, point);
    Put(normal_, normal);
  }

 private:
  KyrListPtrKyrFace faces_;
  KyrMathPoint point_;
  KyrMathVector normal_;
};

/// The torus piece of a face.
class KyrFeaturePieceInfoTorusImpl : public KyrFeaturePieceInfoTorus {
 public:
  KYR_DECLARE_POOL();
  KyrFeaturePieceInfoTorusImpl(const KyrListPtrKyrFace& faces, const KyrMathPoint& centre,
                               const KyrMathVector& axis, double major, double minor)
      : faces_(faces), centre_(centre), axis_(axis), major_(major), minor_(minor) {}
  void GetFaces(KyrListPtrKyrFace& faces) override { CopyFaces(faces_, faces); }
  void GetTorusData(double center[3], double axis[3], double& majorRadius,
                    double& minorRadius) override {
    Put(centre_, center);
    Put(axis_, axis);
    majorRadius = major_;
    minorRadius = minor_;
  }

 private:
  KyrListPtrKyrFace faces_;
  KyrMathPoint centre_;
  KyrMathVector axis_;
  double major_, minor_;
};

/// The cylinder piece of a set of faces: its axis line carries the extent along the axis as the
/// length of its direction.
class KyrFeaturePieceInfoCylinderImpl : public KyrFeaturePieceInfoCylinder {
 public:
  KYR_DECLARE_POOL();
  KyrFeaturePieceInfoCylinderImpl(const KyrListPtrKyrFace& faces, const KyrMathPoint& origin,
                                  const KyrMathVector& direction, double radius)
      : faces_(faces), origin_(origin), direction_(direction), radius_(radius) {}
  void GetFaces(KyrListPtrKyrFace& faces) override { CopyFaces(faces_, faces); }
  // The direction is handed out with its length, so origin + direction is the far end of the
  // cylinder; a caller that needs a unit vector has to normalise it.
  void GetCylinderData(KyrMathPoint& origin, KyrMathVector& direction, double& radius) override {
    origin = origin_;
    direction = direction_;
    radius = radius_;
  }

 private:
  KyrListPtrKyrFace faces_;
  KyrMathPoint origin_;
  KyrMathVector direction_;
  double radius_;
};

/// The cone piece of a set of faces: its far and near axis points and the radii there.
class KyrFeaturePieceInfoConeImpl : public KyrFeaturePieceInfoCone {
 public:
  KYR_DECLARE_POOL();
  // Points and radii come in pairs, far before near. Arguments of a pair have the same type, so
  // swapping them compiles without complaint and turns the cone round.
  KyrFeaturePieceInfoConeImpl(const KyrListPtrKyrFace& faces, const KyrMathPoint& far,
                              const KyrMathPoint& near, double farRadius, double nearRadius)
      : faces_(faces), far_(far), near_(near), farRadius_(farRadius), nearRadius_(nearRadius) {}
  void GetFaces(KyrListPtrKyrFace& faces) override { CopyFaces(faces_, faces); }
  void GetConeData(double far[3], double near[3], double& farRadius, double& nearRadius) override {
    Put(far_, far);
    Put(near_, near);
    farRadius = farRadius_;
    nearRadius = nearRadius_;
  }

 private:
  KyrListPtrKyrFace faces_;
  // The near point is where the faces begin along the analyzer's axis and the far point is where
  // they end, so far minus near runs along that axis.
  KyrMathPoint far_, near_;
  double farRadius_, nearRadius_;
};

/// The library's implementation behind a feature piece (its pooled deletion only).
class KyrFeaturePieceImplOwn : public KyrFeaturePieceImpl {
 public:
  KYR_DECLARE_POOL();
  using KyrFeaturePieceImpl::KyrFeaturePieceImpl;
};

KYR_DEFINE_POOL(KyrFeaturePieceInfoPlaneImpl, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrFeaturePieceImplOwn, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrFeaturePieceInfoTorusImpl, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrFeaturePieceInfoCylinderImpl, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrFeaturePieceInfoConeImpl, kyrorxPoolTEMP, 3)

namespace {
// A piece or its information that the pool could not give is a fatal error of the platform.
template <class T>
T* Made(T* made) {
  // Callers use the result without a null check of their own, so each piece or information object
  // made here has to pass through this test.
  if (!made) KyrOrxFatalError("AssertionFailed:FALSE");
  return made;
}

// Makes `piece` the piece of the information `info`, which the piece then holds alone.
void GivePiece(KyrFeaturePieceInfo* info, KyrFeaturePiece& piece) {
  // The piece must take hold of the information before the creation reference is released below;
  // in the other order the object could be gone before the piece has it. Callers must not use
  // `info` after this call.
  piece = KyrFeaturePiece(Made(new KyrFeaturePieceImplOwn(info)));
  info->Release();
}

// The extent of `faces` (without repeats) along the axis line through `origin` along `axis`,
// with `start` set to where it begins on that line.
double LengthAlongAxis(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                       KyrSoftwareConfiguration* configuration, const KyrMathPoint& origin,
                       const KyrMathVector& axis, KyrMathPoint& start) {
  KyrListPtrKyrFace distinct = faces;
  distinct.RemoveDuplicates();
  // A missing live body is allowed here: the measure then gets a null factory instead of the
  // body's own.
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  return KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(
      body ? body->GetFactory() : nullptr, configuration, distinct,
      KyrMathLine(origin, KyrMathDirection(axis)), start);
}
}  // namespace

bool KyrFeaturePieceFactory::CreateFeaturePiece(const KyrListPtrKyrCellManifold& manifolds,
                                                KyrLiveBody* liveBody,
                                                KyrSoftwareConfiguration* configuration,
                                                KyrFeaturePiece& piece) {
  // An empty list is reported here, and the size checks further down then lead to an emptied piece
  // and the answer false.
  if (manifolds.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  // The cylinder and cone tests fill `piece` themselves when they succeed and leave it alone when
  // they fail, so the next test can simply follow. The torus and plane tests only set `info`,
  // which is handed over at the end.
  if (ComputeCylinderData(manifolds, faces, liveBody, configuration, piece)) return true;
  if (ComputeConeData(manifolds, faces, liveBody, configuration, piece)) return true;
  KyrFeaturePieceInfo* info = nullptr;
  if (faces.Size() > 0 && manifolds.Size() > 0) {
    // Lists are counted from 1, so this is the first face. It alone decides whether the piece is a
    // torus, but the information object receives the whole face list.
    KyrFaceAnalyzerImpl analyzer(configuration, faces[1], 1, nullptr);
    KyrMathPoint centre;
    KyrMathVector axis;
    double major = 0.0, minor = 0.0;
    if (analyzer.IsToric(centre, axis, major, minor, nullptr, nullptr) == 0)
      info = Made(new KyrFeaturePieceInfoTorusImpl(faces, centre, axis, major, minor));
  }
  if (info == nullptr && manifolds.Size() > 0) {
    KyrFaceAnalyzerImpl first(configuration, manifolds[1], liveBody, 0);
    KyrMathPoint point;
    KyrMathVector normal;
    // Unlike the other kinds, a plane is checked on the whole set: each further manifold must be
    // coplanar with the first. With three manifolds of which the second lies in another plane, the
    // loop ends before the third and no plane is made. A single manifold skips the loop and needs
    // only to be planar.
    if (first.IsPlanar(point, normal, nullptr, nullptr) == 0) {
      bool coplanar = true;
      for (int i = 2; i <= manifolds.Size() && coplanar; ++i) {
        KyrFaceAnalyzerImpl other(configuration, manifolds[i], liveBody, 0);
        coplanar = first.IsCoplanar(&other) == 0;
      }
      if (coplanar) info = Made(new KyrFeaturePieceInfoPlaneImpl(faces, point, normal));
    }
  }
  if (info == nullptr) {
    // Clears whatever the caller's piece held before, so that a stale description is not taken for
    // a result.
    piece = KyrFeaturePiece();
    return false;
  }
  GivePiece(info, piece);
  return true;
}

bool KyrFeaturePieceFactory::ComputeCylinderData(const KyrListPtrKyrCellManifold& manifolds,
                                                 const KyrListPtrKyrFace& faces,
                                                 KyrLiveBody* liveBody,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrFeaturePiece& piece) {
  if (manifolds.Size() == 0) return false;
  // Only the first manifold is tested for its shape, while the length below is measured over all
  // the faces given.
  KyrFaceAnalyzerImpl analyzer(configuration, manifolds[1], liveBody, 0);
  KyrMathPoint point;
  KyrMathVector axis;
  double radius = 0.0;
  if (analyzer.IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) != 0)
    return false;
  KyrMathPoint start;
  const double length = LengthAlongAxis(faces, liveBody, configuration, point, axis, start);
  // The axis is scaled by the extent, which relies on the analyzer giving a unit axis: with axis
  // (0, 0, 1) and a length of 25 the stored direction is (0, 0, 25). The origin is the measured
  // start, not the point the analyzer gave.
  auto* info = Made(new KyrFeaturePieceInfoCylinderImpl(faces, start, axis * length, radius));
  GivePiece(info, piece);
  return true;
}

bool KyrFeaturePieceFactory::ComputeConeData(const KyrListPtrKyrCellManifold& manifolds,
                                             const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrFeaturePiece& piece) {
  // Both lists must have an entry, although only the first face is analysed.
  if (faces.Size() == 0 || manifolds.Size() == 0) return false;
  KyrFaceAnalyzerImpl analyzer(configuration, faces[1], 1, nullptr);
  KyrMathPoint apex;
  KyrMathVector axis;
  double angle = 0.0;
  if (analyzer.IsConical(apex, axis, angle, nullptr, nullptr, nullptr, nullptr) != 0) return false;
  KyrMathPoint nearPoint;
  // The axis line is laid through the apex, so both end points lie on it and their distances to
  // the apex are heights of the cone.
  const double length = LengthAlongAxis(faces, liveBody, configuration, apex, axis, nearPoint);
  const KyrMathPoint farPoint = nearPoint + axis * length;
  // The radii are the distances to the apex over the tangent of the analyzer's cone angle, the
  // angle between a generatrix and the cone's base plane.
  const double slope = std::tan(angle);
  // Height over radius is the tangent of the angle, so radius is height over tangent. With an
  // angle of 45 degrees the tangent is 1, and ends 10 and 30 away from the apex get the radii 10
  // and 30.
  const double nearRadius = nearPoint.DistanceTo(apex) / slope;
  const double farRadius = farPoint.DistanceTo(apex) / slope;
  auto* info =
      Made(new KyrFeaturePieceInfoConeImpl(faces, farPoint, nearPoint, farRadius, nearRadius));
  GivePiece(info, piece);
  return true;
}
