#pragma once

class KyrGeometricalServicesToTopologicalExtensions;

/// The geometric library's way to the topological services: the creation function that the
/// topology library registers as "KyrGeoToTopo_CREATOR" of "KyrTopologicalObjects" is found in
/// the function registry and called once; its answer is kept for the process (even null, when
/// no such function is registered). The services are not registered with
/// KyrGeometricalServicesToTopologicalExtensions::SetServices by this call: whoever wants the
/// duplications to hand their records over registers them.
KyrGeometricalServicesToTopologicalExtensions* KyrGetGeometricalServicesToTopo();
