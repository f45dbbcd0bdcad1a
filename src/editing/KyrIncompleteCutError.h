#pragma once

#include <exception>

class KyrError;
class KyrGeoFactory;

/// Turns an engine error caught by a skin run (the sewing of a skin, the relimitation of a
/// skin) into the error its caller sees when the engine could not complete a cut: an
/// import-graph error of code 0x20004, located on a new body of `factory` that holds its face,
/// or a position-propagation error of code 0x20006, each becoming
/// "TopObInBoolIncompleteCut_ERR_4503". For such an error `error` is flushed and `kept` takes
/// the visible error; for any other error, a not-yet-built error included, nothing changes.
void KyrKeepIncompleteCutError(KyrError& error, KyrGeoFactory* factory, std::exception_ptr& kept);
