#pragma once

#include "KyrOrxAttribute.h"

class KyrEdge;
class KyrOrxAttrId;
class KyrOrxOutput;
struct KyrOrxAttributeDef;

/// The display attribute of a debugged edge: a thickness and a line type (defaults 1 and 1)
/// that viewers read. A plain attribute (not streamed) of the class "KyrtfoEdgeRepAttr" of the
/// domain "Orx_DRep", over the platform's base attribute.
class KyrtfoEdgeRepAttr : public KyrOrxAttribute {
 public:
  /// Makes the attribute with the two values and hangs it on the cell, which then holds it (the
  /// maker keeps no reference; on a cell without implementation the maker keeps its own).
  KyrtfoEdgeRepAttr(KyrEdge& cell, unsigned thickness, unsigned lineType);
  KyrtfoEdgeRepAttr(const KyrtfoEdgeRepAttr& other);
  KyrtfoEdgeRepAttr& operator=(const KyrtfoEdgeRepAttr& other);
  ~KyrtfoEdgeRepAttr() override;

  unsigned GetThickness() const { return thickness_; }
  unsigned GetLineType() const { return lineType_; }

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
  /// Writes the framed class name and the values, one line each.
  void Dump(KyrOrxOutput& out) const;

 protected:
  KyrtfoEdgeRepAttr();

 private:
  unsigned thickness_ = 1;
  unsigned lineType_ = 1;
};
