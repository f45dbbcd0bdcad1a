#pragma once

class KyrError;

/// Whether `error` is the platform's out-of-memory error (a kind of KyrOrxNoMoreMemory); false
/// for a null error.
bool KyrOrxIsANoMoreMemoryError(const KyrError* error);
