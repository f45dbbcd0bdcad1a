#pragma once

#include "KyrtfoRepAttr.h"

class KyrVertex;

/// The display attribute of a debugged vertex: a visibility and a symbol (defaults 1 and 5)
/// that viewers read. A plain attribute (not streamed) of the class "KyrtfoVertexRepAttr" of the
/// domain "Orx_DRep", over the platform's base attribute.
class KyrtfoVertexRepAttr : public KyrtfoRepAttr<KyrtfoVertexRepAttr> {
 public:
  static constexpr const char* kClassName = "KyrtfoVertexRepAttr";
  static constexpr unsigned kFirstDefault = 1;
  static constexpr unsigned kSecondDefault = 5;

  /// Makes the attribute with the two values and hangs it on the cell, which then holds it (the
  /// maker keeps no reference; on a cell without implementation the maker keeps its own).
  KyrtfoVertexRepAttr(KyrVertex& cell, unsigned visible, unsigned symbol);
  KyrtfoVertexRepAttr(const KyrtfoVertexRepAttr& other);
  KyrtfoVertexRepAttr& operator=(const KyrtfoVertexRepAttr& other);
  ~KyrtfoVertexRepAttr() override;

  unsigned GetVisible() const { return first_; }
  unsigned GetSymbol() const { return second_; }
  void SetVisible(unsigned visible) { first_ = visible; }
  void SetSymbol(unsigned symbol) { second_ = symbol; }

  /// Writes the framed class name and the values, one line each (the symbol is not
  /// written).
  void Dump(KyrOrxOutput& out) const;

 protected:
  KyrtfoVertexRepAttr();

 private:
  friend class KyrtfoRepAttr<KyrtfoVertexRepAttr>;
};
