#pragma once

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrEdge;
class KyrFace;
class KyrOrxVirtualMetaClass;
class KyrVertex;

/// The radial iterator around a vertex of a body: one call of Next at a time, it gives the
/// edges, faces and (for wire edges) volumes that meet at the vertex in radial order, each with
/// the orientation of the cell relative to the vertex or to its domain and with the domain in
/// which the cell was reached. The order is built on the first Next after SetVertex. Made by
/// KyrVqVertex::CreateRadialIterator or Duplicate; owned and deleted by the caller.
class KyrVertexIterator {
 public:
  /// The meta-class of the concrete iterator.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const = 0;
  virtual ~KyrVertexIterator() = default;
  /// Sets the vertex to turn around and the body whose cells are listed; discards the built
  /// order and the data of Init. A vertex that is not in `body` raises the model's internal
  /// error 0x20010.
  virtual void SetVertex(KyrVertex* vertex, KyrBody* body) = 0;
  /// Goes back to the first cell; the built order stays.
  virtual void Reset() = 0;
  /// The next cell (public interface), null at the end. `orientation` (may be null) receives,
  /// for an edge, the vertex's side on it (1 start, -1 end, 2 otherwise), for a face the
  /// orientation its domain gives it, and 2 otherwise; `domain` (may be null) the shell in which
  /// the cell was reached, or null. Without vertex or body: the model's internal error 0x20012.
  virtual KyrCell* Next(short* orientation = nullptr, KyrDomain** domain = nullptr) = 0;
  /// A copy of the iterator with its built order, owned by the caller.
  virtual KyrVertexIterator* Duplicate() = 0;
  /// The body set by SetVertex (null when unset).
  virtual KyrBody* GetBody() = 0;
  /// The vertex set by SetVertex (null when unset).
  virtual KyrVertex* GetVertex() = 0;
  /// Makes the iteration begin at `edge` (null: the first edge at the vertex bounding `face`),
  /// next to `face` (may be null). Needs a vertex (a null report otherwise).
  virtual void Init(KyrEdge* edge, KyrFace* face) = 0;
};
