#pragma once

class KyrVqTopology;

/// Whether `topology`, a topology of this model, lies on polyhedral geometry: a face whose
/// surface is a triangulated surface (type 0x9200003), an edge whose edge curve is of the
/// polyhedral edge-curve type (0x9100003), a vertex on a polyhedral point (0x9000003), a shell
/// or wire whose cells all are such cells (at least one), or a body whose cells of its highest
/// dimension (faces, else edges) all are (at least one). A null topology answers false. An exact
/// body answers at its first face, so the question costs little on the bodies met most.
bool KyrVqIsOnPolyhedralGeometry(const KyrVqTopology* topology);
