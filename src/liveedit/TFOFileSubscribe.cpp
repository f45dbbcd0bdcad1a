/*
 * Answers the no-key value whatever class name it is given.
 */
#include "TFOFileSubscribe.h"

int TFOFileSubscribe(const char*) { return kTFOFileNoKey; }
