#pragma once

// What a button navigator and a button snapshot answer alike about their contents.

class KyrCellManifold;
class KyrFace;
class KyrGMTessformButtonNavigatorInterface;

/// Whether `manifold` is one of the cell manifolds of `button`.
bool KyrButtonContains(KyrGMTessformButtonNavigatorInterface& button, KyrCellManifold* manifold);
/// Whether `face` is one of the cells of `button`.
bool KyrButtonContains(KyrGMTessformButtonNavigatorInterface& button, KyrFace* face);
