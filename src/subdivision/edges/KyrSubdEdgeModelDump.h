#pragma once

class KyrOrxOutput;
class KyrSubdEdge;

// The part that the model's dumps of the engine edges' kinds share.

/// Writes what an engine edge's dump says of its class and support: " in class " with the model
/// edge's tag, " with orientation " with the edge's orientation against it and ", " (" without
/// class, " without one); then " geometric support " with the name of the support's curve (none
/// named for a missing support) and a new line; then the multi-confused and modifiable states
/// (" MultiConfused" or " Not MultiConfused", ", Modifiable" or ", Not Modifiable") and a new
/// line.
void KyrSubdDumpEdgeClassAndSupport(KyrOrxOutput& out, KyrSubdEdge& edge);
