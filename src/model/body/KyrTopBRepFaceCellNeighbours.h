#pragma once

/// The process-wide choice of how faces answer neighbour queries, from the switch
/// "FaceCellNeighbours" (its text read as an integer) at first use, 1 without it:
/// 0 the generic cell algorithm, 1 the faces' own walk, 2 that walk with its result kept in a
/// KyrTopBRepCache on the face. The value is a plain integer read and written without lock.
class KyrTopBRepFaceCellNeighbours {
 public:
  /// The behaviour, reading the switch first when it has not been read.
  static int GetFaceCellNeighbours();
  /// Sets the behaviour to `value`, after the first reading when it has not happened, so that
  /// a later first use does not override it. Callers that change it for one operation put the
  /// previous value back afterwards.
  static void SetFaceCellNeighbours(int value);

 private:
  static void InitFaceCellNeighbours();
  /// -1 until read.
  static int _Behavior;
};
