#pragma once

/// The type of one adjacency (link, adjacent face) of a false-persistent old result face: whether
/// false persistence may cross it and whether the intersection edge behind it can be rebuilt from
/// the old result. Mono-body: both faces come from the same operand; trans-body: from different
/// operands, or either from both.
enum BooleanFastRunAdjType : int {
  AdjMonoBodyPersitent = 0,           ///< the link is persistent
  AdjMonoBodyNotPersitent = 1,        ///< not persistent, compatible with border substitution
  AdjTransBodyNotToRegenerate = 2,    ///< the propagation stops; the border is substituted
  AdjTransBodyFrankToRegenerate = 3,  ///< the propagation stops; the edge is regenerated
  AdjTransBodyToRecompute = 4,        ///< the intersection is recomputed
  AdjTransBodyToForget = 5,           ///< every previous cell disappeared
  AdjPropagationDone = 6,             ///< the propagation crossed it
  AdjNotPersitentToForget = 7,        ///< mono-body, every previous cell disappeared
  AdjNotPersitentToRecompute = 8,     ///< mono-body, neither persistent nor compatible
  AdjNotPersitentToWatch = 9          ///< mono-body, compatible but to watch
};

/// The name of `type` padded with spaces to 29 characters, as the adjacency dump prints it; null
/// for a value outside 0 to 9.
const char* BooleanFastRunAdjTypeName(int type);
