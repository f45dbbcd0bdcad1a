/*
 * Measures a cylindrical or conical extrusion from the manifolds its attribute lists: the axis,
 * the axis oriented from support to end, and the diameters. A manifold's own cylinder form is used
 * first, and a face analyser on its first face is the fallback. GetRawAxis and GetAxis call
 * ComputeLength before they read the stored axis, start point or length. Cone diameters come from
 * the distances of face vertices to the cone's axis. The analyser's tests answer 0 for yes, and
 * the lists count from 1.
 */
#include "KyrCylindricalExtrusionUtilities.h"

#include <memory>

#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"

KYR_DEFINE_POOL(KyrCylindricalExtrusionUtilities, kyrorxPoolTEMP, 4)

namespace {
// The distinct declarative manifolds of `manifolds`, in their order.
KyrListPtrKyrDeclarativeManifold DeclarativesOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrDeclarativeManifold declaratives;
  // A null manifold, or one without a declarative manifold, puts a null entry in the result, so
  // callers test each entry they use.
  for (KyrCellManifold* manifold : manifolds)
    declaratives.Append(manifold ? manifold->GetDeclarativeManifold() : nullptr);
  declaratives.RemoveDuplicates();
  return declaratives;
}

KyrFace* FirstFaceOf(KyrDeclarativeManifold* declarative) {
  KyrListPtrKyrFace faces;
  if (declarative) KyrGMTessformUtilities::GetFaces(*declarative, faces);
  return faces.Size() > 0 ? faces[1] : nullptr;
}

// The first vertex common to the two lists of manifolds, or null.
KyrVertex* CommonVertex(const KyrListPtrKyrCellManifold& first,
                        const KyrListPtrKyrCellManifold& second) {
  if (first.Size() == 0 || second.Size() == 0) return nullptr;
  const KyrListPtrKyrCellManifold lists[2] = {first, second};
  KyrListPtrKyrCell common;
  KyrGMTessformUtilities::GetCommonCells(2, lists, 0, common);
  for (KyrCell* cell : common)
    if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) return vertex;
  return nullptr;
}

// A missing vertex or point gives a default-constructed point, which lets GetAxis go on after it
// has reported the missing vertex.
KyrMathPoint PointOf(KyrVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint();
}
}  // namespace

KyrCylindricalExtrusionUtilities::KyrCylindricalExtrusionUtilities(
    KyrSoftwareConfiguration* configuration, KyrExtrusionManifoldAttribute* attribute)
    : KyrExtrusionUtilities(configuration, attribute) {}

KyrCylindricalExtrusionUtilities::~KyrCylindricalExtrusionUtilities() = default;

