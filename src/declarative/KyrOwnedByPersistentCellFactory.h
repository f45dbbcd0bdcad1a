#pragma once

#include "KyrTopRibObject.h"

class KyrPersistentCellFactory;

/// Base of every object that a persistent-cell factory makes and owns (persistent cells, views,
/// persistent bodies, persistent shells): it names the owning factory, which it does not own.
class KyrOwnedByPersistentCellFactory : public KyrTopRibTraceObject {
 public:
  /// An object owned by `factory`.
  explicit KyrOwnedByPersistentCellFactory(KyrPersistentCellFactory& factory)
      : factory_(&factory) {}
  KyrOwnedByPersistentCellFactory(const KyrOwnedByPersistentCellFactory&) = default;
  ~KyrOwnedByPersistentCellFactory() override;

  /// The owning factory.
  KyrPersistentCellFactory* GetPersistentCellFactory() const { return factory_; }
  KyrPersistentCellFactory& GetPersistentCellFactoryRef() const { return *factory_; }
  /// "KyrOwnedByPersistentCellFactory".
  const char* GetClassNameW() const override;

 private:
  KyrPersistentCellFactory* factory_;
};
