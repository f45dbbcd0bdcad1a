#pragma once

#include <string>
#include <vector>

class KyrOrxAttribute;
class KyrOrxAttrId;

/// Creation function of an attribute class: a new, empty attribute of the class.
using KyrOrxAttributeCreation = KyrOrxAttribute* (*)();

/// The definition of an attribute class, filled by the platform when the class's identifier is
/// secured: its name, domain, parent definition and creation function.
struct KyrOrxAttributeDef {
  std::string name;
  std::string domain;
  const KyrOrxAttributeDef* parent = nullptr;
  KyrOrxAttributeCreation creation = nullptr;
};

/// The identifier by which the platform knows an attribute class. The platform's registry holds
/// one entry per pair of name and domain, in the order of registration; it is never emptied.
///
/// The root attribute classes of the platform (KyrOrxAttribute, KyrOrxStreamAttribute,
/// KyrOrxImprintAttribute, KyrManifoldAttribute, KyrManifoldNavigator) have their identifiers
/// here, secured on first request by Root(); their marker is 1.
class KyrOrxAttrId {
 public:
  /// An identifier not secured yet.
  KyrOrxAttrId() = default;
  KyrOrxAttrId(const KyrOrxAttrId&) = delete;
  KyrOrxAttrId& operator=(const KyrOrxAttrId&) = delete;

  /// Registers the identifier under `name` and `domain` with `parent` (null for a root) and the
  /// class's creation function, and fills `definition` with the class's definition. `flag` (1)
  /// and `reserved` (0) are the registration record's fixed values. A second call on a secured
  /// identifier registers nothing and leaves `definition` as it is.
  void SecureInit(const char* name, const char* domain, const KyrOrxAttrId* parent, int flag,
                  KyrOrxAttributeCreation creation, short reserved,
                  const KyrOrxAttributeDef*& definition);

  /// Whether SecureInit was called on this identifier.
  bool IsSecured() const { return definition_ != nullptr; }
  /// The definition registered for this identifier; null before SecureInit.
  const KyrOrxAttributeDef* GetDefinition() const { return definition_; }

  /// The identifier of a root attribute class of the platform by name, secured on first
  /// request; null for a name that is not one of the five roots.
  static const KyrOrxAttrId* Root(const char* className);
  /// The marker that securing a root gives (every class secured over it keeps it).
  static constexpr short kRootMarker = 1;

  /// The registered definition of `name` in `domain`; null when none.
  static const KyrOrxAttributeDef* Find(const char* name, const char* domain);
  /// The identifier registered under `name` in `domain` (the first that secured it); null when
  /// none is.
  static const KyrOrxAttrId* FindAttrId(const char* name, const char* domain);
  /// Every registered definition, in the order of registration.
  static const std::vector<const KyrOrxAttributeDef*>& RegistrationOrder();

 private:
  const KyrOrxAttributeDef* definition_ = nullptr;
};

/// A new attribute key, different from every key given before in the process.
int KyrGiveUniqueAttributeKey();
