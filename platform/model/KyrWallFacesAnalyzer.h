#pragma once

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The wall-faces analyzer: whether two faces of a body are the two opposite sides of a wall
/// (one lies at a constant distance from the other over their common extent), with the wall's
/// thickness; whether they are an approximate (quasi-offset) wall; whether they are two fillets
/// that pair up across a wall.
///
/// Every status is 0 (S_OK: yes), 1 (S_FALSE: no) or 0x80004005 (E_FAIL: a required input is
/// missing, or the analysis cannot decide). The library implements the interface; callers make
/// analyzers with KyrCreateWallFacesAnalyzer and delete them.
class KyrWallFacesAnalyzer {
 public:
  KyrWallFacesAnalyzer() = default;
  KyrWallFacesAnalyzer(const KyrWallFacesAnalyzer&) = delete;
  KyrWallFacesAnalyzer& operator=(const KyrWallFacesAnalyzer&) = delete;
  virtual ~KyrWallFacesAnalyzer() = default;

  /// Whether the two faces are a wall; `thickness` receives its thickness (length units), 0 when
  /// they are not.
  virtual long IsWall(double& thickness) = 0;
  /// The same without the thickness.
  virtual long IsWall() = 0;
  /// Whether the two faces are a wall whose thickness varies a little; `thickness` receives the
  /// mean distance, 0 when they are not.
  virtual long IsQuasiOffsetWall(double& thickness) = 0;
  /// Whether the two faces are two fillets that pair up across a wall.
  virtual long IsFilletPair() = 0;
  /// Stores the mode (0, 1 or 2; 1 is the plain behaviour). Always S_OK.
  virtual long SetMode(int mode) = 0;
  /// Gives the mode. Always S_OK.
  virtual long GetMode(int& mode) = 0;
};

/// The creation entry that the topology library installs at its start-up.
namespace KyrWallFacesAnalyzerHooks {
using Creation = KyrWallFacesAnalyzer* (*)(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrFace*,
                                           KyrFace*, unsigned char, unsigned char, unsigned char,
                                           KyrBody*);
/// Installs the entry (null removes it).
void SetCreation(Creation creation);
}  // namespace KyrWallFacesAnalyzerHooks

/// A new analyzer of the faces `first` and `second` (of `body`, may be null), with the options
/// logical-offset check, point-projection check and normal-projection check (each on when it is
/// 1). The caller deletes it. Null when the library installed no creation entry or the
/// allocation fails.
KyrWallFacesAnalyzer* KyrCreateWallFacesAnalyzer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
    KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
    unsigned char normalProjectionCheck, KyrBody* body);
