#pragma once

// What a non-manifold record of a connectivity test says, read into a value that tests compare
// and print, for the tests of the cells' own connectivity tests and of the bridge's.

#include <ostream>

#include "KyrTopSensor.h"
#include "KyrechAttribute.h"
#include "KyrechMeta.h"

/// What a non-manifold record says: its number of paths and its flag roles.
struct KyrTestNonManifoldFinding {
  int paths = 0;
  bool internalFace = false;
  bool multipleWires = false;
  bool moreThanTwoLoops = false;
  bool nonConnexFaces = false;
  bool operator==(const KyrTestNonManifoldFinding&) const = default;
};

inline void PrintTo(const KyrTestNonManifoldFinding& f, std::ostream* os) {
  *os << "{paths " << f.paths << (f.internalFace ? ", InternalFace" : "")
      << (f.multipleWires ? ", MultipleWires" : "")
      << (f.moreThanTwoLoops ? ", MoreThanTwoLoops" : "")
      << (f.nonConnexFaces ? ", VertexNonConnexFaces" : "") << "}";
}

/// The reading of `record`: its attribute roles counted as paths, and each flag set where the
/// record holds it.
inline KyrTestNonManifoldFinding KyrTestReadNonManifoldFinding(const KyrechAttribute& record) {
  KyrTestNonManifoldFinding f;
  for (int i = 0; i < record.GetRoleCount(); ++i)
    if (record.GetRole(i).GetFormat() == KyrechMeta::kFormatAttribute) ++f.paths;
  f.internalFace = record.GetTechValue(KyrTopSensor_InternalFace()) == 0;
  f.multipleWires = record.GetTechValue(KyrTopSensor_MultipleWires()) == 0;
  f.moreThanTwoLoops = record.GetTechValue(KyrTopSensor_MoreThanTwoLoops()) == 0;
  f.nonConnexFaces = record.GetTechValue(KyrTopSensor_VertexNonConnexFaces()) == 0;
  return f;
}
