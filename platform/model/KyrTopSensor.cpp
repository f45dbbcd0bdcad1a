#include "KyrTopSensor.h"

#include "KyrechMeta.h"

const KyrechMeta& KyrTopSensor_InternalFace() {
  static const KyrechMeta* role =
      new KyrechMeta("KyrTopSensor_InternalFace", KyrechMeta::kFormatFlag, 0);
  return *role;
}

const KyrechMeta& KyrTopSensor_MultipleWires() {
  static const KyrechMeta* role =
      new KyrechMeta("KyrTopSensor_MultipleWires", KyrechMeta::kFormatFlag, 0);
  return *role;
}

const KyrechMeta& KyrTopSensor_MoreThanTwoLoops() {
  static const KyrechMeta* role =
      new KyrechMeta("KyrTopSensor_MoreThanTwoLoops", KyrechMeta::kFormatFlag, 0);
  return *role;
}

const KyrechMeta& KyrTopSensor_VertexNonConnexFaces() {
  static const KyrechMeta* role =
      new KyrechMeta("KyrTopSensor_VertexNonConnexFaces", KyrechMeta::kFormatFlag, 0);
  return *role;
}
