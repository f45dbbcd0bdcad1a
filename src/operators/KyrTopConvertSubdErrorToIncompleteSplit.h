#pragma once

class KyrError;
class KyrGeoFactory;

/// The error an operator throws in place of the engine error `error` met while splitting: an
/// import-graph error of code 0x20004 or a position-propagation error of code 0x20006 becomes
/// the visible operator error "TopObInBoolIncompleteSplit_ERR_4500" located on the engine
/// error's bodies (made in `factory` for the import-graph case); `error` is then flushed and
/// stays the caller's to free, and the new error is the caller's. Any other error, and null,
/// is answered unchanged.
KyrError* KyrTopConvertSubdErrorToIncompleteSplit(KyrGeoFactory* factory, KyrError* error);
