#pragma once

// The worker side of the background volume-of-body check: the entry that the multi-process
// task framework calls in the worker process, "KyrMProcVoBSlaveOperatorFunction" of the library
// "KyrTopologicalObjects". It rebuilds the check from the received input record, runs it and
// sends back its results record.

/// The worker's entry: the data buffer, its capacity and its length (in/out).
extern "C" int KyrMProcVoBSlaveOperatorFunction(unsigned char** buffer, unsigned int* capacity,
                                                unsigned int* length);
