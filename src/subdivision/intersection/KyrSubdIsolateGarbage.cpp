#include "KyrSubdIsolateGarbage.h"

KyrSubdIsolateGarbage::KyrSubdIsolateGarbage() : occurences_(4) {}

KyrSubdIsolateGarbage::~KyrSubdIsolateGarbage() = default;
