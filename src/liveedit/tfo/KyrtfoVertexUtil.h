#pragma once

#include "KyrListTypes.h"
#include "KyrMathPoint.h"

class KyrGeoFactory;
class KyrOrxContainer;
class KyrOrxStream;
class KyrVertex;
class KyrVertexHashTable;
class KyrtfoContext;

/// Static vertex services of the face-editing layer: positions, distances and middles,
/// confusion within a tolerance, closest and confused vertices, and the debug display of
/// vertices (colour, symbol, visibility). Never instantiated.
class KyrtfoVertexUtil {
 public:
  KyrtfoVertexUtil() = delete;

  /// The coordinates of the point of `vertex`; a null vertex or a vertex without point throws
  /// the invalid-internal-data error.
  static KyrMathPoint GetMathPoint(KyrVertex* vertex);
  /// The distance between the points of the two vertices; 0.0 when a vertex or a point is
  /// missing.
  static double DistanceBetweenVertices(KyrVertex* first, KyrVertex* second);
  /// The coordinate-wise middle of the two vertices' points into `middle` (missing vertex or
  /// point: the invalid-internal-data error).
  static void ComputeMiddleMathPoint(KyrVertex* first, KyrVertex* second, KyrMathPoint& middle);
  /// Whether the two vertices lie strictly closer than `tolerance`; a missing vertex or point
  /// throws the invalid-internal-data error.
  static bool AreConfused2Vertices(KyrVertex* first, KyrVertex* second, double tolerance);
  /// The same with the resolution of `context` (a null context throws the same error).
  static bool AreConfused2Vertices(KyrVertex* first, KyrVertex* second, KyrtfoContext* context);
  /// The first vertex of `table`, by position from 0, confused with `vertex` within
  /// `tolerance`; null for a null vertex or when none is.
  static KyrVertex* FindConfusedVertexInHT(KyrVertex* vertex, const KyrVertexHashTable& table,
                                           double& tolerance);
  /// The vertex of `list` closest to `vertex` (the earlier on ties; a vertex without point
  /// counts as distance 0); null for a null vertex or an empty list.
  static KyrVertex* GetTheClosestVertexFromList(KyrVertex* vertex, const KyrListPtrKyrVertex& list);
  /// Reduces `list` to the vertex closest to `vertex`; unchanged when `vertex` is null or none
  /// is found.
  static void KeepOnlyTheClosestVertexInList(KyrVertex* vertex, KyrListPtrKyrVertex& list);
  /// Replaces `cells` by its vertices that no vertex of `others` is confused with (strictly
  /// within the resolution of `factory`), in their order; its other cells are dropped.
  static void DeleteConfusedVertices(KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                                     KyrGeoFactory& factory);
  /// Gives each non-null vertex of `vertices` the debug colour (red, green, blue).
  static void PutColorOnVertexList(KyrListPtrKyrVertex vertices, int red, int green, int blue);
  /// Sets the symbol of the display attribute of `vertex`, making one of visibility 1 when the
  /// vertex has none; a null vertex throws the invalid-internal-data error.
  static void SetVertexSymbol(KyrVertex* vertex, unsigned symbol);
  /// SetVertexSymbol on every vertex of `vertices` (a null entry throws the same error).
  static void SetVertexListSymbol(KyrListPtrKyrVertex& vertices, unsigned symbol);
  /// Sets the visibility of the display attribute of `vertex`, making one of symbol 5 when the
  /// vertex has none; a null vertex throws the invalid-internal-data error.
  static void SetVertexVisibility(KyrVertex* vertex, unsigned visibility);

  /// The display attribute hung on `vertex`, null when none (nor for a null vertex).
  static class KyrtfoVertexRepAttr* FindRepAttr(KyrVertex* vertex);

  // Tag-based records (KyrtfoVertexUtil_Streams.cpp).
  /// Long count, then one ULong tag per vertex (0 for null).
  static void StreamVertexList(const KyrListPtrKyrVertex& vertices, KyrOrxStream& stream);
  /// Appends the vertices read; an entry that is not a vertex of `container` is skipped.
  static void UnStreamVertexList(KyrListPtrKyrVertex& vertices, KyrOrxStream& stream,
                                 KyrGeoFactory* container);
  /// ULong tag of `vertex` (0 for null) and its reader (null for 0 or another kind).
  static void StreamVertex(const KyrVertex* vertex, KyrOrxStream& stream);
  static KyrVertex* UnStreamVertex(KyrOrxStream& stream, KyrOrxContainer* container);
};
