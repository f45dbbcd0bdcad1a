#pragma once

/// The iso-parameter of a face's surface along which something runs: 0 none, 1 the first (U)
/// parameter, 2 the second (V). Stored as a short where records keep it.
enum KyrIsoParameter : int {
  KyrIsoParameterNone = 0,
  KyrIsoParameterU = 1,
  KyrIsoParameterV = 2,
};
