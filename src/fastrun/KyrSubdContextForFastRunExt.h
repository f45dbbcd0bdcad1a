#pragma once

#include "KyrContextForFastRunExt.h"
#include "KyrDiagOfPersistence.h"

class KyrSubdOccurence;
class KyrVqTopology;

/// The fast-run context of a boolean: the generic context, with the persistence diagnoses the
/// shell steps of the engine ask for.
class KyrSubdContextForFastRunExt : public KyrContextForFastRunExt {
 public:
  KyrSubdContextForFastRunExt() = default;

  // Persistence diagnoses (KyrSubdContextForFastRunExt.cpp).
  /// 1 (persistent) when the context's persistence test answers 1 for `object` (with `option`
  /// and no position), -1 otherwise.
  KyrDiagOfPersistence DiagOfPersistenceForFastRun(KyrVqTopology* object, unsigned char option);
  /// The same for the model cell of the engine occurrence `occurrence`.
  KyrDiagOfPersistence DiagOfPersistenceForFastRun(KyrSubdOccurence* occurrence,
                                                   unsigned char option);

 protected:
  ~KyrSubdContextForFastRunExt() override = default;
};
