#pragma once

/// Names of the message catalogues of the topology layer. Every error and diagnosis carries the
/// catalogue its message identifier belongs to.

/// The catalogue of the topological operators (warnings, operator input errors).
inline constexpr const char* kKyrTopologicalOperatorsCatalog = "KyrTopologicalOperators";
/// The catalogue of the topology model (model input and internal errors).
inline constexpr const char* kKyrTopologicalObjectsCatalog = "KyrTopologicalObjects";
