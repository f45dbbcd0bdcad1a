#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrTopUntrivialConnectivity;

/// The service through which the platform asks a topology library for non-trivial connectivity
/// records (KyrTopUntrivialConnectivity). The topology library derives it and exports a maker
/// function; the object has no state.
class KyrTopUntrivialBridge {
 public:
  KyrTopUntrivialBridge() = default;
  KyrTopUntrivialBridge(const KyrTopUntrivialBridge&) = delete;
  KyrTopUntrivialBridge& operator=(const KyrTopUntrivialBridge&) = delete;
  virtual ~KyrTopUntrivialBridge();

  /// The process-wide meta instance of the library's records (the key of the extension search).
  virtual const KyrTopUntrivialConnectivity* GetMetaInstance() = 0;
  /// Tests `cell` in `body`: sets `record` to null, then answers true with a new record (owned
  /// by the caller) when the cell has non-trivial connectivity there. With `detectionOnly`
  /// non-zero the record's description may be left out.
  virtual bool HasNonTrivialConnectivity(KyrBody* body, KyrCell* cell,
                                         KyrTopUntrivialConnectivity*& record,
                                         unsigned char detectionOnly) = 0;
  /// Whether `cell` was recorded in `body` as detected with non-trivial connectivity.
  virtual bool HasBeenDetectedWithUntrivialConnectivity(KyrBody* body, KyrCell* cell) = 0;
  /// Empties `records` and appends one new record (KyrTopUntrivialConnectivity*, owned by the
  /// caller; the list of untyped pointers holds them as void*) per cell of `body` with
  /// non-trivial connectivity; answers false when the body is not the library's.
  virtual bool GetUntrivialConnectivities(KyrBody* body, KyrListPtrOrxVoid& records,
                                          unsigned char detectionOnly) = 0;
};
