/*
 * Turns model objects and enumeration values into short texts. A topology or cell label is a
 * prefix chosen from two dimensions followed by the tag, written to an output that the caller
 * supplies. The string functions for objects fill a local output and convert its text, going
 * through the topology writer whenever the object is a topology. A null object gives "NULL" and is
 * not read.
 */
#include "KyrVqTopologyLabelString.h"

#include <string>

#include "KyrGeometry.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrSubdOperation.h"
#include "KyrSubdTypes.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

namespace {
const char* PrefixOf(const KyrVqTopology& t) {
  const short d = t.GetDimension();
  const short h = t.GetHighDimension();
  // The high dimension is tested first because it changes what a dimension stands for: dimension 1
  // gives "E_" under 0, "Loop_" under 2 and "W_" under 3. A non-zero pair with no case, such as 2
  // under 2, reaches the last return.
  if (h == 0) {
    switch (d) {
      case 0:
        return "V_";
      case 1:
        return "E_";
      case 2:
        return "F_";
      case 3:
        return "Vol_";
      case 4:
        return "B_";
      default:
        return "UnsupportedTopo_";
    }
  }
  if (h == 3) {
    switch (d) {
      case 3:
        return "Lu_";
      case 2:
        return "Sh_";
      case 1:
        return "W_";
      case 0:
        return "VIV_";
      default:
        break;
    }
  } else if (h == 2) {
    if (d == 1) return "Loop_";
    if (d == 0) return "VIF_";
  }
  return "UnsupportedDomain_";
}
}  // namespace

void KyrVqTopologyLabelDump(const KyrVqTopology* topology, KyrOrxOutput& out) {
  if (!topology) {
    out << "NULL";
    return;
  }
  out << PrefixOf(*topology) << topology->GetTag();
}

KyrUnicodeString KyrVqTopologyLabelString(const KyrVqTopology* topology) {
  KyrOrxOutput out;
  KyrVqTopologyLabelDump(topology, out);
  return KyrUnicodeString(out.GetText().c_str());
}

void KyrVqCellLabelDump(const KyrVqCell* cell, KyrOrxOutput& out) {
  if (!cell) {
    out << "NULL";
    return;
  }
  // Kept by a cell with a non-zero high dimension, and also by dimension 4, which PrefixOf labels
  // "B_".
  const char* prefix = "UnsupportedCell_";
  if (cell->GetHighDimension() == 0) {
    switch (cell->GetDimension()) {
      case 0:
        prefix = "V_";
        break;
      case 1:
        prefix = "E_";
        break;
      case 2:
        prefix = "F_";
        break;
      case 3:
        prefix = "Vol_";
        break;
      default:
        break;
    }
  }
  out << prefix << cell->GetTag();
}

namespace {
KyrUnicodeString Label(const KyrOrxObject* object, const char* otherPrefix) {
  KyrOrxOutput out;
  if (!object) {
    out << "NULL";
  } else if (auto* topology = dynamic_cast<const KyrVqTopology*>(object)) {
    KyrVqTopologyLabelDump(topology, out);
  } else {
    out << (otherPrefix && !dynamic_cast<const KyrGeometry*>(object) ? otherPrefix
                                                                     : "UnsupportedGeom_")
        << object->GetTag();
  }
  return KyrUnicodeString(out.GetText().c_str());
}
}  // namespace

KyrUnicodeString KyrGeometryLabelString(const KyrOrxObject* geometry) {
  return Label(geometry, nullptr);
}

KyrUnicodeString KyrObjectLabelString(const KyrOrxObject* object) {
  return Label(object, "Obj???_");
}

KyrUnicodeString KyrGeometryListLabelString(const KyrListPtrOf<KyrGeometry>& geometries) {
  std::string text = "[";
  // Positions start at 1. A null entry adds nothing, not even its space, so an empty list and a
  // list of nulls both give "[ ]".
  for (int i = 1; i <= geometries.Size(); ++i)
    if (const KyrGeometry* geometry = geometries[i])
      text += std::string(" ") + KyrGeometryLabelString(geometry).CastToCharPtr();
  text += " ]";
  return KyrUnicodeString(text.c_str());
}

KyrUnicodeString KyrSubdOperationName(KyrSubdOperation operation) {
  return KyrUnicodeString(KyrSubdOperationText(operation));
}

KyrUnicodeString KyrSubdPositionName(KyrSubdPosition position) {
  // The numeric value of the position is the index, so the entries must stay in that order: 3
  // gives "KyrSubdPositionBoundary".
  static const char* const kNames[] = {"???",
                                       "KyrSubdPositionIn",
                                       "KyrSubdPositionUnknown",
                                       "KyrSubdPositionBoundary",
                                       "KyrSubdPositionUnset",
                                       "KyrSubdPositionError",
                                       "KyrSubdPositionIncompatible",
                                       "KyrSubdPositionGeomBoundary",
                                       "KyrSubdPositionKeep",
                                       "KyrSubdPositionRemove",
                                       "KyrSubdPositionKeepBoundary"};
  const int code = static_cast<int>(position);
  // -1 has a name but cannot index the table, so it is answered before the range test, whose bound
  // 10 must match the last entry.
  if (code == -1) return KyrUnicodeString("KyrSubdPositionOut");
  return KyrUnicodeString(code >= 0 && code <= 10 ? kNames[code] : "???");
}
