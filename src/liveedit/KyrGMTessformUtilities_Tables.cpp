// Hash-table forms of borders, adjacency and extraction; pseudo-wires, border vertices and
// closed skins.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

// Collects table and list entry points on edges, faces, vertices, skins and pseudo-wires, all with
// one behaviour: the arguments are discarded and KYR_NOT_YET_BUILT is reached with the method's
// name. Outputs passed by reference or pointer are not written before that. There is no shared
// state and no call from one method to another.
void KyrGMTessformUtilities::GetAdjacenteEdgHT(KyrEdgeHashTable& reference,
                                               KyrEdgeHashTable& candidates,
                                               KyrEdgeHashTable& out) {
  (void)reference;
  (void)candidates;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAdjacenteEdgHT");
}

KyrVertex* KyrGMTessformUtilities::GetAVertexSharedByFaceListAndAFace(
    const KyrListPtrKyrFace& faces, const KyrFace& face) {
  (void)faces;
  (void)face;
  // The method returns a pointer but has no return statement, so the macro has to leave it; a
  // caller cannot count on receiving null for "no shared vertex".
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAVertexSharedByFaceListAndAFace");
}

void KyrGMTessformUtilities::GetLyingOnFacesFromWire(KyrWire& wire, KyrBody& body,
                                                     KyrListPtrKyrFace& out) {
  (void)wire;
  (void)body;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetLyingOnFacesFromWire");
}

// Short form for one face. It does not forward to the table overload below, so a change made in
// one does not reach the other.
void KyrGMTessformUtilities::GetBordersHT(KyrFace& face, KyrEdgeHashTable& out) {
  (void)face;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetBordersHT");
}

// `internal` and `borderFaces` are pointers while `borders` is a reference, so just the first two
// can be passed as null. Neither is dereferenced here.
void KyrGMTessformUtilities::GetBordersHT(const KyrFaceHashTable& faces, KyrEdgeHashTable& borders,
                                          KyrEdgeHashTable* internal, unsigned char firstLoopOnly,
                                          KyrFaceHashTable* borderFaces) {
  (void)faces;
  (void)borders;
  (void)internal;
  (void)firstLoopOnly;
  (void)borderFaces;
  // Same text as in the one-face overload, so it does not show which of the two was called.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetBordersHT");
}

// The yes or no answers from here on are unsigned char and not bool, so test them against zero
// instead of comparing them with true.
unsigned char KyrGMTessformUtilities::HasFreeBorderEdges(KyrDeclarativeManifold& manifold,
                                                         KyrBody& body) {
  (void)manifold;
  (void)body;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::HasFreeBorderEdges");
}

unsigned char KyrGMTessformUtilities::IsBorderVertex(KyrVertex* vertex, KyrBody* body,
                                                     KyrSoftwareConfiguration* configuration) {
  (void)vertex;
  (void)body;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsBorderVertex");
}

unsigned char KyrGMTessformUtilities::AtLeastOneOuterDomain(KyrListPtrKyrDomain& domains) {
  (void)domains;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::AtLeastOneOuterDomain");
}

// `start` and `end` are pointers to the caller's vertex pointers and are not written here, so
// those variables need a defined value before the call.
long KyrGMTessformUtilities::OrderPseudoWireEdges(KyrListPtrKyrEdge& edges,
                                                  KyrListPtrKyrEdge& ordered, KyrVertex** start,
                                                  KyrVertex** end, KyrRawCollint* orientations) {
  (void)edges;
  (void)ordered;
  (void)start;
  (void)end;
  (void)orientations;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::OrderPseudoWireEdges");
}

// `neighbour` is a reference to a pointer and keeps the caller's value; the method has no other
// channel for an answer.
void KyrGMTessformUtilities::GetNeighborEdgeInUnorderedPseudoWire(
    KyrSoftwareConfiguration& configuration, KyrBody& body, KyrListPtrKyrEdge& pseudoWire,
    KyrEdge& edge, KyrVertex& vertex, KyrEdge*& neighbour) {
  (void)configuration;
  (void)body;
  (void)pseudoWire;
  (void)edge;
  (void)vertex;
  (void)neighbour;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNeighborEdgeInUnorderedPseudoWire");
}

unsigned char KyrGMTessformUtilities::IsClosedSkin(KyrPersistentBody* body,
                                                   KyrtfoPersistentContext& context) {
  (void)body;
  (void)context;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsClosedSkin");
}

unsigned char KyrGMTessformUtilities::IsClosedSkinExist(KyrPersistentBody* body,
                                                        KyrtfoPersistentContext& context) {
  (void)body;
  (void)context;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsClosedSkinExist");
}

// The list comes first and the table second, and the result is a list. The two inputs have
// different types, so the compiler rejects an exchange.
void KyrGMTessformUtilities::IntersectionListAndHT(const KyrListPtrKyrFace& faces,
                                                   const KyrFaceHashTable& table,
                                                   KyrListPtrKyrFace& out) {
  (void)faces;
  (void)table;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IntersectionListAndHT");
}

void KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCells(
    const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrCell& cells) {
  (void)geometries;
  (void)cells;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCells");
}

void KyrGMTessformUtilities::ConvertListOfGeometriesToListOfFaces(
    const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrFace& faces) {
  (void)geometries;
  (void)faces;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfGeometriesToListOfFaces");
}
