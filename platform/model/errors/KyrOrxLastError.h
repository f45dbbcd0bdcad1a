#pragma once

class KyrBaseUnknown;
class KyrError;

/// The thread's last error: the error that an interface call turned into a return code, kept
/// for the caller to read after the call. Each thread has its own.

/// The return code of `error`: the numeric code of the errors that carry one (the topological
/// objects' internal and input errors), else KYR_E_FAIL as a 32-bit integer. Never 0.
int KyrErrorGetReturnCode(const KyrError& error);

/// Makes a copy of `error` the calling thread's last error, with the associated object `object`
/// (may be null; not counted). The previous last error of the thread is dropped.
void KyrSetLastError(const KyrError& error, KyrBaseUnknown* object = nullptr);

/// The calling thread's last error (null when none); valid until the next KyrSetLastError or
/// KyrResetLastError on this thread.
const KyrError* KyrGetLastError();
/// The object associated with the thread's last error (null when none).
KyrBaseUnknown* KyrGetLastErrorObject();
/// Drops the calling thread's last error.
void KyrResetLastError();
