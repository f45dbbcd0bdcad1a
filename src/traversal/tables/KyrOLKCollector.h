#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;

/// Gathers faces into a body of its own, each face in a shell of its own. The body lives as
/// long as the collector: it is made with the collector and removed from the factory with it.
class KyrOLKCollector {
 public:
  /// With a factory, makes the body (mode 1, name "Unknown"); without, there is no body.
  explicit KyrOLKCollector(KyrGeoFactory* factory);
  ~KyrOLKCollector();
  KyrOLKCollector(const KyrOLKCollector&) = delete;
  KyrOLKCollector& operator=(const KyrOLKCollector&) = delete;

  /// Puts `face` (orientation 1) into a new shell of the body (located 3); nothing without a
  /// body. A face added twice is in two shells.
  void Add(KyrFace* face);
  KyrBody* GetBody() const { return body_; }

 private:
  KyrBody* body_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
};

/// The process-wide list of the objects that the reader of edge domains has read so far in
/// the stream it reads (it does not own them); made on first use.
KyrListPtrKyrIOrxObject& GetEdgeDomainUnStreamList();
/// Empties that list.
void PurgeEdgeDomainUnStreamList();
