#include "KyrVqDecodePath.h"

#include "KyrNotYetBuilt.h"

// Decoding reads the edges' subdivision edges and compact entries, the loops' locations and the
// faces' geometric orientations, which the model does not hold yet.
short KyrVqDecodePath(KyrVqTopology*, KyrVqTopology*, KyrVqTopology*, KyrVqLinkType, short*, short*,
                      unsigned char, KyrDomain**, KyrGeometry**) {
  KYR_NOT_YET_BUILT("KyrVqDecodePath");
}
