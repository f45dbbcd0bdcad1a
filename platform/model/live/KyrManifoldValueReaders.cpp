// The value readers of the manifold parameter kinds: each reads its value's own fields, which
// follow the head of a parameter record, and makes the parameter from what the head gave.

#include <cstdint>

#include "KyrManifoldBooleanValue.h"
#include "KyrManifoldIntValue.h"
#include "KyrManifoldLineValue.h"
#include "KyrManifoldMathPoint.h"
#include "KyrManifoldPatternActivationInstanceValue.h"
#include "KyrManifoldPatternSecondaryTransfoValue.h"
#include "KyrManifoldTransfoValue.h"
#include "KyrManifoldValue.h"
#include "KyrManifoldVector.h"
#include "KyrMathStreamValues.h"
#include "KyrOrxStream.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {

KyrManifold* OwnerOf(KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group) {
  if (manifold) return manifold;
  return group;
}

// The parameter of kind T holding `value`, made from the fields the head of its record gave:
// owned by `manifold`, else by `group`, and marked changed when `changed` is set.
template <class T, class V>
T* Make(const V& value, int key, KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group,
        bool editable, bool active, int description, unsigned long changed) {
  T* made = new T(OwnerOf(manifold, group), key, value, description, editable, active);
  if (made && changed) made->SetHasChanged(true);
  return made;
}

}  // namespace

KyrManifoldValue* KyrManifoldValue::ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory*,
                                              KyrLiveBody*, KyrDeclarativeManifold* manifold,
                                              KyrCellManifoldGroup* group, bool editable,
                                              bool active, int description, unsigned long changed) {
  double value = 0.0;
  stream.ReadDouble(value, "Value");
  return Make<KyrManifoldValue>(value, key, manifold, group, editable, active, description,
                                changed);
}

KyrManifoldIntValue* KyrManifoldIntValue::ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory*,
                                                    KyrLiveBody*, KyrDeclarativeManifold* manifold,
                                                    KyrCellManifoldGroup* group, bool editable,
                                                    bool active, int description,
                                                    unsigned long changed) {
  int32_t value = 0;
  stream.ReadLong(value, "Value");
  return Make<KyrManifoldIntValue>(value, key, manifold, group, editable, active, description,
                                   changed);
}

KyrManifoldVector* KyrManifoldVector::ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory*,
                                                KyrLiveBody*, KyrDeclarativeManifold* manifold,
                                                KyrCellManifoldGroup* group, bool editable,
                                                bool active, int description,
                                                unsigned long changed) {
  KyrMathVector value;
  KyrReadMathVector(stream, value, "Value");
  return Make<KyrManifoldVector>(value, key, manifold, group, editable, active, description,
                                 changed);
}

KyrManifoldMathPoint* KyrManifoldMathPoint::ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory*,
                                                      KyrLiveBody*,
                                                      KyrDeclarativeManifold* manifold,
                                                      KyrCellManifoldGroup* group, bool editable,
                                                      bool active, int description,
                                                      unsigned long changed) {
  KyrMathVector coordinates;
  KyrReadMathVector(stream, coordinates, "Value");
  const KyrMathPoint value(coordinates.GetX(), coordinates.GetY(), coordinates.GetZ());
  return Make<KyrManifoldMathPoint>(value, key, manifold, group, editable, active, description,
                                    changed);
}

KyrManifoldLineValue* KyrManifoldLineValue::ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory*,
                                                      KyrLiveBody*,
                                                      KyrDeclarativeManifold* manifold,
                                                      KyrCellManifoldGroup* group, bool editable,
                                                      bool active, int description,
                                                      unsigned long changed) {
  KyrMathVector origin, direction;
  KyrReadMathVector(stream, origin, "Origin");
  KyrReadMathVector(stream, direction, "Direction");
  const KyrMathDirection axis =
      direction.SquareNorm() > 0.0 ? KyrMathDirection(direction) : KyrMathDirection(1.0, 0.0, 0.0);
  const KyrMathLine value(KyrMathPoint(origin.GetX(), origin.GetY(), origin.GetZ()), axis);
  return Make<KyrManifoldLineValue>(value, key, manifold, group, editable, active, description,
                                    changed);
}

KyrManifoldPatternActivationInstanceValue* KyrManifoldPatternActivationInstanceValue::ReadValue(
    KyrOrxStream& stream, int key, KyrGeoFactory*, KyrLiveBody*, KyrDeclarativeManifold* manifold,
    KyrCellManifoldGroup* group, bool editable, bool active, int description,
    unsigned long changed) {
  int32_t number = 0;
  short status = 0;
  stream.ReadLong(number, "Number");
  stream.ReadShort(status, "Status");
  KyrPatternActivationInstanceStructure value;
  value.number = number;
  value.status = status;
  return Make<KyrManifoldPatternActivationInstanceValue>(value, key, manifold, group, editable,
                                                         active, description, changed);
}

KyrManifoldBooleanValue* KyrManifoldBooleanValue::ReadValue(
    KyrOrxStream& stream, int key, KyrGeoFactory*, KyrLiveBody*, KyrDeclarativeManifold* manifold,
    KyrCellManifoldGroup* group, bool editable, bool active, int description,
    unsigned long changed) {
  bool value = false;
  stream.ReadBoolean(value, "Value");
  return Make<KyrManifoldBooleanValue>(value, key, manifold, group, editable, active, description,
                                       changed);
}

KyrManifoldPatternSecondaryTransfoValue* KyrManifoldPatternSecondaryTransfoValue::ReadValue(
    KyrOrxStream& stream, int key, KyrGeoFactory*, KyrLiveBody*, KyrDeclarativeManifold* manifold,
    KyrCellManifoldGroup* group, bool editable, bool active, int description,
    unsigned long changed) {
  int32_t number = 0;
  stream.ReadLong(number, "Number");
  KyrPatternSecondaryTransfoStructure value;
  value.number = number;
  KyrReadMathTransformation(stream, value.transformation, "Transformation");
  return Make<KyrManifoldPatternSecondaryTransfoValue>(value, key, manifold, group, editable,
                                                       active, description, changed);
}

KyrManifoldTransfoValue* KyrManifoldTransfoValue::ReadValue(
    KyrOrxStream& stream, int key, KyrGeoFactory*, KyrLiveBody*, KyrDeclarativeManifold* manifold,
    KyrCellManifoldGroup* group, bool editable, bool active, int description,
    unsigned long changed) {
  KyrMathTransformation value;
  KyrReadMathTransformation(stream, value, "Value");
  return Make<KyrManifoldTransfoValue>(value, key, manifold, group, editable, active, description,
                                       changed);
}
