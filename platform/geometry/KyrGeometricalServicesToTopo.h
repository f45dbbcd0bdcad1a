#pragma once

class KyrGeometricalServicesToTopologicalExtensions;

/// The geometric library's way to the topological services: the creation function that the
/// topology library registers as "KyrGeoToTopo_CREATOR" of "KyrTopologicalObjects" is found in
/// the function registry and called once; its answer is kept for the process (even null, when
/// no such function is registered). They are the services that
/// KyrGeometricalServicesToTopologicalExtensions::GetServices answers until another registration
/// replaces them.
KyrGeometricalServicesToTopologicalExtensions* KyrGetGeometricalServicesToTopo();
