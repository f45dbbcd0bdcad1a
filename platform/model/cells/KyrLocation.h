#pragma once

/// Location of a domain in its owner (a cell or a body).
enum KyrLocation : short {
  KyrLocationInner = -1,     ///< an inner domain (a hole)
  KyrLocationNeutral = 0,    ///< neutral: no location
  KyrLocationOuter = 1,      ///< the outer domain
  KyrLocationFull = 2,       ///< a domain lying fully inside its owner
  KyrLocationIn3DSpace = 3,  ///< a domain of a body, in 3D space
  KyrLocationIn2DSpace = 4,  ///< a domain in 2D space
  KyrLocationUnknown = 10    ///< not set yet
};
