#pragma once

#include <cstdint>

#include "KyrUnicodeString.h"

class KyrOrxOutput;
class KyrVqTopology;

/// Writes the short label of a model topology, as trace and error texts name model objects:
/// "NULL" for none; a cell "V_" (vertex), "E_" (edge), "F_" (face) or "Vol_" (volume); a domain
/// "Lu_" (lump), "Sh_" (shell), "W_" (wire), "Loop_" (loop), "VIF_" (vertex in face) or "VIV_"
/// (vertex in volume), "UnsupportedDomain_" for another kind; a body "B_"; anything else
/// "UnsupportedTopo_"; each followed by the object's tag ("Lu_12").
void KyrVqTopologyLabelDump(const KyrVqTopology* topology, KyrOrxOutput& out);

/// The label of KyrVqTopologyLabelDump as a string.
KyrUnicodeString KyrVqTopologyLabelString(const KyrVqTopology* topology);

class KyrOrxObject;
class KyrVqCell;
enum KyrSubdOperation : int32_t;
enum KyrSubdPosition : int32_t;
template <class T>
class KyrListPtrOf;
class KyrGeometry;

/// Writes the label of a model cell: "NULL" for none, else "V_", "E_", "F_", "Vol_" by its
/// dimension ("UnsupportedCell_" for another) followed by its tag.
void KyrVqCellLabelDump(const KyrVqCell* cell, KyrOrxOutput& out);
/// The label of a modeler object seen as a geometry: "NULL" for none, the topology label of a
/// model topology, "UnsupportedGeom_" and the tag for any other object.
KyrUnicodeString KyrGeometryLabelString(const KyrOrxObject* geometry);
/// The same, with "Obj???_" and the tag for an object that is not a geometry.
KyrUnicodeString KyrObjectLabelString(const KyrOrxObject* object);
/// "[" then " " and the geometry label of each non-null element, then " ]".
KyrUnicodeString KyrGeometryListLabelString(const KyrListPtrOf<KyrGeometry>& geometries);
/// The name of an engine operation ("KyrSubdOperationUnion" ...), "???" for an unknown value.
KyrUnicodeString KyrSubdOperationName(KyrSubdOperation operation);
/// The name of an engine position ("KyrSubdPositionIn" ...), "???" for an unknown value (0
/// included).
KyrUnicodeString KyrSubdPositionName(KyrSubdPosition position);
