/*
 * Keeps the switch as one process-wide integer; any value is stored unchanged.
 */
#include "KyrGMDeclarativeManifoldButton.h"

namespace {
int gButton = 1;
}  // namespace

int GetGMDeclarativeManifoldButton() { return gButton; }

void SetGMDeclarativeManifoldButton(int value) { gButton = value; }
