#pragma once

// Small tools shared by the scar graph files: the engine's impossible-state error with the
// intersection source, and the model cells and graph objects of engine edges and vertices.

struct KyrSubdChainSet;
class KyrSubdArrayBarP;
class KyrSubdArrayConnectorP;
class KyrSubdBar;
class KyrSubdBoundingVertex;
class KyrSubdConnector;
class KyrSubdEdge;
class KyrVqEdge;
class KyrVqVertex;

namespace KyrSubdScarGraphTools {
/// Throws the engine internal error 0x2000d with source "KyrSubdIntersect" and `line`.
[[noreturn]] void Abort(int line);
/// The model vertex of a live engine vertex; internal error otherwise.
KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex);
/// The connector recorded by `vertex`, null when none.
KyrSubdConnector* ConnectorOf(KyrVqVertex* vertex);
/// The model edge of a live engine edge; internal error otherwise.
KyrVqEdge* ModelEdgeOf(KyrSubdEdge* edge);
/// The bar recorded by the model edge of `edge`; internal error when none.
KyrSubdBar* BarOf(KyrSubdEdge* edge);
/// The number of chains; internal error without a chains array.
int ChainCount(const KyrSubdChainSet& chains);
/// Removes entry `index` from each array of the chain set that is given.
void RemoveChainEntry(KyrSubdChainSet& chains, int index);
/// Takes `connector` out of `connectors` and its model vertex, and deletes it.
void DeleteConnector(KyrSubdConnector* connector, KyrSubdArrayConnectorP* connectors);
/// Unlinks `bar` from the model edge of its (live) edge, takes it out of `bars`, deletes it.
void DeleteBar(KyrSubdBar* bar, KyrSubdArrayBarP* bars);
}  // namespace KyrSubdScarGraphTools
