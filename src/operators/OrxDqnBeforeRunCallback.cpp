/*
 * Keeps the process-wide callback pointer; Set overwrites it without deleting the previous
 * callback, which stays its owner's to release.
 */
#include "OrxDqnBeforeRunCallback.h"

namespace {
OrxDqnBeforeRunCallback* processCallback = nullptr;
}  // namespace

OrxDqnBeforeRunCallback::~OrxDqnBeforeRunCallback() = default;

OrxDqnBeforeRunCallback* OrxDqnBeforeRunCallback::Get() { return processCallback; }

void OrxDqnBeforeRunCallback::Set(OrxDqnBeforeRunCallback* callback) { processCallback = callback; }
