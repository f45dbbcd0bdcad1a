#pragma once

class KyrBody;
class KyrOrxJournalList;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqVertexP;
class KyrSubdArrayVqWireP;

// The journal of laid-down wires (owed, stubbed in KyrSubdReportProjections_Owed.cpp).

/// Writes the journal items of the result edges `edges` from the input cells of `shellBody`
/// projected onto them, into `journal` (`mode` 1).
void KyrSubdReportProjectedEdges(KyrSubdArrayOccurenceP* edges, KyrBody* shellBody,
                                 KyrOrxJournalList* journal, int mode);
/// Writes the journal of the laid-down `wires`: `perWire` holds the result edges of each wire,
/// `starts` and `ends` the dead ends of the result chains.
void KyrSubdReportWireProjections(KyrOrxJournalList* journal, KyrSubdArrayVqWireP* wires,
                                  KyrSubdArrayArrayEdgePP* perWire, KyrSubdArrayVqVertexP* starts,
                                  KyrSubdArrayVqVertexP* ends);
