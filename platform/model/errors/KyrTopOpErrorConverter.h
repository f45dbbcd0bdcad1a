#pragma once

#include <exception>

class KyrTopOpInError;

/// The operator error converter: the error a topological operator hands to its caller for an
/// error it met, applied by the operators just before they throw or return an error.
///
/// Every error an operator meets is already one of the platform's errors (the operator errors
/// KyrTopOpInError and KyrTopOpIntError, the model's and the subdivision engine's errors, all of
/// the KyrError hierarchy), which the operators' callers take as they are: an error passed
/// through comes back unchanged.

/// An operator's input error, to be returned to the caller: the same object (null stays null).
KyrTopOpInError* KyrTopOpErrorConverter(KyrTopOpInError* error);

/// An error held by an operator (caught and kept until its clean-up is done), to be thrown again
/// with std::rethrow_exception: the same exception, its class kept (null stays null).
std::exception_ptr KyrTopOpErrorConverter(std::exception_ptr error);
