#pragma once

#include "KyrtfoRepAttr.h"

class KyrEdge;

/// The display attribute of a debugged edge: a thickness and a line type (defaults 1 and 1)
/// that viewers read. A plain attribute (not streamed) of the class "KyrtfoEdgeRepAttr" of the
/// domain "Orx_DRep", over the platform's base attribute.
class KyrtfoEdgeRepAttr : public KyrtfoRepAttr<KyrtfoEdgeRepAttr> {
 public:
  static constexpr const char* kClassName = "KyrtfoEdgeRepAttr";
  static constexpr unsigned kFirstDefault = 1;
  static constexpr unsigned kSecondDefault = 1;

  /// Makes the attribute with the two values and hangs it on the cell, which then holds it (the
  /// maker keeps no reference; on a cell without implementation the maker keeps its own).
  KyrtfoEdgeRepAttr(KyrEdge& cell, unsigned thickness, unsigned lineType);
  KyrtfoEdgeRepAttr(const KyrtfoEdgeRepAttr& other);
  KyrtfoEdgeRepAttr& operator=(const KyrtfoEdgeRepAttr& other);
  ~KyrtfoEdgeRepAttr() override;

  unsigned GetThickness() const { return first_; }
  unsigned GetLineType() const { return second_; }

  /// Writes the framed class name and the values, one line each.
  void Dump(KyrOrxOutput& out) const;

 protected:
  KyrtfoEdgeRepAttr();

 private:
  friend class KyrtfoRepAttr<KyrtfoEdgeRepAttr>;
};
