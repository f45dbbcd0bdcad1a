#pragma once

// The stored bytes of the engine values that the lying-on records of intersection edges,
// confused edges and intersection vertices carry, and the record of an intersection edge.
// Every value outside a table raises the engine internal error 0x20006, on both sides.

class KyrSubdConfusedEdge;
class KyrSubdConfusionLimitVertex;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionVertex;
class KyrSubdStream;

/// Orientation against class and multi-confused state: -1 -> 17, 0 -> 66, 1 -> 51, 2 -> 26.
unsigned char KyrSubdBooleanToStoredByte(int value);
int KyrSubdStoredByteToBoolean(unsigned char byte);
/// Merged-curve coupling of an intersection edge: -1 -> 28, 0 -> 19, 1 -> 11, 2 -> 66.
unsigned char KyrSubdCouplingToStoredByte(int value);
int KyrSubdStoredByteToCoupling(unsigned char byte);
/// Initial order of an intersection edge: -1 -> 7, 1 -> 11, 3 -> 13, 5 -> 17.
unsigned char KyrSubdOrderToStoredByte(int value);
int KyrSubdStoredByteToOrder(unsigned char byte);
/// Side position of an intersection edge or vertex: p (0 to 5) -> 10p + 6.
unsigned char KyrSubdSignToStoredByte(int value);
int KyrSubdStoredByteToSign(unsigned char byte);

/// Writes the lying-on record of `edge` into the block whose objects `table` holds: the class
/// tag of its container (0 without), its support curve's tag, seven bytes (six below level
/// 1670: orientation, initial order, the four positions, multi-confused state); from level 1009
/// inside a record header, the coupling byte, its own index and the indices of its
/// intersection and confused partners (-1 when absent or outside the block).
void KyrSubdWriteIntersectionEdgeRecord(KyrSubdIntersectionEdge& edge, KyrSubdStream& table);

/// Writes the lying-on record of `vertex`: from level 1013 its lying-on identifier; its support
/// point's tag; six bytes (multi-confused state, the four positions, its container's
/// dimension d); then by d the container: 1 its edge domain's tag and its position there, 2 the
/// tag of its class, 0 which end (1 start, 2 end) of its edge it is and that edge's domain tag
/// and position; from level 1009 inside a record header, with its own index and its
/// inter-link's index (-1 when absent or outside the block). Missing objects are reported as
/// impossible nulls and written as 0 (tags, end) or -1 (positions, indices).
void KyrSubdWriteIntersectionVertexRecord(KyrSubdIntersectionVertex& vertex, KyrSubdStream& table);

/// Reads the lying-on record of an intersection edge into `edge`, a new edge without ends, for
/// the model edge of the block (`table`'s cell): `edge` joins the table, takes two new bounding
/// vertices on the model edge's points on its edge curve (in the order that its orientation
/// against the class times the model edge's orientation on its curve gives), which the model
/// edge's vertices link, its support curve, orientation, positions, initial order (unless
/// unset) and coupling; it lies in the engine face of the named face; from level 1009 it is
/// linked to the partners the record names at indices not above its own; from level 1670 it
/// takes the stored multi-confused state. A missing or mistyped object is reported as an
/// impossible null and its step left out; a byte outside its table raises 0x20006.
void KyrSubdReadIntersectionEdgeRecord(KyrSubdIntersectionEdge& edge, KyrSubdStream& table);

/// Reads the lying-on record of an intersection vertex into `vertex`, a new vertex, for the
/// model vertex of the block (`table`'s cell): `vertex` joins the table and takes its lying-on
/// identifier (from level 1013), support point, positions and multi-confused state; the model
/// vertex links it; it lies on the engine face, the bounding edge of the named edge domain at
/// the stored position, or that edge's start or end vertex, whose dimension it takes; from
/// level 1009 it is linked to the inter-link the record names at an index not above its own.
/// A container dimension other than 0, 1 and 2 raises 0x2000d.
void KyrSubdReadIntersectionVertexRecord(KyrSubdIntersectionVertex& vertex, KyrSubdStream& table);

/// Writes the lying-on record of `edge`, a confused edge on an edge curve of an edge domain:
/// the domain's tag and the container's position in it, the support curve's tag, the
/// orientation byte, from level 1670 the container's multi-confused byte; for each end, the
/// model vertex of the intersection vertex its limit vertex hangs on (0 when none), that
/// vertex's number (below level 1013, -1 when none) or lying-on identifier (from 1013, 0 when
/// none), the side byte and, from level 1007, the corner byte (corner 4 when it hangs on none);
/// from level 1009 inside a record header, its own index and its confused partner's index.
void KyrSubdWriteConfusedEdgeRecord(KyrSubdConfusedEdge& edge, KyrSubdStream& table);

/// Reads the lying-on record of a confused edge into `edge`, a new empty confused edge, for the
/// model edge of the block: `edge` joins the table, takes its support curve, its orientation and
/// two new confusion-limit vertices on the model edge's points (in the order that the
/// orientation times the model edge's orientation on its curve gives), and the model edge links
/// it; it lies on the bounding edge at the stored position of the named domain once that
/// domain's record is read; each limit vertex is hung on the intersection vertex the record
/// names; from level 1009 it is linked to its confused partner, from 1670 it takes the stored
/// multi-confused state.
void KyrSubdReadConfusedEdgeRecord(KyrSubdConfusedEdge& edge, KyrSubdStream& table);

/// Hangs the limit vertex `limit` of a confused edge on the intersection vertex `owner` as the
/// record's side and corner bytes (1 to 6) say: corner unknown (byte 5) and a side of 0 to 3, at
/// the corner of that side, taken from a limit vertex that held it (which keeps its owner);
/// corner unknown and side unset or none, the owner recorded without a corner; another corner,
/// the side set from its code, then the corner (byte 6: none). A byte outside 1 to 6, or a side
/// code 4 or 5 with a known corner, raises 0x20006.
void KyrSubdAttachConfusionLimitFromBytes(KyrSubdConfusionLimitVertex* limit,
                                          unsigned char sideByte, unsigned char cornerByte,
                                          KyrSubdIntersectionVertex* owner);
