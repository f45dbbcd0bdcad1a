#pragma once

#include <vector>

#include "KyrOrxLinkType.h"

class KyrOrxObject;

/// The link query of modeler objects: the objects that an object is built on, in their order,
/// with one flag per link (1: the object depends on the link's shape, 0: a plain reference).
///
/// Geometric objects answer their supports: a macro point its points, a point on a curve its
/// curve, a point on an edge curve its edge curve, a point on a surface its surface, an edge
/// curve its member curves, a p-curve its surface; every such link has flag 1. Other geometric
/// objects have no links. Topologies answer through the query that the topology library
/// installs (KyrOrxSetTopologyLinkQuery); without one they have no links.
///
/// `kind` is the platform's link kind (16 asks the links that make the object); the geometric
/// objects answer the same links for every kind. Null links are never listed.
struct KyrOrxLinkQuery {
  /// The query that answers the links of a topology.
  using TopologyQuery = void (*)(const KyrOrxObject* topology, KyrOrxLinkType kind,
                                 std::vector<KyrOrxObject*>& links, std::vector<int>* flags);

  /// Empties `links` (and `flags` when given) and lists the links of `object` (none for null).
  static void GetLinks(const KyrOrxObject* object, KyrOrxLinkType kind,
                       std::vector<KyrOrxObject*>& links, std::vector<int>* flags = nullptr);

  /// The dependency dimension of `object`: 0 for an object without links, else one more than
  /// the highest dependency dimension of its links. An object can depend on another only when
  /// its dependency dimension is higher. -1 for null.
  static int GetDependencyDimension(const KyrOrxObject* object);

  /// Installs the topology query (null removes it); answers the former one.
  static TopologyQuery SetTopologyQuery(TopologyQuery query);
};

/// The link kind that lists the objects an object is built on.
constexpr KyrOrxLinkType kKyrOrxLinkTypeBuiltOn = 16;
