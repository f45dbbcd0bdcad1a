/*
 * Gives each callback a neutral body, for searches where only the path matters.
 */
#include "KyrVqScannerVoid.h"

KyrVqScannerVoid::~KyrVqScannerVoid() = default;

const char* KyrVqScannerVoid::IsA() const { return "KyrVqScannerVoid"; }

int KyrVqScannerVoid::boundary(KyrVqTopology*, KyrVqTopology*, KyrVqLinkType) { return 0; }

int KyrVqScannerVoid::bounded(KyrVqTopology*, KyrVqTopology*, KyrVqLinkType) { return 0; }

void KyrVqScannerVoid::statistics(int, KyrVqTopology**) {}

// Returning the depth, not 0, is what stops the search at the first match; 0 would let it go on.
int KyrVqScannerVoid::enableGetLowerPath(int depth) { return depth; }

int KyrVqScannerVoid::enableGetUpperPath(int depth) { return depth; }

void KyrVqScannerVoid::sharedTopology(KyrVqTopology*) {}
