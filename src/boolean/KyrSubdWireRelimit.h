#pragma once

class KyrBody;
class KyrTopData;

/// Cuts the wires of `wires` by the volumic shells of `shells` inside the running subdivision
/// session, with the configuration of `data` (required). A platform error is thrown again with
/// this file and line once the result array is freed.
void KyrSubdRelimitWiresByShells(const KyrTopData* data, KyrBody* shells, KyrBody* wires);
