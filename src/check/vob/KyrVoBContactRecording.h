#pragma once

class KyrCell;
class KyrOrxJournalList;
class KyrSubdArrayOccurenceP;
class KyrSubdOccurence;
class KyrVoBContactCheck;

// The recording of contacts by the subdivision engine for the volume-of-body contact check:
// while it disconnects a face along its cuttings, the engine records the edge curves and the
// vertices that lie in the face as contacts between cells of the input bodies (mapped back
// through the session journal); when it cuts the class of a model edge into pieces, the
// recorded contacts on that edge follow the piece that ends at the contact's vertex.

/// Records the contact of the edge `edge` lying in the face `face` being disconnected. A null
/// check, face, edge or journal is a null report.
void RecordEdgeContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                             KyrSubdOccurence* edge, KyrOrxJournalList* journal);
/// Records the contact of the vertex `vertex` lying in the face `face` being disconnected. A
/// null check, face, vertex or journal is a null report.
void RecordVertexContactForVoB(KyrVoBContactCheck* check, KyrSubdOccurence* face,
                               KyrSubdOccurence* vertex, KyrOrxJournalList* journal);
/// Replaces the model edge `edge` in the recorded contacts by the one of its `pieces` that ends
/// at the contact's vertex. Nothing when no contact holds the edge.
void ReplaceCutContactEdge(KyrVoBContactCheck* check, KyrCell* edge,
                           const KyrSubdArrayOccurenceP* pieces);
