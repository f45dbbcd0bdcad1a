#pragma once

#include "KyrOrxAttribute.h"

class KyrVertex;
class KyrOrxAttrId;
class KyrOrxOutput;
struct KyrOrxAttributeDef;

/// The display attribute of a debugged vertex: a visibility and a symbol (defaults 1 and 5)
/// that viewers read. A plain attribute (not streamed) of the class "KyrtfoVertexRepAttr" of the
/// domain "Orx_DRep", over the platform's base attribute.
class KyrtfoVertexRepAttr : public KyrOrxAttribute {
 public:
  /// Makes the attribute with the two values and hangs it on the cell, which then holds it (the
  /// maker keeps no reference; on a cell without implementation the maker keeps its own).
  KyrtfoVertexRepAttr(KyrVertex& cell, unsigned visible, unsigned symbol);
  KyrtfoVertexRepAttr(const KyrtfoVertexRepAttr& other);
  KyrtfoVertexRepAttr& operator=(const KyrtfoVertexRepAttr& other);
  ~KyrtfoVertexRepAttr() override;

  unsigned GetVisible() const { return visible_; }
  unsigned GetSymbol() const { return symbol_; }
  void SetVisible(unsigned visible) { visible_ = visible; }
  void SetSymbol(unsigned symbol) { symbol_ = symbol; }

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
  /// Writes the framed class name and the values, one line each (the symbol is not
  /// written).
  void Dump(KyrOrxOutput& out) const;

 protected:
  KyrtfoVertexRepAttr();

 private:
  unsigned visible_ = 1;
  unsigned symbol_ = 5;
};
