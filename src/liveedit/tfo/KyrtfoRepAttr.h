#pragma once

#include "KyrOrxAttribute.h"

class KyrOrxAttrId;
class KyrOrxObject;
class KyrOrxOutput;
struct KyrOrxAttributeDef;

/// The shared body of the two display attributes of debugged cells: two unsigned values that
/// viewers read, and the class's identifier in the domain "Orx_DRep" under the platform's base
/// attribute. `Self` gives its class name as `kClassName` and its two defaults as `kFirstDefault`
/// and `kSecondDefault`; it names the values through accessors of its own.
template <class Self>
class KyrtfoRepAttr : public KyrOrxAttribute {
 public:
  /// Secures the class's identifier once (its parent's first) and answers the secured marker,
  /// the same on every call.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: an attribute with the default values, on no cell.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const;

 protected:
  /// The two values at their defaults, on no cell.
  KyrtfoRepAttr();
  /// The two values, the attribute hung on the cell's implementation, which then holds it (the
  /// maker's reference is given up; without implementation the maker keeps its own).
  KyrtfoRepAttr(KyrOrxObject* cellImpl, unsigned first, unsigned second);
  KyrtfoRepAttr(const KyrtfoRepAttr& other);
  KyrtfoRepAttr& operator=(const KyrtfoRepAttr& other);
  ~KyrtfoRepAttr() override;

  /// Writes the framed class name, then "<firstLabel>" and the first value, then, when
  /// `secondLabel` is given, it and the second value; one line each.
  void DumpValues(KyrOrxOutput& out, const char* firstLabel, const char* secondLabel) const;

  unsigned first_ = Self::kFirstDefault;
  unsigned second_ = Self::kSecondDefault;
};
