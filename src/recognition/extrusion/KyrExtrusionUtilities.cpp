/*
 * Measures an extrusion feature along its axis on behalf of an attribute. GetLength goes through
 * ComputeLength, which has ComputeAxis orient the axis, gathers the faces and measures them;
 * computed_ then makes later calls return at once. The configuration is held by reference count
 * for the life of the object, while the attribute is a plain pointer.
 */
#include "KyrExtrusionUtilities.h"

#include "KyrExtrusionManifoldAttribute.h"
#include "KyrGMLiveExtrusionUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"

KYR_DEFINE_POOL(KyrExtrusionUtilities, kyrorxPoolTEMP, 4)

KyrExtrusionUtilities::KyrExtrusionUtilities(KyrSoftwareConfiguration* configuration,
                                             KyrExtrusionManifoldAttribute* attribute)
    : configuration_(configuration), attribute_(attribute) {
  // Paired with the Release in the destructor; a null configuration is accepted in both places.
  if (configuration_) configuration_->AddRef();
}

KyrExtrusionUtilities::~KyrExtrusionUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
  attribute_ = nullptr;
}

void KyrExtrusionUtilities::ComputeAxis() {
  if (!attribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace extruded, supports, ends, exits, supportDressUps, endDressUps;
  attribute_->GetExtrFaces(extruded);
  attribute_->GetSupports(supports);
  attribute_->GetEnds(ends);
  attribute_->GetExits(exits);
  attribute_->GetSupportDressUps(supportDressUps);
  attribute_->GetEndDressUps(endDressUps);
  KyrMathVector direction;
  attribute_->GetDirection(direction);
  // The end dress-ups stand for the decorations of both the clog and the exit.
  const KyrMathVector oriented =
      KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(
          direction, extruded, supports, supportDressUps, ends, endDressUps, exits, endDressUps);
  axis_ = KyrMathLine(KyrMathPoint(), KyrMathDirection(oriented));
}

void KyrExtrusionUtilities::ComputeLength() {
  if (computed_) return;
  ComputeAxis();
  if (!attribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Supports, ends and exits help to orient the axis but are not part of the measured faces.
  KyrListPtrKyrCellManifold manifolds, part;
  attribute_->GetExtrManifolds(part);
  manifolds.Append(part);
  attribute_->GetTransitionManifolds(part);
  manifolds.Append(part);
  attribute_->GetSupportDressUps(part);
  manifolds.Append(part);
  attribute_->GetEndDressUps(part);
  manifolds.Append(part);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  // A face reached through more than one of the four manifold lists is measured once.
  faces.RemoveDuplicates();
  if (faces.Size() == 0 || !faces[1]) KyrOrxnull(__FILE__, __LINE__);
  if (!attribute_->GetFactory()) KyrOrxnull(__FILE__, __LINE__);
  // The measure gives the length of the faces along the axis and the point it starts from.
  length_ = KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(
      attribute_->GetFactory(), configuration_, faces, axis_, startPoint_);
  // Set last, so that a missing attribute or an error thrown by the measure leaves the length
  // uncomputed and the next query tries again.
  computed_ = 1;
}

double KyrExtrusionUtilities::GetLength() {
  ComputeLength();
  return length_;
}
