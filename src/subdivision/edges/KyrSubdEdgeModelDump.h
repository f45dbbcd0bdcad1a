#pragma once

class KyrOrxOutput;
class KyrSubdBoundingEdge;
class KyrSubdEdge;

// The part that the model's dumps of the engine edges' kinds share.

/// Writes what an engine edge's dump says of its class and support: " in class " with the model
/// edge's tag, " with orientation " with the edge's orientation against it and ", " (" without
/// class, " without one); then " geometric support " with the name of the support's curve (none
/// named for a missing support) and a new line; then the multi-confused and modifiable states
/// (" MultiConfused" or " Not MultiConfused", ", Modifiable" or ", Not Modifiable") and a new
/// line.
void KyrSubdDumpEdgeClassAndSupport(KyrOrxOutput& out, KyrSubdEdge& edge);

/// Writes the first three items of a limit-like edge's dump (a confusion limit edge, a virtual
/// edge): its description with " OriVsClass=", " OriVsEdgeDomain=" and its support curve's name
/// after " with Support = " when it has one, "." and a new line; "  with boundingVertex [ ",
/// both ends described (" NULL" for a missing one) around " ; ", " ]." and a new line; then
/// "  of EdgeDomain [ " with the edge domain's name (" NULL" without one), left unclosed, "."
/// and a new line.
void KyrSubdDumpLimitEdgeHeader(KyrOrxOutput& out, KyrSubdBoundingEdge& edge);

/// Writes " start vertex " and ", end vertex " with the places of the edge's ends in their
/// classes and a new line, then " confused edge " with the place of its associated confused
/// edge (" no associated confused edge" without one) and a new line.
void KyrSubdDumpEndsAndConfusedEdge(KyrOrxOutput& out, KyrSubdEdge& edge);
