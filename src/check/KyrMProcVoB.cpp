/*
 * Gives the worker's entry C linkage, so its symbol keeps this plain name and can be looked up by
 * text.
 */
#include "KyrMProcVoB.h"

#include "KyrNotYetBuilt.h"

extern "C" int KyrMProcVoBSlaveOperatorFunction(unsigned char** buffer, unsigned int* capacity,
                                                unsigned int* length) {
  (void)buffer;
  (void)capacity;
  (void)length;
  KYR_NOT_YET_BUILT("KyrMProcVoBSlaveOperatorFunction (the multi-process task framework)");
}
