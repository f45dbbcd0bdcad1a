#pragma once

class KyrBody;
class KyrTopData;

/// Cuts the wires of `wires` by the volumic shells of `shells` inside the running subdivision
/// session, with the configuration of `data` (required). A platform error is thrown again with
/// this file and line once the result array is freed.
void KyrSubdRelimitWiresByShells(const KyrTopData* data, KyrBody* shells, KyrBody* wires);

class KyrGeoFactory;
class KyrVqBody;

/// Smart-duplicates every wire of `source` into `target` on `factory` with `data` (may be null:
/// no configuration), each wire's touched cells computed first, and adds each duplicate to
/// `target` located 3. A missing factory, source or target is a null report and the work goes
/// on with what is there.
void KyrSubdDuplicateWiresForRelimit(KyrGeoFactory* factory, const KyrTopData* data,
                                     KyrVqBody* source, KyrVqBody* target);
