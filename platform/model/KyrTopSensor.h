#pragma once

class KyrechMeta;

/// The flag roles that the non-trivial connectivity tests of cells put on their non-manifold
/// records (KyrechAttribute): each is a role of format 0 (KyrechMeta::kFormatFlag), present or
/// absent. They are process-wide descriptions made on first use (thread-safe) and kept until
/// the process ends; the role names are those of the functions.

/// "KyrTopSensor_InternalFace": a face between two shells takes part in the situation.
const KyrechMeta& KyrTopSensor_InternalFace();
/// "KyrTopSensor_MultipleWires": several wires meet at the cell.
const KyrechMeta& KyrTopSensor_MultipleWires();
/// "KyrTopSensor_MoreThanTwoLoops": the edge is used by more than two loops.
const KyrechMeta& KyrTopSensor_MoreThanTwoLoops();
/// "KyrTopSensor_VertexNonConnexFaces": the faces around the vertex form more than one fan.
const KyrechMeta& KyrTopSensor_VertexNonConnexFaces();
