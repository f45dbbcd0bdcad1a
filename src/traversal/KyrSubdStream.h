#pragma once

#include "KyrSubdArrayOccurenceP.h"

class KyrOrxStream;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayMemEdgeP;
class KyrVqCell;
class KyrVqEdge;
class KyrVqVertex;

/// The engine occurrences whose lying-on data the topology stream writes or reads for one model
/// cell (an edge or a vertex): the stream, the set of occurrences (in first-seen order, without
/// repeats) and the cell. The lying-on writers fill the set from the cell's occurrences; the
/// readers start with an empty set and fill it as they read.
class KyrSubdStream {
 public:
  /// The set of the intersection vertices of `vertices` (each once, in index order), for the
  /// lying-on data of `vertex`. A null element raises the engine internal error 0x2000d.
  KyrSubdStream(KyrOrxStream& stream, const KyrSubdArrayIntersectionVertexP& vertices,
                KyrVqVertex* vertex);
  /// The set of the edges of `edges` (each once, in index order), for the lying-on data of
  /// `edge`. A null element raises the engine internal error 0x2000d.
  KyrSubdStream(KyrOrxStream& stream, const KyrSubdArrayMemEdgeP& edges, KyrVqEdge* edge);
  /// An empty set with room for `capacity` occurrences, for the lying-on data of `cell` being
  /// read.
  KyrSubdStream(KyrOrxStream& stream, int capacity, KyrVqCell* cell);
  /// Releases the set (the occurrences themselves are not touched).
  ~KyrSubdStream();
  KyrSubdStream(const KyrSubdStream&) = delete;
  KyrSubdStream& operator=(const KyrSubdStream&) = delete;

  /// The stream written or read.
  KyrOrxStream& GetStream() const { return *stream_; }
  /// The set of occurrences.
  KyrSubdArrayOccurenceP& GetOccurences() { return occurences_; }
  /// The same, read only.
  const KyrSubdArrayOccurenceP& GetOccurences() const { return occurences_; }
  /// The model cell whose lying-on data is streamed.
  KyrVqCell* GetCell() const { return cell_; }

 private:
  KyrOrxStream* stream_;
  KyrSubdArrayOccurenceP occurences_;
  KyrVqCell* cell_;
};

/// The stored byte of a position code in the lying-on record of unstreamed vertices: the codes
/// 0 to 5 become the bytes 1 to 6. Any other code raises the engine internal error 0x20006.
unsigned char KyrSubdPositionToStoredByte(int code);
/// The position code of a stored byte: the bytes 1 to 6 become the codes 0 to 5. Any other byte
/// raises the engine internal error 0x20006.
int KyrSubdStoredByteToPosition(unsigned char byte);