void KyrCylindricalExtrusionUtilities::ComputeAxis() {
  if (!attribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCellManifold extruded;
  attribute_->GetExtrManifolds(extruded);
  const KyrListPtrKyrDeclarativeManifold declaratives = DeclarativesOf(extruded);
  if (declaratives.Size() == 0 || !declaratives[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrDeclarativeManifold* first = declaratives[1];
  if (KyrCylinderManifold* cylinder = first->GetAsCylinderManifold()) {
    cylinder->GetAxis(axis_);
  } else {
    KyrFace* face = FirstFaceOf(first);
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrFaceAnalyzerImpl analyzer(configuration_, face, 1, nullptr);
    // Without a configuration the current version level applies.
    const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
    KyrMathPoint point;
    KyrMathVector axis;
    double value = 0.0;
    // The cone test is reached only when the cylinder test fails and the level allows it; both
    // write the same point and axis.
    if (analyzer.IsCylindrical(point, axis, value, nullptr, nullptr, nullptr, nullptr) == 0 ||
        (level >= KyrOrxVersionLevel_HoleRecog_TaperedHoles &&
         analyzer.IsConical(point, axis, value, nullptr, nullptr, nullptr, nullptr) == 0)) {
      axis_ = KyrMathLine(point, KyrMathDirection(axis));
    } else {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
  }
  KyrMathVector direction;
  attribute_->GetDirection(direction);
  const KyrMathVector along = axis_.GetDirection() * 1.0;
  // At 90 degrees or more the axis takes the attribute's direction itself, not its own reversed,
  // and keeps its origin. With the direction (0, 0, 1), an axis along (0, 0, -1) gives -1 and is
  // replaced, while (0, 0.6, 0.8) gives 0.8 and stays.
  if (direction.Dot(along) <= 0.0)
    axis_ = KyrMathLine(axis_.GetOrigin(), KyrMathDirection(direction));
}

KyrMathLine KyrCylindricalExtrusionUtilities::GetRawAxis() {
  ComputeLength();
  return axis_;
}

KyrMathLine KyrCylindricalExtrusionUtilities::GetAxis() {
  KyrMathVector d;
  if (attribute_) attribute_->GetDirection(d);
  // The direction is made unit so that d * length_ moves the start point by exactly the length.
  d.Normalize();
  ComputeLength();
  if (!attribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return axis_;
  }
  KyrListPtrKyrCellManifold extruded, supports, supportDressUps, ends, endDressUps;
  attribute_->GetExtrManifolds(extruded);
  attribute_->GetSupports(supports);
  attribute_->GetSupportDressUps(supportDressUps);
  attribute_->GetEnds(ends);
  // The exits stand in for the ends only when there are no ends.
  if (ends.Size() == 0) attribute_->GetExits(ends);
  attribute_->GetEndDressUps(endDressUps);
  // A vertex shared with the supports marks one side of the feature and one shared with the ends
  // the other; the dress-ups are searched only when the direct contact gives no vertex.
  KyrVertex* supportVertex = CommonVertex(extruded, supports);
  if (!supportVertex) supportVertex = CommonVertex(extruded, supportDressUps);
  KyrVertex* endVertex = CommonVertex(extruded, ends);
  if (!endVertex) endVertex = CommonVertex(extruded, endDressUps);
  if (!supportVertex || !endVertex) KyrOrxnull(__FILE__, __LINE__);
  const KyrMathVector span = PointOf(endVertex) - PointOf(supportVertex);
  // With d = (0, 0, 1), length 10, the support vertex at z = 0 and the end vertex at z = -10, the
  // product is -10: the line starts 10 further along d and runs along (0, 0, -1).
  if (span.Dot(d) <= 0.0) return KyrMathLine(startPoint_ + d * length_, KyrMathDirection(-d));
  return KyrMathLine(startPoint_, KyrMathDirection(d));
}

double KyrCylindricalExtrusionUtilities::GetDiameter(bool maximum) {
  if (!attribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  KyrListPtrKyrCellManifold extruded;
  attribute_->GetExtrManifolds(extruded);
  if (extruded.Size() == 0) return 0.0;
  const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  bool found = false;
  double retained = 0.0;
  for (KyrDeclarativeManifold* declarative : DeclarativesOf(extruded)) {
    if (!declarative) continue;
    double radius = 0.0;
    if (KyrCylinderManifold* cylinder = declarative->GetAsCylinderManifold()) {
      radius = cylinder->GetRadius();
    } else {
      KyrFace* face = FirstFaceOf(declarative);
      if (!face) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrFaceAnalyzerImpl analyzer(configuration_, face, 1, nullptr);
      KyrMathPoint point;
      KyrMathVector axis;
      if (analyzer.IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) != 0) {
        if (level >= KyrOrxVersionLevel_HoleRecog_MinMaxDiameter_ConicalClogType &&
            analyzer.IsConical() == 0) {
          KyrListPtrKyrFace faces;
          KyrGMTessformUtilities::GetFaces(*declarative, faces);
          double low = 0.0, high = 0.0;
          ComputeConicalDiameters(faces, low, high);
          // The cone gives diameters while the loop compares radii, hence the halving: a high of
          // 12 becomes 6 and is doubled back to 12 on return.
          radius = (maximum ? high : low) / 2.0;
        } else {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
      }
    }
    // The first radius is taken whatever its value; without the flag the initial 0 would win every
    // search for the minimum.
    if (!found || (maximum ? radius > retained : radius < retained)) retained = radius;
    found = true;
  }
  return 2.0 * retained;
}

void KyrCylindricalExtrusionUtilities::GetConicalDiameters(double& minimum, double& maximum) {
  KyrListPtrKyrCellManifold extruded;
  if (attribute_) attribute_->GetExtrManifolds(extruded);
  if (extruded.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(extruded, faces);
  ComputeConicalDiameters(faces, minimum, maximum);
}

void KyrCylindricalExtrusionUtilities::ComputeConicalDiameters(const KyrListPtrKyrFace& faces,
                                                               double& minimum, double& maximum) {
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  if (!first) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrFaceAnalyzerImpl analyzer(configuration_, first, 1, nullptr);
  KyrMathPoint apex;
  KyrMathVector axis;
  double halfAngle = 0.0;
  // The axis comes from the first face alone, but the vertices of all the faces are measured
  // against it.
  if (analyzer.IsConical(apex, axis, halfAngle, nullptr, nullptr, nullptr, nullptr) != 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrMathLine line(apex, KyrMathDirection(axis));
  // The vertices bounding the faces (a list of faces holds no vertex cell itself).
  KyrListPtrKyrFace present;
  // Null entries are dropped before the list is passed on.
  for (KyrFace* face : faces)
    if (face) present.Append(face);
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromFaces(present, vertices);
  bool any = false;
  for (KyrVertex* vertex : vertices) {
    if (!vertex) continue;
    // Distances are radii until the end: vertices at 3, 5 and 4 from the axis give 6 and 10.
    // Without a vertex both outputs keep the caller's values.
    const double distance = line.DistanceTo(PointOf(vertex));
    if (!any || distance < minimum) minimum = distance;
    if (!any || distance > maximum) maximum = distance;
    any = true;
  }
  if (any) {
    minimum *= 2.0;
    maximum *= 2.0;
  }
}
